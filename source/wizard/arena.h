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
