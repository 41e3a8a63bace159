// Lugonu's corruption: which levels refuse it, what the corrupted level
// keeps, and the seeds that summon Abyss monsters until they are spent.
#include "levelgen/corruption.h"

#include <gtest/gtest.h>

#include "actions/environment_effects.h"
#include "levelgen/abyss.h"
#include "levelgen/dungeon.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "placement_fixture.h"
#include "world/mapmark.h"

class CorruptionTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        PlacementTest::SetUp();
        saved_seeds = environment_seeds;
    }
    void TearDown() override
    {
        environment_seeds = saved_seeds;
        dgn_Build_Method.clear();
        dgn_Layout_Type.clear();
        PlacementTest::TearDown();
    }

    std::vector<coord_def> saved_seeds;

    static int seed_count()
    {
        return static_cast<int>(env.markers.get_all_markers(MARKER_CORRUPTION).size());
    }

    static map_corruption_marker* first_seed()
    {
        return static_cast<map_corruption_marker*>(
            env.markers.find_marker_of_type(MARKER_CORRUPTION));
    }
};

TEST_F(CorruptionTest, SpecialLevelsHellAndSeededLevelsRefuse)
{
    struct row
    {
        level_kind_type kind;
        branch_type branch;
        bool seeded, refuses;
    };
    const row rows[] = {
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, false, false},
        {LEVEL_LABYRINTH, BRANCH_MAIN_DUNGEON, false, false},
        {LEVEL_ABYSS, BRANCH_MAIN_DUNGEON, false, true},
        {LEVEL_PANDEMONIUM, BRANCH_MAIN_DUNGEON, false, true},
        {LEVEL_DUNGEON, BRANCH_GEHENNA, false, true},
        {LEVEL_DUNGEON, BRANCH_TARTARUS, false, true},
        {LEVEL_DUNGEON, BRANCH_VESTIBULE_OF_HELL, false, true},
        {LEVEL_DUNGEON, BRANCH_LAIR, true, true},
    };
    for (const row& r : rows)
    {
        env.markers.clear();
        you.level_type = r.kind;
        you.branch = r.branch;
        if (r.seeded)
            add_corruption_seed(coord_def(5, 5), 10);
        stored_texts();
        EXPECT_EQ(r.refuses, level_refuses_corruption()) << r.kind << " " << r.branch;
        EXPECT_EQ(r.refuses ? "This place is already infused with evil and corruption.\n" : "",
                  stored_texts());
    }
}

TEST_F(CorruptionTest, CorruptionSparesExitsThePlayerAndHardWalls)
{
    // A walled level: floor rooms and rock, with stairs, shop and branch
    // entrances, crystal and permanent rock next to the player.
    for (rectangle_iterator ri(1); ri; ++ri)
        grd(*ri) = (ri->x / 6 + ri->y / 6) % 3 == 0 ? DNGN_ROCK_WALL : DNGN_FLOOR;
    const struct
    {
        coord_def where;
        dungeon_feature_type feat;
    } kept[] = {
        {coord_def(41, 35), DNGN_STONE_STAIRS_DOWN_I}, {coord_def(39, 35), DNGN_STONE_STAIRS_UP_II},
        {coord_def(40, 36), DNGN_ENTER_SHOP},          {coord_def(40, 34), DNGN_ENTER_LAIR},
        {coord_def(42, 35), DNGN_GREEN_CRYSTAL_WALL},  {coord_def(38, 35), DNGN_PERMAROCK_WALL},
        {coord_def(42, 37), DNGN_ENTER_ABYSS},
    };
    for (const auto& k : kept)
        grd(k.where) = k.feat;
    grd(you.pos()) = DNGN_ALTAR_ZIN;
    update_player_los();
    const feature_grid before = grd;
    env.rock_colour = 7;
    env.floor_colour = 15;

    seed_random(11);
    stored_texts();
    ASSERT_TRUE(lugonu_corrupt_level(300));
    EXPECT_EQ("Lugonu's Hand of Corruption reaches out!\n", stored_texts().substr(0, 41));

    for (const auto& k : kept)
        EXPECT_EQ(k.feat, grd(k.where)) << k.where.x << "," << k.where.y;
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(you.pos()));
    int changed = 0;
    for (rectangle_iterator ri(0); ri; ++ri)
    {
        const int feat = grd(*ri);
        ASSERT_FALSE(is_trap_feature(feat, true)) << ri->x << "," << ri->y;
        ASSERT_NE(DNGN_SECRET_DOOR, feat);
        ASSERT_NE(DNGN_EXIT_ABYSS, feat);
        ASSERT_NE(DNGN_UNSEEN, feat);
        if (feat != before(*ri))
        {
            ++changed;
            // Cells outside the scanned rectangle never change.
            ASSERT_TRUE(ri->x >= 2 && ri->x <= 77 && ri->y >= 2 && ri->y <= 67);
        }
    }
    EXPECT_GT(changed, 20);
    // The lava list names the changed level's lava, not the Abyss version's.
    for (const coord_def& c : environment_seeds)
        ASSERT_EQ(DNGN_LAVA, grd(c)) << c.x << "," << c.y;
    // The real level's colours, the Abyss's are only on its new cells.
    EXPECT_EQ(7, env.rock_colour);
    EXPECT_EQ(15, env.floor_colour);
    // The Abyss version's items stayed with it (the summoned monsters may
    // carry their own).
    for (rectangle_iterator ri(0); ri; ++ri)
        ASSERT_EQ(NON_ITEM, igrd(*ri));
    // The player's seed remains (its strength outlasts the first 300), so a
    // second corruption is refused.
    EXPECT_GE(seed_count(), 1);
    EXPECT_FALSE(lugonu_corrupt_level(300));
}

TEST_F(CorruptionTest, SeedsSummonAbyssMonstersForAWhileUntilSpent)
{
    you.your_level = 10;
    // A strength of 0 changes nothing and draws nothing.
    add_corruption_seed(coord_def(30, 30), 4000);
    seed_random(4);
    run_corruption_seeds(0);
    const uint32_t after = random_u32();
    seed_random(4);
    EXPECT_EQ(after, random_u32());
    EXPECT_EQ(0, monsters_on_level());
    EXPECT_EQ(4000, first_seed()->strength);

    // A full-strength seed summons on every spawn, near itself.
    run_corruption_seeds(10);
    EXPECT_EQ(3990, first_seed()->strength);
    int summoned = 0;
    for (const monsters& mon : menv)
        if (mon.type != -1)
        {
            ++summoned;
            int duration = 0;
            EXPECT_TRUE(monster_is_summoned(mon, &duration));
            EXPECT_LE(grid_distance(mon.pos(), coord_def(32, 32)), 5)
                << mon.pos().x << "," << mon.pos().y;
        }
    EXPECT_GE(summoned, 2);

    // A spent seed is removed.
    reset_level_monsters();
    first_seed()->strength = 5;
    run_corruption_seeds(5);
    EXPECT_EQ(0, seed_count());
}
