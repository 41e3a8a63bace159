// The player's abilities: the ability menu and its use, the letters of the
// ability table and the powers that the player's god grants.
#pragma once

#include <string>
#include <vector>

// Asks for an ability and uses it; false when cancelled.
// Interim: abilities are still to come; the call is only noted in the
// interim call log (false, no time).
bool use_ability_command();

// Gives the current god's powers their ability letters; the player must
// have a god.
// Interim: the ability tables are still to come; this checks that there is
// a god and counts the call in `god_ability_slot_calls`.
void set_god_ability_slots();
extern int god_ability_slot_calls;
// The number of abilities the player can use now (species, mutations, god,
// items), as the ability menu lists them.
// Interim: the ability list is still to come; the answer is 0.
int player_talent_count();

// One ability the player can use now, with its menu letter.
struct talent
{
    int which = -1; // the ability, never ABIL_NON_ABILITY in a built list
    int hotkey = 0; // its letter 'a'..'z', 'A'..'Z', or 0 when none was free
    int fail = 0;   // failure rate in percent
    bool is_invocation = false;
};
// The abilities the player can use now; with check_confused, those that need
// a clear head are left out while confused.
// Interim: the sources of abilities (species, mutations, god, items, form)
// are still to come; the list holds each ability that already has a letter
// in the ability letter table, in letter order, with that letter.
std::vector<talent> player_talents(bool check_confused);
// The ability menu over the talents: the index of the chosen one, -1 when
// left without a choice.
// Interim: the menu is still to come; the answer is -1.
int ability_menu(const std::vector<talent>& talents);

// The ability line of the character overview: "\n<w>a:</w> " and the names
// of the abilities the player can use now, joined with ", ", or "no special
// abilities".
std::string ability_overview_line();
// The names of the abilities the player can use now, in the order of the
// player's ability list.
// Interim: the ability list is still to come; the list is empty.
std::vector<std::string> player_ability_names();
