// Spellbooks and the spells that books and staves hold.
#pragma once

struct item_record;

// An artefact book whose "is_named" property holds true.
bool book_is_named(const item_record& book);

// -1 for anything but a staff; 0 for a staff of unknown kind when only
// identified staves count; else the number of spells the staff holds.
// Interim: the spell lists of books and staves are still to come, so every
// staff holds none.
int count_staff_spells(const item_record& item, bool identified_only);

// The player has had the book: its type counts as had (the variants of one
// book count as one) and a random level book obtained from acquirement or
// Zor Uzod marks its level.
// Interim: the books' spell lists are still to come, so no spell is marked
// seen.
void mark_had_book(const item_record& book);
// The had-book flag of a fixed book type 0..44.
void mark_had_book_type(int booktype);

// Start of play. Interim: the spell table, its title lookup and the book
// check are still to come; these do nothing yet.
// Builds the spell index.
void init_spell_table();
// Builds the lookup of spells by lower-case title.
void init_spell_title_lookup();
// Checks that every spellbook holds known spells.
void check_book_spells();
