// Spellbooks and the spells that books and staves hold.
#pragma once

#include <string>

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

// Checks at start of play that every spellbook holds known spells.
// Interim: the spellbook table is still to come; nothing is checked yet.
void check_book_spells();

// The spell in slot 0..7 of a book or rod; SPELL_NO_SPELL (0) for an empty
// slot.
// Interim: the spell lists of books and rods are still to come; every slot
// is empty.
int book_spells(const item_record& book, int slot);

// Fill a random book of one spell level (-1: the level and count kept in
// its plus and plus2), or on one or two schools; false when no book can be
// made. Both name the book.
// Interim: the spell table and the random book makers are still to come;
// no book can be made yet, so a random book never becomes an artefact.
bool make_level_randart_book(item_record& book, int level = -1, int num_spells = -1,
                             const std::string& owner = "");
bool make_theme_randart_book(item_record& book, int disc1 = 0, int disc2 = 0, int num_spells = -1,
                             int max_levels = -1, int incl_spell = 0,
                             const std::string& owner = "");

// How rare a book kind is, 1..30: item generation draws rarer books less
// often, and shops and book burning weigh them by it. Kinds outside 0..49
// are of rarity 1.
int book_rarity(int booktype);
// Turns a book into the unique Roxanne's own theme book; false when it
// cannot be made (the book is left as it was).
// Interim: the theme book maker and the spell schools are still to come, so
// no such book can be made yet.
bool make_roxanne_book(item_record& book);
// Asks for a spell to learn from a carried book (slot -1: ask for the
// book); false when cancelled.
// Interim: memorising is still to come; the call is only noted in the
// interim call log (false, no time).
bool memorise_spell_command(int slot);
