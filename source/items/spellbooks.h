// The spells that books and rods hold: the spellbook table's size and rows,
// and the queries of a book's or rod's spells. A record: the book's own
// list or its row of the table; learning, reading and making books are the
// magic rules'.
#pragma once

#include "items/spell_table.h"

struct item_record;

constexpr int SPELLBOOK_SIZE = 8;
// Rows of the spellbook table: the book types 0..49, then the rods.
constexpr int NUMBER_SPELLBOOKS = 61;
// The fixed book types are 0..MAX_FIXED_BOOK.
constexpr int MAX_FIXED_BOOK = 44;

// The spells of every fixed book type and rod, slot by slot.
extern const spell_type spellbook_table[NUMBER_SPELLBOOKS][SPELLBOOK_SIZE];

// The table's spell in a slot of a row; the row must be 0..60 (the slot is
// not checked: callers keep it in 0..7).
spell_type book_spell_at(int sbook_type, int slot);
// The spell in slot 0..7 of a book or rod; SPELL_NO_SPELL (0) for an empty
// slot. An item with a "spell_list" property (a random book) answers from
// that list, any other from its row of the table.
spell_type book_spells(const item_record& book, int slot);
bool book_has_spell_at(const item_record& book, int slot);

// An artefact book whose "is_named" property holds true.
bool book_is_named(const item_record& book);

// -1 for anything but a staff; 0 for a staff of unknown kind when only
// identified staves count, and for a staff that is no rod; else the number
// of spells the rod holds.
int count_staff_spells(const item_record& item, bool identified_only);

// How rare a book kind is, 1..30: item generation draws rarer books less
// often, and shops and book burning weigh them by it. Kinds outside 0..49
// are of rarity 1.
int book_rarity(int booktype);
