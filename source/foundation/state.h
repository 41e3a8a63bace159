// The run state: the state of this program run that is not part of the game
// world and is never saved.
#pragma once

#include <string>
#include <vector>

class yorel_exit_hook;

// Interim: only the flags that failure reporting, the geometry routines, the
// option reader and the front end read, the start-up error list and the exit
// hooks; command repetition, interrupts and the acting god and monster are
// still to come.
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
    bool map_stat_gen = false;  // the map-statistics mode of the command line
    bool mouse_enabled = false; // mouse clicks are accepted as input

    // Hooks that undo a temporary change when the program is left early, in
    // the order they were made.
    std::vector<yorel_exit_hook*> exit_hooks;

    // Problems met during start-up, shown together once start-up is over.
    std::vector<std::string> startup_errors;

    void add_startup_error(const std::string& error);
};

extern run_state yorel_state;

// Undoes a temporary change of the display or the game state (marks drawn
// during targeting, for instance) when the window is closed mid-game, so the
// save holds the game as it really is. A hook is listed while it lives.
class yorel_exit_hook
{
public:
    yorel_exit_hook();
    yorel_exit_hook(const yorel_exit_hook&) = delete;
    yorel_exit_hook& operator=(const yorel_exit_hook&) = delete;
    virtual ~yorel_exit_hook();
    virtual void restore() = 0;
};
