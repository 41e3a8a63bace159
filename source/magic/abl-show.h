// The player's abilities: the talents that species, mutations, god,
// equipment and form make usable now, their letters in the player's letter
// table, the ability menu with its descriptions, and the use-ability command
// ('a'). The executor, the overview, the Lua module `you`, joining a god and
// the tutorial call these; activation itself is in abl-show-activate.h.
#pragma once

#include <string>
#include <vector>

#include "magic/abl-show-table.h"

// One ability the player can use now, with its menu letter.
struct talent
{
    int which = ABIL_NON_ABILITY; // never ABIL_NON_ABILITY in a built list
    int hotkey = 0;               // 'a'..'z', 'A'..'Z', or 0 when none was free
    int fail = 0;                 // failure rate in percent
    bool is_invocation = false;   // listed under "Invocations"
};

// Asks for an ability and uses it; true when one was used.
bool use_ability_command();

// Gives the current god's powers their letters ('a' on) and "Renounce
// Religion" its 'X', freeing the letters of other gods' powers. The player
// must have a god.
void set_god_ability_slots();

// The abilities the player can use now, in the order their sources add
// them; with check_confused, those that need a clear head are left out while
// confused. Letters are given (and kept) as a side effect.
std::vector<talent> player_talents(bool check_confused);
// Appends the ability with its letter, failure rate and invocation flag,
// unless check_confused leaves it out.
void add_talent(std::vector<talent>& talents, int ability, bool check_confused);
// The failure rate of the ability for the player now, before any clamping,
// and whether it counts as an invocation.
int raw_talent_failure(int ability, bool& is_invocation);
// The free actions ("End Transformation", "Turn Visible" and the like),
// which never fail and need no food.
bool is_free_action(int ability);
// The number of talents (confusion ignored).
int player_talent_count();

// The name padded to 32, the cost text to 24, the success word to 10.
std::string talent_menu_line(const talent& tal);
// The ability menu over the talents: the index of the chosen one, -1 when
// left without a choice. '!' or '?' toggles to the describe mode. Asked of
// the menus through the magic choice table (magic/magic_choice.h).
int ability_menu(const std::vector<talent>& talents);

// The ability line of the character overview: "\n<w>a:</w> " and the names
// of the abilities the player can use now, joined with ", ", or "no special
// abilities".
std::string ability_overview_line();
// The names of the abilities the player can use now, in list order.
std::vector<std::string> player_ability_names();
