// Connected zones of passable cells: the flood fill that numbers them on
// travel's distance grid, the count of zones without a way out, the filling
// of such zones, and the cell and exit tests these passes and the stair
// numbering between levels share. Map placement, the connectivity check and
// the `dgn` module use them.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

// A cell travel may enter whether or not the player has seen it, or a
// secret door.
bool zone_passable(const coord_def& c);
// The same, outside maps that are not transparent (map-mask bit 64).
bool zone_passable_unmasked(const coord_def& c);

// Ways off a level: the Hell exit, stairs and hatches, the Abyss and
// Pandemonium exits and the branch returns.
bool is_any_exit_feature(int feat);
// The ways up: the same without the down stairs and the hatches.
bool is_up_exit_feature(int feat);
// The ways down: the Hell exit, the down stairs, the Abyss and Pandemonium
// exits.
bool is_down_exit_feature(int feat);

typedef bool (*zone_cell_test)(const coord_def& c);
typedef void (*zone_cell_action)(const coord_def& c);

// Breadth-first fill from `start` over the cells `passable` accepts, writing
// `zone` into travel_distance_grid. `action` (may be null) sees every cell
// that joins except the start; the result tells whether `target` (may be
// null) held at some cell of the zone. A found target does not stop the fill.
bool fill_zone(const coord_def& start, int zone, zone_cell_action action, zone_cell_test passable,
               zone_cell_test target);

// The same fill for passes that number every zone of a level in turn: each
// cell's passability is asked once for the whole pass, however many zones
// border it. The grid must not change under the pass except in cells that
// have already joined a zone.
class zone_flood
{
public:
    explicit zone_flood(zone_cell_test passable);
    bool passable(const coord_def& c)
    {
        int8_t& answer = known(c);
        if (answer < 0)
            answer = test(c) ? 1 : 0;
        return answer != 0;
    }
    bool fill(const coord_def& start, int zone, zone_cell_test target,
              zone_cell_action action = nullptr);

private:
    zone_cell_test test;
    FixedArray<int8_t, GXM, GYM> known; // -1 not asked yet, else the answer
    std::vector<coord_def> current, next;
};

// Numbers the zones that start in the inclusive rectangle and returns how
// many lack an exit (every zone when `stairless_only` is false); those zones'
// cells inside the rectangle become `fill_feature` unless it is 0. At the
// bottom of a branch only a way up counts as an exit.
int fill_disconnected_zones(int x1, int y1, int x2, int y2, bool stairless_only, int fill_feature);
// The same over the whole map without filling.
int count_disconnected_zones(bool stairless_only);
// Both counts over the whole map in one pass: every zone, and the zones
// without an exit.
struct zone_tally
{
    int zones = 0;
    int stairless = 0;
};
zone_tally tally_disconnected_zones();

// Marks (1) every cell of the zones that hold a way off the level, the
// cells a player arriving by stairs can walk to; the rest stay 0. Gives
// how many cells hold an exit.
int mark_zones_with_exits(FixedArray<uint8_t, GXM, GYM>& marks);

