// The commands the player can give, by number: what a key is mapped to.
#pragma once

// Interim: only "no command" and the two stair commands that the feature
// tests answer with; the whole numbering with its names and keymaps is still
// to come. The numbers are fixed.
enum command_type
{
    CMD_NO_CMD = 1000,
    CMD_GO_UPSTAIRS = 1029,
    CMD_GO_DOWNSTAIRS = 1030,
};
