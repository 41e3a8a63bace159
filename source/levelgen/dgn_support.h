// Small routines that the layouts, the map placement and the builder share:
// the feature a map glyph stands for, the random altar of a 'C' glyph, the
// tiers of random uniques, points on regions, the step out of a placed map,
// the check that a required map was placed, the colours of demon-realm
// levels, an 8-way area marker and a few feature predicates.
#pragma once

#include <string>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "world/terrain.h"

struct map_def;
struct vault_placement;
struct grid_region;

// The feature of a map glyph (glyph -1: the map's own glyph at the cell); a
// blank gives 281 (no feature). The map may be none.
int map_glyph_feature(const map_def* map, const coord_def& c, int glyph = -1);
dungeon_feature_type random_altar_feature();
// One of the unique monsters of a tier (0..5; above 5 the last tier).
int random_list_monster(int tier);

// A map that was not placed vetoes the level; a placed one with
// stop_further_maps set keeps further random maps off it.
bool require_vault_placed(bool placed, bool stop_further_maps);
// The map a builder asked for by name or tag (what), when there is one.
// Without one the builder cannot go on: an error naming what it wanted is
// shown and the level is vetoed, so the attempt fails instead of the game.
const map_def* needed_map(const map_def* map, const std::string& what);
void set_demon_realm_colours();

coord_def random_point_in_region(const grid_region& region);
coord_def random_point_on_region_edge(const grid_region& region);
coord_def vault_exit_direction(const vault_placement& place, const coord_def& c);
// +1 below low, -1 above high, else a coin flip between them.
int step_away_sign(int value, int low, int high);

typedef FixedArray<uint8_t, GXM, GYM> area_marks;
// Marks every cell 8-connected to (x, y) through unmarked cells inside the
// box of the margin.
void mark_connected_area(int margin, int x, int y, area_marks& marks);

bool is_critical_feature(int feat);
bool is_stone_wall(int feat);
int colour_or_lightgrey(int colour);
// A cell action that does nothing.
void dgn_no_cell_action(const coord_def& c);
