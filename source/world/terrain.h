// Dungeon features: the numbered features of the feature grid with their key
// names, and the predicates through which every subsystem classifies them
// (what blocks movement or sight, which features are stairs, altars, doors or
// traps). Changing the terrain of a cell, and what that does to what stands
// there, is a rule, in dungeon_rules/terrain_change.h. Level files and map scripts
// store the numbers, so they never change.
#pragma once

#include <set>
#include <string>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

enum command_type : int; // foundation/command_type.h

class actor;

// The named features with their numbers and key names, one row each, so that
// the enum and the key table come from one list. The enumerator is "DNGN_"
// and the key in upper case.
#define DUNGEON_FEATURE_LIST(FEATURE)                                                              \
    FEATURE(DNGN_UNSEEN, 0, "unseen")                                                              \
    FEATURE(DNGN_CLOSED_DOOR, 1, "closed_door")                                                    \
    FEATURE(DNGN_SECRET_DOOR, 2, "secret_door")                                                    \
    FEATURE(DNGN_WAX_WALL, 3, "wax_wall")                                                          \
    FEATURE(DNGN_METAL_WALL, 4, "metal_wall")                                                      \
    FEATURE(DNGN_GREEN_CRYSTAL_WALL, 5, "green_crystal_wall")                                      \
    FEATURE(DNGN_ROCK_WALL, 6, "rock_wall")                                                        \
    FEATURE(DNGN_STONE_WALL, 7, "stone_wall")                                                      \
    FEATURE(DNGN_PERMAROCK_WALL, 8, "permarock_wall")                                              \
    FEATURE(DNGN_CLEAR_ROCK_WALL, 9, "clear_rock_wall")                                            \
    FEATURE(DNGN_CLEAR_STONE_WALL, 10, "clear_stone_wall")                                         \
    FEATURE(DNGN_CLEAR_PERMAROCK_WALL, 11, "clear_permarock_wall")                                 \
    FEATURE(DNGN_ORCISH_IDOL, 12, "orcish_idol")                                                   \
    FEATURE(DNGN_GRANITE_STATUE, 21, "granite_statue")                                             \
    FEATURE(DNGN_STATUE_RESERVED_1, 22, "statue_reserved_1")                                       \
    FEATURE(DNGN_STATUE_RESERVED_2, 23, "statue_reserved_2")                                       \
    FEATURE(DNGN_LAVA, 61, "lava")                                                                 \
    FEATURE(DNGN_DEEP_WATER, 62, "deep_water")                                                     \
    FEATURE(DNGN_SHALLOW_WATER, 65, "shallow_water")                                               \
    FEATURE(DNGN_WATER_STUCK, 66, "water_stuck")                                                   \
    FEATURE(DNGN_FLOOR, 67, "floor")                                                               \
    FEATURE(DNGN_FLOOR_SPECIAL, 68, "floor_special")                                               \
    FEATURE(DNGN_FLOOR_RESERVED, 69, "floor_reserved")                                             \
    FEATURE(DNGN_EXIT_HELL, 70, "exit_hell")                                                       \
    FEATURE(DNGN_ENTER_HELL, 71, "enter_hell")                                                     \
    FEATURE(DNGN_OPEN_DOOR, 72, "open_door")                                                       \
    FEATURE(DNGN_TRAP_MECHANICAL, 75, "trap_mechanical")                                           \
    FEATURE(DNGN_TRAP_MAGICAL, 76, "trap_magical")                                                 \
    FEATURE(DNGN_TRAP_NATURAL, 77, "trap_natural")                                                 \
    FEATURE(DNGN_UNDISCOVERED_TRAP, 78, "undiscovered_trap")                                       \
    FEATURE(DNGN_ENTER_SHOP, 80, "enter_shop")                                                     \
    FEATURE(DNGN_ENTER_LABYRINTH, 81, "enter_labyrinth")                                           \
    FEATURE(DNGN_STONE_STAIRS_DOWN_I, 82, "stone_stairs_down_i")                                   \
    FEATURE(DNGN_STONE_STAIRS_DOWN_II, 83, "stone_stairs_down_ii")                                 \
    FEATURE(DNGN_STONE_STAIRS_DOWN_III, 84, "stone_stairs_down_iii")                               \
    FEATURE(DNGN_ESCAPE_HATCH_DOWN, 85, "escape_hatch_down")                                       \
    FEATURE(DNGN_STONE_STAIRS_UP_I, 86, "stone_stairs_up_i")                                       \
    FEATURE(DNGN_STONE_STAIRS_UP_II, 87, "stone_stairs_up_ii")                                     \
    FEATURE(DNGN_STONE_STAIRS_UP_III, 88, "stone_stairs_up_iii")                                   \
    FEATURE(DNGN_ESCAPE_HATCH_UP, 89, "escape_hatch_up")                                           \
    FEATURE(DNGN_ENTER_DIS, 92, "enter_dis")                                                       \
    FEATURE(DNGN_ENTER_GEHENNA, 93, "enter_gehenna")                                               \
    FEATURE(DNGN_ENTER_COCYTUS, 94, "enter_cocytus")                                               \
    FEATURE(DNGN_ENTER_TARTARUS, 95, "enter_tartarus")                                             \
    FEATURE(DNGN_ENTER_ABYSS, 96, "enter_abyss")                                                   \
    FEATURE(DNGN_EXIT_ABYSS, 97, "exit_abyss")                                                     \
    FEATURE(DNGN_STONE_ARCH, 98, "stone_arch")                                                     \
    FEATURE(DNGN_ENTER_PANDEMONIUM, 99, "enter_pandemonium")                                       \
    FEATURE(DNGN_EXIT_PANDEMONIUM, 100, "exit_pandemonium")                                        \
    FEATURE(DNGN_TRANSIT_PANDEMONIUM, 101, "transit_pandemonium")                                  \
    FEATURE(DNGN_BUILDER_SPECIAL_WALL, 105, "builder_special_wall")                                \
    FEATURE(DNGN_BUILDER_SPECIAL_FLOOR, 106, "builder_special_floor")                              \
    FEATURE(DNGN_ENTER_ORCISH_MINES, 110, "enter_orcish_mines")                                    \
    FEATURE(DNGN_ENTER_HIVE, 111, "enter_hive")                                                    \
    FEATURE(DNGN_ENTER_LAIR, 112, "enter_lair")                                                    \
    FEATURE(DNGN_ENTER_SLIME_PITS, 113, "enter_slime_pits")                                        \
    FEATURE(DNGN_ENTER_VAULTS, 114, "enter_vaults")                                                \
    FEATURE(DNGN_ENTER_CRYPT, 115, "enter_crypt")                                                  \
    FEATURE(DNGN_ENTER_HALL_OF_BLADES, 116, "enter_hall_of_blades")                                \
    FEATURE(DNGN_ENTER_ZOT, 117, "enter_zot")                                                      \
    FEATURE(DNGN_ENTER_TEMPLE, 118, "enter_temple")                                                \
    FEATURE(DNGN_ENTER_SNAKE_PIT, 119, "enter_snake_pit")                                          \
    FEATURE(DNGN_ENTER_ELVEN_HALLS, 120, "enter_elven_halls")                                      \
    FEATURE(DNGN_ENTER_TOMB, 121, "enter_tomb")                                                    \
    FEATURE(DNGN_ENTER_SWAMP, 122, "enter_swamp")                                                  \
    FEATURE(DNGN_ENTER_SHOALS, 123, "enter_shoals")                                                \
    FEATURE(DNGN_ENTER_RESERVED_2, 124, "enter_reserved_2")                                        \
    FEATURE(DNGN_ENTER_RESERVED_3, 125, "enter_reserved_3")                                        \
    FEATURE(DNGN_ENTER_RESERVED_4, 126, "enter_reserved_4")                                        \
    FEATURE(DNGN_RETURN_FROM_ORCISH_MINES, 130, "return_from_orcish_mines")                        \
    FEATURE(DNGN_RETURN_FROM_HIVE, 131, "return_from_hive")                                        \
    FEATURE(DNGN_RETURN_FROM_LAIR, 132, "return_from_lair")                                        \
    FEATURE(DNGN_RETURN_FROM_SLIME_PITS, 133, "return_from_slime_pits")                            \
    FEATURE(DNGN_RETURN_FROM_VAULTS, 134, "return_from_vaults")                                    \
    FEATURE(DNGN_RETURN_FROM_CRYPT, 135, "return_from_crypt")                                      \
    FEATURE(DNGN_RETURN_FROM_HALL_OF_BLADES, 136, "return_from_hall_of_blades")                    \
    FEATURE(DNGN_RETURN_FROM_ZOT, 137, "return_from_zot")                                          \
    FEATURE(DNGN_RETURN_FROM_TEMPLE, 138, "return_from_temple")                                    \
    FEATURE(DNGN_RETURN_FROM_SNAKE_PIT, 139, "return_from_snake_pit")                              \
    FEATURE(DNGN_RETURN_FROM_ELVEN_HALLS, 140, "return_from_elven_halls")                          \
    FEATURE(DNGN_RETURN_FROM_TOMB, 141, "return_from_tomb")                                        \
    FEATURE(DNGN_RETURN_FROM_SWAMP, 142, "return_from_swamp")                                      \
    FEATURE(DNGN_RETURN_FROM_SHOALS, 143, "return_from_shoals")                                    \
    FEATURE(DNGN_RETURN_RESERVED_2, 144, "return_reserved_2")                                      \
    FEATURE(DNGN_RETURN_RESERVED_3, 145, "return_reserved_3")                                      \
    FEATURE(DNGN_RETURN_RESERVED_4, 146, "return_reserved_4")                                      \
    FEATURE(DNGN_ENTER_PORTAL_VAULT, 160, "enter_portal_vault")                                    \
    FEATURE(DNGN_EXIT_PORTAL_VAULT, 161, "exit_portal_vault")                                      \
    FEATURE(DNGN_ALTAR_ZIN, 180, "altar_zin")                                                      \
    FEATURE(DNGN_ALTAR_SHINING_ONE, 181, "altar_shining_one")                                      \
    FEATURE(DNGN_ALTAR_DOVEZIZEZAVIR, 182, "altar_dovezizezavir")                                  \
    FEATURE(DNGN_ALTAR_DEROVERIDED, 183, "altar_deroverided")                                      \
    FEATURE(DNGN_ALTAR_XOM, 184, "altar_xom")                                                      \
    FEATURE(DNGN_ALTAR_VIRUVOR, 185, "altar_viruvor")                                              \
    FEATURE(DNGN_ALTAR_ZADAVIZ, 186, "altar_zadaviz")                                              \
    FEATURE(DNGN_ALTAR_MAKHLEB, 187, "altar_makhleb")                                              \
    FEATURE(DNGN_ALTAR_ZOR_UZOD, 188, "altar_zor_uzod")                                            \
    FEATURE(DNGN_ALTAR_VEZU, 189, "altar_vezu")                                                    \
    FEATURE(DNGN_ALTAR_ROVIRAV_EZIDI, 190, "altar_rovirav_ezidi")                                  \
    FEATURE(DNGN_ALTAR_VEDIREDI, 191, "altar_vediredi")                                            \
    FEATURE(DNGN_ALTAR_LUGONU, 192, "altar_lugonu")                                                \
    FEATURE(DNGN_ALTAR_BEOGH, 193, "altar_beogh")                                                  \
    FEATURE(DNGN_FOUNTAIN_BLUE, 200, "fountain_blue")                                              \
    FEATURE(DNGN_FOUNTAIN_SPARKLING, 201, "fountain_sparkling")                                    \
    FEATURE(DNGN_FOUNTAIN_BLOOD, 202, "fountain_blood")                                            \
    FEATURE(DNGN_DRY_FOUNTAIN_BLUE, 203, "dry_fountain_blue")                                      \
    FEATURE(DNGN_DRY_FOUNTAIN_SPARKLING, 204, "dry_fountain_sparkling")                            \
    FEATURE(DNGN_DRY_FOUNTAIN_BLOOD, 205, "dry_fountain_blood")                                    \
    FEATURE(DNGN_PERMADRY_FOUNTAIN, 206, "permadry_fountain")                                      \
    FEATURE(DNGN_ABANDONED_SHOP, 207, "abandoned_shop")

enum dungeon_feature_type
{
// clang-format off
#define DUNGEON_FEATURE_ENUMERATOR(enumerator, number, key) enumerator = number,
    DUNGEON_FEATURE_LIST(DUNGEON_FEATURE_ENUMERATOR)
#undef DUNGEON_FEATURE_ENUMERATOR
    NUM_REAL_FEATURES = 208,
    // The display code knows pseudo-features up to 280; 281 also means
    // "none" in the branch table.
    NUM_FEATURES = 281
    // clang-format on
};

// The bounds of the classification ranges below: everything up to
// DNGN_MAXOPAQUE blocks sight, everything up to DNGN_MAXSOLID movement, and
// the walls run from DNGN_MINWALL to DNGN_MAXWALL, the opaque ones first.
constexpr int DNGN_MAXOPAQUE = DNGN_PERMAROCK_WALL;
constexpr int DNGN_MAXSOLID = 30;
constexpr int DNGN_MINWALL = DNGN_WAX_WALL;
constexpr int DNGN_MAXWALL = DNGN_CLEAR_PERMAROCK_WALL;

typedef FixedArray<dungeon_feature_type, GXM, GYM> feature_grid;

// The key name of a feature ("closed_door"); the empty text for a number
// without one, and for anything outside 0..207.
const char* feature_key_name(int feat);
// The feature of a key name; 0 (unseen) for an empty or unknown text.
dungeon_feature_type feature_by_key_name(const std::string& name);

// Classification. The ranges carry meaning: everything up to DNGN_MAXSOLID
// blocks movement and everything up to DNGN_MAXOPAQUE blocks sight (signed
// comparisons).
inline bool grid_is_opaque(int feat) { return feat <= DNGN_MAXOPAQUE; }
inline bool grid_is_solid(int feat) { return feat <= DNGN_MAXSOLID; }
inline bool is_wall_feature(int feat) { return feat >= DNGN_MINWALL && feat <= DNGN_MAXWALL; }
bool is_stone_feature(int feat);
inline bool grid_is_permarock(int feat)
{
    return feat == DNGN_PERMAROCK_WALL || feat == DNGN_CLEAR_PERMAROCK_WALL;
}
// A rock wall, opaque or clear: a clear wall is the same wall turned to
// glass, and is dug, broken and passed through like it.
inline bool grid_is_rock_wall(int feat)
{
    return feat == DNGN_ROCK_WALL || feat == DNGN_CLEAR_ROCK_WALL;
}
// A stone wall, opaque or clear.
inline bool grid_is_stone_wall(int feat)
{
    return feat == DNGN_STONE_WALL || feat == DNGN_CLEAR_STONE_WALL;
}
// A door that is shut: a closed door, or a secret one not yet found.
inline bool grid_is_shut_door(int feat)
{
    return feat == DNGN_CLOSED_DOOR || feat == DNGN_SECRET_DOOR;
}
// The walls a rock-dwelling monster moves through and lives in: the stone
// that is not permanent, with the secret door, the idol and the statue.
inline bool is_rock_habitat_feature(int feat)
{
    return is_stone_feature(feat) && !grid_is_permarock(feat);
}
inline bool grid_is_stone_stair(int feat)
{
    return (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III)
           || (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III);
}
bool grid_is_staircase(int feat);
// The ways between two levels of one branch: the stone stairs and the
// escape hatches, both ways.
inline bool is_stair_or_hatch_feature(int feat)
{
    return feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_ESCAPE_HATCH_UP;
}
inline bool is_hatch_feature(int feat)
{
    return feat == DNGN_ESCAPE_HATCH_DOWN || feat == DNGN_ESCAPE_HATCH_UP;
}
bool is_special_area_entrance(int feat);
inline bool is_portal_vault_feature(int feat)
{
    return feat == DNGN_ENTER_PORTAL_VAULT || feat == DNGN_EXIT_PORTAL_VAULT;
}
// The four gates of the Hells in the Vestibule: Dis, Gehenna, Cocytus and
// Tartarus.
inline bool is_hell_gate_feature(int feat)
{
    return feat >= DNGN_ENTER_DIS && feat <= DNGN_ENTER_TARTARUS;
}
// The stairs down into a branch of the Dungeon, the Orcish Mines to the
// Shoals (the Temple's and the gate of Zot among them).
inline bool is_branch_stair_down_feature(int feat)
{
    return feat >= DNGN_ENTER_ORCISH_MINES && feat <= DNGN_ENTER_SHOALS;
}
// The stairs back up out of a branch of the Dungeon, one for each of the
// stairs down.
inline bool is_branch_stair_up_feature(int feat)
{
    return feat >= DNGN_RETURN_FROM_ORCISH_MINES && feat <= DNGN_RETURN_FROM_SHOALS;
}
inline bool is_branch_entrance_feature(int feat)
{
    return is_hell_gate_feature(feat) || is_branch_stair_down_feature(feat);
}
inline bool is_trap_feature(int feat, bool undiscovered_too = false)
{
    return (feat >= DNGN_TRAP_MECHANICAL && feat <= DNGN_TRAP_NATURAL)
           || (undiscovered_too && feat == DNGN_UNDISCOVERED_TRAP);
}
inline bool is_water_feature(int feat)
{
    return feat == DNGN_DEEP_WATER || feat == DNGN_SHALLOW_WATER || feat == DNGN_WATER_STUCK;
}
inline bool is_watery_feature(int feat)
{
    return is_water_feature(feat) || feat == DNGN_FOUNTAIN_BLUE;
}
inline bool is_deep_liquid_feature(int feat)
{
    return feat == DNGN_LAVA || feat == DNGN_DEEP_WATER;
}
// The altars stand in god order from DNGN_ALTAR_ZIN, one per god; this is
// the last god's (player/gods.cc checks it against the gods' rows).
constexpr dungeon_feature_type LAST_ALTAR_FEATURE = DNGN_ALTAR_BEOGH;
// The god of an altar, 1 to the last god; 0 for any other feature.
constexpr int altar_feature_god(int feat)
{
    return feat >= DNGN_ALTAR_ZIN && feat <= LAST_ALTAR_FEATURE ? feat - DNGN_ALTAR_ZIN + 1 : 0;
}
inline bool is_altar_feature(int feat) { return altar_feature_god(feat) != 0; }
// The altar of a god 1 to the last god; floor for any other value.
constexpr dungeon_feature_type altar_for_god(int god)
{
    const int altars = LAST_ALTAR_FEATURE - DNGN_ALTAR_ZIN + 1;
    return static_cast<dungeon_feature_type>(god >= 1 && god <= altars ? DNGN_ALTAR_ZIN + god - 1
                                                                       : DNGN_FLOOR);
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
// The object the view grid holds at a show position ([dx + 9][dy + 9] for
// the offset from the player), with a secret door shown as the wall next to
// the map cell under it; 0 (unseen) outside the grid.
int view_grid_feature_at(const coord_def& show_pos);
bool grid_is_solid_at(const coord_def& pos);
bool grid_is_solid_xy(int x, int y);

// Words for messages.
void get_door_description(int door_size, std::string& adjective, std::string& noun);
// Adds the cell and, through orthogonal neighbours, every connected cell of
// the same feature to the set. A cell whose markers say "connected_exclude"
// joins only an empty set and does not spread.
void connected_door_cells(const coord_def& pos, int feature, std::set<coord_def>& cells);
std::string item_fall_sound(int feat);
std::string stair_climb_verb(int grid);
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

// Builds the lookup from feature names to the feature display entries: the
// start-up name for init_feature_name_map.
void init_feature_name_cache();

// Feature classes, over every feature number (false outside 0..207).
bool is_stair(int feat);
bool is_gate(int feat);
bool is_stair_or_gate(int feat);
bool is_escape_hatch(int feat);
bool is_altar(int feat);
