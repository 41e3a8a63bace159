// The Abyss: an endless level kept around the player. Only the cells near
// the player survive as the player walks towards the edges; the rest is
// thrown away and regenerated with Abyss terrain, items, exits and altars.
// The level builder, player movement, teleports and the level change call
// in here; Lugonu's corruption borrows the generator.
#pragma once

#include "foundation/coord.h"

struct level_id;
struct monsters;

// The player stands here after every shift and in every fresh area.
extern const coord_def abyss_centre;

// The Abyss's key in the transit lists: the main Dungeon, depth -1.
level_id abyss_level_id();

// Builds a fresh Abyss level: random walls over floor, and at the game's
// start Lugonu's altar under the player with an exit out of sight.
void generate_abyss();
// Fills the cells of the rectangle that are still unseen with Abyss terrain
// and items, and scatters exits (and, once the game has begun, altars) over
// every item-free cell of it.
void abyss_fill_area(const coord_def& top_left, const coord_def& bottom_right);
// Turns one cell holding `old_feat` within the radius of the centre (not the
// centre itself; with `out_of_sight`, only one that cannot see the centre)
// into `new_feat`; false after `tries` draws without a fit.
bool put_feature_within_radius(const coord_def& centre, int radius, int old_feat, int new_feat,
                               int tries, bool out_of_sight);

// Player movement calls it when the player nears the edge: the square of
// radius 10 around the player moves to the centre, everything else is made
// anew.
void abyss_shift_area();
// A teleport inside the Abyss: to a free cell of this area, or (`new_area`,
// or when none is found) into a freshly made area.
void abyss_teleport(bool new_area);

// How near the closest exit, or Abyss rune, in view is; 30000 for none.
int visible_abyss_exit_range();
int visible_abyss_rune_range();
// Keeps both ranges for the next abyss_sights_xom.
void remember_abyss_sights();
// Lets Xom react to exits and runes that went out of view or came into it.
void abyss_sights_xom();

// A monster that falls off the Abyss's grid: one that must persist waits in
// the Abyss's transit list; its items are destroyed and its slot freed.
void drop_abyss_monster(monsters& mon);
// As the player leaves the Abyss, its monsters that must persist wait in
// its transit list for the next visit.
void keep_abyss_uniques();
