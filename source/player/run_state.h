// The player's run state: whether the player moves without a key press per
// step and how (running, resting, travel, explore, interlevel travel), the
// corridor checks that end a straight run, stopping whatever runs, and the
// movement command of one step. The queue of multi-turn actions reads it
// each turn; every part of travel reads and sets it.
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

// Starts running in a direction of `compass_directions` (8: resting in
// place) in the run mode (2 a run, 100 a rest), and queues the multi-turn
// action that carries it on. The Lua start hook is not called.
void start_running(int direction, int mode);
// Before a step of a run: true, with the run stopped, when the surroundings
// changed since it started (never before the first step).
bool check_stop_running();
void halt_running();
// Travel or explore has been set up (a negative mode): the Lua start hook,
// then the travel action queued.
void start_travel_action();

// The movement command of a step (dx, dy each -1..1); (0, 0) is a floor
// inspection during greedy explore, else no command.
int direction_to_command(int dx, int dy);
// True when exploring should stop for the stop reasons (explore stop bits):
// asks "Stop exploring?" when they are among the ones the player wants to be
// asked about.
bool confirm_stop_explore(int stop_bits);
