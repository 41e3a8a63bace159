// The monster spellbooks: the table of the books a species row names, each
// with the six spells a monster with that book is made with, and the filling
// of a monster's spell slots from its book.
#pragma once

#include "monsters/monster_record.h" // NUM_MONSTER_SPELL_SLOTS

// One row of the monster spellbook table: the book's id and its six spells
// in slot order (0 for an empty slot).
struct monster_spellbook
{
    int book;
    int spells[NUM_MONSTER_SPELL_SLOTS];
};

// The ghost book MST_GHOST (121) and the empty book MST_NO_SPELLS (250) are
// not rows of the table.
constexpr int NUM_MONSTER_SPELLBOOKS = 102;

// The table, in its fixed order.
extern const monster_spellbook monster_spellbook_table[NUM_MONSTER_SPELLBOOKS];

// Empties the six slots, then fills them from the book: the ghost book from
// the ghost record (empty without one), any other book from its first row in
// the table; book 250, and a book the table lacks, leave them empty.
void monster_load_spells(monsters& mon, int book);
