// Zombie bodies: bases by the class's size and the cell's habitat, the
// species of a requested base, the weakened numbers of each class, and the
// bounded choice on a cell where no body could stand.
#include "levelgen/mon_zombie.h"

#include <set>

#include <gtest/gtest.h>

#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "placement_fixture.h"

TEST_F(PlacementTest, ZombifiableTypesAreTheirOwnSpecies)
{
    const std::vector<int>& types = zombifiable_types();
    ASSERT_FALSE(types.empty());
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
    for (int t : types)
    {
        EXPECT_EQ(mons_species(t), t);
        EXPECT_NE(mons_type_zombie_size(t), 0);
    }
    EXPECT_EQ(zombie_class_size(MONS_SMALL_SKELETON), 1);
    EXPECT_EQ(zombie_class_size(MONS_LARGE_SIMULACRUM), 2);
    EXPECT_EQ(zombie_class_size(MONS_SPECTRAL_THING), 0);
}

TEST_F(PlacementTest, RandomBasesFitTheClassAndTheCell)
{
    const struct
    {
        int zombie_class;
        int size; // 0 any
        bool skeleton;
    } cases[] = {
        {MONS_SMALL_ZOMBIE, 1, false},     {MONS_LARGE_ZOMBIE, 2, false},
        {MONS_SMALL_SKELETON, 1, true},    {MONS_LARGE_SKELETON, 2, true},
        {MONS_SMALL_SIMULACRUM, 1, false}, {MONS_SPECTRAL_THING, 0, false},
    };
    you.your_level = 10;
    for (const auto& c : cases)
    {
        std::set<int> bases;
        for (int i = 0; i < 60; ++i)
        {
            reset_level_monsters();
            placement_request r = request_for(c.zombie_class, coord_def(20, 20));
            r.power = 10;
            const int index = place_monster_request(r);
            ASSERT_NE(index, -1) << c.zombie_class;
            const monsters& mon = menv[index];
            const int base = mon.base_monster;
            bases.insert(base);
            if (c.size)
                EXPECT_EQ(mons_type_zombie_size(base), c.size) << base;
            else
                EXPECT_NE(mons_type_zombie_size(base), 0) << base;
            if (c.skeleton)
            {
                EXPECT_TRUE(mons_type_leaves_skeleton(base)) << base;
            }
            EXPECT_TRUE(class_habitable_grid(base, DNGN_FLOOR)) << base;
            // The class follows the base's size.
            if (c.zombie_class != MONS_SPECTRAL_THING)
            {
                EXPECT_EQ(zombie_class_size(mon.type), mons_type_zombie_size(base));
            }
            EXPECT_EQ(mon.colour, monster_colour(mon.type));
            EXPECT_GT(mon.hp, 0);
            EXPECT_EQ(mon.hp, mon.max_hp);
            if (c.zombie_class == MONS_SMALL_SKELETON || c.zombie_class == MONS_SMALL_SIMULACRUM)
            {
                EXPECT_FALSE(mons_genus(base) == MONS_DRACONIAN && base != MONS_DRACONIAN);
                EXPECT_FALSE(mons_genus(base) == MONS_RAT && base != MONS_RAT);
            }
        }
        EXPECT_GE(bases.size(), 3u) << c.zombie_class;
    }
}

TEST_F(PlacementTest, WaterZombiesAreMadeOfWaterCreatures)
{
    for (int x = 10; x < 30; ++x)
        for (int y = 10; y < 30; ++y)
            grd(coord_def(x, y)) = DNGN_DEEP_WATER;
    for (int i = 0; i < 30; ++i)
    {
        reset_level_monsters();
        placement_request r = request_for(MONS_LARGE_ZOMBIE, coord_def(20, 20));
        r.base_type = MONS_PROGRAM_BUG;
        // The cell is chosen for the requested class's body: only
        // place_single_monster's own test of the given cell is made.
        const int index = place_single_monster(r, true, true);
        ASSERT_NE(index, -1);
        EXPECT_TRUE(class_habitable_grid(menv[index].base_monster, DNGN_DEEP_WATER))
            << menv[index].base_monster;
    }
}

TEST_F(PlacementTest, RequestedBasesBecomeTheirSpecies)
{
    const struct
    {
        int zombie_class, base;
        int want_type, want_base;
    } cases[] = {
        {MONS_SMALL_ZOMBIE, MONS_DRACONIAN_KNIGHT, MONS_LARGE_ZOMBIE, MONS_DRACONIAN},
        {MONS_SMALL_SKELETON, MONS_GREEN_DRACONIAN, MONS_LARGE_SKELETON, MONS_GREEN_DRACONIAN},
        {MONS_LARGE_ZOMBIE, MONS_GOBLIN, MONS_SMALL_ZOMBIE, MONS_GOBLIN},
        {MONS_SPECTRAL_THING, MONS_TROLL, MONS_SPECTRAL_THING, MONS_TROLL},
    };
    for (const auto& c : cases)
    {
        reset_level_monsters();
        placement_request r = request_for(c.zombie_class, coord_def(20, 20));
        r.base_type = c.base;
        const int index = place_monster_request(r);
        ASSERT_NE(index, -1);
        // The size follows the body: a draconian is large.
        const int want = mons_type_zombie_size(c.want_base) == 2
                             ? c.want_type
                             : (c.want_type == MONS_LARGE_ZOMBIE     ? MONS_SMALL_ZOMBIE
                                : c.want_type == MONS_LARGE_SKELETON ? MONS_SMALL_SKELETON
                                                                     : c.want_type);
        EXPECT_EQ(menv[index].type, want) << c.base;
        EXPECT_EQ(menv[index].base_monster, c.want_base);
    }

    // The numbers of a troll's skeleton against the troll's own.
    reset_level_monsters();
    placement_request r = request_for(MONS_LARGE_SKELETON, coord_def(20, 20));
    r.base_type = MONS_TROLL;
    const int index = place_monster_request(r);
    ASSERT_NE(index, -1);
    const monster_species_def* troll = species_row(MONS_TROLL);
    const monsters& mon = menv[index];
    EXPECT_EQ(mon.ac, std::max(0, troll->armour_class - 6));
    EXPECT_EQ(mon.ev, std::max(0, troll->evasion - 7));
    EXPECT_GE(mon.hp, mon.hit_dice * 5);
    EXPECT_LE(mon.hp, mon.hit_dice * 9);
    EXPECT_EQ(mon.speed, mons_type_zombie_speed(MONS_TROLL));
}

TEST_F(PlacementTest, NoBodyCanStandHereSoNothingIsPlaced)
{
    // Permanent rock: no zombifiable type can stand in it (fliers cross
    // only lava and deep water), so the choice gives up at once and the
    // slot stays free.
    grd(coord_def(20, 20)) = DNGN_PERMAROCK_WALL;
    placement_request r = request_for(MONS_SMALL_ZOMBIE, coord_def(20, 20));
    EXPECT_EQ(place_single_monster(r, true, true), -1);
    EXPECT_EQ(monsters_on_level(), 0);
    EXPECT_EQ(mgrd(coord_def(20, 20)), NON_MONSTER);
}
