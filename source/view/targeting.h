// What the targeting loop and the target search share besides the answer
// record of actions/target_choice.h: the compass steps of the direction
// commands, the one-step direction prompt, the help line, the range test and
// the confirmation run when the player selects a cell.
#pragma once

#include <string>

#include "actions/target_choice.h"
#include "foundation/coord.h"

enum command_type : int; // foundation/command_type.h

// 0..7 from up clockwise for both the cursor-move and the direction command
// of a compass point; -1 for every other command.
int compass_index_of_command(command_type cmd);
// The map step of a compass index 0..7.
coord_def compass_step(int index);

// The one-step direction input: keys, Enter for oneself, Escape, or a click
// that gives the step towards the clicked cell.
void choose_direction(target_choice& out, targeting_behaviour& behaviour);

// The help line of the targeting prompt.
std::string targeting_hint(int restriction);

// range -1 means no limit; otherwise the cell is at most range cells from
// the player.
bool in_target_range(const coord_def& cell, int range);

// Run when a command ends the targeting loop: refuses (with a message) what
// cannot be targeted and asks about aiming at oneself or at nothing; false
// sends the loop back to its prompt. range is -1 for the force selects.
bool confirm_target(const target_choice& choice, int range, int mode, bool may_target_self,
                    bool cancel_at_self);
