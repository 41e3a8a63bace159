// The run state: the state of this program run that is not part of the game
// world and is never saved.
#pragma once

// Interim: only the flags that failure reporting and the geometry routines
// read; command repetition, interrupts, the acting god and monster, exit hooks
// and the start-up errors are still to come.
struct run_state
{
    bool io_inited = false;
    bool arena = false;
    bool arena_suspended = false;
    // Interim: the game flags the Lua panic handler reads; nothing sets them
    // until characters are created, saved and scored.
    bool need_save = false;
    bool saving_game = false;
    bool updating_scores = false;
};

extern run_state yorel_state;
