// Decks of cards: which miscellany items are decks and what they hold.
#pragma once

struct item_record;

// Miscellany of sub type 12..20.
// Interim: only the kind test; the cards and their effects are still to come.
bool is_deck(const item_record& item);
