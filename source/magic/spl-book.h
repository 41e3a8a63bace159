// Spellbooks and the spells that books and staves hold. The book and rod menus
// are in magic/spl-book-menu.h, memorising in magic/spl-memorise.h.
#pragma once

#include <string>

#include "items/spellbooks.h"

struct item_record;

// The player has had the book: its spells count as seen, its type as had
// (the variants of one book count as one) and a random level book obtained
// from acquirement or Zor Uzod marks its level.
void mark_had_book(const item_record& book);
// The had-book flag of a fixed book type 0..44.
void mark_had_book_type(int booktype);

// Checks at start of play that no fixed book holds a monster-only or testing
// spell (ending the program with its message if one does), and builds the
// spell rarity table from the books. Start-up only, after the spell table.
void check_book_spells();
// The same over any rows (of book types 0, 1, ...), into any rarity table of
// NUM_SPELLS entries.
void check_spellbook_rows(const spell_type (*rows)[SPELLBOOK_SIZE], int count,
                          unsigned char* rarity);
// The lowest rarity of the ordinary fixed books (0..41) that hold the spell;
// -1 when none does.
int spell_rarity(int spell);

// The spell is one of the player's memorised ones.
bool spell_in_memorised_slots(int spell);
// The player's undead state (or a Deep Dwarf's nature) forbids the spell.
bool player_cannot_use_spell(int spell);
// The player may open the book: the three books of great power ask for a
// god or for skill.
bool player_can_read_book(const item_record& item);
// The player could memorise a spell of the book now that he does not know
// yet: walking the slots in order, the first spell out of his reach answers
// no at once.
bool book_has_learnable_spell(const item_record& item);

// Make a random artefact book of one spell level, or on one or two schools
// (single school bits; 0 lets the maker choose), for the owner if one is
// given; false when no book can be made. Called on a plain book, each stores
// its parameters and makes the book an artefact, which calls the maker again
// with every argument at its default to choose the spells and the name
// (spl-book-random.cc).
bool make_level_randart_book(item_record& book, int level = -1, int num_spells = -1,
                             const std::string& owner = "");
bool make_theme_randart_book(item_record& book, int disc1 = 0, int disc2 = 0, int num_spells = -1,
                             int max_levels = -1, int incl_spell = 0,
                             const std::string& owner = "");

// Turns a book into the unique Roxanne's own theme book; false when it
// cannot be made (the book is left as it was).
bool make_roxanne_book(item_record& book);
// What the player opens a book or rod's spell list for.
enum book_menu_action
{
    BOOK_MENU_CAST = 0,     // evoking from a rod
    BOOK_MENU_MEMORISE = 1, // learning from a book
    BOOK_MENU_DESCRIBE = 2  // reading the spells' descriptions
};

struct formatted_text;
