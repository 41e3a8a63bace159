// A deck checked before a command uses it: the record's check and repair
// (repair_deck, items/decks.h), then a deck with nothing usable left leaves
// the game (unwielded first, and the player's god judges the use of cards)
// and the player is asked whether to use a repaired one.
#pragma once

struct item_record;

// True when the caller must not use the deck (it is no deck, it was lost,
// or the player declined a repaired one).
bool validate_deck(item_record& deck);
