// What the player learns of a map cell by looking at it: the messages of
// the look cursor (the player, a monster, a sanctuary, a cloud, the items,
// the terrain, each on its own channel), the monster's part of them, the
// description record of the description screens and the mouse-over text,
// and the one-line text of the map region and the list of visible things.
#pragma once

#include <string>

#include "foundation/coord.h"

struct description_parts;
struct monsters;

// The look messages of a cell; in_range is false when the cell lies beyond
// the range of the current targeting action.
void print_cell_look_messages(const coord_def& cell, bool in_range);
// The monster's name with its equipment, its wounds and its status lines.
void print_monster_look_messages(const monsters& mon);
// Fills the record for the thing at a cell in view: a monster the player
// perceives (with examine_monsters its name, wounds and status lines as the
// title), else the terrain when no item lies there, else the top item.
void cell_description_info(const coord_def& cell, description_parts& record, bool examine_monsters);
// A terse name of what is at a cell as the player knows it: the player's
// name on the player's cell, "[unseen terrain]" outside the map or for a
// cell never seen, the remembered feature in brackets out of view, else the
// monster (a hidden mimic as the item it imitates), the top item or the
// feature ("floor" for plain floor).
std::string terse_cell_description(const coord_def& cell);
