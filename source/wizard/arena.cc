#include "wizard/arena.h"
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

void run_arena()
{
    // Interim: see the header.
}

// Interim: see the header for the four hooks below.
int arena_random_monster(const level_id&) { return 1000; }

bool arena_veto_random_monster(int) { return false; }

bool arena_veto_place_monster(const placement_request&, bool, const coord_def&) { return false; }

void arena_placed_monster(monsters&) {}
