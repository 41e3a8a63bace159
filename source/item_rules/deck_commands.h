// What the player does with a deck: drawing a card by evoking it, and the
// four deck abilities of Rovirav Ezidi (mark, peek, triple draw, stack) with
// the stack screen; also the card that god deals as punishment and the
// unmarking of every deck when the player leaves that god.
#pragma once

#include <vector>

struct item_record;

// Asks for a deck in the pack; its slot, or -1 (cancelled, nothing to
// choose, or no deck chosen).
int choose_deck(const char* prompt);
// Draws the top card of the deck and carries it out, with the god of
// cards' bookkeeping around the draw.
void evoke_deck(item_record& deck);

// The god's deck abilities; true when used (the caller charges the cost).
bool choose_deck_and_draw();
bool deck_mark();
bool deck_peek();
bool deck_triple_draw();
bool deck_stack();

// The card lines of the stack screen, rows 2 on; the selected card in
// white (an index past the end selects none).
void draw_stack_list(const std::vector<int>& cards, int selected);

// The card Rovirav Ezidi's wrath deals from the deck of punishment.
void draw_from_punishment_deck();
// Unmarks and shuffles every deck on every level and in the pack.
void rovirav_unmark_all_decks();
// The same for the current level's items; true when it found a deck.
bool unmark_level_decks();
