// Multi-turn actions queued for the player.
#pragma once

// One queued action.
// Interim: the kind, length and two parameters only; running, interrupting
// and finishing actions are still to come.
struct delay_queue_entry
{
    int type = 0;
    int duration = 0;
    int parm1 = 0;
    int parm2 = 0;
};
