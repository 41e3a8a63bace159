// What the card effect groups share: the quarter of the card power. Each
// group, by the card list it comes from, is declared in a header of its own
// name beside its code (item_rules/card_effects_battle.h and the rest), and
// the dispatch in item_rules/card_effects.cc hands every drawn card to one of
// them with the card's power and the deck's rarity.
#pragma once

// A quarter of the card power, rounded towards zero.
inline int quarter_of(int power) { return power / 4; }
