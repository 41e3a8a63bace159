// The command executor: every command the main loop reads reaches its
// handler here. Most commands go straight to the subsystem that owns them;
// resting, the stairs, the pickup toggles, quiver cycling, the gold and
// experience reports, looking around, the level map, saving, quitting,
// wizard mode, interlevel travel and the mouse are done here.
#pragma once

#include "actions/delay.h"

enum command_type : int; // foundation/command_type.h

// Runs one command; the operation it calls (or the action it queues)
// decides whether the turn is over. Only searching ends the turn here.
// Every command but the repetition marker flushes the pending message
// before returning.
void execute_command(command_type cmd);
// The executor as actions/delay.h asks for it: the command of a run, rest or
// travel step goes to execute_command; start-up installs it.
class executor_commands : public command_execution_interface
{
public:
    void execute_command(command_type cmd) override;
};

// A level marker forbids taking the stairs here ("veto_stair").
bool stairs_vetoed();
// "Your intelligent allies may ..." for the current ally pickup setting;
// `now` after a change.
void describe_friendly_pickup(bool now);
// Starts a run (or a rest, direction 8) when the player is safe; the safety
// check announces the threat otherwise.
void start_running_if_safe(int direction, int mode);
// The player, entranced, cannot walk or climb away; says so.
bool mesmerised_cannot_move();
