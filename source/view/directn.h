// The targeting and look-around loop that answers the commands'
// `target_prompt`, and what is at a map cell for the player: the full
// description screen and the one-line description.
#pragma once

#include <string>

#include "actions/target_choice.h"
#include "foundation/coord.h"

// The full description screen of the monster, item or feature at a cell the
// player sees, then the game's screen again; nothing for a cell out of view.
void describe_cell(const coord_def& cell);

// The target prompt (actions/target_choice.h): the targeting loop, the level
// map pick and the keys' help; start-up installs it.
class view_target_prompt : public target_prompt_interface
{
public:
    void choose_target(target_choice& out, int restriction, int mode, int range, bool just_looking,
                       bool needs_path, bool unused, bool may_target_self, const char* prompt,
                       targeting_behaviour* behaviour, bool cancel_at_self) override;
    void choose_map_cell(coord_def& chosen) override;
    void show_keys_help() override;
};
// The look messages of a cell the player sees, as the pointer moves onto it
// (once per cell: the same cell again says nothing). `show_mouse_tips` is
// accepted for the callers; the clicks' meanings are the view's tooltip.
void describe_cell_briefly(const coord_def& cell, bool show_mouse_tips);
// The next move of the pointer describes its cell even if it was the last.
void forget_briefly_described_cell();
