// The parts of the random spellbook makers that tests and book acquirement
// see: the candidate spells of a level or of one or two schools, the choice
// of a theme's schools and the order of the spells in a random book. The
// makers themselves (make_level_randart_book, make_theme_randart_book and
// make_roxanne_book) are declared with the other book operations.
#pragma once

#include <vector>

#include "items/spell_table.h"
#include "items/spellbooks.h"

// The spells a random book may hold, in ascending order: of the level (1..9),
// or with level -1 of the schools disc1 or disc2 (without conflicting with
// either). Spells the god hates are counted in god_discard, with
// avoid_uncastable spells the player cannot use in uncastable_discard, and
// with avoid_seen spells already seen are left out. Zor Uzod also offers the
// spells found only in the three books of great power.
void collect_book_spells(std::vector<spell_type>& spells, int level, int disc1, int disc2, int god,
                         bool avoid_uncastable, int& god_discard, int& uncastable_discard,
                         bool avoid_seen);
void collect_theme_spells(std::vector<spell_type>& spells, int disc1, int disc2, int god,
                          bool avoid_uncastable, int& god_discard, int& uncastable_discard,
                          bool avoid_seen);

// Two schools (single bits, maybe the same one, never conflicting) for a
// theme book; false, with a message, when no school has a candidate.
bool choose_theme_schools(bool completely_random, int god, int& disc1, int& disc2);

// The order of a random book: spells before empty slots, lower levels first,
// then by the name of the lowest school, then by the spell's name.
bool spell_sorts_before(spell_type a, spell_type b);

// Names a theme book after the one or two schools that most of its chosen
// (sorted) spells share, a second school only when it holds two spells or
// more, and drops the spells of neither school but the included one,
// closing the gaps.
void settle_theme_schools(spell_type (&chosen)[SPELLBOOK_SIZE], int incl_spell, int& disc1,
                          int& disc2);
