// The spiral target search over a small open level: the walk forward and
// back, the filters with and without wrap, and the monster, object and
// feature cell tests with the line-of-fire and water checks.
#include <vector>

#include <gtest/gtest.h>

#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/species.h"
#include "view/target_search.h"
#include "view/targeting.h"
#include "view/viewport.h"
#include "view_fixture.h"

class TargetSearchTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        saved_oos = options.target_oos;
        saved_zero = options.target_zero_exp;
        set_view_centre(yorel_view, you.pos(), true);
        c = map_to_view(you.pos());
        r = 8;
    }
    void TearDown() override
    {
        options.target_oos = saved_oos;
        options.target_zero_exp = saved_zero;
        ViewTest::TearDown();
    }

    // The map cells the search stops at, one call after another from the
    // player's cell, as offsets from the player.
    std::vector<coord_def> cycle(int count, int direction, target_cell_test test, int mode,
                                 bool wrap, int filter, bool needs_path = false)
    {
        std::vector<coord_def> found;
        coord_def at = you.pos();
        for (int i = 0; i < count; ++i)
        {
            coord_def next;
            if (!find_target_in_view(at, next, direction, test, needs_path, mode, -1, wrap, filter))
                break;
            found.push_back(next - you.pos());
            at = next;
        }
        return found;
    }

    coord_def c;
    int r = 0;
    bool saved_oos = false;
    bool saved_zero = false;
};

TEST_F(TargetSearchTest, SpiralWalkForwardAndItsReverse)
{
    const std::vector<coord_def> ring_one = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                             {1, 1},  {0, 1},   {-1, 1}, {-2, 1}, {-2, 0}};
    coord_def s = c;
    for (const coord_def& expected : ring_one)
    {
        s = spiral_step_forward(s, c, r);
        EXPECT_EQ(s - c, expected);
    }

    // The whole walk: every cell of the square once, ending on the
    // bottom-left corner; backwards the same cells in reverse.
    std::vector<coord_def> walk{c};
    s = c;
    while (s != coord_def(c.x - r, c.y + r))
    {
        s = spiral_step_forward(s, c, r);
        walk.push_back(s);
        ASSERT_LE(walk.size(), 17u * 17u);
    }
    EXPECT_EQ(walk.size(), 17u * 17u);
    EXPECT_EQ(walk[walk.size() - 2] - c, coord_def(-r + 1, r));
    for (size_t i = walk.size() - 1; i > 0; --i)
        EXPECT_EQ(spiral_step_back(walk[i], c, r), walk[i - 1]);
}

TEST_F(TargetSearchTest, NextCycleFilterTable)
{
    struct row
    {
        int direction, filter;
        bool wrap;
        int expected;
    };
    const int FF = CYCLE_FLIP_FORWARD, FB = CYCLE_FLIP_BACK, IN = CYCLE_IN_SIGHT,
              OUT = CYCLE_OUT_OF_SIGHT;
    const row rows[] = {
        {1, CYCLE_ANY, true, CYCLE_ANY},
        {1, CYCLE_ANY, false, CYCLE_STOP},
        {1, FF + IN, true, FB + OUT},
        {-1, FF + OUT, true, FB + IN},
        {1, FF, true, FB + OUT},
        {1, FB + IN, true, FF + OUT},
        {1, FB + OUT, true, FF + IN},
        {1, IN, true, IN},
        {-1, OUT, true, OUT},
        {1, IN, false, CYCLE_STOP},
        {1, FF + IN, false, FF + OUT},
        {1, FF + OUT, false, CYCLE_STOP},
        {-1, FF + OUT, false, FF + IN},
        {-1, FF + IN, false, CYCLE_STOP},
        {1, FB + IN, false, CYCLE_STOP},
        {1, FB + OUT, false, FB + IN},
        {-1, FB + IN, false, FB + OUT},
        {-1, FB + OUT, false, CYCLE_STOP},
        {1, CYCLE_STOP, true, CYCLE_STOP},
    };
    for (const row& x : rows)
        EXPECT_EQ(next_cycle_filter(x.direction, x.filter, x.wrap), x.expected)
            << x.direction << " " << x.filter << " " << x.wrap;
}

TEST_F(TargetSearchTest, MonsterCyclingOrderAndWrap)
{
    put_filled(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    put_filled(MONS_GOBLIN, you.pos() + coord_def(-1, 0));
    put_filled(MONS_GOBLIN, you.pos() + coord_def(0, 3));
    update_player_los();

    // Left comes first in ring 1; with wrap the walk starts again.
    const std::vector<coord_def> forward = {{-1, 0}, {1, 0}, {0, 3}, {-1, 0}};
    EXPECT_EQ(cycle(4, 1, is_monster_target, TARG_ENEMY, true, CYCLE_ANY), forward);
    // Without wrap nothing follows the last one.
    EXPECT_EQ(cycle(4, 1, is_monster_target, TARG_ENEMY, false, CYCLE_ANY),
              std::vector<coord_def>(forward.begin(), forward.begin() + 3));
    // Backwards from the first monster of the walk: the last one.
    coord_def out;
    ASSERT_TRUE(find_target_in_view(you.pos() + coord_def(-1, 0), out, -1, is_monster_target, false,
                                    TARG_ENEMY, -1, true, CYCLE_ANY));
    EXPECT_EQ(out - you.pos(), coord_def(0, 3));
    EXPECT_FALSE(find_target_in_view(you.pos() + coord_def(-1, 0), out, -1, is_monster_target,
                                     false, TARG_ENEMY, -1, false, CYCLE_ANY));

    // TARG_ANY comes round to the player's own cell after the last ring.
    const std::vector<coord_def> any = {{-1, 0}, {1, 0}, {0, 3}, {0, 0}, {-1, 0}};
    EXPECT_EQ(cycle(5, 1, is_monster_target, TARG_ANY, true, CYCLE_ANY), any);

    // Range: the far one is out of reach.
    EXPECT_FALSE(is_monster_target(you.pos() + coord_def(0, 3), TARG_ENEMY, false, 2));
    EXPECT_TRUE(is_monster_target(you.pos() + coord_def(0, 3), TARG_ENEMY, false, 3));
}

TEST_F(TargetSearchTest, MonsterTestsByModeAttitudeMimicAndZeroExperience)
{
    const coord_def friend_at = you.pos() + coord_def(2, 0);
    const coord_def mimic_at = you.pos() + coord_def(-2, 0);
    put_filled(MONS_GOBLIN, friend_at, ATT_FRIENDLY);
    put_filled(MONS_GOLD_MIMIC, mimic_at);
    update_player_los();

    EXPECT_TRUE(is_monster_target(friend_at, TARG_FRIEND, false, -1));
    EXPECT_FALSE(is_monster_target(friend_at, TARG_ENEMY, false, -1));
    EXPECT_FALSE(is_monster_target(friend_at, TARG_HOSTILE, false, -1));
    EXPECT_TRUE(is_monster_target(friend_at, TARG_ANY, false, -1));
    EXPECT_TRUE(is_monster_target(you.pos(), TARG_FRIEND, false, -1));
    EXPECT_FALSE(is_monster_target(you.pos(), TARG_ENEMY, false, -1));

    // A mimic still in disguise is an object, not a monster.
    EXPECT_FALSE(is_monster_target(mimic_at, TARG_ENEMY, false, -1));
    EXPECT_TRUE(is_object_target(mimic_at, TARG_ANY, false, -1));
    monster_at(mimic_at)->flags |= MF_MIMIC_REVEALED;
    EXPECT_TRUE(is_monster_target(mimic_at, TARG_ENEMY, false, -1));
    EXPECT_FALSE(is_object_target(mimic_at, TARG_ANY, false, -1));

    // Scenery without experience only with "target_zero_exp".
    const coord_def plant_at = you.pos() + coord_def(0, -2);
    put_filled(MONS_PLANT, plant_at);
    ASSERT_TRUE(mons_type_flag(MONS_PLANT, MSF_INERT));
    options.target_zero_exp = false;
    EXPECT_FALSE(is_monster_target(plant_at, TARG_ENEMY, false, -1));
    EXPECT_FALSE(is_monster_target(plant_at, TARG_ANY, false, -1));
    options.target_zero_exp = true;
    EXPECT_TRUE(is_monster_target(plant_at, TARG_ENEMY, false, -1));
}

TEST_F(TargetSearchTest, LineOfFireBehindAStatue)
{
    const coord_def target = you.pos() + coord_def(4, 0);
    put_filled(MONS_GOBLIN, target);
    grd(you.pos() + coord_def(2, 0)) = DNGN_GRANITE_STATUE;
    update_player_los();

    int feature = -1;
    EXPECT_TRUE(line_of_fire_blocked(target, &feature));
    EXPECT_EQ(feature, DNGN_GRANITE_STATUE);
    EXPECT_TRUE(is_monster_target(target, TARG_ENEMY, false, -1));
    EXPECT_FALSE(is_monster_target(target, TARG_ENEMY, true, -1));
    EXPECT_TRUE(cycle(1, 1, is_monster_target, TARG_ENEMY, true, CYCLE_ANY, true).empty());
    EXPECT_FALSE(line_of_fire_blocked(you.pos() + coord_def(0, 4), nullptr));
}

TEST_F(TargetSearchTest, UnseenMonsterStirringShallowWater)
{
    const coord_def pool = you.pos() + coord_def(3, 1);
    grd(pool) = DNGN_SHALLOW_WATER;
    monsters& hidden = put_filled(MONS_GOBLIN, pool);
    add_enchantment(hidden, monster_enchantment(ENCH_INV));
    update_player_los();

    EXPECT_TRUE(monster_disturbs_water(&hidden));
    EXPECT_FALSE(monster_disturbs_water(nullptr));
    EXPECT_TRUE(is_monster_target(pool, TARG_ENEMY, false, -1));
    EXPECT_FALSE(is_monster_target(pool, TARG_FRIEND, false, -1));
    // A hostile monster in view: the stirring water is not followed.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(-3, 0));
    EXPECT_FALSE(is_monster_target(pool, TARG_ENEMY, false, -1));
    // On dry floor nothing shows.
    grd(pool) = DNGN_FLOOR;
    EXPECT_FALSE(monster_disturbs_water(&hidden));
}

TEST_F(TargetSearchTest, ObjectsAndFeaturesInAndOutOfSight)
{
    // A wall hides the cells east of x + 3.
    for (int y = you.pos().y - 8; y <= you.pos().y + 8; ++y)
        grd[you.pos().x + 3][y] = DNGN_ROCK_WALL;
    const coord_def near_item = you.pos() + coord_def(0, 2);
    const coord_def far_item = you.pos() + coord_def(5, 0);
    put_floor_item(1, OBJ_WEAPONS, 0, 7, near_item);
    put_floor_item(2, OBJ_WEAPONS, 0, 7, far_item);
    env.remembered_map(far_item).object = DNGN_FLOOR;
    env.remembered_map(far_item).knowledge |= MAP_SEEN_FLAG;
    update_player_los();
    ASSERT_FALSE(map_cell_in_sight(far_item));
    ASSERT_TRUE(map_cell_in_sight(near_item));

    EXPECT_TRUE(is_object_target(near_item, 0, false, -1));
    options.target_oos = false;
    EXPECT_FALSE(is_object_target(far_item, 0, false, -1));
    // Out of sight an item needs a stash the tracker knows.
    options.target_oos = true;
    EXPECT_FALSE(is_object_target(far_item, 0, false, -1));

    // Features: a remembered staircase out of sight with "target_oos".
    const coord_def stairs = you.pos() + coord_def(6, -1);
    grd(stairs) = DNGN_STONE_STAIRS_DOWN_I;
    env.remembered_map(stairs).object = DNGN_STONE_STAIRS_DOWN_I;
    env.remembered_map(stairs).knowledge |= MAP_SEEN_FLAG;
    EXPECT_TRUE(is_feature_target(stairs, '>', false, -1));
    EXPECT_FALSE(is_feature_target(stairs, '<', false, -1));
    options.target_oos = false;
    EXPECT_FALSE(is_feature_target(stairs, '>', false, -1));

    // In-sight filters: only the near item; out of sight only cells not in
    // view.
    const coord_def near_stairs = you.pos() + coord_def(-2, -2);
    grd(near_stairs) = DNGN_STONE_STAIRS_DOWN_I;
    options.target_oos = true;
    EXPECT_EQ(cycle(3, 1, is_feature_target, '>', true, CYCLE_IN_SIGHT),
              (std::vector<coord_def>{{-2, -2}, {-2, -2}, {-2, -2}}));
    EXPECT_EQ(cycle(1, 1, is_feature_target, '>', true, CYCLE_OUT_OF_SIGHT),
              (std::vector<coord_def>{{6, -1}}));
    // Flipping: in sight first, then out of sight, then round again.
    EXPECT_EQ(cycle(3, 1, is_feature_target, '>', true, CYCLE_FLIP_FORWARD),
              (std::vector<coord_def>{{-2, -2}, {6, -1}, {-2, -2}}));
}
