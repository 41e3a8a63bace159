// The player's safety check: whether it is safe to rest, travel or pick up
// items without being asked.
#pragma once

// True when no dangerous monster is in view within `range` (-1: the sight
// radius, 8) and, unless `just_monsters`, no harmful cloud lies under the
// player; with `announce` the reason for danger is printed. `want_move`:
// the player means to move.
// Interim: clouds, the user's "ch_mon_is_safe" hook, pacified and unreachable
// monsters and the messages are still to come; a monster counts as
// dangerous when the player perceives it on a cell in sight and it is
// neither friendly nor neutral nor a plant.
bool check_player_safety(bool announce = true, bool want_move = false, bool just_monsters = false,
                         int range = -1);

struct coord_def;
struct monsters;

// The monster poses no danger to the player's rest or travel.
// Interim: friendly and neutral monsters and plants count as safe; the
// user's hook and the unreachable ones are still to come.
bool monster_is_safe(const monsters& mon);
