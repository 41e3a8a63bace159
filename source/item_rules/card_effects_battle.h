// The battle cards: healing, might and rage, a change of form, wards and
// resistances, a weapon enchanted through the wield prompt, and stealth.
// Used by item_rules/card_effects.
#pragma once

// The Elixir to the Shadow: healing, fighting strength, forms and wards.
void battle_card_effect(int card, int power, int rarity);
