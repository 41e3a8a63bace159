// The player's run state: whether the player moves without a key press per
// step and how (running, resting, travel, explore, interlevel travel), the
// corridor checks that end a straight run, stopping whatever runs, and the
// movement command of one step, and the run's memory of its recent steps.
// The queue of multi-turn actions reads it each turn; every part of travel
// reads and sets it, and travel/running.h starts and ends runs.
#pragma once

#include "foundation/coord.h"

// Run modes. A positive mode is a count: a rest starts at 100 and counts
// down each turn, a run starts at 2 and becomes 1 after its first step.
enum run_mode_type
{
    RMODE_INTERLEVEL = -4,
    RMODE_EXPLORE_GREEDY = -3,
    RMODE_EXPLORE = -2,
    RMODE_TRAVEL = -1,
    RMODE_NOT_RUNNING = 0,
    RMODE_RUNNING = 1,
    RMODE_START_RUN = 2,
    RMODE_REST = 100,
};

// One square ahead of a run: its feature class when the run started, and
// its offset from the player.
struct run_check
{
    int grid = 0;
    int dx = 0;
    int dy = 0;
};

// Held by the player record as `you.run_info`; never saved.
struct runrest
{
    int mode = 0;
    // The player's magic and hit points when the run or rest started.
    int start_mp = 0;
    int start_hp = 0;
    // A run's one-square step, (0, 0) for a rest; for travel and explore
    // the square being travelled to ((0, 0) none chosen).
    coord_def target;
    // Ahead-left, ahead and ahead-right of a run.
    run_check checks[3];

    void initialise();
    // Fills one check (0..2) from the square in the direction (0..7).
    void set_check(int index, int direction);
    // The square ahead holds a cloud or a monster, or a square of a check
    // changed its class.
    bool surroundings_changed() const;
    // Ends whatever runs: the Lua stop hook, mode 0, the running action
    // aborted, the view redrawn where it was not kept up.
    void stop();
};

// Floors and undiscovered traps are one class, the walls and secret doors
// another; every other feature is its own.
int run_feature_class(int feat);
// The run mode's name for the Lua hooks ("run", "travel", ...; "" for none).
const char* run_mode_name(int mode);

int running_mode();
void set_run_mode(int mode);
// Travel of any kind (modes -4..-1).
bool is_any_travel();
// Auto-explore, greedy or not.
bool is_exploring();
// Resting: a positive count and no direction.
bool is_resting();
// A rest or run counts down by one.
void decrement_run_count();
void set_run_target(const coord_def& target);

// The movement command of a step (dx, dy each -1..1); (0, 0) is a floor
// inspection during greedy explore, else no command.
int direction_to_command(int dx, int dy);

// The compass direction (0..7) in which explore walks straight to undo a
// zig-zag, or -1.
extern int anti_zigzag_dir;
// The two latest step directions (0..7 clockwise from north, -1 none) and
// the slot written next.
extern int recent_move_dirs[2];
extern int recent_move_slot;
// Clears auto-explore's memory of its recent moves and its straightened
// direction.
void forget_recent_moves();
