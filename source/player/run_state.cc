/*
 * Keeps the state of a running, resting or travelling player and tells when the surroundings of a
 * run change. One mode number serves all of these: a positive value counts down a run or rest,
 * while the RMODE_ values name travel and exploration. set_check notes the feature class of a
 * neighbouring square, and surroundings_changed compares the same three offsets from wherever the
 * player stands later, so all three must be set first.
 */
#include "player/run_state.h"

#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

int recent_move_dirs[2] = {-1, -1};
int recent_move_slot = 0;
int anti_zigzag_dir = -1;

void forget_recent_moves()
{
    recent_move_dirs[0] = recent_move_dirs[1] = -1;
    recent_move_slot = 0;
    anti_zigzag_dir = -1;
}

void runrest::initialise()
{
    mode = 0;
    start_mp = 0;
    start_hp = 0;
    target.reset();
    forget_recent_moves();
}

// Classing an undiscovered trap as floor and a secret door as wall keeps a run from stopping at,
// and so giving away, something the player hasn't found.
int run_feature_class(int feat)
{
    if (feat == DNGN_FLOOR || feat == DNGN_FLOOR_SPECIAL || feat == DNGN_FLOOR_RESERVED
        || feat == DNGN_UNDISCOVERED_TRAP)
    {
        return DNGN_FLOOR;
    }
    if (feat == DNGN_SECRET_DOOR || is_wall_feature(feat))
        return DNGN_ROCK_WALL;
    return feat;
}

const char* run_mode_name(int mode)
{
    switch (mode)
    {
    case RMODE_TRAVEL:
        return "travel";
    case RMODE_EXPLORE:
        return "explore";
    case RMODE_EXPLORE_GREEDY:
        return "explore_greedy";
    case RMODE_INTERLEVEL:
        return "intertravel";
    default:
        return mode > 0 ? "run" : "";
    }
}

// The feature class of a square, walls beyond the map's edge.
static int run_class_at(const coord_def& cell)
{
    return in_bounds(cell) ? run_feature_class(grd(cell)) : DNGN_ROCK_WALL;
}

void runrest::set_check(int index, int direction)
{
    ASSERT(index >= 0 && index < 3);
    ASSERT(direction >= 0 && direction <= 7);
    const coord_def step = compass_directions[direction];
    checks[index].grid = run_class_at(you.pos() + step);
    checks[index].dx = step.x;
    checks[index].dy = step.y;
}

bool runrest::surroundings_changed() const
{
    // target serves as a step here, so ahead is the next square of the run.
    const coord_def ahead = you.pos() + target;
    if (in_bounds(ahead) && (cgrid(ahead) != NO_CLOUD || monster_at(ahead)))
        return true;
    for (const run_check& check : checks)
        if (run_class_at(you.pos() + coord_def(check.dx, check.dy)) != check.grid)
            return true;
    return false;
}

int running_mode() { return you.run_info.mode; }

void set_run_mode(int mode) { you.run_info.mode = mode; }

bool is_any_travel()
{
    // Relies on the order of the enum: each mode from RMODE_INTERLEVEL up to RMODE_TRAVEL counts
    // as travel.
    return you.run_info.mode >= RMODE_INTERLEVEL && you.run_info.mode <= RMODE_TRAVEL;
}

bool is_exploring()
{
    return you.run_info.mode == RMODE_EXPLORE || you.run_info.mode == RMODE_EXPLORE_GREEDY;
}

// A rest is a positive count with a zero step as its target; the same count with a direction is a
// run.
bool is_resting() { return you.run_info.mode > 0 && you.run_info.target.origin(); }

void decrement_run_count()
{
    if (you.run_info.mode > 0)
        --you.run_info.mode;
}

void set_run_target(const coord_def& target) { you.run_info.target = target; }

// Adding 1 turns each step into an index, and y grows downwards: dx 1 and dy -1 read
// by_step[2][0], the move up and right.
int direction_to_command(int dx, int dy)
{
    static const command_type by_step[3][3] = {
        // dy -1, 0, 1 for each dx -1, 0, 1
        {CMD_MOVE_UP_LEFT, CMD_MOVE_LEFT, CMD_MOVE_DOWN_LEFT},
        {CMD_MOVE_UP, CMD_NO_CMD, CMD_MOVE_DOWN},
        {CMD_MOVE_UP_RIGHT, CMD_MOVE_RIGHT, CMD_MOVE_DOWN_RIGHT},
    };
    ASSERT(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1);
    if (dx == 0 && dy == 0)
        return you.run_info.mode == RMODE_EXPLORE_GREEDY ? CMD_INSPECT_FLOOR : CMD_NO_CMD;
    return by_step[dx + 1][dy + 1];
}
