// Moving a monster with the monster grid in step, the water rules, who
// perceives whom, and the effective attitude.
#include "monsters/mon_move.h"

#include <gtest/gtest.h>

#include "monster_query_fixture.h"
#include "monsters/enchantments.h"
#include "player/player.h"
#include "world/terrain.h"

namespace
{
class MonsterMove : public MonsterQueryTest
{
};
} // namespace

TEST_F(MonsterMove, MovingKeepsTheGridInStep)
{
    monsters& orc = put_monster(MONS_ORC, coord_def(10, 10));
    const int index = monster_index(orc);
    EXPECT_EQ(&orc, actor_on_square(coord_def(10, 10)));

    // Onto the player: refused, nothing changes.
    EXPECT_FALSE(move_monster_to(orc, you.pos()));
    EXPECT_EQ(coord_def(10, 10), orc.pos());
    EXPECT_EQ(index, mgrd(coord_def(10, 10)));

    EXPECT_TRUE(move_monster_to(orc, coord_def(11, 10)));
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(10, 10)));
    EXPECT_EQ(index, mgrd(coord_def(11, 10)));

    // A cell that names another monster is left alone when leaving it.
    monsters& other = put_monster(MONS_ORC, coord_def(20, 20));
    mgrd(coord_def(11, 10)) = static_cast<short>(monster_index(other));
    EXPECT_TRUE(move_monster_to(orc, coord_def(12, 10)));
    EXPECT_EQ(monster_index(other), mgrd(coord_def(11, 10)));

    // A copy outside menv never touches the grid.
    monsters copy = make_monster(MONS_ORC);
    copy.position = coord_def(30, 30);
    EXPECT_TRUE(move_monster_to(copy, coord_def(31, 30)));
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(31, 30)));
}

TEST_F(MonsterMove, WaterSwimmersAndFlounderers)
{
    grd(coord_def(5, 5)) = DNGN_SHALLOW_WATER;
    monsters fish = make_monster(MONS_BIG_FISH);
    fish.position = coord_def(5, 5);
    EXPECT_TRUE(fish.swimming());
    EXPECT_FALSE(fish.floundering());

    monsters orc = make_monster(MONS_ORC);
    orc.position = coord_def(5, 5);
    EXPECT_FALSE(orc.swimming());
    EXPECT_TRUE(orc.floundering());

    struct Case
    {
        int type;
        const char* why;
    } spared[] = {{MONS_GIANT_BAT, "flies"}, {MONS_NAGA, "serpentine"}};
    for (const Case& c : spared)
    {
        monsters mon = make_monster(c.type);
        mon.position = coord_def(5, 5);
        EXPECT_FALSE(mon.floundering()) << c.why;
    }

    orc.position = coord_def(6, 6); // floor
    EXPECT_FALSE(orc.floundering());
}

TEST_F(MonsterMove, PerceptionOfInvisibleAndSubmergedMonsters)
{
    monsters& looker = put_monster(MONS_ORC, coord_def(10, 10));
    monsters& target = put_monster(MONS_ORC, coord_def(11, 10));
    EXPECT_TRUE(target.visible_to(&looker));
    EXPECT_TRUE(looker.can_see(&target));
    add_enchantment(target, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_FALSE(target.visible_to(&looker)); // next to it, still unseen
    EXPECT_FALSE(looker.can_see(&target));
    EXPECT_TRUE(target.visible_to(&target));
    EXPECT_TRUE(target.can_see(&target));

    monsters& diver = put_monster(MONS_BIG_FISH, coord_def(12, 10));
    add_enchantment(diver, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 100));
    EXPECT_FALSE(monster_perceives(looker, diver));
}

TEST_F(MonsterMove, EffectiveAttitudeAndPatrol)
{
    monsters orc = make_monster(MONS_ORC);
    EXPECT_EQ(ATT_HOSTILE, monster_effective_attitude(orc));
    add_enchantment(orc, monster_enchantment(ENCH_NEUTRAL, 0, KC_OTHER, 100));
    EXPECT_EQ(ATT_NEUTRAL, monster_effective_attitude(orc));
    add_enchantment(orc, monster_enchantment(ENCH_CHARM, 0, KC_OTHER, 100));
    EXPECT_EQ(ATT_FRIENDLY, monster_effective_attitude(orc));

    EXPECT_FALSE(monster_is_patrolling(orc));
    orc.patrol_point = coord_def(0, 3);
    EXPECT_TRUE(monster_is_patrolling(orc));
}

TEST_F(MonsterMove, OnlyRockDwellersPassBreakableWalls)
{
    EXPECT_TRUE(mons_type_can_pass_feat(MONS_ORC, DNGN_FLOOR));
    EXPECT_FALSE(mons_type_can_pass_feat(MONS_ORC, DNGN_ROCK_WALL));
    EXPECT_TRUE(mons_type_can_pass_feat(MONS_ROCK_WORM, DNGN_ROCK_WALL));
    EXPECT_TRUE(mons_type_can_pass_feat(MONS_ROCK_WORM, DNGN_CLEAR_STONE_WALL));
    EXPECT_FALSE(mons_type_can_pass_feat(MONS_ROCK_WORM, DNGN_PERMAROCK_WALL));

    // A zombie passes as its base did.
    monsters zombie = make_monster(MONS_LARGE_ZOMBIE, MONS_ROCK_WORM);
    EXPECT_TRUE(zombie.can_pass_through_feat(DNGN_STONE_WALL));
    EXPECT_FALSE(zombie.can_pass_through_feat(DNGN_PERMAROCK_WALL));
}
