// Line of sight: which cells can be seen from which. A set of straight rays
// through one quadrant of a 10 by 10 square is built once per run; the
// visibility of every cell within the sight radius around a centre is then
// worked out with a few bit-set operations per cell, no ray being traced at
// run time. The view redraw recomputes the player's visibility arrays with
// it; the sight queries of the player, the monsters and the rays between
// cells use the same set. Also the sight tests on the screen positions of
// the map view.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "world/terrain.h"

class actor;
struct los_ray;
struct monsters;

// The registered rays in the canonical quadrant (x and y growing), in
// registration order: a ray's place here is its ray index.
extern std::vector<los_ray> ray_set_rays;
// The number of cells each ray passes through, in ray order.
extern std::vector<int32_t> ray_lengths;
// The cells of all rays one after another, in ray order; a cell's place
// here is its global cell index.
extern std::vector<int16_t> ray_cell_x;
extern std::vector<int16_t> ray_cell_y;
// The ray cells that survive the cull, in ascending global cell index; a
// cell's place here is its kept-cell number.
extern std::vector<int16_t> kept_cell_x;
extern std::vector<int16_t> kept_cell_y;
// Whether the ray set exists.
extern bool ray_set_built;

// The squared-distance bound of compute_los; 65 at start.
extern int los_radius_squared;

// Builds the ray set unless it exists.
void build_ray_set();
// Adds the ray from (x, y) with the slope unless a ray with the same cells
// is registered already; true when added.
bool register_ray(double x, double y, double slope);
// The 32-bit words of each bit set (one bit per kept cell).
int ray_set_words();
// The bit set of the kept cells that the quadrant cell (x, y), x and y in
// 0..9, hides when it is opaque.
const uint32_t* blocking_set(int x, int y);
// Releases the ray set at program end; a later use builds it again.
void free_ray_set_buffers();

// Bit n of a bit set of 32-bit words.
inline bool bit_set_test(const uint32_t* set, int n) { return (set[n / 32] >> (n % 32)) & 1u; }
inline void bit_set_set(uint32_t* set, int n) { set[n / 32] |= 1u << (n % 32); }

// Fills out, the 19 by 19 visibility array around centre, from the feature
// grid: the grid value of every visible cell, 0 elsewhere. walls_block:
// transparent walls block like opaque ones; clouds_transparent: clouds
// never block; show_all (or arena mode): every in-map cell of the square
// counts as visible.
void compute_los(env_show_grid& out, const feature_grid& grid, const coord_def& centre,
                 bool walls_block, bool clouds_transparent, bool show_all);

// Recomputes the level's player_los_grid and player_los_grid_no_trans.
void update_player_los();

// The map cell at the centre of the player's visibility array and of the
// view's words filled from it: the player's cell, but in the arena (running
// or suspended) the middle of the view's sight rectangle, since the
// spectator is taken off the map while the monsters act and the view is
// redrawn then too.
coord_def show_grid_centre();

// The visibility array, computed around origin, shows target.
bool grid_sees_cell(const env_show_grid& grid, const coord_def& origin, const coord_def& target);
// The player's view as of the last update: with transparent walls, without
// them, and only through them.
bool player_sees_cell(const coord_def& p);
bool player_sees_cell_no_trans(const coord_def& p);
bool player_sees_cell_through_trans(const coord_def& p);

// Whether an actor sees the thing with the foe index: a monster index, or
// MHITNOT (no one) or MHITYOU (the player).
bool sees_target_index(const actor& viewer, int index);
// The monster fights another monster, or it and the player see each other
// (for a peaceful one also with hostile monsters in view).
bool monster_in_fight_or_sight(const monsters& mon);

// The player's sight radius: the bound becomes r x r + 1.
void set_los_radius(int r);

// 1 <= x <= 79 and 1 <= y <= 69: wider than in_bounds; (0, 0) counts as
// outside, so it checks a stored position.
bool in_grid_bounds_xy(int x, int y);
bool in_grid_bounds(const coord_def& p);

// The sight tests on screen positions of the map view and on map cells that
// the targeting loop, the look-mode descriptions and the followers share.
// The screen position lies in the map view.
bool view_in_map_view(int x, int y);
// The screen position lies in the player's line-of-sight square.
bool view_in_los_window(const coord_def& p);
// The screen position is one the player sees (or the player's own).
bool view_cell_in_sight(const coord_def& p);
bool view_cell_in_sight(int x, int y);
// The map cell is one the player sees, by its screen position.
bool map_cell_in_sight(const coord_def& g);
bool map_cell_in_sight(int x, int y);
// The screen position of a map cell in the map view.
coord_def map_to_view(const coord_def& g);
// The map cell shown at a screen position of the map view.
coord_def view_to_map(const coord_def& s);
