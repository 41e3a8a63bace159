// The summoning cards: monsters converted by the Crusade, and creatures of
// the card's kind placed next to the player (animals, a demon, a dancing
// weapon, small flyers, skeletons, ugly things, and the strongest native of
// the terrain around him for Summoning).
// Used by item_rules/card_effects and item_rules/card_effects_dungeon.
#pragma once

// The Crusade to Summoning: creatures next to the player.
void summoning_card_effect(int card, int power, int rarity);

// The summons that may turn hostile: friendly at power level 1 or 2, at level
// 0 hostile one time in four.
bool card_summon_is_friendly(int level);
// One creature of the cards placed next to the player, with the placement's
// own "You see a puff of smoke." on failure when asked; its index or -1.
int card_summon(int type, bool friendly, int abjuration, bool puff_from_placement);
