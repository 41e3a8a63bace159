// The targeting and look-around loop, and what is at a map cell for the
// player: the full description screen and the one-line description.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "view/look_description.h"
#include "view/targeting.h"

// The full description screen of the monster, item or feature at a cell the
// player sees, then the game's screen again; nothing for a cell out of view.
void describe_cell(const coord_def& cell);

// The one loop in which the player points at a map cell or picks a
// direction, with the keyboard or the mouse; the answer goes to out. mode
// says which monsters the cycling keys stop at, range (-1: no limit) how
// far a target may lie; just_looking is the look-around command (selecting
// needs no confirmation, Space cancels); needs_path shows the line of fire
// and cycles only to monsters with a clear one. The seventh flag is not
// read. may_target_self lets the player aim at oneself in TARG_ENEMY mode
// without a question; cancel_at_self refuses the player's own cell. No
// behaviour means the default one; no prompt means "Aim". While a command
// is replayed from recorded keys, the loop re-aims at the previous target
// without asking.
void choose_target(target_choice& out, int restriction, int mode, int range, bool just_looking,
                   bool needs_path, bool unused, bool may_target_self, const char* prompt = nullptr,
                   targeting_behaviour* behaviour = nullptr, bool cancel_at_self = false);
// The look messages of a cell the player sees, as the pointer moves onto it
// (once per cell: the same cell again says nothing). `show_mouse_tips` is
// accepted for the callers; the clicks' meanings are the view's tooltip.
void describe_cell_briefly(const coord_def& cell, bool show_mouse_tips);
// The next move of the pointer describes its cell even if it was the last.
void forget_briefly_described_cell();
