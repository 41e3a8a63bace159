// The branch table: one row for each of the 20 branches of the dungeon.
#pragma once

enum branch_type
{
    BRANCH_MAIN_DUNGEON = 0,
    NUM_BRANCHES = 20
};

// Interim: only the fields that the stair search reads; depths, flags and
// the rest of each row are still to come.
struct branch_info
{
    int id;
    int parent_branch;
    int entry_stairs;
    int exit_stairs;
};

extern branch_info branches[NUM_BRANCHES];
