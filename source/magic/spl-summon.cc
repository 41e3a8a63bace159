#include "magic/spl-summon.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "magic/spl-util.h"
#include "monsters/monsters.h"
#include "player/player.h"

REVISION("$Rev: 10531 $");

bool cast_summon_butterflies(int power, int god)
{
    const int count = std::max(15, 4 + random2(3) + random2(power) / 10);
    bool placed = false;
    for (int i = 0; i < count; ++i)
    {
        placement_request request;
        request.type = MONS_BUTTERFLY;
        request.behaviour = BEH_FRIENDLY;
        request.abj = 3;
        request.summon_type = SPELL_SUMMON_BUTTERFLIES;
        request.pos = you.pos();
        request.foe = MHITYOU;
        request.god = god;
        request.power = you.your_level;
        request.level_type = you.level_type;
        check_placement_request(request);
        if (create_monster_near(request, true) != -1)
            placed = true;
    }
    if (!placed)
        stock_message(STOCK_NOTHING_HAPPENS);
    return placed;
}
