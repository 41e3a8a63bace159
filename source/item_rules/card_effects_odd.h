// The punishment and odd cards: a genie's reward or scorn, lower prices, a
// god's wrath, a lost level, an act of the chaos god, nutrition set high or
// low, and curses on the pack.
// Used by item_rules/card_effects.
#pragma once

// The Genie to the Curse.
void odd_card_effect(int card, int power, int rarity);
