// Interlevel travel: starting travel to a square, to a level or a square of
// another level, the distance in levels between two levels, the stairs of
// the target level, the depth-first route search over the travel cache and
// the planning of each leg. The per-turn step walks the legs.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "travel/travel_through.h"
#include "world/level_id.h"

struct travel_stair;

// The destination of the current or last interlevel travel (its square x
// -1 when the level itself is the goal); the prompts' default.
extern travel_target translevel_target;
// Its text as the prompts show it; empty before the first trip.
extern std::string travel_target_text;
// The target level's stairs, each with its walking distance to the target
// square in `distance` (0 on the target square, -1 unreachable).
extern std::vector<travel_stair> target_stairs;
extern level_id travel_start_level;
// levels_between the start and the target level when travel started.
extern int travel_level_limit;
// The level of the last staircase interlevel travel took (depth -1 none);
// the per-turn step keeps it.
extern level_id last_stair_level;
// The travel-through question's memory of its last answer.
extern travel_through_memo travel_through_answer;

// Travel to a square of the current level: on an ordinary level as
// interlevel travel with the current level as the goal, elsewhere as plain
// travel. Sets the run state and queues the travel action; the walk is the
// per-turn step's.
void start_travel(const coord_def& square);
// Travel to a level or a square of a level.
void start_travel_to(const travel_target& target);
// The interlevel travel command (`prompt`: ask for the destination first;
// otherwise `translevel_target`).
void start_translevel_travel(bool prompt);
// Plans the leg on the current level towards the target and sets the run
// state's target square; false when there is no route (said when verbose)
// or the player declines to travel through another level.
bool plan_travel_leg(const travel_target& target, bool verbose);

// Level changes from a to b, or -1 when no way is known.
int levels_between(const level_id& a, const level_id& b);
// Appends the chain from (branch, depth) up to the Dungeon: the level, the
// level holding its branch's entrance, that one's, and so on.
void collect_branch_chain(std::vector<level_id>& chain, int branch, int depth);
// `target_stairs` from the current level, which is the target's.
void prepare_target_stairs(const travel_target& target);
// `target_stairs` from the target level's file, read aside; the current
// level is exactly as before afterwards. False when the file cannot be
// read or the level has no known stairs.
bool load_target_stairs(const travel_target& target);

// The branch's parent and the depth of the level where its entrance was
// seen (0 when the overview has no record of it).
struct branch_entry
{
    int branch;
    int depth;
};
branch_entry branch_entry_level(int branch);
// The level above, or out of the branch when asked (or when the branch's
// up-stairs always leave it); the none value when it is not known.
level_id level_above(const level_id& id, bool leave_branch = false);
