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
// Interim: there is no map view to draw yet.
void redraw_dungeon_view();

class actor;

// Interim: there is no line of sight to notice an acting monster in yet.
void flush_monster_in_view();
// Interim: the monster's plain name; its attitude and equipment are still to
// come.
std::string monster_equipment_text(const actor& mons);

// A noise of the loudness at the cell; the message is shown when the player
// hears it. Monsters that hear it may wake and come.
// Interim: monsters do not hear yet; the message is shown when not empty.
void make_noise(int loudness, const coord_def& where, const std::string& msg = "");

// The per-pass update of the monsters in the player's view.
// Interim: monsters are not tracked in view yet; nothing happens.
void update_monsters_seen();
