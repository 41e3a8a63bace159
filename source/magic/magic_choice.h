// The two menus on which the player picks magic, asked by the commands and
// spells that need a choice: the spell list of the memorised spells and the
// ability menu of the talents. The menus lie above the rules and fill the
// table at start-up (fill_magic_choice in menus/magic_menus.h) in every
// program that plays the game: the game, the test mains, the benchmarks and
// the fuzz targets' shared set-up. A menu asked for while its entry is empty
// stops the program saying so.
#pragma once

#include <vector>

struct talent;

struct magic_choice_table
{
    // The spell list: the letter chosen, or 0.
    int (*choose_spell)(bool toggle_with_i, bool viewing, int distance) = nullptr;
    // The ability menu: the index of the chosen talent, or -1.
    int (*choose_talent)(const std::vector<talent>& talents) = nullptr;
};

inline magic_choice_table magic_choice;
