/*
 * Free functions that pass each arena question or notice straight to the one installed
 * implementation and return its answer unchanged, with no check of the arena flag here.
 */
#include "monsters/arena_events.h"

#include "foundation/version.h"

REVISION("$Rev: 10802 $");

// Must be filled before any function below runs, as none of them tests for it.
installed_interface<arena_events_interface> arena_events("arena_events");

int arena_cull_items() { return arena_events->cull_items(); }

int arena_random_monster(const level_id& place) { return arena_events->random_monster(place); }

bool arena_veto_random_monster(int type) { return arena_events->veto_random_monster(type); }

bool arena_veto_place_monster(const placement_request& request, bool first_band_member,
                              const coord_def& cell)
{
    return arena_events->veto_place_monster(request, first_band_member, cell);
}

void arena_placed_monster(monsters& mon) { arena_events->placed_monster(mon); }

void arena_monster_died(const monsters& mon, int killer, int killer_index, bool silent, int corpse)
{
    arena_events->monster_died(mon, killer, killer_index, silent, corpse);
}

// Both corners go on by reference, so the implementation sets the caller's variables directly.
void arena_view_bounds(coord_def& top_left, coord_def& bottom_right)
{
    arena_events->view_bounds(top_left, bottom_right);
}
