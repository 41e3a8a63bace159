// Dungeon features: their numbers and the predicates that classify them.
#pragma once

// Interim: only the numbers that the geometry routines and their tests use;
// the whole numbered table with its key names is still to come. The numbers
// themselves are fixed (level files store them).
enum dungeon_feature_type
{
    DNGN_UNSEEN = 0,
    DNGN_ROCK_WALL = 6,
    DNGN_FLOOR = 67,
    DNGN_STONE_STAIRS_DOWN_I = 82,
    DNGN_ESCAPE_HATCH_DOWN = 85,
    DNGN_STONE_STAIRS_UP_I = 86,
    DNGN_ESCAPE_HATCH_UP = 89,
    NUM_REAL_FEATURES = 208,
    NUM_FEATURES = 281
};

inline bool is_hatch_feature(dungeon_feature_type feat)
{
    return feat == DNGN_ESCAPE_HATCH_DOWN || feat == DNGN_ESCAPE_HATCH_UP;
}
