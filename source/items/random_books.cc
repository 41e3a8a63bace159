/*
 * Passes each request for a random book on to the maker installed in the one shared table, once
 * that entry is known to be filled.
 */
#include "items/random_books.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10814 $");

random_book_table random_books;

bool make_random_level_book(item_record& book, int level, int num_spells, const std::string& owner)
{
    // Entries start out null, so a program that skipped filling the table stops here with a named
    // error, not in a null call.
    if (!random_books.make_level_book)
        fatal_internal_error("The random book maker \"make_level_book\" has no answer.");
    return random_books.make_level_book(book, level, num_spells, owner);
}

bool make_random_theme_book(item_record& book, int disc1, int disc2, int num_spells, int max_levels,
                            int incl_spell, const std::string& owner)
{
    if (!random_books.make_theme_book)
        fatal_internal_error("The random book maker \"make_theme_book\" has no answer.");
    return random_books.make_theme_book(book, disc1, disc2, num_spells, max_levels, incl_spell,
                                        owner);
}
