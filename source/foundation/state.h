// The run state: the state of this program run that is not part of the game
// world and is never saved.
#pragma once

#include <string>
#include <vector>

// Interim: only the flags that failure reporting, the geometry routines and
// the option reader read, and the start-up error list; command repetition,
// interrupts, the acting god and monster and exit hooks are still to come.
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
    bool map_stat_gen = false; // the map-statistics mode of the command line

    // Problems met during start-up, shown together once start-up is over.
    std::vector<std::string> startup_errors;

    void add_startup_error(const std::string& error);
};

extern run_state yorel_state;

// Interim: commands are never repeated yet, so nothing is being repeated and
// there is no repetition to stop.
bool is_repeating_cmd();
void stop_cmd_repetition(const std::string& reason = "");
