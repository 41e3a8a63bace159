// What play tells the arena while a tournament runs (the run state's arena
// flag): the level is short of item slots, a random monster is to be
// chosen, a monster is to be placed, was placed or died. Level generation
// and the monster rules ask where it happens; the arena, which lies above
// them with the application, answers (wizard/arena.h), and start-up installs
// the answer (see foundation/installed_interface.h).
#pragma once

#include "foundation/installed_interface.h"

struct coord_def;
struct level_id;
struct monsters;
struct placement_request;

// The answers, asked only while the arena runs.
class arena_events_interface
{
public:
    virtual int cull_items() = 0;
    virtual int random_monster(const level_id& place) = 0;
    virtual bool veto_random_monster(int type) = 0;
    virtual bool veto_place_monster(const placement_request& request, bool first_band_member,
                                    const coord_def& cell) = 0;
    virtual void placed_monster(monsters& mon) = 0;
    virtual void monster_died(const monsters& mon, int killer, int killer_index, bool silent,
                              int corpse) = 0;
    virtual void view_bounds(coord_def& top_left, coord_def& bottom_right) = 0;

protected:
    ~arena_events_interface() = default;
};

extern installed_interface<arena_events_interface> arena_events;

// In the arena, frees half of the items lying on the level, those dropped
// longest ago first; the first freed index, or NON_ITEM.
int arena_cull_items();
// The arena's choice of a random monster for the place, or RANDOM_MONSTER
// (1000) to let the normal choice run.
int arena_random_monster(const level_id& place);
// The arena's rules refuse the type: an immobile type, one worth no
// experience, or one drawn with a banned glyph.
bool arena_veto_random_monster(int type);
// The arena refuses the placement: a summoning past the throttle, a band
// follower without bands, or a banned glyph.
bool arena_veto_place_monster(const placement_request& request, bool first_band_member,
                              const coord_def& cell);
// Counts the monster for its side and announces it.
void arena_placed_monster(monsters& mon);
// The arena's bookkeeping of a monster that died or was dismissed: its
// side's count, the won flags, and the drop turns of what it leaves.
void arena_monster_died(const monsters& mon, int killer, int killer_index, bool silent, int corpse);
// The corners of the part of the map the arena's view shows, the bottom
// right one included.
void arena_view_bounds(coord_def& top_left, coord_def& bottom_right);
