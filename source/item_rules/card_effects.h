// Drawn cards: the power a card is drawn with, its power levels, and the
// dispatch that carries a card out with the gods' reactions to a draw that
// came to nothing. The deck commands and the god of cards draw through it.
#pragma once

// The power of a card drawn from a deck of that rarity: Evocations, the
// standing with Rovirav Ezidi (negative under heavy penance) and the rarity.
int card_power(int rarity);
// One roll of the power level, 0..2; a common deck always gives 0.
int card_power_level(int power, int rarity);
// Carries out one drawn card; `tell` announces it first (the aimed cards
// announce themselves). False when the draw came to nothing.
bool card_effect(int card, int rarity, bool tell);
