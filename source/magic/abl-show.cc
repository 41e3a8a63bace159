#include "magic/abl-show.h"

#include <string>

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"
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
