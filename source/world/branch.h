// The branch table: one row for each of the 20 branches of the dungeon, with
// its place in the tree of branches, depth, stairs, names, colours and the
// functions that level generation, traps and fog ask for its levels. The
// start depths and the branch flags change during play and are saved.
#pragma once

#include <string>

#include "foundation/coord.h"

enum branch_type
{
    BRANCH_MAIN_DUNGEON = 0,
    BRANCH_ECUMENICAL_TEMPLE,
    BRANCH_ORCISH_MINES,
    BRANCH_ELVEN_HALLS,
    BRANCH_LAIR,
    BRANCH_SWAMP,
    BRANCH_SHOALS,
    BRANCH_SLIME_PITS,
    BRANCH_SNAKE_PIT,
    BRANCH_HIVE,
    BRANCH_VAULTS, // 10
    BRANCH_HALL_OF_BLADES,
    BRANCH_CRYPT,
    BRANCH_TOMB,
    BRANCH_VESTIBULE_OF_HELL,
    BRANCH_DIS,
    BRANCH_GEHENNA,
    BRANCH_COCYTUS,
    BRANCH_TARTARUS,
    BRANCH_REALM_OF_ZOT,
    // Also "the player's current branch" in the flag operations.
    NUM_BRANCHES // 20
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

// Branch flags, and the same bits in a level's own flags.
enum branch_flag_type
{
    BFLAG_NO_TELE_CONTROL = 1,
    BFLAG_NOT_MAPPABLE = 2,
    BFLAG_NO_MAGIC_MAP = 4,
    BFLAG_HAS_ORB = 8, // kept in saves; nothing tests it
    BFLAG_ISLANDED = 16,
};

struct branch_info
{
    int id;
    int parent_branch;
    int depth;
    int start_depth; // 1-based level of the parent; -1 where not fixed
    unsigned int branch_flags;
    unsigned int default_level_flags;
    int entry_stairs; // NUM_FEATURES: none
    int exit_stairs;
    const char* short_name;
    const char* long_name;
    const char* abbreviation;
    const char* entry_message; // or none
    bool has_shops;
    bool has_uniques;
    signed char floor_colour;
    signed char rock_colour;
    // Which monsters live here (monsters/monster_tables.h): rarity 0 = never
    // drawn; the level is an absolute depth.
    int (*mons_rarity_function)(int monster_type);
    int (*mons_level_function)(int monster_type);
    int (*num_traps_function)(int level_number); // none: the default count
    int (*rand_trap_function)(int level_number); // none: the default choice
    int (*num_fogs_function)(int level_number);
    void (*rand_fog_function)(int level_number, void* fog_machine);
    int altar_chance; // percent
    char travel_shortcut;
    bool upstairs_exit_branch;
    bool dangerous_bottom_level;
};

// One row per branch, in branch order (branch.cc checks the count).
extern branch_info branches[];

// Start-up check: every row's id equals its index.
void check_branch_table_order();

branch_info& current_branch();
bool at_branch_bottom();
// Whether `branch` names a row of the branch table.
inline bool is_branch_row(int branch) { return branch >= 0 && branch < NUM_BRANCHES; }

// Branch 20 (NUM_BRANCHES) is the player's branch; off a dungeon level its
// flags read as 0.
unsigned int get_branch_flags(int branch = NUM_BRANCHES);
// Add or remove flags, telling the player what changed unless silent; true
// when the flag word changed.
bool set_branch_flags(unsigned int flags, bool silent = false, int branch = NUM_BRANCHES);
bool unset_branch_flags(unsigned int flags, bool silent = false, int branch = NUM_BRANCHES);
// The first staircase or gate (no hatch) within distance of p, with its
// glyph kind and the branch it leads to: 2 when it is the player's square,
// 1 elsewhere, 0 when there is none.
int find_stairs_near(const coord_def& p, int distance, int& glyph_kind, int& branch);

// Whether the level and the current branch allow teleport control (neither
// carries "no_tele_control"). Unless quiet, a player who has teleport
// control is told when it is forbidden.
bool teleport_control_allowed(bool quiet);
// The first branch whose abbreviation is exactly the text, else the default.
branch_type branch_by_name(const std::string& name, branch_type default_branch = NUM_BRANCHES);

std::string level_area_type_name(unsigned int level_type);
level_kind_type str_to_level_area_type(const std::string& name);
