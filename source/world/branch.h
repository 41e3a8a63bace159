// The branch table: one row for each of the 20 branches of the dungeon.
#pragma once

enum branch_type
{
    BRANCH_MAIN_DUNGEON = 0,
    NUM_BRANCHES = 20
};

// The kinds of level: a level of a branch, or one of the special kinds.
enum level_kind_type
{
    LEVEL_DUNGEON = 0,
    LEVEL_LABYRINTH = 1,
    LEVEL_ABYSS = 2,
    LEVEL_PANDEMONIUM = 3,
    LEVEL_PORTAL_VAULT = 4,
    NUM_LEVEL_AREA_TYPES = 5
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
