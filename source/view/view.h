// Line of sight, the remembered map, the viewport and the per-turn redraw.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "items/itemname.h"
#include "view/feature_display.h"
#include "view/feature_names.h"
#include "view/los.h"
#include "view/map_knowledge.h"
#include "view/viewport.h"
#include "world/terrain.h"

// Redraws the map view.
// Interim: only the tiles of the view are brought up to date, from the line
// of sight as it stands: the view buffers are filled layer by layer, the
// cells in sight are remembered, and the view window goes to the dungeon
// view. Line of sight, the text view, the remembered objects and glyphs and
// the monsters' reactions are still to come; the
// calls are counted in `dungeon_view_redraws`.
void redraw_dungeon_view();
extern int dungeon_view_redraws;

class actor;

// Interim: there is no line of sight to notice an acting monster in yet.
void flush_monster_in_view();
// A monster has come into the player's view: the seen-monster interrupt and
// the first-sight bookkeeping.
// Interim: the interrupts and first sight are still to come; nothing
// happens.
void notice_monster_in_view(monsters& mon);
// Interim: the monster's plain name; its attitude and equipment are still to
// come.
std::string monster_equipment_text(const actor& mons);

// A noise of the loudness at the cell; the message is shown when the player
// hears it. Monsters that hear it may wake and come.
// Interim: monsters do not hear yet; the message is shown when not empty,
// and the last noise is recorded in `last_noise`.
void make_noise(int loudness, const coord_def& where, const std::string& msg = "");
struct noise_call
{
    int count = 0;
    int loudness = 0;
    coord_def where;
    std::string msg;
};
extern noise_call last_noise;

// Forgets the player's memory of the cell: the remembered object, flags and
// colour, its mini-map cell and its remembered monster tile; the remembered
// background becomes the plain tile of the feature there.
void forget_map_cell(const coord_def& where);
// Redraws the whole mini-map.
// Interim: there is no mini-map yet; nothing happens.
void redraw_minimap();

// The per-pass update of the monsters in the player's view.
// Interim: monsters are not tracked in view yet; nothing happens.
void update_monsters_seen();

// Redraws one cell of the map view (nothing for the player's own cell).
// Interim: the cell-by-cell redraw is still to come; the calls are counted
// in `view_cell_updates`.
void update_view_cell(const coord_def& cell);
extern int view_cell_updates;
// Does a pending full redraw of the view; true when there was one.
// Interim: no full redraw is deferred yet, so there is never one pending.
bool flush_deferred_redraw();
