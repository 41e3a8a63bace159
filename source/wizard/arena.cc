#include "wizard/arena.h"
#include "foundation/defines.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "levelgen/level_connectivity.h"
#include "monsters/monsters.h"

#include <string>

REVISION("$Rev: 10492 $");

void run_arena()
{
    resize_level_connectivity();
    // Interim: see the header.
}

int arena_cull_calls = 0;

int arena_cull_items()
{
    // Interim: see the header.
    ++arena_cull_calls;
    return NON_ITEM;
}

// Interim: see the header for the four hooks below.
int arena_random_monster(const level_id&) { return 1000; }

bool arena_veto_random_monster(int) { return false; }

bool arena_veto_place_monster(const placement_request&, bool, const coord_def&) { return false; }

void arena_placed_monster(monsters&) {}

void arena_monster_died(const monsters& mon, int killer, int, bool, int)
{
    // Interim: see the header.
    note_interim_call("arena_monster_died(" + std::to_string(mon.monster_index()) + ","
                      + std::to_string(killer) + ")");
}
