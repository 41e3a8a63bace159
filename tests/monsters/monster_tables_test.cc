/*
 * Checks the level and rarity functions of the branches, and the membership functions of the Abyss
 * and Pandemonium, against expected values written out as tables. Types appear in those tables as
 * plain numbers, so renumbering the monster types breaks them. The branch tests call the functions
 * through the pointers in the global branches table, by way of level_in and rarity_in. A row's
 * level is turned into a depth by expected_level, and a type without a row must have rarity 0 and
 * the level from default_level. Both helpers read a branch's first level at the moment of the
 * call, so a test that moves a branch must put it back.
 */
#include "monsters/monster_tables.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "monsters/monster_type.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
// One type's expected answers from the Dungeon's two functions. The level is an absolute depth and
// needs no conversion, unlike in the rows for most other branches.
struct level_row
{
    int type;
    int level;
    int rarity;
};

// Says that a type has a level in a branch. Rows in branch_levels also promise a rarity above 0,
// without giving its value; rows in levels_without_rarity promise a rarity of exactly 0.
struct branch_level_row
{
    branch_type branch;
    int type;
    int level; // an offset from the first level, or absolute in the Hells
};

// Holds an exact rarity, for the commonest types only. The rows of one branch must run from the
// highest rarity to the lowest, because the test takes the last one as the branch's lower limit.
struct branch_rarity_row
{
    branch_type branch;
    int type;
    int rarity;
};

// There is no level here, since the Abyss tests ask only whether a type belongs and how common it
// is.
struct abyss_case
{
    int type;
    int rarity;
};

// clang-format off
// {type, level, rarity}, by level as the table gives them.
static const level_row dungeon_table[] = {
    {6, 1, 99}, {402, 1, 50}, {182, 2, 50}, {183, 2, 30}, {357, 2, 25}, {1, 4, 99}, {17, 4, 99},
    {36, 4, 99}, {9, 5, 40}, {33, 5, 99}, {100, 5, 30}, {115, 5, 30}, {403, 5, 50}, {22, 6, 50},
    {44, 6, 80}, {382, 6, 50}, {14, 7, 99}, {112, 7, 25}, {0, 8, 80}, {5, 8, 20}, {7, 8, 70},
    {15, 8, 40}, {18, 8, 50}, {40, 8, 70}, {54, 8, 50}, {59, 8, 40}, {404, 8, 50}, {2, 9, 70},
    {8, 9, 99}, {13, 9, 30}, {16, 9, 30}, {25, 9, 99}, {34, 9, 50}, {35, 9, 60}, {128, 9, 30},
    {27, 10, 50}, {32, 10, 40}, {38, 10, 30}, {52, 10, 70}, {60, 10, 40}, {101, 10, 20},
    {178, 10, 99}, {263, 10, 10}, {10, 11, 50}, {24, 11, 30}, {63, 11, 41}, {64, 11, 41},
    {104, 11, 50}, {129, 11, 30}, {12, 12, 45}, {41, 12, 25}, {57, 12, 40}, {65, 12, 33},
    {405, 12, 35}, {30, 13, 40}, {45, 13, 70}, {50, 13, 70}, {58, 13, 50}, {61, 13, 10},
    {117, 13, 15}, {159, 13, 40}, {179, 13, 70}, {46, 14, 50}, {48, 14, 40}, {62, 14, 36},
    {174, 14, 35}, {175, 14, 99}, {383, 14, 33}, {406, 14, 30}, {4, 15, 30}, {28, 15, 70},
    {68, 15, 15}, {69, 15, 26}, {106, 15, 50}, {122, 15, 40}, {385, 15, 15}, {389, 15, 30},
    {390, 15, 30}, {391, 15, 30}, {392, 15, 30}, {393, 15, 30}, {399, 15, 30}, {39, 16, 3},
    {43, 16, 20}, {47, 16, 30}, {51, 16, 99}, {66, 16, 20}, {67, 16, 10}, {76, 16, 75},
    {118, 16, 10}, {169, 16, 50}, {181, 16, 15}, {20, 17, 99}, {99, 17, 59}, {105, 17, 40},
    {111, 17, 20}, {116, 17, 15}, {191, 17, 25}, {192, 17, 25}, {376, 17, 80}, {396, 17, 25},
    {440, 17, 33}, {29, 18, 30}, {53, 18, 13}, {241, 18, 35}, {247, 18, 6}, {119, 19, 10},
    {121, 19, 2}, {133, 19, 40}, {135, 19, 48}, {142, 19, 45}, {242, 19, 32}, {55, 20, 60},
    {70, 20, 10}, {75, 20, 20}, {79, 20, 25}, {102, 20, 20}, {107, 20, 99}, {108, 20, 99},
    {110, 20, 15}, {123, 20, 4}, {124, 20, 4}, {125, 20, 4}, {143, 20, 30}, {170, 20, 25},
    {240, 20, 10}, {243, 20, 20}, {260, 20, 5}, {261, 20, 5}, {264, 20, 25}, {265, 20, 25},
    {266, 20, 5}, {267, 20, 5}, {71, 21, 34}, {113, 21, 12}, {131, 21, 2}, {77, 22, 35},
    {120, 22, 5}, {137, 22, 29}, {139, 22, 20}, {141, 22, 5}, {246, 22, 17}, {371, 22, 20},
    {103, 23, 10}, {364, 23, 2}, {138, 24, 12}, {160, 24, 25}, {262, 24, 7}, {377, 24, 70},
    {37, 25, 17}, {109, 25, 10}, {136, 25, 53}, {140, 25, 20}, {144, 25, 5}, {162, 25, 25},
    {163, 25, 25}, {168, 25, 25}, {130, 26, 20}, {132, 26, 20}, {268, 26, 4}, {98, 27, 35},
    {269, 27, 3}, {370, 27, 17}, {145, 30, 10}, {146, 30, 7}, {165, 30, 20}, {270, 30, 5},
    {271, 30, 3}, {272, 30, 3}, {273, 30, 3}, {274, 30, 3}, {356, 30, 3}, {369, 30, 5},
    {397, 30, 5}, {398, 30, 5}, {3, 99, 99}, {21, 99, 30}, {72, 99, 75}, {73, 99, 71},
    {80, 99, 70}, {81, 99, 60}, {82, 99, 50}, {83, 99, 40}, {84, 99, 30}, {85, 99, 40},
    {423, 99, 500}, {420, 500, 500}, {421, 500, 500}, {422, 500, 500}, {430, 500, 500},
    {431, 500, 500}, {432, 500, 500}, {433, 500, 500}, {434, 500, 500}, {435, 500, 500},
    // a level and no rarity
    {11, 5, 0}, {42, 20, 0}, {330, 33, 0}, {331, 33, 0},
};

// {branch, type, offset from the first level or absolute level}.
static const branch_level_row branch_levels[] = {
    // Orcish Mines
    {BRANCH_ORCISH_MINES, 5, 0}, {BRANCH_ORCISH_MINES, 6, 0}, {BRANCH_ORCISH_MINES, 14, 0},
    {BRANCH_ORCISH_MINES, 33, 1}, {BRANCH_ORCISH_MINES, 52, 1}, {BRANCH_ORCISH_MINES, 112, 1},
    {BRANCH_ORCISH_MINES, 40, 2}, {BRANCH_ORCISH_MINES, 54, 2}, {BRANCH_ORCISH_MINES, 55, 2},
    {BRANCH_ORCISH_MINES, 115, 2}, {BRANCH_ORCISH_MINES, 186, 2}, {BRANCH_ORCISH_MINES, 4, 3},
    {BRANCH_ORCISH_MINES, 28, 3}, {BRANCH_ORCISH_MINES, 30, 3}, {BRANCH_ORCISH_MINES, 45, 3},
    {BRANCH_ORCISH_MINES, 103, 3}, {BRANCH_ORCISH_MINES, 113, 3}, {BRANCH_ORCISH_MINES, 135, 3},
    {BRANCH_ORCISH_MINES, 136, 3}, {BRANCH_ORCISH_MINES, 142, 3}, {BRANCH_ORCISH_MINES, 160, 3},
    {BRANCH_ORCISH_MINES, 262, 3},
    // Elven Halls
    {BRANCH_ELVEN_HALLS, 14, 1}, {BRANCH_ELVEN_HALLS, 52, 1}, {BRANCH_ELVEN_HALLS, 263, 1},
    {BRANCH_ELVEN_HALLS, 264, 1}, {BRANCH_ELVEN_HALLS, 54, 2}, {BRANCH_ELVEN_HALLS, 266, 2},
    {BRANCH_ELVEN_HALLS, 267, 2}, {BRANCH_ELVEN_HALLS, 5, 3}, {BRANCH_ELVEN_HALLS, 55, 3},
    {BRANCH_ELVEN_HALLS, 99, 3}, {BRANCH_ELVEN_HALLS, 268, 3}, {BRANCH_ELVEN_HALLS, 98, 4},
    {BRANCH_ELVEN_HALLS, 103, 4}, {BRANCH_ELVEN_HALLS, 265, 4}, {BRANCH_ELVEN_HALLS, 269, 4},
    {BRANCH_ELVEN_HALLS, 112, 5}, {BRANCH_ELVEN_HALLS, 113, 5}, {BRANCH_ELVEN_HALLS, 270, 7},
    {BRANCH_ELVEN_HALLS, 271, 7}, {BRANCH_ELVEN_HALLS, 272, 7}, {BRANCH_ELVEN_HALLS, 273, 7},
    {BRANCH_ELVEN_HALLS, 274, 7}, {BRANCH_ELVEN_HALLS, 330, 10}, {BRANCH_ELVEN_HALLS, 331, 10},
    // Lair
    {BRANCH_LAIR, 1, 0}, {BRANCH_LAIR, 9, 0}, {BRANCH_LAIR, 17, 0}, {BRANCH_LAIR, 382, 0},
    {BRANCH_LAIR, 402, 0}, {BRANCH_LAIR, 403, 0}, {BRANCH_LAIR, 159, 1}, {BRANCH_LAIR, 404, 1},
    {BRANCH_LAIR, 7, 2}, {BRANCH_LAIR, 151, 2}, {BRANCH_LAIR, 178, 2}, {BRANCH_LAIR, 190, 2},
    {BRANCH_LAIR, 405, 2}, {BRANCH_LAIR, 22, 3}, {BRANCH_LAIR, 185, 3}, {BRANCH_LAIR, 5, 4},
    {BRANCH_LAIR, 18, 4}, {BRANCH_LAIR, 44, 4}, {BRANCH_LAIR, 100, 4}, {BRANCH_LAIR, 129, 4},
    {BRANCH_LAIR, 152, 4}, {BRANCH_LAIR, 179, 4}, {BRANCH_LAIR, 24, 5}, {BRANCH_LAIR, 27, 5},
    {BRANCH_LAIR, 41, 5}, {BRANCH_LAIR, 66, 5}, {BRANCH_LAIR, 104, 5}, {BRANCH_LAIR, 128, 5},
    {BRANCH_LAIR, 150, 5}, {BRANCH_LAIR, 180, 5}, {BRANCH_LAIR, 187, 5}, {BRANCH_LAIR, 242, 5},
    {BRANCH_LAIR, 32, 6}, {BRANCH_LAIR, 50, 6}, {BRANCH_LAIR, 62, 6}, {BRANCH_LAIR, 101, 6},
    {BRANCH_LAIR, 153, 6}, {BRANCH_LAIR, 155, 6}, {BRANCH_LAIR, 181, 6}, {BRANCH_LAIR, 188, 6},
    {BRANCH_LAIR, 243, 6}, {BRANCH_LAIR, 406, 6}, {BRANCH_LAIR, 57, 7}, {BRANCH_LAIR, 61, 7},
    {BRANCH_LAIR, 69, 7}, {BRANCH_LAIR, 106, 7}, {BRANCH_LAIR, 138, 7}, {BRANCH_LAIR, 154, 7},
    {BRANCH_LAIR, 164, 7}, {BRANCH_LAIR, 383, 7}, {BRANCH_LAIR, 440, 7}, {BRANCH_LAIR, 67, 8},
    {BRANCH_LAIR, 105, 8}, {BRANCH_LAIR, 139, 8}, {BRANCH_LAIR, 148, 8}, {BRANCH_LAIR, 149, 8},
    {BRANCH_LAIR, 189, 8}, {BRANCH_LAIR, 71, 9}, {BRANCH_LAIR, 134, 9}, {BRANCH_LAIR, 143, 9},
    {BRANCH_LAIR, 246, 9},
    // Swamp
    {BRANCH_SWAMP, 1, 1}, {BRANCH_SWAMP, 17, 1}, {BRANCH_SWAMP, 22, 1}, {BRANCH_SWAMP, 169, 1},
    {BRANCH_SWAMP, 172, 1}, {BRANCH_SWAMP, 178, 1}, {BRANCH_SWAMP, 241, 1}, {BRANCH_SWAMP, 242, 1},
    {BRANCH_SWAMP, 402, 1}, {BRANCH_SWAMP, 403, 1}, {BRANCH_SWAMP, 5, 2}, {BRANCH_SWAMP, 13, 2},
    {BRANCH_SWAMP, 41, 2}, {BRANCH_SWAMP, 44, 2}, {BRANCH_SWAMP, 66, 2}, {BRANCH_SWAMP, 106, 2},
    {BRANCH_SWAMP, 129, 2}, {BRANCH_SWAMP, 158, 2}, {BRANCH_SWAMP, 179, 2}, {BRANCH_SWAMP, 243, 2},
    {BRANCH_SWAMP, 15, 3}, {BRANCH_SWAMP, 20, 3}, {BRANCH_SWAMP, 35, 3}, {BRANCH_SWAMP, 64, 3},
    {BRANCH_SWAMP, 128, 3}, {BRANCH_SWAMP, 140, 3}, {BRANCH_SWAMP, 170, 3}, {BRANCH_SWAMP, 171, 3},
    {BRANCH_SWAMP, 180, 3}, {BRANCH_SWAMP, 406, 3}, {BRANCH_SWAMP, 76, 4}, {BRANCH_SWAMP, 102, 4},
    {BRANCH_SWAMP, 141, 4}, {BRANCH_SWAMP, 181, 4}, {BRANCH_SWAMP, 370, 4},
    // Shoals
    {BRANCH_SHOALS, 1, 0}, {BRANCH_SHOALS, 41, 0}, {BRANCH_SHOALS, 66, 0}, {BRANCH_SHOALS, 2, 1},
    {BRANCH_SHOALS, 4, 1}, {BRANCH_SHOALS, 104, 1}, {BRANCH_SHOALS, 155, 1},
    {BRANCH_SHOALS, 193, 1}, {BRANCH_SHOALS, 194, 1}, {BRANCH_SHOALS, 12, 2},
    {BRANCH_SHOALS, 133, 2}, {BRANCH_SHOALS, 28, 3}, {BRANCH_SHOALS, 195, 3},
    {BRANCH_SHOALS, 197, 3}, {BRANCH_SHOALS, 376, 3}, {BRANCH_SHOALS, 61, 4},
    {BRANCH_SHOALS, 136, 4}, {BRANCH_SHOALS, 436, 4}, {BRANCH_SHOALS, 377, 5},
    // Slime Pits
    {BRANCH_SLIME_PITS, 32, 1}, {BRANCH_SLIME_PITS, 35, 1}, {BRANCH_SLIME_PITS, 59, 1},
    {BRANCH_SLIME_PITS, 278, 1}, {BRANCH_SLIME_PITS, 357, 1}, {BRANCH_SLIME_PITS, 65, 2},
    {BRANCH_SLIME_PITS, 76, 2}, {BRANCH_SLIME_PITS, 275, 2}, {BRANCH_SLIME_PITS, 241, 3},
    {BRANCH_SLIME_PITS, 276, 3}, {BRANCH_SLIME_PITS, 364, 3}, {BRANCH_SLIME_PITS, 79, 4},
    {BRANCH_SLIME_PITS, 131, 4}, {BRANCH_SLIME_PITS, 385, 4}, {BRANCH_SLIME_PITS, 70, 5},
    {BRANCH_SLIME_PITS, 277, 5}, {BRANCH_SLIME_PITS, 370, 5},
    // Snake Pit
    {BRANCH_SNAKE_PIT, 44, 1}, {BRANCH_SNAKE_PIT, 183, 1}, {BRANCH_SNAKE_PIT, 128, 2},
    {BRANCH_SNAKE_PIT, 154, 2}, {BRANCH_SNAKE_PIT, 161, 2}, {BRANCH_SNAKE_PIT, 166, 2},
    {BRANCH_SNAKE_PIT, 167, 2}, {BRANCH_SNAKE_PIT, 260, 3}, {BRANCH_SNAKE_PIT, 261, 3},
    {BRANCH_SNAKE_PIT, 39, 4}, {BRANCH_SNAKE_PIT, 368, 5},
    // Hive
    {BRANCH_HIVE, 10, 0}, {BRANCH_HIVE, 41, 0}, {BRANCH_HIVE, 11, 1},
    // Hall of Blades
    {BRANCH_HALL_OF_BLADES, 144, 0},
    // Crypt
    {BRANCH_CRYPT, 25, 0}, {BRANCH_CRYPT, 15, 1}, {BRANCH_CRYPT, 51, 1}, {BRANCH_CRYPT, 60, 1},
    {BRANCH_CRYPT, 107, 1}, {BRANCH_CRYPT, 108, 1}, {BRANCH_CRYPT, 13, 2}, {BRANCH_CRYPT, 63, 2},
    {BRANCH_CRYPT, 64, 2}, {BRANCH_CRYPT, 191, 2}, {BRANCH_CRYPT, 192, 2}, {BRANCH_CRYPT, 399, 2},
    {BRANCH_CRYPT, 48, 3}, {BRANCH_CRYPT, 72, 3}, {BRANCH_CRYPT, 77, 3}, {BRANCH_CRYPT, 110, 3},
    {BRANCH_CRYPT, 131, 3}, {BRANCH_CRYPT, 137, 3}, {BRANCH_CRYPT, 156, 3}, {BRANCH_CRYPT, 372, 3},
    {BRANCH_CRYPT, 23, 4}, {BRANCH_CRYPT, 38, 4}, {BRANCH_CRYPT, 47, 4}, {BRANCH_CRYPT, 49, 4},
    {BRANCH_CRYPT, 130, 4}, {BRANCH_CRYPT, 196, 4}, {BRANCH_CRYPT, 240, 4}, {BRANCH_CRYPT, 362, 4},
    {BRANCH_CRYPT, 363, 4}, {BRANCH_CRYPT, 369, 4}, {BRANCH_CRYPT, 37, 5}, {BRANCH_CRYPT, 83, 5},
    {BRANCH_CRYPT, 356, 5},
    // Tomb
    {BRANCH_TOMB, 25, 0}, {BRANCH_TOMB, 38, 1}, {BRANCH_TOMB, 51, 1}, {BRANCH_TOMB, 107, 1},
    {BRANCH_TOMB, 108, 1}, {BRANCH_TOMB, 383, 1}, {BRANCH_TOMB, 72, 2}, {BRANCH_TOMB, 191, 2},
    {BRANCH_TOMB, 192, 2}, {BRANCH_TOMB, 373, 2}, {BRANCH_TOMB, 37, 3}, {BRANCH_TOMB, 356, 3},
    {BRANCH_TOMB, 375, 3},
    // Realm of Zot
    {BRANCH_REALM_OF_ZOT, 379, 1}, {BRANCH_REALM_OF_ZOT, 381, 1}, {BRANCH_REALM_OF_ZOT, 386, 2},
    {BRANCH_REALM_OF_ZOT, 313, 3}, {BRANCH_REALM_OF_ZOT, 314, 3}, {BRANCH_REALM_OF_ZOT, 315, 3},
    {BRANCH_REALM_OF_ZOT, 316, 3}, {BRANCH_REALM_OF_ZOT, 317, 3}, {BRANCH_REALM_OF_ZOT, 318, 3},
    {BRANCH_REALM_OF_ZOT, 319, 3}, {BRANCH_REALM_OF_ZOT, 320, 3}, {BRANCH_REALM_OF_ZOT, 321, 3},
    {BRANCH_REALM_OF_ZOT, 322, 3}, {BRANCH_REALM_OF_ZOT, 323, 3}, {BRANCH_REALM_OF_ZOT, 324, 3},
    {BRANCH_REALM_OF_ZOT, 325, 3}, {BRANCH_REALM_OF_ZOT, 326, 3}, {BRANCH_REALM_OF_ZOT, 327, 3},
    {BRANCH_REALM_OF_ZOT, 370, 3}, {BRANCH_REALM_OF_ZOT, 29, 4}, {BRANCH_REALM_OF_ZOT, 75, 4},
    {BRANCH_REALM_OF_ZOT, 387, 4}, {BRANCH_REALM_OF_ZOT, 132, 5}, {BRANCH_REALM_OF_ZOT, 165, 5},
    {BRANCH_REALM_OF_ZOT, 369, 5}, {BRANCH_REALM_OF_ZOT, 378, 5}, {BRANCH_REALM_OF_ZOT, 388, 5},
    {BRANCH_REALM_OF_ZOT, 146, 6}, {BRANCH_REALM_OF_ZOT, 373, 6}, {BRANCH_REALM_OF_ZOT, 173, 99},
    // Dis
    {BRANCH_DIS, 3, 27}, {BRANCH_DIS, 8, 27}, {BRANCH_DIS, 13, 27}, {BRANCH_DIS, 51, 27},
    {BRANCH_DIS, 116, 27}, {BRANCH_DIS, 399, 27}, {BRANCH_DIS, 15, 28}, {BRANCH_DIS, 25, 28},
    {BRANCH_DIS, 60, 28}, {BRANCH_DIS, 63, 28}, {BRANCH_DIS, 73, 28}, {BRANCH_DIS, 81, 28},
    {BRANCH_DIS, 82, 28}, {BRANCH_DIS, 107, 28}, {BRANCH_DIS, 108, 28}, {BRANCH_DIS, 109, 28},
    {BRANCH_DIS, 118, 28}, {BRANCH_DIS, 38, 29}, {BRANCH_DIS, 47, 29}, {BRANCH_DIS, 48, 29},
    {BRANCH_DIS, 68, 29}, {BRANCH_DIS, 72, 29}, {BRANCH_DIS, 77, 29}, {BRANCH_DIS, 80, 29},
    {BRANCH_DIS, 85, 29}, {BRANCH_DIS, 89, 29}, {BRANCH_DIS, 119, 29}, {BRANCH_DIS, 137, 29},
    {BRANCH_DIS, 394, 29}, {BRANCH_DIS, 37, 31}, {BRANCH_DIS, 83, 31}, {BRANCH_DIS, 84, 31},
    {BRANCH_DIS, 86, 31}, {BRANCH_DIS, 87, 31}, {BRANCH_DIS, 130, 31}, {BRANCH_DIS, 144, 31},
    {BRANCH_DIS, 196, 31}, {BRANCH_DIS, 31, 32}, {BRANCH_DIS, 356, 32}, {BRANCH_DIS, 369, 32},
    {BRANCH_DIS, 398, 32},
    // Gehenna
    {BRANCH_GEHENNA, 89, 0}, {BRANCH_GEHENNA, 3, 27}, {BRANCH_GEHENNA, 25, 27},
    {BRANCH_GEHENNA, 51, 27}, {BRANCH_GEHENNA, 107, 27}, {BRANCH_GEHENNA, 108, 27},
    {BRANCH_GEHENNA, 116, 27}, {BRANCH_GEHENNA, 8, 28}, {BRANCH_GEHENNA, 13, 28},
    {BRANCH_GEHENNA, 73, 28}, {BRANCH_GEHENNA, 118, 28}, {BRANCH_GEHENNA, 394, 28},
    {BRANCH_GEHENNA, 15, 29}, {BRANCH_GEHENNA, 38, 29}, {BRANCH_GEHENNA, 60, 29},
    {BRANCH_GEHENNA, 63, 29}, {BRANCH_GEHENNA, 72, 29}, {BRANCH_GEHENNA, 81, 29},
    {BRANCH_GEHENNA, 119, 29}, {BRANCH_GEHENNA, 47, 30}, {BRANCH_GEHENNA, 48, 30},
    {BRANCH_GEHENNA, 85, 30}, {BRANCH_GEHENNA, 109, 30}, {BRANCH_GEHENNA, 68, 31},
    {BRANCH_GEHENNA, 80, 31}, {BRANCH_GEHENNA, 82, 31}, {BRANCH_GEHENNA, 137, 31},
    {BRANCH_GEHENNA, 196, 31}, {BRANCH_GEHENNA, 31, 32}, {BRANCH_GEHENNA, 37, 32},
    {BRANCH_GEHENNA, 83, 32}, {BRANCH_GEHENNA, 84, 32}, {BRANCH_GEHENNA, 130, 32},
    {BRANCH_GEHENNA, 245, 32}, {BRANCH_GEHENNA, 356, 32}, {BRANCH_GEHENNA, 369, 32},
    {BRANCH_GEHENNA, 395, 32},
    // Cocytus
    {BRANCH_COCYTUS, 13, 27}, {BRANCH_COCYTUS, 25, 27}, {BRANCH_COCYTUS, 51, 27},
    {BRANCH_COCYTUS, 107, 27}, {BRANCH_COCYTUS, 108, 27}, {BRANCH_COCYTUS, 191, 27},
    {BRANCH_COCYTUS, 192, 27}, {BRANCH_COCYTUS, 399, 27}, {BRANCH_COCYTUS, 15, 28},
    {BRANCH_COCYTUS, 34, 28}, {BRANCH_COCYTUS, 63, 28}, {BRANCH_COCYTUS, 87, 28},
    {BRANCH_COCYTUS, 47, 29}, {BRANCH_COCYTUS, 60, 29}, {BRANCH_COCYTUS, 72, 29},
    {BRANCH_COCYTUS, 81, 29}, {BRANCH_COCYTUS, 38, 30}, {BRANCH_COCYTUS, 48, 30},
    {BRANCH_COCYTUS, 64, 30}, {BRANCH_COCYTUS, 77, 30}, {BRANCH_COCYTUS, 85, 30},
    {BRANCH_COCYTUS, 130, 30}, {BRANCH_COCYTUS, 75, 31}, {BRANCH_COCYTUS, 82, 31},
    {BRANCH_COCYTUS, 86, 31}, {BRANCH_COCYTUS, 37, 32}, {BRANCH_COCYTUS, 83, 32},
    {BRANCH_COCYTUS, 84, 32}, {BRANCH_COCYTUS, 356, 32}, {BRANCH_COCYTUS, 369, 32},
    // Tartarus
    {BRANCH_TARTARUS, 173, 0}, {BRANCH_TARTARUS, 3, 27}, {BRANCH_TARTARUS, 8, 27},
    {BRANCH_TARTARUS, 107, 27}, {BRANCH_TARTARUS, 108, 27}, {BRANCH_TARTARUS, 237, 27},
    {BRANCH_TARTARUS, 399, 27}, {BRANCH_TARTARUS, 13, 28}, {BRANCH_TARTARUS, 15, 28},
    {BRANCH_TARTARUS, 25, 28}, {BRANCH_TARTARUS, 51, 28}, {BRANCH_TARTARUS, 60, 28},
    {BRANCH_TARTARUS, 109, 28}, {BRANCH_TARTARUS, 48, 29}, {BRANCH_TARTARUS, 63, 29},
    {BRANCH_TARTARUS, 73, 29}, {BRANCH_TARTARUS, 77, 29}, {BRANCH_TARTARUS, 110, 29},
    {BRANCH_TARTARUS, 238, 29}, {BRANCH_TARTARUS, 38, 30}, {BRANCH_TARTARUS, 64, 30},
    {BRANCH_TARTARUS, 82, 30}, {BRANCH_TARTARUS, 86, 30}, {BRANCH_TARTARUS, 87, 30},
    {BRANCH_TARTARUS, 130, 30}, {BRANCH_TARTARUS, 137, 30}, {BRANCH_TARTARUS, 191, 30},
    {BRANCH_TARTARUS, 192, 30}, {BRANCH_TARTARUS, 369, 30}, {BRANCH_TARTARUS, 47, 31},
    {BRANCH_TARTARUS, 72, 31}, {BRANCH_TARTARUS, 80, 31}, {BRANCH_TARTARUS, 81, 31},
    {BRANCH_TARTARUS, 83, 31}, {BRANCH_TARTARUS, 165, 31}, {BRANCH_TARTARUS, 37, 32},
    {BRANCH_TARTARUS, 84, 32}, {BRANCH_TARTARUS, 85, 32}, {BRANCH_TARTARUS, 356, 32},
};

// {branch, type, rarity}: each branch's most common kinds, most common first.
static const branch_rarity_row branch_staples[] = {
    {BRANCH_ORCISH_MINES, 14, 300}, {BRANCH_ORCISH_MINES, 6, 30}, {BRANCH_ORCISH_MINES, 52, 30},
    {BRANCH_ORCISH_MINES, 33, 20},
    {BRANCH_ELVEN_HALLS, 5, 300}, {BRANCH_ELVEN_HALLS, 263, 100}, {BRANCH_ELVEN_HALLS, 264, 100},
    {BRANCH_ELVEN_HALLS, 266, 100},
    {BRANCH_LAIR, 17, 200}, {BRANCH_LAIR, 1, 99}, {BRANCH_LAIR, 151, 99}, {BRANCH_LAIR, 178, 99},
    {BRANCH_SWAMP, 158, 250}, {BRANCH_SWAMP, 41, 200}, {BRANCH_SWAMP, 178, 150},
    {BRANCH_SWAMP, 169, 100},
    {BRANCH_SHOALS, 41, 150}, {BRANCH_SHOALS, 4, 50}, {BRANCH_SHOALS, 155, 50},
    {BRANCH_SHOALS, 193, 50},
    {BRANCH_SLIME_PITS, 35, 300}, {BRANCH_SLIME_PITS, 76, 200}, {BRANCH_SLIME_PITS, 275, 150},
    {BRANCH_SLIME_PITS, 241, 100},
    {BRANCH_SNAKE_PIT, 44, 99}, {BRANCH_SNAKE_PIT, 128, 99}, {BRANCH_SNAKE_PIT, 154, 72},
    {BRANCH_SNAKE_PIT, 161, 53},
    {BRANCH_HIVE, 10, 300}, {BRANCH_HIVE, 41, 100}, {BRANCH_HIVE, 11, 50},
    {BRANCH_HALL_OF_BLADES, 144, 1000},
    {BRANCH_CRYPT, 25, 410}, {BRANCH_CRYPT, 107, 410}, {BRANCH_CRYPT, 108, 410},
    {BRANCH_CRYPT, 51, 300},
    {BRANCH_TOMB, 38, 300}, {BRANCH_TOMB, 373, 202}, {BRANCH_TOMB, 375, 40}, {BRANCH_TOMB, 72, 33},
    {BRANCH_REALM_OF_ZOT, 386, 88}, {BRANCH_REALM_OF_ZOT, 132, 50}, {BRANCH_REALM_OF_ZOT, 370, 50},
    {BRANCH_REALM_OF_ZOT, 146, 42},
    {BRANCH_DIS, 8, 99}, {BRANCH_DIS, 25, 99}, {BRANCH_DIS, 51, 99}, {BRANCH_DIS, 89, 99},
    {BRANCH_GEHENNA, 25, 99}, {BRANCH_GEHENNA, 51, 99}, {BRANCH_GEHENNA, 107, 99},
    {BRANCH_GEHENNA, 108, 99},
    {BRANCH_COCYTUS, 77, 87}, {BRANCH_COCYTUS, 25, 85}, {BRANCH_COCYTUS, 34, 85},
    {BRANCH_COCYTUS, 51, 85},
    {BRANCH_TARTARUS, 25, 99}, {BRANCH_TARTARUS, 51, 99}, {BRANCH_TARTARUS, 107, 99},
    {BRANCH_TARTARUS, 108, 99},
};

// {type, rarity}.
static const abyss_case abyss_table[] = {
    {121, 1}, {32, 2}, {144, 2}, {20, 3}, {109, 3}, {110, 3}, {120, 3}, {313, 3}, {314, 3},
    {315, 3}, {316, 3}, {317, 3}, {318, 3}, {319, 3}, {320, 3}, {321, 3}, {322, 3}, {323, 3},
    {324, 3}, {325, 3}, {326, 3}, {327, 3}, {385, 3}, {123, 4}, {124, 4}, {125, 4}, {137, 4},
    {3, 5}, {79, 5}, {111, 5}, {116, 5}, {117, 5}, {118, 5}, {119, 5}, {130, 5}, {143, 5},
    {173, 5}, {245, 5}, {260, 5}, {261, 5}, {356, 5}, {364, 5}, {370, 5}, {26, 6}, {89, 6},
    {84, 7}, {366, 7}, {5, 8}, {15, 8}, {59, 8}, {83, 8}, {34, 9}, {35, 9}, {47, 9}, {82, 9},
    {141, 9}, {191, 9}, {192, 9}, {8, 10}, {13, 10}, {38, 10}, {39, 10}, {60, 10}, {80, 10},
    {81, 10}, {85, 10}, {86, 10}, {87, 10}, {230, 10}, {231, 10}, {232, 10}, {233, 10}, {234, 10},
    {235, 10}, {236, 10}, {237, 10}, {238, 10}, {239, 10}, {384, 10}, {63, 11}, {64, 11}, {73, 11},
    {46, 12}, {140, 12}, {37, 14}, {65, 14}, {196, 14}, {48, 15}, {70, 15}, {72, 15}, {77, 15},
    {102, 15}, {69, 16}, {43, 17}, {68, 18}, {369, 20}, {25, 35}, {51, 35}, {107, 40}, {108, 40},
    {399, 40}, {225, 50}, {226, 50}, {227, 50}, {228, 50}, {229, 50}, {220, 80}, {221, 80},
    {222, 80}, {223, 80}, {224, 80}, {23, 99}, {49, 99},
};

// Pandemonium has membership and no rarity, so bare type numbers are enough. Their order does not
// matter, as the test copies them into a set, but a repeated number would make the set smaller
// than the expected 64.
static const int pandemonium_set[] = {
    5, 13, 15, 23, 25, 35, 37, 38, 43, 46, 47, 48, 49, 51, 59, 60, 63, 64, 65, 68, 69, 70, 72, 76,
    77, 79, 107, 108, 110, 111, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 130, 131, 136,
    137, 140, 191, 192, 196, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233,
    234, 384,
};
// clang-format on

// Types with a level in a branch and no rarity there.
static const branch_level_row levels_without_rarity[] = {
    {BRANCH_DIS, MONS_ICE_DRAGON, 31},
    {BRANCH_DIS, MONS_DEATH_DRAKE, 29},
};

// Relies on the four Hells standing next to each other in the branch enumeration, from BRANCH_DIS
// to BRANCH_TARTARUS. Another branch placed between them would be taken for a Hell and have its
// offsets read as absolute levels.
bool hell_branch(int branch) { return branch >= BRANCH_DIS && branch <= BRANCH_TARTARUS; }

// The absolute depth of the branch's level 1. It is worked out anew on each call, so it follows a
// change to the start depth of the branch or of the one it lies in.
int first_level(int branch) { return branch_absolute_depth(branch, 1); }

// What a type without a row gets in each branch.
int default_level(int branch)
{
    // Four different answers exist, and a level alone does not tell whether a type lives in a
    // branch. It is the rarity of 0 that keeps an unlisted type out.
    switch (branch)
    {
    // For these three the 99 is an absolute level and stays put when the branch moves.
    case BRANCH_MAIN_DUNGEON:
    case BRANCH_LAIR:
    case BRANCH_HIVE:
        return 99;
    // Here an unlisted type gets the first level itself, which is well within reach of a pick, so
    // a stray rarity above 0 would bring it into the branch at once.
    case BRANCH_ORCISH_MINES:
    case BRANCH_SLIME_PITS:
        return first_level(branch);
    // Level 0 is absolute as well. In the Hells it lies far above the listed levels, which start
    // at 27 apart from two rows that are themselves at 0.
    case BRANCH_HALL_OF_BLADES:
    case BRANCH_DIS:
    case BRANCH_GEHENNA:
    case BRANCH_COCYTUS:
    case BRANCH_TARTARUS:
        return 0;
    default:
        // The 99 is an offset here: with a first level of 8 an unlisted type gets 107. Unlike the
        // plain 99 above, this moves with the branch.
        return first_level(branch) + 99;
    }
}

// Converts a row's level into what the branch's function should return. With a first level of 8, a
// Lair row with offset 9 expects 17, while a row for Dis with 27 expects 27 wherever Dis lies.
int expected_level(const branch_level_row& row)
{
    return hell_branch(row.branch) ? row.level : first_level(row.branch) + row.level;
}

// Going through the pointer in the branches table tests the function together with its place in
// the table: a correct function hooked to the wrong branch fails too. The branch number is used as
// an index without a check, so it must be below NUM_BRANCHES.
int level_in(int branch, int type) { return branches[branch].mons_level_function(type); }
int rarity_in(int branch, int type) { return branches[branch].mons_rarity_function(type); }

// The branches with tables of their own (the others share the Dungeon's).
const int own_table_branches[] = {
    BRANCH_ORCISH_MINES, BRANCH_ELVEN_HALLS,  BRANCH_LAIR, BRANCH_SWAMP,          BRANCH_SHOALS,
    BRANCH_SLIME_PITS,   BRANCH_SNAKE_PIT,    BRANCH_HIVE, BRANCH_HALL_OF_BLADES, BRANCH_CRYPT,
    BRANCH_TOMB,         BRANCH_REALM_OF_ZOT, BRANCH_DIS,  BRANCH_GEHENNA,        BRANCH_COCYTUS,
    BRANCH_TARTARUS,
};
} // namespace

TEST(MonsterTables, EveryBranchHasItsFunctionsAndTheSharedRowsUseTheDungeons)
{
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        // An assertion that ends the test is used, so a missing pointer is reported here, with its
        // branch number, before the later comparisons.
        ASSERT_NE(nullptr, branches[b].mons_level_function) << b;
        ASSERT_NE(nullptr, branches[b].mons_rarity_function) << b;
    }
    for (int b :
         {BRANCH_MAIN_DUNGEON, BRANCH_ECUMENICAL_TEMPLE, BRANCH_VAULTS, BRANCH_VESTIBULE_OF_HELL})
    {
        // This compares the functions themselves and not their results. A separate copy that
        // returned the same numbers would still fail.
        EXPECT_EQ(&mons_dungeon_level, branches[b].mons_level_function) << b;
        EXPECT_EQ(&mons_dungeon_rarity, branches[b].mons_rarity_function) << b;
    }
    // No two other branches share a function.
    std::set<int (*)(int)> seen = {&mons_dungeon_level, &mons_dungeon_rarity};
    // The set already holds the Dungeon's two functions, so a branch that should have its own
    // table but still points to the Dungeon's fails as well.
    for (int b : own_table_branches)
    {
        // The second member of the result is false when the pointer was in the set before. Level
        // and rarity functions have the same signature and go into one set, so using one function
        // for both columns is caught too.
        EXPECT_TRUE(seen.insert(branches[b].mons_level_function).second) << b;
        EXPECT_TRUE(seen.insert(branches[b].mons_rarity_function).second) << b;
    }
}

// Exact in both directions: each listed type has the given level and rarity, and each type not
// listed has the answers for a type without a row.
TEST(MonsterTables, TheDungeonTableIsExact)
{
    std::set<int> listed;
    for (const level_row& row : dungeon_table)
    {
        EXPECT_EQ(row.level, mons_dungeon_level(row.type)) << row.type;
        EXPECT_EQ(row.rarity, mons_dungeon_rarity(row.type)) << row.type;
        // Two rows for one type would either contradict each other or hide that another type is
        // missing, so a repeat is an error in the table.
        EXPECT_TRUE(listed.insert(row.type).second) << "listed twice: " << row.type;
    }
    // The 195 rows have a rarity above 0 and the last 4 have a level with rarity 0. A row added to
    // or taken from the table has to be matched here.
    EXPECT_EQ(195u + 4u, listed.size());
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // Listed types are skipped by name and not by level, because a level of 99 is no sign of a
        // missing row: type 3 is listed at level 99 with rarity 99.
        if (listed.count(type))
            continue;
        EXPECT_EQ(99, mons_dungeon_level(type)) << type;
        EXPECT_EQ(0, mons_dungeon_rarity(type)) << type;
    }
}

// Works in three steps that depend on their order. The two row tables are checked first and
// collect the listed types of each branch, and the last loop then holds all the other types to the
// defaults.
TEST(MonsterTables, EveryBranchPeopleIsExactlyItsListedTypesAtTheirLevels)
{
    std::map<int, std::set<int>> listed;
    for (const branch_level_row& row : branch_levels)
    {
        EXPECT_EQ(expected_level(row), level_in(row.branch, row.type))
            << row.branch << " " << row.type;
        // Only the sign is checked. The exact rarity is tested for the staples alone, so the
        // rarities of other types can be tuned within the limits set there without touching this
        // table.
        EXPECT_GT(rarity_in(row.branch, row.type), 0) << row.branch << " " << row.type;
        EXPECT_TRUE(listed[row.branch].insert(row.type).second) << row.branch << " " << row.type;
    }
    for (const branch_level_row& row : levels_without_rarity)
    {
        // The level is compared as it stands, without expected_level, because both rows belong to
        // Dis, where levels are absolute.
        EXPECT_EQ(row.level, level_in(row.branch, row.type)) << row.type;
        EXPECT_EQ(0, rarity_in(row.branch, row.type)) << row.type;
        // These types have to join the listed ones although their rarity is 0. Otherwise the loop
        // below would expect the default level 0 of Dis for them, where the function gives 31 and
        // 29.
        listed[row.branch].insert(row.type);
    }
    for (int b : own_table_branches)
        for (int type = 0; type < NUM_MONSTERS; ++type)
        {
            // Indexing the map creates an empty set for a branch that has no rows, in which case
            // each of its types would be held to the defaults.
            if (listed[b].count(type))
                continue;
            EXPECT_EQ(0, rarity_in(b, type)) << b << " " << type;
            EXPECT_EQ(default_level(b), level_in(b, type)) << b << " " << type;
        }
}

// Checks the exact rarities of the commonest types and then that no other type in the same branch
// is more common than the least of them.
TEST(MonsterTables, StaplesHaveTheirRaritiesAndStayOnTop)
{
    std::map<int, std::vector<std::pair<int, int>>> staples;
    for (const branch_rarity_row& row : branch_staples)
    {
        EXPECT_EQ(row.rarity, rarity_in(row.branch, row.type)) << row.branch << " " << row.type;
        // Rows are appended in table order, which keeps the descending rarities that the limit
        // below relies on.
        staples[row.branch].push_back({row.type, row.rarity});
    }
    // Each of the branches with its own tables needs at least one staple. A branch left out of the
    // staples would otherwise drop silently out of the loop that follows.
    ASSERT_EQ(std::size(own_table_branches), staples.size());
    for (const auto& [branch, top] : staples)
    {
        std::set<int> named;
        for (const auto& staple : top)
            named.insert(staple.first);
        // The last row is the lowest only because the table lists the most common first. With rows
        // out of order this limit would be too high or too low.
        const int lowest_staple = top.back().second;
        for (int type = 0; type < NUM_MONSTERS; ++type)
        {
            if (named.count(type))
                continue;
            // The limit is the smaller of 99 and the lowest staple. In the Crypt the lowest staple
            // is 300, so others may reach 99; in the Tomb it is 33, so others stop at 33. A tie
            // with the lowest staple is allowed.
            const int rarity = rarity_in(branch, type);
            // Authored rarities: the common scale, under the named staples.
            EXPECT_LE(rarity, std::min(99, lowest_staple)) << branch << " " << type;
            EXPECT_GE(rarity, 0);
        }
    }
}

TEST(MonsterTables, TheOdditiesStay)
{
    // Rarities with a level no depth reaches.
    EXPECT_EQ(0, mons_gehenna_level(MONS_IRON_DEVIL));
    // A rarity above 0 makes this a listed type, so its level of 0 comes from a row and not from
    // the default, though both have the same value. A clean-up that dropped the row would change
    // the rarity and fail here.
    EXPECT_GT(mons_gehenna_rarity(MONS_IRON_DEVIL), 0);
    EXPECT_EQ(0, mons_tartarus_level(MONS_DEATH_DRAKE));
    EXPECT_GT(mons_tartarus_rarity(MONS_DEATH_DRAKE), 0);
    // The same level that the Realm of Zot gives to a type without a row, so the rarity of 30 in
    // the next check is what shows that the row exists.
    EXPECT_EQ(first_level(BRANCH_REALM_OF_ZOT) + 99, mons_zot_level(MONS_DEATH_DRAKE));
    EXPECT_EQ(30, mons_zot_rarity(MONS_DEATH_DRAKE));
    // A pick looks at most 5 levels away from a depth that is capped at 27 in the Dungeon, so
    // neither 500 here nor 99 below can be reached, however high the rarity.
    EXPECT_EQ(500, mons_dungeon_level(MONS_LAVA_WORM));
    EXPECT_EQ(500, mons_dungeon_rarity(MONS_LAVA_WORM));
    EXPECT_EQ(99, mons_dungeon_level(MONS_SALAMANDER));
    EXPECT_EQ(500, mons_dungeon_rarity(MONS_SALAMANDER));

    // The Hall of Blades knows one type.
    for (int type = 0; type < NUM_MONSTERS; ++type)
        EXPECT_EQ(type == MONS_DANCING_WEAPON ? 1000 : 0, mons_blade_rarity(type)) << type;
    // The one listed type has the branch's first level, whereas the others get the absolute 0. Its
    // level therefore moves with the branch and theirs does not.
    EXPECT_EQ(first_level(BRANCH_HALL_OF_BLADES), mons_blade_level(MONS_DANCING_WEAPON));
}

TEST(MonsterTables, TypesOutsideTheRangeAreNowhere)
{
    // The values lie just below the range, just past its end, well past it, and at a special type
    // number that is no real species. The casts are needed because a braced list in a loop must
    // have elements of a single type.
    for (int type :
         {-1, static_cast<int>(NUM_MONSTERS), 1000, static_cast<int>(MONS_RANDOM_DRACONIAN)})
    {
        EXPECT_EQ(0, mons_dungeon_rarity(type));
        EXPECT_EQ(99, mons_dungeon_level(type));
        // Out-of-range types get the same default as unlisted ones, which differs by branch: 99 in
        // the Dungeon, the first level in the Slime Pits and 0 in Dis. A function must therefore
        // check the range before it looks into a table.
        EXPECT_EQ(first_level(BRANCH_SLIME_PITS), mons_slime_level(type));
        EXPECT_EQ(0, mons_dis_level(type));
        EXPECT_FALSE(mons_type_in_abyss(type));
        EXPECT_EQ(0, mons_abyss_rarity(type));
        EXPECT_FALSE(mons_type_in_pandemonium(type));
    }
}

// A branch's levels follow its first level when its entry moves.
TEST(MonsterTables, OffsetsFollowTheBranchEntry)
{
    // The branches table is shared by all the tests in the program, so the old depth is kept for
    // putting back at the end.
    const int saved = branches[BRANCH_LAIR].start_depth;
    const int before = mons_lair_level(MONS_RAT);
    // Read before the move, like the rat's level, since afterwards the function can only give the
    // new value.
    const int snake_before = mons_snake_level(MONS_NAGA);
    // If the functions had stored absolute levels at start-up, nothing below would change. The
    // expected shift of exactly 3 shows that they add the offset to the current first level.
    branches[BRANCH_LAIR].start_depth = saved + 3;
    EXPECT_EQ(before + 3, mons_lair_level(MONS_RAT));
    EXPECT_EQ(snake_before + 3, mons_snake_level(MONS_NAGA)); // the Snake Pit lies in the Lair
    EXPECT_EQ(99, mons_lair_level(MONS_ORC));                 // the Lair's default is absolute
    // The checks above do not end the test when they fail, so this line is reached in that case
    // too, and a failure here does not spoil the levels seen by other tests.
    branches[BRANCH_LAIR].start_depth = saved;
    EXPECT_EQ(before, mons_lair_level(MONS_RAT));
}

TEST(MonsterTables, TheAbyssAndPandemoniumSets)
{
    std::set<int> abyss;
    for (const abyss_case& row : abyss_table)
    {
        // Membership and rarity are separate functions and could disagree, so each listed type is
        // asked of both. The loop further down does the same for the types that are not listed.
        EXPECT_TRUE(mons_type_in_abyss(row.type)) << row.type;
        EXPECT_EQ(row.rarity, mons_abyss_rarity(row.type)) << row.type;
        abyss.insert(row.type);
    }
    // A type listed twice counts once in the set, so a repeated row makes this number fall short,
    // as does a row that was lost.
    EXPECT_EQ(113u, abyss.size());
    const std::set<int> pandemonium(std::begin(pandemonium_set), std::end(pandemonium_set));
    EXPECT_EQ(64u, pandemonium.size());
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // Unlisted types must be refused by both functions. A rarity left on a type outside the
        // Abyss would go unseen if only membership were tested.
        if (!abyss.count(type))
        {
            EXPECT_FALSE(mons_type_in_abyss(type)) << type;
            EXPECT_EQ(0, mons_abyss_rarity(type)) << type;
        }
        // The count in a set is 0 or 1, so this one comparison covers both directions: listed
        // types must be members and all others must not.
        EXPECT_EQ(pandemonium.count(type) == 1, mons_type_in_pandemonium(type)) << type;
    }
}

// The promise of the tables' design note: every level of every branch offers
// enough kinds that a pick at that level's depth can accept (level within 5
// of the depth, rarity above the squared distance).
TEST(MonsterTables, EveryLevelOfEveryBranchOffersEnoughKinds)
{
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        // The Hive lists three types and the Hall of Blades one, so they cannot offer more. Eight
        // is the minimum for each of the other branches, including those that share the Dungeon's
        // functions.
        const int promised = b == BRANCH_HIVE ? 3 : b == BRANCH_HALL_OF_BLADES ? 1 : 8;
        for (int depth = 1; depth <= branches[b].depth; ++depth)
        {
            // The pick caps the depth at 30, the Dungeon's own at 27.
            const int cap = b == BRANCH_MAIN_DUNGEON ? 27 : 30;
            // Branch levels are counted from 1 and turned into absolute depths before the cap. A
            // Hell level at depth 32 is thus treated as 30, so a type listed at 32 is at distance
            // 2 there.
            const int wanted = std::min(branch_absolute_depth(b, depth), cap);
            int kinds = 0;
            for (int type = 0; type < NUM_MONSTERS; ++type)
            {
                const int rarity = rarity_in(b, type);
                const int distance = level_in(b, type) - wanted;
                // The Dungeon row with type 39, level 16 and rarity 3 counts at depths 15 to 17,
                // where the squared distance is at most 1, but not at 14, where it is 4. At
                // distance 5 a rarity of at least 26 is needed, and at 6 no rarity helps.
                if (rarity > 0 && distance >= -5 && distance <= 5 && rarity > distance * distance)
                    ++kinds;
            }
            // The message names the branch and its own level, not the absolute depth, so a
            // shortage points straight to the place whose table needs another type or a higher
            // rarity.
            EXPECT_GE(kinds, promised) << branches[b].abbreviation << ":" << depth;
        }
    }
}
