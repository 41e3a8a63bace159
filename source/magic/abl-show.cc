#include "magic/abl-show.h"

#include <string>

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/abl-show-table.h"
#include "player/player.h"

REVISION("$Rev: 10530 $");

bool use_ability_command()
{
    // Interim: see the header.
    note_interim_call("use_ability_command()");
    return false;
}

int god_ability_slot_calls = 0;

// Interim: see the header.
void set_god_ability_slots()
{
    ASSERT(you.religion != GOD_NO_GOD);
    ++god_ability_slot_calls;
}

int player_talent_count()
{
    // Interim: see the header.
    return 0;
}

std::vector<talent> player_talents(bool check_confused)
{
    // Interim: see the header.
    (void)check_confused;
    std::vector<talent> talents;
    for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
    {
        const int ability = you.ability_slots[index];
        if (ability == ABIL_NON_ABILITY || get_ability_def(ability).ability != ability)
            continue;
        talent t;
        t.which = ability;
        t.hotkey = index_to_letter(index);
        talents.push_back(t);
    }
    return talents;
}

int ability_menu(const std::vector<talent>& talents)
{
    // Interim: see the header.
    (void)talents;
    return -1;
}

std::string ability_overview_line()
{
    const std::vector<std::string> names = player_ability_names();
    std::string line = "\n<w>a:</w> ";
    if (names.empty())
        return line + "no special abilities";
    for (size_t i = 0; i < names.size(); ++i)
        line += (i ? ", " : "") + names[i];
    return line;
}

std::vector<std::string> player_ability_names()
{
    // Interim: see the header.
    return {};
}
