#include "game/world_turn.h"

#include "foundation/state.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/player_rates.h"
#include "view/view.h"

REVISION("$Rev: 10492 $");

int turn_stealth = 0;

void world_turn()
{
    // Interim: see the header.
    you.elapsed_time += you.time_taken;
    ++you.num_turns;
    if (!yorel_state.arena)
        turn_stealth = player_stealth();
    redraw_dungeon_view(true, true);
}
