#include "game/safety.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

bool confirm_attack_on_monster(const monsters& mon, bool, const coord_def&)
{
    if (you.confused() || !you.can_see(&mon))
        return false;
    if (!monster_is_friendly(mon) && !monster_is_neutral(mon))
        return false;
    const std::string prompt =
        "Really attack " + monster_name(mon, DESC_NOCAP_THE) + "?";
    return !yesno(prompt.c_str(), true, 'n');
}

bool check_player_safety(bool)
{
    // Interim: see the header.
    return true;
}
