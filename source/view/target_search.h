// The search behind the targeting loop's cycling keys: a walk over the map
// view in a square spiral around the player, with a cell test per kind of
// target (monsters, objects, features), a wrap-around rule and a filter
// that can take the cells in sight before those out of sight (the sight
// tests on screen positions are in world/los.h). Also the line-of-fire test
// and the check for an unseen monster stirring shallow water.
#pragma once

#include "foundation/coord.h"

struct monsters;

// Which cells a search pass may stop at, by whether the player sees them.
enum cycle_filter
{
    CYCLE_ANY = 0,           // every cell
    CYCLE_IN_SIGHT = 1,      // only cells in sight
    CYCLE_OUT_OF_SIGHT = 2,  // only cells out of sight
    CYCLE_FLIP_FORWARD = 32, // alternate between in sight and out of sight
    CYCLE_FLIP_BACK = 64,
    CYCLE_STOP = 0xffff, // search nothing
};

// A cell test: (map cell, mode, needs_path, range). mode is a targeting
// mode for monsters and a map key character for features.
using target_cell_test = bool (*)(const coord_def& cell, int mode, bool needs_path, int range);

// The spiral search from the map cell `from`; the found map cell goes to
// out (written also when nothing is found). direction +1 forward, -1 back.
bool find_target_in_view(const coord_def& from, coord_def& out, int direction,
                         target_cell_test test, bool needs_path, int mode, int range, bool wrap,
                         int filter);
// The same on screen positions of the map view.
bool spiral_search(const coord_def& start, coord_def& out, int direction, target_cell_test test,
                   bool needs_path, int mode, int range, bool wrap, int filter);
// The filter of the pass that follows a pass with this one.
int next_cycle_filter(int direction, int filter, bool wrap);

// The forward and backward spiral steps from the screen position s around
// the centre c with square radius r.
coord_def spiral_step_forward(const coord_def& s, const coord_def& c, int r);
coord_def spiral_step_back(const coord_def& s, const coord_def& c, int r);

// A monster the cycling keys stop at in the mode.
bool is_monster_target(const coord_def& cell, int mode, bool needs_path, int range);
// An item (or a disguised mimic) in sight, or remembered out of sight with
// "target_oos" where the stash tracker knows a stash.
bool is_object_target(const coord_def& cell, int mode, bool needs_path, int range);
// A feature matching the map key (mode) in sight, or remembered with
// "target_oos".
bool is_feature_target(const coord_def& cell, int mode, bool needs_path, int range);

// A wall, door, statue or other feature up to 31 lies on the shortest line
// of fire from the player to the cell (before it); its feature goes to
// feature when given.
bool line_of_fire_blocked(const coord_def& cell, int* feature);

// An unseen, walking monster on shallow water in sight betrays itself.
bool monster_disturbs_water(const monsters* mon);
