// The one question interlevel travel asks before a leg that leads away
// through another level, asked once per destination.
#pragma once

#include "world/level_id.h"

// A destination of interlevel travel: a level and square (x = -1: the level
// itself), and whether to stop on the staircase that leads into it.
struct travel_target
{
    level_position pos;
    bool entrance_only = false;
    // The destination prompt was left with Escape (nothing chosen); not part
    // of the destination itself.
    bool escaped = false;

    bool operator==(const travel_target& o) const
    {
        return pos == o.pos && entrance_only == o.entrance_only;
    }
    bool operator!=(const travel_target& o) const { return !(*this == o); }
};

// The last destination asked about and the answer given.
struct travel_through_memo
{
    travel_target target;
    bool answer = false;
};

// "Have to go through <level>. Continue?", unless the player already said
// yes for this destination.
bool confirm_travel_through(travel_through_memo& memo, const travel_target& target,
                            const level_id& through);
// Forgets the answer when the destination changed.
void reset_travel_through_memo(travel_through_memo& memo, const travel_target& target);
