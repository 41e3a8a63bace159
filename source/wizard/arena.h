// The arena: a tournament between monsters, staged from the command line.
#pragma once

// Runs the arena matches of the "-arena" specification.
// Interim: the arena is still to come; no match is run.
void run_arena();

// In the arena, frees a slot of the level item array by removing items that
// monsters dropped; the freed index, or NON_ITEM.
// Interim: the arena keeps no record of dropped items yet; nothing is freed,
// and the calls are only counted in `arena_cull_calls`.
int arena_cull_items();
extern int arena_cull_calls;

struct level_id;
struct monsters;
struct placement_request;
struct coord_def;

// The arena's choice of a random monster for the place, or RANDOM_MONSTER
// (1000) to let the normal choice run.
// Interim: the arena's rules are still to come; the normal choice always runs.
int arena_random_monster(const level_id& place);
// The arena's rules refuse the type.
// Interim: nothing is refused.
bool arena_veto_random_monster(int type);
// The arena refuses the placement.
// Interim: nothing is refused.
bool arena_veto_place_monster(const placement_request& request, bool first_band_member,
                              const coord_def& cell);
// Counts the monster for its side and announces it.
// Interim: there are no sides yet; nothing is counted.
void arena_placed_monster(monsters& mon);
// The arena's bookkeeping of a monster that died or was dismissed.
// Interim: there are no sides yet; the call is noted as
// "arena_monster_died(index,killer)".
void arena_monster_died(const monsters& mon, int killer, int killer_index, bool silent,
                        int corpse);
