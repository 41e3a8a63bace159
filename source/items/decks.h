// Decks of cards: which miscellany items are decks and what they hold.
#pragma once

struct item_record;

// Miscellany of sub type 12..20.
// Interim: only the kind test; the cards and their effects are still to come.
bool is_deck(const item_record& item);

// A deck whose card list is missing or is no vector; false for anything that
// is not a deck.
// Interim: the deck's consistency check of its cards is still to come.
bool deck_is_malformed(const item_record& item);
// The rarity of a deck, its special: 0 plain, 1 ornate, 2 legendary.
int deck_rarity(const item_record& deck);
// The card at the top of the deck; 55 for anything that is not a deck.
// Interim: cards and their flags are still to come: every deck reads 55.
int top_card(const item_record& deck);
// Interim: card flags are still to come; no card is marked.
bool top_card_is_marked(const item_record& deck);
// The display name of a card.
// Interim: the card table is still to come; every card is "a card".
const char* card_name(int card);
