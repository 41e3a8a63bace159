// The command numbers of the main loop.
#pragma once

#include <string>

// Interim: only the commands that the run state and the stairs name; the
// full command list is still to come.
enum command_type
{
    CMD_NO_CMD = 1000,
    CMD_MOVE_NOWHERE = 1001,
    CMD_GO_UPSTAIRS = 1029,
    CMD_GO_DOWNSTAIRS = 1030,
    CMD_SEARCH = 1067,
    CMD_WIZARD = 1090
};

// The enumerator's own text ("CMD_SEARCH"); "CMD_NO_CMD" when unknown.
std::string command_to_name(int cmd);
