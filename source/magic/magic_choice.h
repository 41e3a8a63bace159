// The two menus on which the player picks magic, asked by the commands and
// spells that need a choice: the spell list of the memorised spells and the
// ability menu of the talents. The menus lie above the rules and answer
// (menus/magic_menus.h); start-up installs them (see
// foundation/installed_interface.h) in every program that plays the game.
#pragma once

#include <vector>

#include "foundation/installed_interface.h"

struct talent;

class magic_choice_interface
{
public:
    // The spell list: the letter chosen, or 0.
    virtual int choose_spell(bool toggle_with_i, bool viewing, int distance) = 0;
    // The ability menu: the index of the chosen talent, or -1.
    virtual int choose_talent(const std::vector<talent>& talents) = 0;

protected:
    ~magic_choice_interface() = default;
};

inline installed_interface<magic_choice_interface> magic_choice("magic_choice");
