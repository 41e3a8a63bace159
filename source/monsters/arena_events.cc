#include "monsters/arena_events.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10802 $");

arena_event_table arena_events;

// The entry, or a stop naming it: the arena asks nothing outside a
// tournament, and a program that runs one fills the table first.
template <typename Entry> static Entry answer(Entry entry, const char* name)
{
    if (!entry)
        fatal_internal_error("The arena's event \"%s\" has no answer.", name);
    return entry;
}

int arena_cull_items() { return answer(arena_events.cull_items, "cull_items")(); }

int arena_random_monster(const level_id& place)
{
    return answer(arena_events.random_monster, "random_monster")(place);
}

bool arena_veto_random_monster(int type)
{
    return answer(arena_events.veto_random_monster, "veto_random_monster")(type);
}

bool arena_veto_place_monster(const placement_request& request, bool first_band_member,
                              const coord_def& cell)
{
    return answer(arena_events.veto_place_monster, "veto_place_monster")(request, first_band_member,
                                                                         cell);
}

void arena_placed_monster(monsters& mon)
{
    answer(arena_events.placed_monster, "placed_monster")(mon);
}

void arena_monster_died(const monsters& mon, int killer, int killer_index, bool silent, int corpse)
{
    answer(arena_events.monster_died, "monster_died")(mon, killer, killer_index, silent, corpse);
}

void arena_view_bounds(coord_def& top_left, coord_def& bottom_right)
{
    answer(arena_events.view_bounds, "view_bounds")(top_left, bottom_right);
}
