/*
 * Turns command numbers into text and keys into command numbers with two switches that keep no
 * state; both answer input they do not list with the no-command value instead of failing.
 */
#include "game/command.h"

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

std::string command_to_name(int cmd)
{
    switch (cmd)
    {
    case CMD_MOVE_NOWHERE:
        return "CMD_MOVE_NOWHERE";
    case CMD_GO_UPSTAIRS:
        return "CMD_GO_UPSTAIRS";
    case CMD_GO_DOWNSTAIRS:
        return "CMD_GO_DOWNSTAIRS";
    case CMD_SEARCH:
        return "CMD_SEARCH";
    case CMD_WIZARD:
        return "CMD_WIZARD";
    // Movement commands such as CMD_MOVE_LEFT end here too, so this text does not prove that the
    // number was invalid.
    default:
        return "CMD_NO_CMD";
    }
}

command_type key_to_command(int key, int context)
{
    // Interim: see the header.
    if (context != 0)
        return CMD_NO_CMD;
    switch (key)
    {
    case 'h':
        return CMD_MOVE_LEFT;
    case 'j':
        return CMD_MOVE_DOWN;
    case 'k':
        return CMD_MOVE_UP;
    case 'l':
        return CMD_MOVE_RIGHT;
    case 'y':
        return CMD_MOVE_UP_LEFT;
    case 'b':
        return CMD_MOVE_DOWN_LEFT;
    case 'u':
        return CMD_MOVE_UP_RIGHT;
    case 'n':
        return CMD_MOVE_DOWN_RIGHT;
    case '.':
        return CMD_MOVE_NOWHERE;
    case 's':
        return CMD_SEARCH;
    default:
        return CMD_NO_CMD;
    }
}
