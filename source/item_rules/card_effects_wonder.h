// The wonder cards: a potion's effect, the stats raised, lowered or swapped
// about, experience, a wild miscast, a skill that trains faster for a while
// and mutations gained, lost or exchanged.
// Used by item_rules/card_effects.
#pragma once

// The Potion to the Helix: the player's body and mind.
void wonder_card_effect(int card, int power, int rarity);
