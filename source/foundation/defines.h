// Sizes and sentinels of the game's fixed-capacity records, shared by every
// subsystem: the map, the level's item and monster arrays, the pack.
#pragma once

// The level map: 80 columns by 70 rows; the outer ring is the border.
constexpr int GXM = 80;
constexpr int GYM = 70;
constexpr int X_BOUND_1 = 1;
constexpr int X_BOUND_2 = GXM - 2;
constexpr int Y_BOUND_1 = 1;
constexpr int Y_BOUND_2 = GYM - 2;

// The 19 by 19 square of cells around the player that line of sight covers.
constexpr int LOS_RADIUS = 8;
constexpr int ENV_SHOW_OFFSET = 9;
constexpr int ENV_SHOW_DIAMETER = ENV_SHOW_OFFSET * 2 + 1;

constexpr int MAX_ITEMS = 500;
constexpr int NON_ITEM = 501;
constexpr int MAX_MONSTERS = 350;
constexpr int NON_MONSTER = 351;
constexpr int ENDOFPACK = 52;

// The 16 text colours of the console.
enum text_colour_type
{
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGREY,
    DARKGREY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
