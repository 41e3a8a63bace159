// The command numbers of the main loop.
#pragma once

#include <string>

// Interim: only the commands that the run state and the stairs name; the
// full command list is still to come.
enum command_type
{
    CMD_NO_CMD = 1000,
    CMD_MOVE_NOWHERE = 1001,
    CMD_MOVE_LEFT = 1002,
    CMD_MOVE_DOWN = 1003,
    CMD_MOVE_UP = 1004,
    CMD_MOVE_RIGHT = 1005,
    CMD_MOVE_UP_LEFT = 1006,
    CMD_MOVE_DOWN_LEFT = 1007,
    CMD_MOVE_UP_RIGHT = 1008,
    CMD_MOVE_DOWN_RIGHT = 1009,
    CMD_GO_UPSTAIRS = 1029,
    CMD_GO_DOWNSTAIRS = 1030,
    CMD_SEARCH = 1067,
    CMD_WIZARD = 1090,
    CMD_MOUSE_MOVE = 1102,
    CMD_PREV_CMD_AGAIN = 1106,
    CMD_REPEAT_CMD = 1107,

    // Made only by the main loop, from keys that never come from the
    // keyboard; they have no name and no key.
    CMD_MORE_PROMPTS_OFF = 2052, // key -1
    CMD_MORE_PROMPTS_ON = 2053,  // key -2
    CMD_NOTHING_TO_DO = 2054,    // the mouse "command" code, a user function
    CMD_REPEAT_KEYS_END = 2055   // key -3
};

// The enumerator's own text ("CMD_SEARCH"); "CMD_NO_CMD" when unknown.
std::string command_to_name(int cmd);

// The command a key gives in a keymap context; CMD_NO_CMD when unbound.
// Interim: the default bindings are still to come; in the default context
// only the direction letters "hjklyubn" and "." (and "s", searching) are
// bound.
command_type key_to_command(int key, int context);
