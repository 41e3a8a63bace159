// What a start of travel left behind, for the tests of the commands that
// start it: the travel actions queued, the run mode and the square being
// travelled to (interlevel travel keeps it in its target); and a stair's
// destination taught to the travel cache.
#pragma once

#include <algorithm>

#include "actions/delay.h"
#include "dungeon_rules/magic_mapping.h"
#include "foundation/coord.h"
#include "player/player.h"
#include "player/run_state.h"
#include "travel/interlevel.h"
#include "travel/travel_cache.h"
#include "world/env.h"
#include "world/map_knowledge.h"

struct travel_start_probe
{
    int count = 0;
    int mode = 0;
    coord_def cell;
};

inline travel_start_probe travel_started()
{
    travel_start_probe probe;
    for (const delay_queue_entry& entry : you.delay_queue)
        if (entry.type == DELAY_TRAVEL)
            ++probe.count;
    probe.mode = you.run_info.mode;
    probe.cell = probe.mode == RMODE_INTERLEVEL ? translevel_target.pos.pos : you.run_info.target;
    return probe;
}

// Drops the queued travel actions and the run state.
inline void forget_travel_start()
{
    auto& queue = you.delay_queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const delay_queue_entry& e) { return e.type == DELAY_TRAVEL; }),
                queue.end());
    you.run_info.initialise();
    translevel_target = travel_target();
}

// Teaches the travel cache where the stair on the square of the current
// level leads, as taking it would (the stair is recorded first when the
// cache has not seen it).
inline void learn_stair_destination(const coord_def& cell, const level_position& destination)
{
    level_travel_info& info = get_level_info(current_level_id());
    if (!info.stair_at(cell))
    {
        travel_stair stair;
        stair.position = cell;
        stair.feature = grd(cell);
        info.stairs.push_back(stair);
    }
    info.update_stair(cell, destination);
}

// The player remembers the square as seen with its feature: travel may go
// there.
inline void remember_for_travel(const coord_def& cell)
{
    set_remembered_cell(cell, grd(cell), 0);
    set_cell_seen(cell);
}
