// The zap table row by row against its calculators at several powers and
// past the cap, the amulet of inaccuracy, and zapping with and without the
// player's tracer.
#include "combat/zap.h"

#include <gtest/gtest.h>

#include "world_fixture.h"
#include "combat/beam.h"
#include "foundation/defines.h"
#include "frontend/libgui.h"
#include "items/itemprop.h"
#include "view/feature_display.h"

namespace
{
// The values a beam must hold after one fill of one row at one power. The test loop hands the
// power to fill_bolt_from_zap and compares the other fields with the beam, so a changed calculator
// shows up at the powers it affects.
struct power_case
{
    int power;
    // The magic dart and the debugging ray hold the same 1500 as the enchantment rows, although
    // they are not enchantments themselves.
    int to_hit;       // HIT_ALWAYS for enchantments
    // A row that does set it still gives 0 at power 0, so the later powers tell the two kinds of
    // row apart. The great blast of cold is the one row outside the enchantments that sets it.
    int effect_power; // 0 when the row leaves it alone
    // Chooses how a and b are read. Kind 1 must match exactly, as 2 and 4 for 2d4. Kind 2 involves
    // chance, so the beam's dice go through calc_dice_allows instead.
    int dice_kind;    // 0 no damage, 1 fixed dice (num, size), 2 calc_dice (num, max)
    // For kind 2, b is the total shared out among a dice, not the size of one die: 6 and 18 stand
    // for 6d3.
    int a, b;
};

// One row's fields that do not vary with power, followed by its values at five powers. A new row
// needs its entry in zap_cases at the same position as in the stored table, because the test pairs
// the two by index.
struct zap_case
{
    // The id is not the position: 61 stands between 42 and 43, and 60 comes last, after 57.
    int id;
    // Each enchantment row has a name that begins with '0' and no other row does. All but one of
    // them are the bare "0", so the id is what tells them apart.
    const char* name;
    // Kept as a plain number, so renumbering the flavours fails here. The beam must hold it both
    // as its flavour and as its base flavour.
    int flavour;
    int colour;
    // The kind of display character, not the glyph itself. The test passes it through
    // display_char_glyph, so the expectation follows the character set in use.
    int glyph_kind;
    bool enchantment, noticed, passes, explosion;
    // The powers are 0, 7, 50, the row's cap and the cap plus 100, so the last two entries must
    // agree. The bolt of fire, capped at 200, has totals that fit 18 + power * 2 / 3 in whole
    // numbers: 7 gives 18 + 4 = 22, 50 gives 18 + 33 = 51 and 200 gives 18 + 133 = 151, where an
    // uncapped 300 would give 218. Where the cap is 25, the entry for 50 is already past it and
    // equals the last two.
    power_case powers[5];
};

// clang-format off
const zap_case zap_cases[] = {
    {0, "puff of flame", 3, RED, 38, false, true, false, false,
     {{0, 8, 0, 1, 2, 4}, {7, 8, 0, 1, 2, 4}, {50, 13, 0, 1, 2, 9}, {50, 13, 0, 1, 2, 9}, {150, 13, 0, 1, 2, 9}}},
    {1, "puff of frost", 4, WHITE, 38, false, true, false, false,
     {{0, 8, 0, 1, 2, 4}, {7, 8, 0, 1, 2, 4}, {50, 13, 0, 1, 2, 9}, {50, 13, 0, 1, 2, 9}, {150, 13, 0, 1, 2, 9}}},
    {2, "0", 24, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {3, "0", 25, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {4, "magic dart", 2, LIGHTMAGENTA, 38, false, true, false, false,
     {{0, 1500, 0, 1, 1, 3}, {7, 1500, 0, 1, 1, 4}, {50, 1500, 0, 1, 1, 8}, {25, 1500, 0, 1, 1, 8}, {125, 1500, 0, 1, 1, 8}}},
    {5, "0", 26, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 1, 1, 7}, {7, 1500, 7, 1, 1, 9}, {50, 1500, 50, 1, 1, 23}, {100, 1500, 100, 1, 1, 40}, {200, 1500, 100, 1, 1, 40}}},
    {6, "0", 27, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {7, "bolt of fire", 3, RED, 38, false, true, true, false,
     {{0, 10, 0, 2, 6, 18}, {7, 10, 0, 2, 6, 22}, {50, 12, 0, 2, 6, 51}, {200, 18, 0, 2, 6, 151}, {300, 18, 0, 2, 6, 151}}},
    {8, "bolt of cold", 4, WHITE, 38, false, true, true, false,
     {{0, 10, 0, 2, 6, 18}, {7, 10, 0, 2, 6, 22}, {50, 12, 0, 2, 6, 51}, {200, 18, 0, 2, 6, 151}, {300, 18, 0, 2, 6, 151}}},
    {9, "0", 28, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {10, "0", 29, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {11, "0", 30, BLACK, 32, true, false, true, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {12, "fireball", 3, RED, 38, false, false, false, true,
     {{0, 40, 0, 2, 3, 10}, {7, 40, 0, 2, 3, 13}, {50, 40, 0, 2, 3, 35}, {200, 40, 0, 2, 3, 110}, {300, 40, 0, 2, 3, 110}}},
    {13, "0", 31, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {14, "bolt of lightning", 6, LIGHTCYAN, 38, false, true, true, false,
     {{0, 7, 0, 2, 1, 10}, {7, 7, 0, 2, 1, 14}, {50, 8, 0, 2, 1, 40}, {200, 12, 0, 2, 1, 130}, {300, 12, 0, 2, 1, 130}}},
    {15, "0", 32, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {16, "bolt of poison", 7, LIGHTGREEN, 38, false, true, true, false,
     {{0, 8, 0, 2, 4, 15}, {7, 8, 0, 2, 4, 18}, {50, 10, 0, 2, 4, 40}, {200, 18, 0, 2, 4, 115}, {300, 18, 0, 2, 4, 115}}},
    {17, "bolt of negative energy", 8, DARKGREY, 38, false, true, true, false,
     {{0, 8, 0, 2, 4, 15}, {7, 8, 0, 2, 4, 19}, {50, 10, 0, 2, 4, 45}, {200, 18, 0, 2, 4, 135}, {300, 18, 0, 2, 4, 135}}},
    {18, "crystal spear", 2, WHITE, 45, false, true, false, false,
     {{0, 10, 0, 2, 10, 23}, {7, 10, 0, 2, 10, 30}, {50, 13, 0, 2, 10, 73}, {200, 23, 0, 2, 10, 223}, {300, 23, 0, 2, 10, 223}}},
    {19, "narrow beam of energy", 16, YELLOW, 38, false, true, true, false,
     {{0, 1, 0, 2, 12, 40}, {7, 1, 0, 2, 12, 50}, {50, 1, 0, 2, 12, 115}, {1000, 1, 0, 2, 12, 1540}, {1100, 1, 0, 2, 12, 1540}}},
    {20, "orb of energy", 2, LIGHTMAGENTA, 38, false, true, false, false,
     {{0, 10, 0, 2, 2, 15}, {7, 11, 0, 2, 2, 17}, {50, 17, 0, 2, 2, 35}, {100, 24, 0, 2, 2, 55}, {200, 24, 0, 2, 2, 55}}},
    {21, "0", 33, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {22, "0", 38, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 1, 1, 4}, {7, 1500, 24, 1, 1, 5}, {50, 1500, 175, 1, 1, 14}, {100, 1500, 350, 1, 1, 24}, {200, 1500, 350, 1, 1, 24}}},
    {23, "sticky flame", 3, RED, 38, false, true, false, false,
     {{0, 11, 0, 1, 2, 3}, {7, 11, 0, 1, 2, 3}, {50, 16, 0, 1, 2, 7}, {100, 21, 0, 1, 2, 11}, {200, 21, 0, 1, 2, 11}}},
    {24, "0", 39, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 2, 3, 20}, {7, 1500, 10, 2, 3, 25}, {50, 1500, 75, 2, 3, 57}, {100, 1500, 150, 2, 3, 95}, {200, 1500, 150, 2, 3, 95}}},
    {25, "spray of bone shards", 5, LIGHTGREY, 38, false, true, true, false,
     {{0, 8, 0, 1, 3, 2}, {7, 8, 0, 1, 3, 2}, {50, 8, 0, 1, 3, 2}, {10000, 108, 0, 1, 3, 42}, {10100, 108, 0, 1, 3, 42}}},
    {26, "0", 34, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {27, "0", 35, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {28, "sting", 7, GREEN, 38, false, true, false, false,
     {{0, 8, 0, 1, 1, 3}, {7, 9, 0, 1, 1, 4}, {50, 13, 0, 1, 1, 8}, {25, 13, 0, 1, 1, 8}, {125, 13, 0, 1, 1, 8}}},
    {29, "hellfire", 13, RED, 38, false, true, false, true,
     {{0, 20, 0, 2, 3, 10}, {7, 20, 0, 2, 3, 15}, {50, 25, 0, 2, 3, 47}, {200, 40, 0, 2, 3, 160}, {300, 40, 0, 2, 3, 160}}},
    {30, "iron bolt", 2, LIGHTCYAN, 45, false, true, false, false,
     {{0, 7, 0, 2, 9, 15}, {7, 7, 0, 2, 9, 20}, {50, 10, 0, 2, 9, 52}, {200, 20, 0, 2, 9, 165}, {300, 20, 0, 2, 9, 165}}},
    {31, "force bolt", 2, BLACK, 32, false, true, false, false,
     {{0, 8, 0, 1, 1, 5}, {7, 8, 0, 1, 1, 5}, {50, 10, 0, 1, 1, 5}, {25, 10, 0, 1, 1, 5}, {125, 10, 0, 1, 1, 5}}},
    {32, "stone arrow", 2, LIGHTGREY, 45, false, true, false, false,
     {{0, 8, 0, 1, 2, 5}, {7, 8, 0, 1, 2, 6}, {50, 13, 0, 1, 2, 12}, {50, 13, 0, 1, 2, 12}, {150, 13, 0, 1, 2, 12}}},
    {33, "zap", 6, LIGHTCYAN, 38, false, true, true, false,
     {{0, 8, 0, 1, 1, 3}, {7, 9, 0, 1, 1, 4}, {50, 11, 0, 1, 1, 9}, {25, 11, 0, 1, 1, 9}, {125, 11, 0, 1, 1, 9}}},
    {34, "orb of electricity", 6, LIGHTBLUE, 38, false, true, false, true,
     {{0, 40, 0, 2, 0, 15}, {7, 40, 0, 2, 0, 20}, {50, 40, 0, 2, 0, 55}, {200, 40, 0, 2, 0, 175}, {300, 40, 0, 2, 0, 175}}},
    {35, "splash of poison", 7, GREEN, 38, false, true, false, false,
     {{0, 5, 0, 1, 1, 4}, {7, 6, 0, 1, 1, 7}, {50, 13, 0, 1, 1, 29}, {50, 13, 0, 1, 1, 29}, {150, 13, 0, 1, 1, 29}}},
    {36, "debugging ray", 2, WHITE, 43, false, false, false, false,
     {{0, 1500, 0, 1, 1500, 1}, {7, 1500, 0, 1, 1500, 1}, {50, 1500, 0, 1, 1500, 1}, {10000, 1500, 0, 1, 1500, 1}, {10100, 1500, 0, 1, 1500, 1}}},
    {37, "fiery breath", 3, RED, 38, false, true, true, false,
     {{0, 8, 0, 1, 3, 4}, {7, 9, 0, 1, 3, 6}, {50, 16, 0, 1, 3, 20}, {50, 16, 0, 1, 3, 20}, {150, 16, 0, 1, 3, 20}}},
    {38, "freezing breath", 4, WHITE, 38, false, true, true, false,
     {{0, 8, 0, 1, 3, 4}, {7, 9, 0, 1, 3, 6}, {50, 16, 0, 1, 3, 20}, {50, 16, 0, 1, 3, 20}, {150, 16, 0, 1, 3, 20}}},
    {39, "acid", 9, YELLOW, 38, false, true, true, false,
     {{0, 5, 0, 1, 3, 3}, {7, 6, 0, 1, 3, 5}, {50, 13, 0, 1, 3, 19}, {50, 13, 0, 1, 3, 19}, {150, 13, 0, 1, 3, 19}}},
    {40, "poison gas", 7, GREEN, 38, false, true, true, false,
     {{0, 6, 0, 1, 3, 2}, {7, 7, 0, 1, 3, 3}, {50, 14, 0, 1, 3, 10}, {50, 14, 0, 1, 3, 10}, {150, 14, 0, 1, 3, 10}}},
    {41, "bolt of energy", 2, BLUE, 38, false, true, true, false,
     {{0, 5, 0, 1, 3, 3}, {7, 6, 0, 1, 3, 5}, {50, 13, 0, 1, 3, 19}, {50, 13, 0, 1, 3, 19}, {150, 13, 0, 1, 3, 19}}},
    {42, "0", 36, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {61, "0", 37, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {43, "0agony", 38, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 35, 0, 0, 0}, {50, 1500, 250, 0, 0, 0}, {100, 1500, 500, 0, 0, 0}, {200, 1500, 500, 0, 0, 0}}},
    {44, "0", 40, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 1, 1, 4}, {7, 1500, 21, 1, 1, 5}, {50, 1500, 150, 1, 1, 14}, {100, 1500, 300, 1, 1, 24}, {200, 1500, 300, 1, 1, 24}}},
    {45, "0", 40, BLACK, 32, true, false, true, false,
     {{0, 1500, 0, 2, 3, 15}, {7, 1500, 17, 2, 3, 20}, {50, 1500, 125, 2, 3, 52}, {100, 1500, 250, 2, 3, 90}, {200, 1500, 250, 2, 3, 90}}},
    {46, "ball of steam", 15, LIGHTGREY, 38, false, true, true, false,
     {{0, 10, 0, 1, 3, 4}, {7, 10, 0, 1, 3, 5}, {50, 15, 0, 1, 3, 14}, {50, 15, 0, 1, 3, 14}, {150, 15, 0, 1, 3, 14}}},
    {47, "0", 41, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 10, 0, 0, 0}, {50, 1500, 75, 0, 0, 0}, {100, 1500, 150, 0, 0, 0}, {200, 1500, 150, 0, 0, 0}}},
    {48, "metal orb", 18, CYAN, 38, false, false, false, true,
     {{0, 20, 0, 2, 3, 30}, {7, 20, 0, 2, 3, 35}, {50, 20, 0, 2, 3, 67}, {200, 20, 0, 2, 3, 180}, {300, 20, 0, 2, 3, 180}}},
    {49, "bolt of ice", 20, WHITE, 38, false, false, false, false,
     {{0, 9, 0, 2, 3, 10}, {7, 9, 0, 2, 3, 13}, {50, 13, 0, 2, 3, 35}, {100, 17, 0, 2, 3, 60}, {200, 17, 0, 2, 3, 60}}},
    {50, "great blast of cold", 20, BLUE, 38, false, true, false, true,
     {{0, 20, 0, 2, 7, 22}, {7, 20, 7, 2, 7, 29}, {50, 25, 50, 2, 7, 72}, {200, 40, 200, 2, 7, 222}, {300, 40, 200, 2, 7, 222}}},
    {51, "0", 44, BLUE, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {52, "0", 45, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
    {53, "flame", 3, RED, 34, false, true, false, false,
     {{0, 7, 0, 1, 1, 8}, {7, 8, 0, 1, 1, 9}, {50, 11, 0, 1, 1, 14}, {25, 11, 0, 1, 1, 14}, {125, 11, 0, 1, 1, 14}}},
    {54, "rocky blast", 18, BROWN, 34, false, true, false, false,
     {{0, 13, 0, 1, 2, 4}, {7, 13, 0, 1, 2, 6}, {50, 18, 0, 1, 2, 20}, {50, 18, 0, 1, 2, 20}, {150, 18, 0, 1, 2, 20}}},
    {55, "blast of sand", 18, BROWN, 34, false, true, false, false,
     {{0, 8, 0, 1, 1, 8}, {7, 9, 0, 1, 1, 9}, {50, 13, 0, 1, 1, 14}, {25, 13, 0, 1, 1, 14}, {125, 13, 0, 1, 1, 14}}},
    {56, "bolt of magma", 19, RED, 38, false, true, true, false,
     {{0, 8, 0, 2, 4, 10}, {7, 8, 0, 2, 4, 14}, {50, 10, 0, 2, 4, 40}, {200, 16, 0, 2, 4, 130}, {300, 16, 0, 2, 4, 130}}},
    {57, "poison arrow", 12, LIGHTGREEN, 45, false, true, false, false,
     {{0, 5, 0, 2, 4, 15}, {7, 5, 0, 2, 4, 22}, {50, 10, 0, 2, 4, 65}, {200, 25, 0, 2, 4, 215}, {300, 25, 0, 2, 4, 215}}},
    {60, "0", 43, BLACK, 32, true, false, false, false,
     {{0, 1500, 0, 0, 0, 0}, {7, 1500, 7, 0, 0, 0}, {50, 1500, 50, 0, 0, 0}, {100, 1500, 100, 0, 0, 0}, {200, 1500, 100, 0, 0, 0}}},
};
// clang-format on

// Every size calc_dice may give for a total of max over num dice.
bool calc_dice_allows(int num, int max, const dice_def& d)
{
    // A single die takes the whole total. This also covers a count of 0, as in the orb of
    // electricity, where 0 dice for 15 must come out as 1d15.
    if (num <= 1)
        return d.num == 1 && d.size == max;
    // With no more points than dice, each point becomes a die of size 1. The bone shards ask for 3
    // dice with a total of 2 and must get 2d1, since a division would give dice of size 0.
    if (num >= max)
        return d.num == max && d.size == 1;
    // The share is rounded down, or up by chance when there is a remainder: 22 over 6 dice may
    // give 6d3 or 6d4. The remainder test matters, because 18 over 6 divides evenly and 6d4 must
    // then be refused.
    return d.num == num && (d.size == max / num || (max % num && d.size == max / num + 1));
}

// Adds nothing to the base fixture. Even the plain table checks need a player in a known state,
// because a fill looks at the amulet being worn.
class ZapTable : public WorldTest
{
};
} // namespace

TEST_F(ZapTable, EveryRowFillsItsBeamAtEveryPower)
{
    // An assertion that stops the test, because the loop below indexes zap_cases up to
    // NUM_ZAP_ROWS and would run off the end of a shorter table.
    ASSERT_EQ(static_cast<size_t>(NUM_ZAP_ROWS), sizeof(zap_cases) / sizeof(zap_cases[0]));
    const zap_data* rows = zap_rows();
    for (int i = 0; i < NUM_ZAP_ROWS; ++i)
    {
        const zap_case& c = zap_cases[i];
        SCOPED_TRACE(c.name);
        // Compares by position, while the fill below looks its row up by id. A row moved in the
        // table would still fill its beam correctly and fail only here.
        EXPECT_EQ(c.id, rows[i].id) << "stored order";
        for (const power_case& p : c.powers)
        {
            SCOPED_TRACE(p.power);
            // A new beam for each power, so that a 0 expected below cannot be hidden by a value
            // left from the fill before.
            beam bolt;
            // Range and firer belong to the caller. They get recognisable values before the fill
            // so that the last two checks can tell if it overwrote them.
            bolt.range = 5;
            bolt.firer_index = 7;
            fill_bolt_from_zap(c.id, p.power, bolt);
            EXPECT_EQ(c.name, bolt.name);
            EXPECT_EQ(c.flavour, bolt.flavour);
            EXPECT_EQ(c.flavour, bolt.base_flavour);
            EXPECT_EQ(c.colour, bolt.colour);
            EXPECT_EQ(static_cast<unsigned>(display_char_glyph(c.glyph_kind)), bolt.glyph);
            EXPECT_EQ(c.enchantment, bolt.is_enchantment());
            EXPECT_EQ(c.noticed, bolt.effect_noticed);
            EXPECT_EQ(c.passes, bolt.passes_through);
            EXPECT_EQ(c.explosion, bolt.is_explosion);
            EXPECT_EQ(p.to_hit, bolt.to_hit);
            EXPECT_EQ(p.effect_power, bolt.effect_power);
            if (p.dice_kind == 0)
            {
                // A row without damage must leave no dice at all, 0d0, rather than one die of size
                // 0.
                EXPECT_EQ(0, bolt.damage.num);
                EXPECT_EQ(0, bolt.damage.size);
            }
            else if (p.dice_kind == 1)
            {
                EXPECT_EQ(p.a, bolt.damage.num);
                EXPECT_EQ(p.b, bolt.damage.size);
            }
            else
                EXPECT_TRUE(calc_dice_allows(p.a, p.b, bolt.damage))
                    << bolt.damage.num << "d" << bolt.damage.size;
            // What the caller set stays.
            EXPECT_EQ(5, bolt.range);
            EXPECT_EQ(7, bolt.firer_index);
        }
    }
}

// The ids run from 0 to 57 and then 60 and 61. The list tries both numbers in the gap, the first
// one past the end and a negative one. None may reach a neighbouring row.
TEST_F(ZapTable, MissingIdsLeaveTheBeamAlone)
{
    for (int id : {58, 59, 62, -1})
    {
        beam bolt;
        bolt.name = "kept";
        fill_bolt_from_zap(id, 50, bolt);
        EXPECT_EQ("kept", bolt.name) << id;
        // The test never sets this, so it is the flavour a new beam starts with, and finding it
        // here shows that the fill did not touch it.
        EXPECT_EQ(BEAM_MAGIC, bolt.flavour) << id;
        // The lookup reports a missing id with null, so a caller must check the result before
        // reading the row.
        EXPECT_EQ(nullptr, zap_row(id)) << id;
    }
}

TEST_F(ZapTable, CalculatorsAreRemadeAfterTheyAreFreed)
{
    // Frees the calculators that earlier fills may have made. The next fill has to build them
    // again instead of using the freed ones, and must give the same sting as the table at power 0:
    // to-hit 8 and 1d3.
    destroy_zap_calculators();
    beam bolt;
    fill_bolt_from_zap(ZAP_STING, 0, bolt);
    EXPECT_EQ(8, bolt.to_hit);
    EXPECT_EQ(1, bolt.damage.num);
    EXPECT_EQ(3, bolt.damage.size);
}

TEST_F(ZapTable, TheBoltOfFireRoundsItsDiceUpOneFillInSix)
{
    int bigger = 0;
    // Power 300 is cut to the cap of 200, where the total is 151. Over 6 dice that is 25 each with
    // 1 left over, so the size is 26 in one fill out of six and 25 in the rest, which keeps the
    // average total at 151.
    for (int i = 0; i < 6000; ++i)
    {
        beam bolt;
        fill_bolt_from_zap(ZAP_BOLT_OF_FIRE, 300, bolt);
        // The number of dice stays fixed and chance touches the size alone. Both checks stop the
        // test at the first bad fill, rather than repeating one failure thousands of times.
        ASSERT_EQ(6, bolt.damage.num);
        ASSERT_TRUE(bolt.damage.size == 25 || bolt.damage.size == 26) << bolt.damage.size;
        bigger += bolt.damage.size == 26;
    }
    // 6000 / 6 = 1000 are expected. The standard deviation is about 29, so a margin of 150 is some
    // five times that: chance hardly ever fails the test, while always rounding one way would.
    EXPECT_NEAR(1000, bigger, 150);
}

TEST_F(ZapTable, AnAmuletOfInaccuracyCostsFiveToHitDownToZero)
{
    item_record amulet;
    amulet.base_type = OBJ_JEWELLERY;
    amulet.sub_type = AMU_INACCURACY;
    amulet.quantity = 1;
    you.inv[0] = amulet;
    // The equipment slot holds an index into the inventory, so this 0 means the amulet put in
    // inv[0], not an empty slot.
    you.equip[EQ_AMULET] = 0;
    // Three cases of the penalty: a to-hit large enough to pay it, one too small and one that
    // always hits. Power 0 keeps the first two at their table values of 8 and 1.
    beam sting, narrow, slow;
    fill_bolt_from_zap(ZAP_STING, 0, sting);
    fill_bolt_from_zap(ZAP_NARROW_BEAM_OF_ENERGY, 0, narrow);
    fill_bolt_from_zap(ZAP_SLOW, 0, slow);
    EXPECT_EQ(3, sting.to_hit);
    // 1 - 5 would be -4, so the result is held at 0.
    EXPECT_EQ(0, narrow.to_hit);
    // The value for a sure hit is a marker and not a score, so the penalty must leave it whole. At
    // 5 less it would no longer equal HIT_ALWAYS.
    EXPECT_EQ(HIT_ALWAYS, slow.to_hit);
}
