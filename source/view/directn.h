// What is at a map cell, for the player: the full description screen, the
// description record that the mouse-over text is laid out from, and the
// one-line text shown over the map.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "view/targeting.h"

struct description_record;

// The full description screen of the monster, item or feature at a cell the
// player sees; nothing for a cell out of view.
// Interim: the description screens are still to come; the call is only
// recorded in `last_described_cell`.
void describe_cell(const coord_def& cell);

// Interim: the last call of describe_cell and how many there were, kept
// until the description screens exist.
struct describe_cell_call
{
    int count = 0;
    coord_def cell;
};
extern describe_cell_call last_described_cell;

// Fills the record for the thing at a cell in view: a monster the player
// perceives, else the terrain when no item lies there, else the top item.
// Interim: the monster, feature and item description texts are still to
// come: the title is the monster's name with "A" or "An" and a full stop
// (with examine_monsters), the body the feature's name capitalised ("Floor.")
// or the item's name with "A" or "An", and a full stop.
void cell_description_info(const coord_def& cell, description_record& record,
                           bool examine_monsters);

// A terse name of what is at a cell as the player knows it: the player's
// name on the player's cell, "[unseen terrain]" outside the map or for a
// cell never seen, the remembered feature in brackets out of view, else the
// monster, the top item or the feature ("floor" for plain floor).
// Interim: mimics are named as monsters; the item a hidden mimic imitates
// is still to come.
std::string terse_cell_description(const coord_def& cell);

// The targeting and look-around loop.
// Interim: targeting is still to come; the call is only noted in the interim
// call log as "choose_target(restriction,mode,range,just_looking,
// needs_path,may_target_monster)" and the choice is left cancelled.
void choose_target(target_choice& moves, int restriction, int mode, int range, bool just_looking,
                   bool needs_path, bool may_target_monster, const char* prompt,
                   targeting_behaviour* behaviour);
// The menu of everything of interest in view.
// Interim: the menu is still to come; the call is only noted.
void describe_visible_things();
// A one-line description of the cell (`show_mouse_tips`: the mouse hints).
// Interim: the call is only noted in the interim call log.
void describe_cell_briefly(const coord_def& cell, bool show_mouse_tips);
