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
    default:
        return "CMD_NO_CMD";
    }
}
