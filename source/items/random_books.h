// What the item record asks of the book makers: the spells, names and
// owners of a new random book, one of a level and one of a theme. The
// makers are the magic rules', above the records, and fill the table at
// start-up.
#pragma once

#include <string>

struct item_record;

// The answers. Every program that makes items fills all of them before the
// first item is made; an empty entry is an internal error that names it.
struct random_book_table
{
    bool (*make_level_book)(item_record& book, int level, int num_spells,
                            const std::string& owner) = nullptr;
    bool (*make_theme_book)(item_record& book, int disc1, int disc2, int num_spells, int max_levels,
                            int incl_spell, const std::string& owner) = nullptr;
};

extern random_book_table random_books;

// Makes the random book of spells of one level (-1: the makers choose the
// level and the number of spells), or of the schools disc1 and disc2 (0:
// the makers choose), as make_level_randart_book and
// make_theme_randart_book do; false when none could be made.
bool make_random_level_book(item_record& book, int level, int num_spells, const std::string& owner);
bool make_random_theme_book(item_record& book, int disc1, int disc2, int num_spells, int max_levels,
                            int incl_spell, const std::string& owner);
