// Line of sight, the remembered map, the viewport and the per-turn redraw.
#pragma once

#include <string>
#include <vector>

#include "dungeon_rules/noise.h"
#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "items/itemname.h"
#include "monster_rules/monsters_in_view.h"
#include "view/feature_display.h"
#include "view/monster_description.h"
#include "view/view_items_clouds.h"
#include "view/viewport.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

// Brings the map view up to date with the world: line of sight, the show
// grid with the items, clouds and monsters in view (sleeping and wandering
// monsters may notice the player with do_updates), then with draw_it the
// remembered map of every cell in sight, the text view and the tiles of the
// map view, handed to the front end unless the player rests, runs with a
// negative "travel_delay" or sleeps. The world turn passes true for both;
// most other callers pass (true, false).
void redraw_dungeon_view(bool draw_it, bool do_updates);
// A full redraw when the player's turn counter has passed the last full
// view update (true), else nothing (false); monster movement then updates
// the cells concerned with update_view_cell.
bool view_update();
// The deferred full redraw of a monster's move: view_update, under the name
// the monster movement asks for.
bool flush_deferred_redraw();
// Refreshes the show grid at one cell in view (not the player's own):
// feature, item, cloud and monster, without drawing.
void update_view_cell(const coord_def& cell);
// Brings one cell in sight up to date everywhere the full redraw would,
// without one: the show grid, the remembered map, the text view and the
// dungeon view's words (no layer change), showing what the cell holds now
// but the `leaving` monster, which is dying or leaving. Nothing for the
// player's cell, a cell out of sight or in the arena.
void redraw_view_cell(const coord_def& cell, const monsters* leaving = nullptr);
// The cloud pass and the monster pass of the redraw.
void show_clouds_in_view();
void show_monsters_in_view(bool do_updates);

// Forgets the remembered map of the level, keeping remembered items, mapped
// cells and, unless asked, the cells of detected items and monsters.
void clear_remembered_map(bool clear_detected_items, bool clear_detected_monsters);
// Runs the travel search again from the player (the travel colours of the
// map depend on it) and fills the list with the places it found, in order.
void reset_travel_colours(std::vector<coord_def>& features);

// Forgets the player's memory of the cell: the remembered object, flags and
// colour, its mini-map cell and its remembered monster tile; the remembered
// background becomes the plain tile of the feature there.
void forget_map_cell(const coord_def& where);
