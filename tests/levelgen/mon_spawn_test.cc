// Wandering monsters by each level's spawn rate, and the demon lists of
// Pandemonium.
#include <set>

#include <gtest/gtest.h>

#include "levelgen/dungeon.h"
#include "levelgen/mon_spawn.h"
#include "monsters/monster_tables.h"
#include "monsters/monster_type.h"
#include "placement_fixture.h"

class SpawnTest : public PlacementTest
{
protected:
    // Whether one call placed a monster, on a level emptied of monsters.
    static bool spawned_once()
    {
        // Without this, a monster left by an earlier call would make every later call report a
        // spawn.
        reset_level_monsters();
        spawn_random_monsters();
        return monsters_on_level() > 0;
    }
};

TEST_F(SpawnTest, ARateOfZeroNeverSpawnsEvenOnTheOrbRun)
{
    env.spawn_rate = 0;
    // Direction 2 is the orb run, where the next test expects a rate of 8, or 5 chances in 8 per
    // call. If zero were treated that way, 200 calls would surely show it.
    for (int direction : {1, 2})
    {
        you.game_direction = direction;
        for (int i = 0; i < 200; ++i)
            ASSERT_FALSE(spawned_once()) << direction;
    }
}

TEST_F(SpawnTest, EachCallSpawnsWithTheChanceOfItsRate)
{
    // The chance is drawn first with the expected rate: when it fails
    // nothing comes; when it holds, placement on the open level nearly
    // always succeeds.
    struct row
    {
        const char* what;
        branch_type branch;
        level_kind_type kind;
        // The spawn_rate field is what the level stores and rate is what the draw must use. They
        // differ on the orb run, where 240 becomes 8, and in the vestibule, where the stored 0 is
        // ignored and the turns decide.
        int spawn_rate, direction, turns, rate;
    };
    const row rows[] = {
        {"ordinary level", BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 240, 1, 0, 240},
        {"orb run", BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 240, 2, 0, 8},
        {"portal vault", BRANCH_MAIN_DUNGEON, LEVEL_PORTAL_VAULT, 50, 1, 0, 50},
        {"vestibule early", BRANCH_VESTIBULE_OF_HELL, LEVEL_DUNGEON, 0, 1, 500, 240},
        {"vestibule later", BRANCH_VESTIBULE_OF_HELL, LEVEL_DUNGEON, 0, 1, 501, 241},
        {"vestibule latest", BRANCH_VESTIBULE_OF_HELL, LEVEL_DUNGEON, 0, 1, 90000, 20000},
    };
    // The portal vault's own list.
    vault_monster_types = {MONS_GOBLIN};
    // The three lists run in parallel, one entry each: a goblin, no base, weight 10.
    vault_monster_bases = {MONS_PROGRAM_BUG};
    vault_monster_weights = {10};
    for (const row& r : rows)
    {
        you.branch = r.branch;
        you.level_type = r.kind;
        env.spawn_rate = r.spawn_rate;
        env.turns_on_level = r.turns;
        you.game_direction = r.direction;
        int chances = 0, spawns = 0;
        for (uint32_t seed = 1; seed <= 150; ++seed)
        {
            // Seeding twice with one number lets the test make the first draw itself and then
            // watch the spawner make the same one. Emptying the level comes in between, so it must
            // use no random numbers.
            seed_random(seed);
            const bool expected = x_in_y_chance(5, r.rate);
            seed_random(seed);
            const bool spawned = spawned_once();
            // Only a failed draw is certain for a single seed; after a good draw the placement may
            // still fail.
            if (!expected)
            {
                ASSERT_FALSE(spawned) << r.what << " seed " << seed;
            }
            chances += expected;
            spawns += spawned;
        }
        // This asks in whole numbers for nine spawns in ten chances: 94 chances need 85 spawns, as
        // 850 reaches 846.
        EXPECT_GE(spawns * 10, chances * 9) << r.what;
        // At 240 about three of the 150 seeds pass the draw and at 20000 hardly any, so a spawn is
        // demanded only of the rates 8 and 50.
        if (r.rate <= 50)
        {
            EXPECT_GT(spawns, 0) << r.what;
        }
    }
}

TEST_F(SpawnTest, TheAbyssAlwaysSpawnsOnceTheGameHasBegunAndTheLabyrinthNever)
{
    you.level_type = LEVEL_ABYSS;
    env.spawn_rate = 50;
    you.game_direction = 1;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(spawned_once());

    you.level_type = LEVEL_LABYRINTH;
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(spawned_once());
    // No draw is made there.
    seed_random(3);
    // If the spawner drew anything, the next number would differ from the first one after the same
    // seed.
    spawn_random_monsters();
    const uint32_t after = random_u32();
    seed_random(3);
    EXPECT_EQ(after, random_u32());
}

TEST_F(SpawnTest, ArenaModeSpawnsNothing)
{
    yorel_state.arena = true;
    // The Abyss would spawn on every call, so an empty level here is due to arena mode.
    you.level_type = LEVEL_ABYSS;
    env.spawn_rate = 50;
    EXPECT_FALSE(spawned_once());
    // The flag is global and would carry over into later tests. The check above is an EXPECT, so
    // this line runs even when it fails.
    yorel_state.arena = false;
}

TEST_F(SpawnTest, TheFirstDemonLordInTheArrayGivesItsListAndKeepsTheColours)
{
    env.rock_colour = 4;
    env.floor_colour = 5;
    // Daveruv is put down before Mnoleg so as to come first in the monster array.
    put_monster(MONS_DAVERUV, coord_def(10, 10));
    put_monster(MONS_MNOLEG, coord_def(12, 10));
    seed_random(1);
    init_pandemonium_monster_lists();
    const int daveruv[10] = {68, 23, 226, 226, 225, 221, 226, 229, 233, 233};
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(daveruv[j], env.level_monster_types[j]) << j;
    EXPECT_EQ(4, env.rock_colour);
    EXPECT_EQ(5, env.floor_colour);
    // A fixed list draws nothing.
    const uint32_t after = random_u32();
    seed_random(1);
    EXPECT_EQ(after, random_u32());
}

TEST_F(SpawnTest, RandomListsHoldLesserDemonsAndTheStrongestInTheLastThreeEntries)
{
    const std::set<int> strong = {230, 231, 232, 233, 234, 31, 126, 127, 245};
    std::set<int> seen_strong_slots;
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        seed_random(seed);
        // Zeroed for each seed, so the checks below prove that a random list also sets both
        // colours.
        env.floor_colour = env.rock_colour = 0;
        init_pandemonium_monster_lists();
        for (int j = 0; j < 10; ++j)
        {
            const int type = env.level_monster_types[j];
            if (strong.count(type))
            {
                ASSERT_GE(j, 7) << "seed " << seed;
                seen_strong_slots.insert(j);
            }
            else
                ASSERT_TRUE(type == 3 || type == 8 || type == 23 || type == 49
                            || (type >= 80 && type <= 89) || (type >= 220 && type <= 229)
                            || (type >= 235 && type <= 239))
                    << "seed " << seed << " entry " << j << " type " << type;
        }
        ASSERT_NE(0, env.floor_colour);
        ASSERT_NE(0, env.rock_colour);
    }
    // Over the 300 seeds each of the last three entries must hold a strong demon at least once.
    EXPECT_EQ((std::set<int>{7, 8, 9}), seen_strong_slots);
}

TEST_F(SpawnTest, APandemoniumMonsterComesFromTheList)
{
    you.level_type = LEVEL_PANDEMONIUM;
    // With ten equal entries, whichever one is drawn gives the same type.
    for (int j = 0; j < 10; ++j)
        env.level_monster_types[j] = MONS_HELLWING;
    int hellwings = 0;
    for (uint32_t seed = 1; seed <= 80; ++seed)
    {
        seed_random(seed);
        reset_level_monsters();
        place_pandemonium_monster();
        for (const monsters& mon : menv)
            if (mon.type != -1)
            {
                hellwings += mon.type == MONS_HELLWING;
                ASSERT_TRUE(mon.type == MONS_HELLWING || mons_type_in_pandemonium(mon.type))
                    << mon.type;
            }
    }
    EXPECT_GT(hellwings, 60);
}
