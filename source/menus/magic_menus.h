// The spell list and the ability menu, on which the player picks a
// memorised spell or a talent and reads its description. The magic
// commands and spells ask for them through the magic choice interface
// (magic/magic_choice.h), which start-up installs in every program that
// plays the game.
#pragma once

#include <vector>

#include "magic/magic_choice.h"

struct talent;

// The full-screen description of the talent's ability; waits for a key.
void describe_ability(const talent& tal);

// The magic choice (magic/magic_choice.h): the two menus.
class magic_menus : public magic_choice_interface
{
public:
    // The spell list: the letter chosen, or 0 (as list_spells in
    // magic/spl-cast.h describes).
    int choose_spell(bool toggle_with_i, bool viewing, int distance) override;
    // The ability menu over the talents: the index of the chosen one, -1
    // when left without a choice (as ability_menu in magic/abl-show.h
    // describes).
    int choose_talent(const std::vector<talent>& talents) override;
};
