// Where a monster of a type may stand: the features that suit a habitat
// feature, and the habitable test with habitats, flight and paralysis.
#include "levelgen/mon_place.h"

#include <gtest/gtest.h>

#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "world/terrain.h"

TEST(FeatureCompatible, EachWantedFeatureTakesItsKindOfCell)
{
    const struct
    {
        int wanted, actual;
        bool fits;
    } cases[] = {
        {DNGN_FLOOR, DNGN_FLOOR, true},
        {DNGN_FLOOR, DNGN_SHALLOW_WATER, true},
        {DNGN_FLOOR, DNGN_OPEN_DOOR, true},
        {DNGN_FLOOR, DNGN_ALTAR_XOM, true},
        {DNGN_FLOOR, DNGN_BUILDER_SPECIAL_WALL, false},
        {DNGN_FLOOR, DNGN_DEEP_WATER, false},
        {DNGN_FLOOR, DNGN_LAVA, false},
        {DNGN_FLOOR, DNGN_ROCK_WALL, false},
        {DNGN_ROCK_WALL, DNGN_STONE_WALL, true},
        {DNGN_ROCK_WALL, DNGN_CLEAR_ROCK_WALL, true},
        {DNGN_ROCK_WALL, DNGN_PERMAROCK_WALL, false},
        {DNGN_PERMAROCK_WALL, DNGN_CLEAR_PERMAROCK_WALL, true},
        {DNGN_ROCK_WALL, DNGN_METAL_WALL, false},
        {DNGN_ROCK_WALL, DNGN_FLOOR, false},
        {DNGN_DEEP_WATER, DNGN_DEEP_WATER, true},
        {DNGN_DEEP_WATER, DNGN_SHALLOW_WATER, true},
        {DNGN_DEEP_WATER, DNGN_FOUNTAIN_BLUE, true},
        {DNGN_DEEP_WATER, DNGN_FLOOR, false},
        {DNGN_LAVA, DNGN_LAVA, true},
        {DNGN_LAVA, DNGN_SHALLOW_WATER, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feature_compatible(c.wanted, c.actual), c.fits) << c.wanted << " " << c.actual;
}

TEST(ClassHabitableGrid, HabitatsFlightAndParalysis)
{
    init_monster_table();
    const struct
    {
        int type, feature, flight;
        bool paralysed, fits;
    } cases[] = {
        {MONS_ORC, DNGN_FLOOR, -1, false, true},
        {MONS_ORC, DNGN_SHALLOW_WATER, -1, false, true},
        {MONS_ORC, DNGN_DEEP_WATER, -1, false, false},
        {MONS_ORC, DNGN_DEEP_WATER, 1, true, true},     // levitating
        {MONS_GIANT_BAT, DNGN_LAVA, -1, false, true},   // flying
        {MONS_GIANT_BAT, DNGN_LAVA, -1, true, false},   // but held
        {MONS_FIRE_VORTEX, DNGN_LAVA, -1, true, true},  // floats
        {MONS_HYDRA, DNGN_DEEP_WATER, -1, false, true}, // amphibious
        {MONS_SHARK, DNGN_DEEP_WATER, -1, false, true},
        {MONS_SHARK, DNGN_FLOOR, -1, false, false},
        {MONS_ROCK_WORM, DNGN_ROCK_WALL, -1, false, true},
        {MONS_ROCK_WORM, DNGN_FLOOR, -1, false, true}, // and land
        {MONS_ROCK_WORM, DNGN_PERMAROCK_WALL, -1, false, false},
        {MONS_LAVA_SNAKE, DNGN_LAVA, -1, false, true},
        {MONS_LAVA_SNAKE, DNGN_FLOOR, -1, false, false},
        {MONS_FIRE_ELEMENTAL, DNGN_SHALLOW_WATER, -1, false, false},
        {MONS_FIRE_ELEMENTAL, DNGN_FLOOR, -1, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(class_habitable_grid(c.type, c.feature, c.flight, c.paralysed), c.fits)
            << c.type << " on " << c.feature;
}
