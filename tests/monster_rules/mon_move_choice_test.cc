// The move a monster chooses: guard posts, sanctuary, fleeing, the map edge,
// oblique wandering, rock dwellers, making room for allies and first
// sighting; and the paths planned to targets, to the player and into rock.
#include "monster_rules/mon_move_choice.h"

#include <gtest/gtest.h>

#include "levelgen/mon_pathfind.h"
#include "mon_move_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/mon_move.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/terrain.h"

using monstuff::chosen_move;

namespace
{
class MonsterMoveChoice : public MonsterMoveTest
{
protected:
    // The steps chosen in n tries, counted by kind.
    struct tally
    {
        int straight = 0; // the plain sign of the offset
        int other = 0;
    };
    static tally choose_many(monsters& mon, const coord_def& straight, int n = 40)
    {
        tally t;
        for (int i = 0; i < n; ++i)
        {
            monster_choose_move(mon);
            (chosen_move == straight ? t.straight : t.other)++;
        }
        return t;
    }
};
} // namespace

TEST_F(MonsterMoveChoice, GuardPostsByFeatureKey)
{
    const coord_def at(30, 20);
    struct row
    {
        const char* feature_key;
        int type;
        bool guards;
    } rows[] = {
        {"enter_orcish_mines", MONS_ORC, true},
        {"enter_orcish_mines", MONS_GOBLIN, false},
        {"altar_beogh", MONS_ORC_WARRIOR, true},
        {"floor", MONS_ORC, false},
    };
    for (const row& r : rows)
    {
        grd(at) = feature_by_key_name(r.feature_key);
        monsters& mon = mover(r.type, at);
        mon.behaviour = BEH_WANDER;
        mon.target = at + coord_def(5, 0);
        for (int i = 0; i < 20 && !monster_is_patrolling(mon); ++i)
            monster_choose_move(mon);
        EXPECT_EQ(monster_is_patrolling(mon), r.guards) << r.feature_key << " " << r.type;
        if (r.guards)
        {
            EXPECT_EQ(mon.patrol_point, at);
        }
        mgrd(at) = NON_MONSTER;
        reset_monster(mon);
    }
}

TEST_F(MonsterMoveChoice, FleeingReversesTheStepButNotAnAllyComingHome)
{
    const coord_def at = you.pos() + coord_def(3, 0);
    monsters& orc = mover(MONS_ORC, at);
    orc.behaviour = BEH_FLEE;
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(1, 0));

    orc.attitude = ATT_FRIENDLY;
    orc.foe = MHITNOT;
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(-1, 0)) << "a fleeing ally walks to the player";
}

TEST_F(MonsterMoveChoice, TheMapEdgeZeroesTheStep)
{
    monsters& orc = mover(MONS_ORC, coord_def(1, 20));
    orc.target = coord_def(1, 21);
    orc.behaviour = BEH_FLEE; // away from the target: west is off the map
    orc.target = coord_def(2, 21);
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(0, -1));
    orc.target = coord_def(2, 20);
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(0, 0));
}

TEST_F(MonsterMoveChoice, SanctuaryIsNeverEnteredFromOutside)
{
    const coord_def at = you.pos() + coord_def(2, 0);
    sanctuary(at + coord_def(-1, 0));
    monsters& orc = mover(MONS_ORC, at);
    for (int i = 0; i < 10; ++i)
    {
        monster_choose_move(orc);
        EXPECT_EQ(chosen_move, coord_def(0, 0));
    }
    // Inside, it never steps onto the player's cell inside it either.
    sanctuary(you.pos());
    orc.move_to_pos(you.pos() + coord_def(1, 0));
    sanctuary(orc.pos());
    orc.flags |= MF_FLEEING_SANCTUARY;
    orc.behaviour = BEH_SEEK;
    orc.target = you.pos();
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(0, 0));
}

TEST_F(MonsterMoveChoice, ObliqueWanderingOnlyAtFourCellsOrMore)
{
    const coord_def at(30, 20);
    monsters& orc = mover(MONS_ORC, at);
    orc.behaviour = BEH_WANDER;

    orc.target = at + coord_def(3, 2);
    tally near = choose_many(orc, coord_def(1, 1));
    EXPECT_EQ(near.other, 0) << "3 cells: always diagonal";

    orc.target = at + coord_def(6, 2);
    tally far = choose_many(orc, coord_def(1, 1));
    EXPECT_GT(far.other, 0);
    EXPECT_GT(far.straight, 0);
    for (int i = 0; i < 20; ++i)
    {
        monster_choose_move(orc);
        EXPECT_EQ(chosen_move.x, 1) << "only the smaller part is dropped";
    }

    orc.target = at + coord_def(5, 5);
    EXPECT_EQ(choose_many(orc, coord_def(1, 1)).other, 0) << "equal parts: never oblique";
}

TEST_F(MonsterMoveChoice, RockDwellersKeepToTheRock)
{
    const coord_def at(30, 20);
    grd(at) = DNGN_ROCK_WALL;
    grd(at + coord_def(1, 0)) = DNGN_ROCK_WALL;
    monsters& worm = mover(MONS_ROCK_WORM, at);
    ASSERT_TRUE(mons_wall_shielded(worm));
    worm.target = at + coord_def(2, 2);
    monster_choose_move(worm);
    EXPECT_EQ(chosen_move, coord_def(1, 0)) << "the diagonal drops the part that leaves rock";

    // Straight down its column with rock only to the west below it.
    grd(at + coord_def(-1, 1)) = DNGN_ROCK_WALL;
    worm.target = at + coord_def(0, 3);
    monster_choose_move(worm);
    EXPECT_EQ(chosen_move, coord_def(-1, 1));
}

TEST_F(MonsterMoveChoice, AnAllyBehindMakesItStepAside)
{
    // An orc warrior between a wall pair heads east into the player; another
    // orc stands right behind it. Only the diagonal cells ahead are open.
    const coord_def at = you.pos() + coord_def(-1, 0);
    grd(at + coord_def(0, -1)) = DNGN_ROCK_WALL;
    grd(at + coord_def(0, 1)) = DNGN_ROCK_WALL;
    monsters& front = mover(MONS_ORC_WARRIOR, at);
    mover(MONS_ORC, at + coord_def(-1, 0));
    int aside = 0;
    for (int i = 0; i < 40; ++i)
    {
        front.seen_context.clear();
        monster_choose_move(front);
        aside += chosen_move.y != 0;
        EXPECT_EQ(chosen_move.x, 1);
    }
    EXPECT_GT(aside, 0);

    // Berserk, it never does.
    add_enchantment(front, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 100));
    for (int i = 0; i < 20; ++i)
    {
        monster_choose_move(front);
        EXPECT_EQ(chosen_move, coord_def(1, 0));
    }
}

TEST_F(MonsterMoveChoice, FirstSightingKeepsOrClearsTheContext)
{
    const coord_def at = you.pos() + coord_def(-4, 0);
    monsters& orc = mover(MONS_ORC, at);
    orc.flags |= MF_IN_VIEW;

    // Stepping away from the player: still "just seen" afterwards.
    orc.target = at + coord_def(-1, 0);
    orc.seen_context = monstuff::just_seen_context;
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(-1, 0));
    EXPECT_EQ(orc.seen_context, monstuff::just_seen_context);

    // Nearer, into a cell the player sees: the context is used up.
    orc.target = you.pos();
    monster_choose_move(orc);
    EXPECT_EQ(chosen_move, coord_def(1, 0));
    EXPECT_EQ(orc.seen_context, "");
}

TEST_F(MonsterMoveChoice, PathsToThePlayer)
{
    // Deep water lies between a goblin and the player.
    const coord_def at = you.pos() + coord_def(6, 0);
    for (int y = you.pos().y - 3; y <= you.pos().y + 3; ++y)
        grd(coord_def(you.pos().x + 3, y)) = DNGN_DEEP_WATER;
    you.lava_in_sight = you.water_in_sight = -1;
    monsters& goblin = mover(MONS_GOBLIN, at);
    ASSERT_TRUE(plan_path_to_player(goblin, DNGN_SHALLOW_WATER, false));
    EXPECT_EQ(goblin.travel_target, TRAVEL_PLAYER);
    EXPECT_FALSE(goblin.travel_path.empty());
    EXPECT_EQ(goblin.target, goblin.travel_path.back());
    EXPECT_EQ(you.water_in_sight, 1);
    EXPECT_EQ(you.lava_in_sight, 0);

    // Adjacent: no path, and the old one is dropped.
    goblin.move_to_pos(you.pos() + coord_def(1, 0));
    EXPECT_FALSE(plan_path_to_player(goblin, DNGN_SHALLOW_WATER, true));
    EXPECT_EQ(goblin.travel_target, TRAVEL_NONE);
    EXPECT_TRUE(goblin.travel_path.empty());
}

TEST_F(MonsterMoveChoice, ADimMonsterGivesUpOnADistantPlayer)
{
    // A giant ant (an insect's mind, not of this branch) searches at most 4
    // cells out.
    monsters& ant = mover(MONS_GIANT_ANT, you.pos() + coord_def(6, 0));
    ASSERT_EQ(monster_intelligence(ant), 1);
    ant.flags = 0;
    EXPECT_EQ(pathfind_range(ant), 4 + (mons_type_flag(ant.type, MSF_SMELLS_BLOOD) ? 1 : 0));
    grd(you.pos() + coord_def(3, 0)) = DNGN_ROCK_WALL;
    EXPECT_FALSE(plan_path_to_player(ant, DNGN_SHALLOW_WATER, true));
    EXPECT_EQ(ant.travel_target, TRAVEL_UNREACHABLE);
}

TEST_F(MonsterMoveChoice, APatrolFarFromItsPostHeadsBack)
{
    const coord_def post(10, 10);
    monsters& orc = mover(MONS_ORC, coord_def(40, 20));
    orc.behaviour = BEH_WANDER;
    orc.patrol_point = post;
    orc.target = orc.pos();
    monster_travel_to_target(orc, false, 0);
    EXPECT_EQ(orc.travel_target, TRAVEL_PATROL);
    ASSERT_FALSE(orc.travel_path.empty());
    EXPECT_EQ(orc.target, orc.travel_path.back());
    EXPECT_EQ(orc.travel_path.front(), post);
}

TEST_F(MonsterMoveChoice, ARockDwellerInsideRockFindsNoPath)
{
    const coord_def at(30, 20);
    grd(at) = DNGN_ROCK_WALL;
    monsters& worm = mover(MONS_ROCK_WORM, at);
    EXPECT_FALSE(plan_path_into_wall(worm));

    // In the open, the nearest rock is the way.
    grd(at) = DNGN_FLOOR;
    grd(at + coord_def(3, 0)) = DNGN_ROCK_WALL;
    ASSERT_TRUE(plan_path_into_wall(worm));
    EXPECT_EQ(worm.travel_target, TRAVEL_WALL);
    EXPECT_EQ(worm.travel_path.front(), at + coord_def(3, 0));
}
