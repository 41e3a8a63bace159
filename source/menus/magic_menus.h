// The spell list and the ability menu, on which the player picks a
// memorised spell or a talent and reads its description. The magic
// commands and spells ask for them through the magic choice table
// (magic/magic_choice.h), which fill_magic_choice fills at start-up in every
// program that plays the game.
#pragma once

#include <vector>

struct talent;

// The spell list: the letter chosen, or 0 (as list_spells in
// magic/spl-cast.h describes).
int show_spell_list(bool toggle_with_i, bool viewing, int distance);
// The ability menu over the talents: the index of the chosen one, -1 when
// left without a choice (as ability_menu in magic/abl-show.h describes).
int show_ability_menu(const std::vector<talent>& talents);
// The full-screen description of the talent's ability; waits for a key.
void describe_ability(const talent& tal);

// Fills the magic choice table with the two menus above.
void fill_magic_choice();
