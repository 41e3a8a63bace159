#include "game/world_turn.h"

#include "foundation/version.h"
#include "player/player.h"
#include "view/view.h"

REVISION("$Rev: 10492 $");

void world_turn()
{
    // Interim: see the header.
    you.elapsed_time += you.time_taken;
    ++you.num_turns;
    redraw_dungeon_view();
}
