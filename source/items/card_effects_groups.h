// The card effects grouped by the card lists they come from; the dispatch in
// card_effects.cc hands every drawn card to one of them with the card's power
// and the deck's rarity. Only the aimed cards and the Trowel answer whether
// the draw counted.
#pragma once

// The Portal to Flight: the player or the monsters around him move away.
void escape_card_effect(int card, int power, int rarity);
// Vitriol to Torment; false when an aimed card was called off or fired with
// no dangerous monster in view.
bool destruction_card_effect(int card, int power, int rarity);
// The Elixir to the Shadow: healing, fighting strength, forms and wards.
void battle_card_effect(int card, int power, int rarity);
// The Crusade to Summoning: creatures next to the player.
void summoning_card_effect(int card, int power, int rarity);
// The Potion to the Helix: the player's body and mind.
void wonder_card_effect(int card, int power, int rarity);
// Water to the Stairs; false only for a Trowel that did nothing.
bool dungeon_card_effect(int card, int power, int rarity);
// The Genie to the Curse.
void odd_card_effect(int card, int power, int rarity);

// A quarter of the card power, rounded towards zero.
inline int quarter_of(int power) { return power / 4; }

// The summons that may turn hostile: friendly at power level 1 or 2, at level
// 0 hostile one time in four.
bool card_summon_is_friendly(int level);
// One creature of the cards placed next to the player, with the placement's
// own "You see a puff of smoke." on failure when asked; its index or -1.
int card_summon(int type, bool friendly, int abjuration, bool puff_from_placement);

// The next Stairs card pulls staircases towards the player (tests; the count
// of Stairs draws lives for the run only).
void reset_stairs_card_count();
