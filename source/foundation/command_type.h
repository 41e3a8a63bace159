// The command numbers: everything the player can ask for, one enumerator per
// entry of the command list. The run state keeps the command being repeated
// or redone by its number, which is why the numbers sit in the foundation;
// the command names, contexts and key bindings are in config/command.h.
//
// Commands and key codes are different things that share numbers (the
// keypad keys are 1001..1009, and so are the first nine commands): a command
// is always a command_type, a key always an int.
//
// The enum has a fixed underlying type so that a header whose declarations
// only pass or keep a command can declare it (`enum command_type : int;`)
// without including the whole list.
#pragma once

#include "foundation/command_list.h"

#define YOREL_COMMAND_ENUMERATOR(name) name,

enum command_type : int
{
    CMD_NO_CMD = 1000, // no command: the answer of every failed lookup

    YOREL_MAIN_COMMANDS(YOREL_COMMAND_ENUMERATOR)

    // 2001..2024 lie between these two and have no names.
    CMD_TARGET_CYCLE_MLIST = 2000,
    CMD_TARGET_CYCLE_MLIST_END = 2025,

    YOREL_MLIST_COMMANDS(YOREL_COMMAND_ENUMERATOR)

    // Made only by the main loop, from keys that never come from the
    // keyboard; they have no name, no context and no key.
    CMD_MORE_PROMPTS_OFF = 2052, // key -1
    CMD_MORE_PROMPTS_ON = 2053,  // key -2
    CMD_NOTHING_TO_DO = 2054,    // the mouse "command" code, a user function
    CMD_REPEAT_KEYS_END = 2055   // key -3
};

#undef YOREL_COMMAND_ENUMERATOR

static_assert(CMD_REPEAT_CMD == 1107, "the main game's commands end at 1107");
static_assert(CMD_MAP_EXIT_MAP == 1145, "the level map's commands end at 1145");
static_assert(CMD_TARGET_CYCLE_BEAM == 1174, "the first run of commands ends at 1174");
static_assert(CMD_TARGET_HELP == 2051, "the named commands end at 2051");
