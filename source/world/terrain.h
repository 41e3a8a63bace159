// Dungeon features: the numbered features of the feature grid with their key
// names, and the predicates through which every subsystem classifies them
// (what blocks movement or sight, which features are stairs, altars, doors or
// traps), with the small services built on them. Level files and map scripts
// store the numbers, so they never change.
#pragma once

#include <set>
#include <string>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "game/command.h"

class actor;

enum dungeon_feature_type
{
    DNGN_UNSEEN = 0,
    DNGN_CLOSED_DOOR = 1,
    DNGN_SECRET_DOOR = 2,
    DNGN_WAX_WALL = 3,
    DNGN_METAL_WALL = 4,
    DNGN_GREEN_CRYSTAL_WALL = 5,
    DNGN_ROCK_WALL = 6,
    DNGN_STONE_WALL = 7,
    DNGN_PERMAROCK_WALL = 8,
    DNGN_CLEAR_ROCK_WALL = 9,
    DNGN_CLEAR_STONE_WALL = 10,
    DNGN_CLEAR_PERMAROCK_WALL = 11,
    DNGN_ORCISH_IDOL = 12,
    DNGN_GRANITE_STATUE = 21,
    DNGN_STATUE_RESERVED_1 = 22,
    DNGN_STATUE_RESERVED_2 = 23,
    DNGN_LAVA = 61,
    DNGN_DEEP_WATER = 62,
    DNGN_SHALLOW_WATER = 65,
    DNGN_WATER_STUCK = 66,
    DNGN_FLOOR = 67,
    DNGN_FLOOR_SPECIAL = 68,
    DNGN_FLOOR_RESERVED = 69,
    DNGN_EXIT_HELL = 70,
    DNGN_ENTER_HELL = 71,
    DNGN_OPEN_DOOR = 72,
    DNGN_TRAP_MECHANICAL = 75,
    DNGN_TRAP_MAGICAL = 76,
    DNGN_TRAP_NATURAL = 77,
    DNGN_UNDISCOVERED_TRAP = 78,
    DNGN_ENTER_SHOP = 80,
    DNGN_ENTER_LABYRINTH = 81,
    DNGN_STONE_STAIRS_DOWN_I = 82,
    DNGN_STONE_STAIRS_DOWN_II = 83,
    DNGN_STONE_STAIRS_DOWN_III = 84,
    DNGN_ESCAPE_HATCH_DOWN = 85,
    DNGN_STONE_STAIRS_UP_I = 86,
    DNGN_STONE_STAIRS_UP_II = 87,
    DNGN_STONE_STAIRS_UP_III = 88,
    DNGN_ESCAPE_HATCH_UP = 89,
    DNGN_ENTER_DIS = 92,
    DNGN_ENTER_GEHENNA = 93,
    DNGN_ENTER_COCYTUS = 94,
    DNGN_ENTER_TARTARUS = 95,
    DNGN_ENTER_ABYSS = 96,
    DNGN_EXIT_ABYSS = 97,
    DNGN_STONE_ARCH = 98,
    DNGN_ENTER_PANDEMONIUM = 99,
    DNGN_EXIT_PANDEMONIUM = 100,
    DNGN_TRANSIT_PANDEMONIUM = 101,
    DNGN_BUILDER_SPECIAL_WALL = 105,
    DNGN_BUILDER_SPECIAL_FLOOR = 106,
    DNGN_ENTER_ORCISH_MINES = 110,
    DNGN_ENTER_HIVE = 111,
    DNGN_ENTER_LAIR = 112,
    DNGN_ENTER_SLIME_PITS = 113,
    DNGN_ENTER_VAULTS = 114,
    DNGN_ENTER_CRYPT = 115,
    DNGN_ENTER_HALL_OF_BLADES = 116,
    DNGN_ENTER_ZOT = 117,
    DNGN_ENTER_TEMPLE = 118,
    DNGN_ENTER_SNAKE_PIT = 119,
    DNGN_ENTER_ELVEN_HALLS = 120,
    DNGN_ENTER_TOMB = 121,
    DNGN_ENTER_SWAMP = 122,
    DNGN_ENTER_SHOALS = 123,
    DNGN_ENTER_RESERVED_2 = 124,
    DNGN_ENTER_RESERVED_3 = 125,
    DNGN_ENTER_RESERVED_4 = 126,
    DNGN_RETURN_FROM_ORCISH_MINES = 130,
    DNGN_RETURN_FROM_HIVE = 131,
    DNGN_RETURN_FROM_LAIR = 132,
    DNGN_RETURN_FROM_SLIME_PITS = 133,
    DNGN_RETURN_FROM_VAULTS = 134,
    DNGN_RETURN_FROM_CRYPT = 135,
    DNGN_RETURN_FROM_HALL_OF_BLADES = 136,
    DNGN_RETURN_FROM_ZOT = 137,
    DNGN_RETURN_FROM_TEMPLE = 138,
    DNGN_RETURN_FROM_SNAKE_PIT = 139,
    DNGN_RETURN_FROM_ELVEN_HALLS = 140,
    DNGN_RETURN_FROM_TOMB = 141,
    DNGN_RETURN_FROM_SWAMP = 142,
    DNGN_RETURN_FROM_SHOALS = 143,
    DNGN_RETURN_RESERVED_2 = 144,
    DNGN_RETURN_RESERVED_3 = 145,
    DNGN_RETURN_RESERVED_4 = 146,
    DNGN_ENTER_PORTAL_VAULT = 160,
    DNGN_EXIT_PORTAL_VAULT = 161,
    DNGN_ALTAR_ZIN = 180,
    DNGN_ALTAR_SHINING_ONE = 181,
    DNGN_ALTAR_DOVEZIZEZAVIR = 182,
    DNGN_ALTAR_DEROVERIDED = 183,
    DNGN_ALTAR_XOM = 184,
    DNGN_ALTAR_VIRUVOR = 185,
    DNGN_ALTAR_ZADAVIZ = 186,
    DNGN_ALTAR_MAKHLEB = 187,
    DNGN_ALTAR_ZOR_UZOD = 188,
    DNGN_ALTAR_VEZU = 189,
    DNGN_ALTAR_ROVIRAV_EZIDI = 190,
    DNGN_ALTAR_VEDIREDI = 191,
    DNGN_ALTAR_LUGONU = 192,
    DNGN_ALTAR_BEOGH = 193,
    DNGN_FOUNTAIN_BLUE = 200,
    DNGN_FOUNTAIN_SPARKLING = 201,
    DNGN_FOUNTAIN_BLOOD = 202,
    DNGN_DRY_FOUNTAIN_BLUE = 203,
    DNGN_DRY_FOUNTAIN_SPARKLING = 204,
    DNGN_DRY_FOUNTAIN_BLOOD = 205,
    DNGN_PERMADRY_FOUNTAIN = 206,
    DNGN_ABANDONED_SHOP = 207,
    NUM_REAL_FEATURES = 208,
    // The display code knows pseudo-features up to 280; 281 also means
    // "none" in the branch table.
    NUM_FEATURES = 281
};

typedef FixedArray<dungeon_feature_type, GXM, GYM> feature_grid;

// The key name of a feature ("closed_door"); the empty text for a number
// without one, and for anything outside 0..207.
const char* feature_key_name(int feat);
// The feature of a key name; 0 (unseen) for an empty or unknown text.
dungeon_feature_type feature_by_key_name(const std::string& name);

// Classification. The ranges carry meaning: everything up to 30 blocks
// movement and everything up to 8 blocks sight (signed comparisons).
inline bool grid_is_opaque(int feat)
{
    return feat <= 8;
}
inline bool grid_is_solid(int feat)
{
    return feat <= 30;
}
inline bool is_wall_feature(int feat)
{
    return feat >= 3 && feat <= 11;
}
bool is_stone_feature(int feat);
inline bool grid_is_permarock(int feat)
{
    return feat == 8 || feat == 11;
}
inline bool grid_is_stone_stair(int feat)
{
    return (feat >= 82 && feat <= 84) || (feat >= 86 && feat <= 88);
}
bool grid_is_staircase(int feat);
inline bool is_hatch_feature(int feat)
{
    return feat == 85 || feat == 89;
}
bool is_special_area_entrance(int feat);
inline bool is_portal_vault_feature(int feat)
{
    return feat == 160 || feat == 161;
}
inline bool is_branch_entrance_feature(int feat)
{
    return (feat >= 92 && feat <= 95) || (feat >= 110 && feat <= 123);
}
inline bool is_trap_feature(int feat, bool undiscovered_too = false)
{
    return (feat >= 75 && feat <= 77) || (undiscovered_too && feat == 78);
}
inline bool is_water_feature(int feat)
{
    return feat == 62 || feat == 65 || feat == 66;
}
inline bool is_watery_feature(int feat)
{
    return is_water_feature(feat) || feat == 200;
}
inline bool is_deep_liquid_feature(int feat)
{
    return feat == 61 || feat == 62;
}
// The god of an altar, 1..14; 0 for any other feature.
inline int altar_feature_god(int feat)
{
    return feat >= 180 && feat <= 193 ? feat - 179 : 0;
}
// The altar of a god 1..14; floor for any other value.
inline dungeon_feature_type altar_for_god(int god)
{
    return static_cast<dungeon_feature_type>(god >= 1 && god <= 14 ? 179 + god : DNGN_FLOOR);
}
// The command that uses the feature: up, down or none.
command_type grid_stair_direction(int feat);
bool is_stair_or_altar_feature(int feat);

// Cells. Every grid read is bounds-checked.
actor* actor_on_square(const coord_def& pos);
// The grid's value, with a secret door shown as the wall next to it.
dungeon_feature_type feature_at(const feature_grid& grid, const coord_def& pos);
dungeon_feature_type grd_at(const coord_def& pos);
// The smallest wall feature among the four orthogonal neighbours; rock when
// none is a wall.
dungeon_feature_type adjacent_wall_feature(const coord_def& pos);
bool grid_is_solid_at(const coord_def& pos);
bool grid_is_solid_xy(int x, int y);

// Words for messages.
void get_door_description(int door_size, std::string& adjective, std::string& noun);
std::string item_fall_sound(int feat);
std::string stair_climb_verb(int feat);
// The word that puts a feature and an actor (none: airborne) into one
// sentence: before the feature when active (onto the altar), before the
// actor when passive (under you).
std::string feature_preposition(int feat, bool active, const actor* who = nullptr);

// Lookup by description: filled once at start-up from the plain
// descriptions of features 0..280, the lowest feature winning a shared text.
void init_feature_name_map();
// Case-insensitive, with or without the full stop; 0 when nothing matches.
dungeon_feature_type feature_by_description(const std::string& desc);

// Flood fills over orthogonal neighbours; a cell whose markers set
// "connected_exclude" joins only as the start cell and does not spread.
void find_connected_identical(const coord_def& pos, dungeon_feature_type feat,
                              std::set<coord_def>& out);
void find_connected_range(const coord_def& pos, int low, int high, std::set<coord_def>& out);

// Terrain changes: every change of a cell's feature during play goes
// through these, which carry items, monsters, the player, markers, cell
// listeners, traps, shops and the overview along and raise "feat_change".

// The breadth-first search of the moves: ring by ring outwards from start,
// the first other cell that accept takes, through cells that pass allows
// (none: every cell); (0, 0), which is out of bounds, when there is none.
coord_def find_nearest_cell(const coord_def& start, bool (*accept)(const coord_def&),
                            bool (*pass)(const coord_def&) = nullptr);
// Items may be moved onto the cell: traversable, and not lava or deep water.
bool cell_accepts_items(const coord_def& pos);
// A feature may be moved onto the cell: floor without cell listeners.
bool cell_free_for_feature(const coord_def& pos);

// A change in place. A new feature of 0 (unseen) changes nothing in the grid
// but still moves items, affects creatures and marks the cell changed.
void terrain_changed_at(const coord_def& pos, dungeon_feature_type new_feat,
                        bool affect_player = true, bool preserve_features = false,
                        bool preserve_items = true);
// Exchanges two cells' features with their markers, listeners, traps, shops,
// flags, colours and overview records; with swap_everything the creatures
// and clouds go along too. False when the swap is not allowed.
bool swap_features(const coord_def& pos1, const coord_def& pos2, bool swap_everything = false,
                   bool announce = true);
// Moves the source's feature to the preferred cell or a random neighbour.
bool move_feature_nearby(const coord_def& src, const coord_def& preferred_dest,
                         bool announce = true);

// What a changed cell does to what is on it.
void move_items_off_cell(const coord_def& pos, bool preserve_items);
void monster_on_changed_cell(const coord_def& pos);
void dislodge_player(const coord_def& pos);

// Tell the player that features moved.
void announce_feature_swap(const coord_def& pos1, const coord_def& pos2);
void announce_feature_move(const coord_def& from, const coord_def& to);

// The player falls into lava or deep water; true when the player scrambled
// out onto a cell next to the old one (or a random one next to the player).
bool fall_into_feature(const coord_def& old_pos, bool scramble_random, dungeon_feature_type feat);

// Builds the lookup from feature names to the feature display entries.
// Interim: the feature display table is still to come; nothing is built.
void init_feature_name_cache();
