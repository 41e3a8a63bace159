// Moving a monster with the monster grid in step, the water rules, who
// perceives whom, and the effective attitude.
#include "monsters/mon_move.h"

#include <algorithm>
#include <initializer_list>

#include <gtest/gtest.h>

#include "death_watch.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/transit.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "stored_slime_level.h"
#include "view/view.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
// Tests how monsters change place, what terrain lets them do, and who sees whom. One rule runs
// through the moves: a live monster in menv and the mgrd cell at its position name each other, and
// single moves, the search for a home, resets and falls through shafts must all keep it, while
// copies outside menv leave the grid alone. Falls use a second fixture, because they put monsters
// into transit lists that outlive a test. A long random run at the end mixes these operations and
// checks the grid as it goes.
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
    // A mismatch made on purpose: the cell the orc stands on is made to name the other monster, so
    // a move that blindly empties the old cell is caught.
    mgrd(coord_def(11, 10)) = static_cast<short>(monster_index(other));
    EXPECT_TRUE(move_monster_to(orc, coord_def(12, 10)));
    EXPECT_EQ(monster_index(other), mgrd(coord_def(11, 10)));

    // A copy outside menv never touches the grid.
    monsters copy = make_monster(MONS_ORC);
    // Writing the position directly bypasses the grid, and the copy has no slot in menv that a
    // cell could name.
    copy.position = coord_def(30, 30);
    EXPECT_TRUE(move_monster_to(copy, coord_def(31, 30)));
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(31, 30)));
}

TEST_F(MonsterMove, MovingFreesANettedMonster)
{
    monsters& orc = put_monster(MONS_ORC, coord_def(10, 10));
    const coord_def old = orc.pos();
    // Netting takes three steps: the net lies on the cell, it is marked as holding, and the
    // monster gets the held enchantment. The assertion after them makes sure the net is found
    // before the move is tested.
    move_item_to_cell(make_item(OBJ_MISSILES, MI_THROWING_NET), old, 1, false);
    set_net_holding_at(old);
    add_enchantment(orc, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
    ASSERT_NE(NON_ITEM, get_trapping_net(old, true));
    // Staying put keeps the net.
    orc.move_to_pos(old);
    EXPECT_TRUE(monster_is_netted(orc));
    EXPECT_TRUE(move_monster_to(orc, coord_def(11, 10)));
    EXPECT_FALSE(monster_is_netted(orc));
    // The same question found the net before the move, so leaving must release the net as well as
    // the monster.
    EXPECT_EQ(NON_ITEM, get_trapping_net(old, true));
    EXPECT_EQ("", stored_texts()) << "freed quietly";
}

TEST_F(MonsterMove, WaterSwimmersAndFlounderers)
{
    grd(coord_def(5, 5)) = DNGN_SHALLOW_WATER;
    monsters fish = make_monster(MONS_BIG_FISH);
    // A loose copy with a written position is enough here, since the answers come from the
    // monster's kind and the terrain at its cell.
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
    // Both stand in the same shallow water as the orc, so it is their kind that spares them.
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
    // An invisible monster still perceives itself, whichever way the question is put.
    EXPECT_TRUE(target.visible_to(&target));
    EXPECT_TRUE(target.can_see(&target));

    monsters& diver = put_monster(MONS_BIG_FISH, coord_def(12, 10));
    // The fish lies on plain floor, so it is the enchantment and not the water that hides it.
    add_enchantment(diver, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 100));
    EXPECT_FALSE(monster_perceives(looker, diver));
}

TEST_F(MonsterMove, EffectiveAttitudeAndPatrol)
{
    monsters orc = make_monster(MONS_ORC);
    EXPECT_EQ(ATT_HOSTILE, monster_effective_attitude(orc));
    add_enchantment(orc, monster_enchantment(ENCH_NEUTRAL, 0, KC_OTHER, 100));
    EXPECT_EQ(ATT_NEUTRAL, monster_effective_attitude(orc));
    // The neutral enchantment is still there, so this also settles which one wins: charm outranks
    // neutral.
    add_enchantment(orc, monster_enchantment(ENCH_CHARM, 0, KC_OTHER, 100));
    EXPECT_EQ(ATT_FRIENDLY, monster_effective_attitude(orc));

    EXPECT_FALSE(monster_is_patrolling(orc));
    // The x of 0 is deliberate: a point counts as set when just one coordinate differs from 0.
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

// Every cell rock but the player's and the given ones.
static void open_only(std::initializer_list<coord_def> cells)
{
    // This walls in the player's cell too, so it has to be opened again before the given ones.
    grd.init(DNGN_ROCK_WALL);
    grd(you.pos()) = DNGN_FLOOR;
    for (const coord_def& c : cells)
        grd(c) = DNGN_FLOOR;
}

TEST_F(MonsterMove, FindingAHomeTakesTheNearestRingAndLeavesTheOldCell)
{
    const coord_def p = you.pos();
    const coord_def start(10, 10);
    // Ring 1 holds only a cell with another monster on it; ring 2 has two
    // free floor cells, ring 3 one more.
    const coord_def taken = p + coord_def(1, 0);
    // A ring is given by the larger of the two offsets: (-2, 1) and (1, 2) lie in ring 2 and (3,
    // 3) in ring 3, which must not be used while ring 2 has room.
    const coord_def a = p + coord_def(-2, 1), b = p + coord_def(1, 2), far = p + coord_def(3, 3);
    open_only({start, taken, a, b, far});
    put_monster(MONS_ORC, taken);
    monsters& orc = put_monster(MONS_ORC, start);
    const int index = monster_index(orc);

    int at_a = 0, at_b = 0;
    for (int i = 0; i < 200; ++i)
    {
        // From the second round on the orc already stands on a or b, so the search is also tested
        // from inside the ring it picks from.
        ASSERT_TRUE(monster_find_home(orc, true));
        const coord_def c = orc.pos();
        ASSERT_TRUE(c == a || c == b) << c.x << "," << c.y;
        (c == a ? at_a : at_b)++;
        EXPECT_EQ(index, mgrd(c));
        // The cell it left no longer names it.
        for (const coord_def& other : {start, a, b})
        {
            if (other != c)
            {
                EXPECT_EQ(NON_MONSTER, mgrd(other));
            }
        }
    }
    // An even split of 200 calls is 100 each; the bound of 60 leaves ample room for chance.
    EXPECT_GT(at_a, 60);
    EXPECT_GT(at_b, 60);

    // Not near the player: a random cell it can live on, never the player's
    // or a taken one.
    for (int x = 50; x < 70; ++x)
        for (int y = 20; y < 40; ++y)
            grd[x][y] = DNGN_FLOOR;
    // One cell in the opened room of 400 is no home for an orc; landing on it would fail the
    // terrain check below.
    grd[60][30] = DNGN_DEEP_WATER;
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(monster_find_home(orc, false));
        EXPECT_EQ(DNGN_FLOOR, grd(orc.pos()));
        EXPECT_NE(taken, orc.pos());
        EXPECT_EQ(index, mgrd(orc.pos()));
    }

    // No cell at all: false, and the monster stays where it was.
    grd.init(DNGN_ROCK_WALL);
    const coord_def before = orc.pos();
    EXPECT_FALSE(monster_find_home(orc, true));
    EXPECT_EQ(before, orc.pos());
    EXPECT_EQ(index, mgrd(before));

    // A copy outside menv never touches the grid.
    grd.init(DNGN_FLOOR);
    monsters copy = make_monster(MONS_ORC);
    // The copy claims the very cell the orc stands on, so if leaving it emptied the cell, the
    // orc's entry would be lost.
    copy.position = before;
    ASSERT_TRUE(monster_find_home(copy, true));
    // The whole level is floor now, so ring 1 has free cells beside the one that is taken.
    EXPECT_EQ(1, grid_distance(copy.pos(), p));
    EXPECT_EQ(index, mgrd(before));
    EXPECT_NE(&copy, actor_on_square(copy.pos()));
}

TEST_F(MonsterMove, SightThroughClearWallsAndPastOpaqueOnes)
{
    monsters& orc = put_monster(MONS_ORC, coord_def(10, 10));
    const coord_def cell(14, 10);
    EXPECT_TRUE(monster_can_see_cell(orc, cell, false));
    EXPECT_TRUE(monster_can_see_cell(orc, cell, true));

    // The two columns are the answers for false and true as the last argument. Clear walls let
    // sight through but fail the stricter question, rock fails both, and shallow water passes
    // both.
    const struct
    {
        dungeon_feature_type between;
        bool sight, solid;
    } cases[] = {
        {DNGN_CLEAR_ROCK_WALL, true, false},
        {DNGN_CLEAR_PERMAROCK_WALL, true, false},
        {DNGN_ROCK_WALL, false, false},
        {DNGN_PERMAROCK_WALL, false, false},
        {DNGN_SHALLOW_WATER, true, true},
    };
    for (const auto& c : cases)
    {
        grd(coord_def(12, 10)) = c.between;
        EXPECT_EQ(c.sight, monster_can_see_cell(orc, cell, false)) << c.between;
        EXPECT_EQ(c.solid, monster_can_see_cell(orc, cell, true)) << c.between;
    }
    // The cell between is opened again, so that only the end cell can matter in the next check.
    grd(coord_def(12, 10)) = DNGN_FLOOR;
    // The end cell itself never blocks; past squared distance 64 nothing is
    // seen.
    grd(cell) = DNGN_ROCK_WALL;
    EXPECT_TRUE(monster_can_see_cell(orc, cell, true));
    grd(cell) = DNGN_FLOOR;
    // Eight cells straight give 64, which is still seen; one cell sideways makes it 65, and nine
    // straight give 81, both too far.
    EXPECT_TRUE(monster_can_see_cell(orc, coord_def(18, 10), false));
    EXPECT_FALSE(monster_can_see_cell(orc, coord_def(18, 11), false));
    EXPECT_FALSE(monster_can_see_cell(orc, coord_def(19, 10), false));

    // Seeing an actor: its cell and perceiving it.
    monsters& other = put_monster(MONS_ORC, coord_def(11, 11));
    EXPECT_TRUE(monster_sees_actor(orc, other));
    // The cell next to the orc stays in its sight, so the changed answer comes from not perceiving
    // the monster.
    add_enchantment(other, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_FALSE(monster_sees_actor(orc, other));
}

TEST_F(MonsterMove, TheMonsterIsSeenByThePlayerWhenInSightAndPerceived)
{
    monsters& near = put_monster(MONS_ORC, you.pos() + coord_def(2, 0));
    monsters& far = put_monster(MONS_ORC, you.pos() + coord_def(20, 0));
    update_player_los();
    EXPECT_TRUE(near.visible_to_you());
    EXPECT_TRUE(near.visible_to(&you));
    EXPECT_TRUE(near.can_see(&you));
    EXPECT_FALSE(far.visible_to_you());
    EXPECT_FALSE(far.can_see(&you));
    // Sight is not recomputed after this: the cell stays in view and only perceiving the monster
    // fails.
    add_enchantment(near, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_FALSE(near.visible_to_you());
    EXPECT_FALSE(near.visible_to(&you));
}

TEST_F(MonsterMove, WhoDrowns)
{
    // Being undead does not settle it: the lich is spared, while the ghoul, the mummy and the
    // vampire drown.
    const struct
    {
        int type;
        bool drowns;
    } cases[] = {
        {MONS_ORC, true},   {MONS_BIG_FISH, false}, {MONS_LAVA_WORM, false}, {MONS_LICH, false},
        {MONS_GHOUL, true}, {MONS_MUMMY, true},     {MONS_VAMPIRE, true},    {MONS_RED_DEVIL, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.drowns, monster_can_drown(make_monster(c.type))) << c.type;
}

TEST_F(MonsterMove, EnergyToActAndThePickupCost)
{
    monsters orc = make_monster(MONS_ORC);
    orc.speed = 10;
    const int pickup = mons_energy_cost(orc, 7);
    // One below the limit and then exactly on it: 80 is the least energy that allows an action.
    orc.energy = 79;
    EXPECT_FALSE(monster_has_action_energy(orc));
    orc.energy = 80;
    EXPECT_TRUE(monster_has_action_energy(orc));

    orc.energy = 25;
    monster_lose_pickup_energy(orc);
    EXPECT_EQ(25, orc.energy);

    orc.speed = 30;
    orc.energy = 100;
    // The cost is a percentage of speed with the fraction dropped. A pickup value of 100 at speed
    // 30 costs 30 and leaves 70 of 100.
    const int cost = pickup * 30 / 100;
    monster_lose_pickup_energy(orc);
    EXPECT_EQ(100 - cost, orc.energy);

    // A cost as large as the energy held is not paid.
    orc.energy = 26;
    // The speed is worked out so that the cost comes to about the 26 held: a pickup value of 100
    // gives speed 26 and a cost of 26. The std::max keeps a pickup value of 0 from dividing by
    // zero.
    orc.speed = 2600 / std::max(pickup, 1);
    monster_lose_pickup_energy(orc);
    EXPECT_EQ(26, orc.energy);

    // Without a species row every kind costs 10.
    monsters nothing;
    EXPECT_EQ(10, mons_energy_cost(nothing, 0));
    // The orc does have a row, but kind 8, one past the pickup cost read above, falls back to 10
    // as well.
    EXPECT_EQ(10, mons_energy_cost(orc, 8));
}

TEST_F(MonsterMove, SanctuaryTests)
{
    monsters orc = make_monster(MONS_ORC);
    EXPECT_TRUE(monster_respects_sanctuary(orc));
    EXPECT_TRUE(monster_respects_sanctuary(make_monster(MONS_PLANT))) << "immobile plant";
    EXPECT_FALSE(monster_respects_sanctuary(make_monster(MONS_WANDERING_MUSHROOM)));
    EXPECT_FALSE(monster_respects_sanctuary(make_monster(MONS_GIANT_SPORE)));
    monsters friendly = make_monster(MONS_ORC);
    friendly.attitude = ATT_FRIENDLY;
    EXPECT_FALSE(monster_respects_sanctuary(friendly));

    EXPECT_FALSE(monster_fleeing_sanctuary(orc));
    orc.flags |= MF_FLEEING_SANCTUARY;
    EXPECT_FALSE(monster_fleeing_sanctuary(orc)) << "no sanctuary on the level";
    // Three things are needed at once: the flag, a sanctuary on the level and a monster that
    // respects it. The checks around this line take away one at a time.
    env.sanctuary_pos = coord_def(30, 30);
    EXPECT_TRUE(monster_fleeing_sanctuary(orc));
    friendly.flags |= MF_FLEEING_SANCTUARY;
    EXPECT_FALSE(monster_fleeing_sanctuary(friendly));
    orc.flags &= ~MF_FLEEING_SANCTUARY;
    EXPECT_FALSE(monster_fleeing_sanctuary(orc));
}

TEST_F(MonsterMove, AMoveInSightUpdatesTheViewCells)
{
    // The show grid of a cell in sight is refreshed from the level; a
    // marker value shows which cells the move touched.
    const int marker = DNGN_ROCK_WALL;
    // The show grid is centred on the player: the player's own cell lies at the offset in both
    // directions, and a cell two to the right lies at offset + 2 in x.
    const auto show = [](const coord_def& cell) {
        return cell - you.pos() + coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET);
    };
    const auto mark = [&](const coord_def& cell) { env.player_los_grid(show(cell)) = marker; };
    // This works because the marked cells are floor in the level: a refresh replaces the rock wall
    // marker with something else.
    const auto touched = [&](const coord_def& cell) {
        return env.player_los_grid(show(cell)) != marker;
    };
    you.num_turns = 0; // no full redraw is due
    monsters& orc = put_monster(MONS_ORC, you.pos() + coord_def(2, 0));
    update_player_los();
    const coord_def next = orc.pos() + coord_def(1, 0);
    mark(orc.pos());
    mark(next);
    // The view is updated before the monster moves, so it still stands on the old cell and the new
    // one is passed in.
    view_update_monster_move(orc, next);
    EXPECT_TRUE(touched(orc.pos()));
    EXPECT_TRUE(touched(next));
    // From sight out of it: the old cell only.
    const coord_def away = you.pos() + coord_def(12, 0);
    mark(orc.pos());
    view_update_monster_move(orc, away);
    EXPECT_TRUE(touched(orc.pos()));
}

namespace
{
// Falls leave monsters in transit_followers, which is shared by the whole program, so the lists
// are emptied before and after each test. The depth is set to one where shafts can open.
class MonsterShaft : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        MonsterQueryTest::SetUp();
        transit_followers.clear();
        you.your_level = 4; // shafts may open here
    }
    void TearDown() override
    {
        transit_followers.clear();
        MonsterQueryTest::TearDown();
    }
    // Counts over the lists of all levels, so a test need not know where a fall led.
    static size_t waiting()
    {
        size_t n = 0;
        for (const auto& [lid, list] : transit_followers)
            n += list.size();
        return n;
    }
};
} // namespace

TEST_F(MonsterShaft, ALevitatingMonsterDoesNotFallAndTheOpeningIsAnnounced)
{
    const coord_def spot = you.pos() + coord_def(2, 0);
    monsters& phantom = put_monster(MONS_PHANTOM, spot);
    update_player_los();
    ASSERT_TRUE(phantom.airborne());
    EXPECT_FALSE(phantom.fall_through_shaft());
    // Reading the stored texts also empties them, so each check sees only what was said since the
    // last one.
    EXPECT_EQ("A shaft briefly opens up underneath the phantom!\n", stored_texts());
    EXPECT_EQ(spot, phantom.pos());

    // The phantom is still in the player's line of sight but no longer perceived, so the message
    // must not name it.
    add_enchantment(phantom, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_FALSE(phantom.fall_through_shaft());
    EXPECT_EQ("A shaft briefly opens up in the floor!\n", stored_texts());

    // Out of the player's sight nothing is said.
    monsters& far = put_monster(MONS_PHANTOM, you.pos() + coord_def(20, 0));
    EXPECT_FALSE(far.fall_through_shaft());
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(0u, waiting());
}

TEST_F(MonsterShaft, AMonsterFallsIntoTheTransitListOfTheLevelBelow)
{
    const coord_def spot = you.pos() + coord_def(2, 0);
    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    update_player_los();
    EXPECT_TRUE(goblin.fall_through_shaft());
    EXPECT_EQ("The goblin falls through a shaft!\n", stored_texts());
    // The slot and the cell are given up at once; what goes on is the entry in the transit list.
    EXPECT_FALSE(goblin.alive());
    EXPECT_EQ(NON_MONSTER, mgrd(spot));
    ASSERT_EQ(1u, waiting());
    const auto& [lid, list] = *transit_followers.begin();
    EXPECT_FALSE(lid == current_level_id());
    EXPECT_EQ(MONS_GOBLIN, list.front().mons.type);

    // Unseen, it still falls; the answer says nothing was shown.
    monsters& far = put_monster(MONS_GOBLIN, you.pos() + coord_def(20, 0));
    // A false answer therefore does not mean that the monster is still on the level; its state has
    // to be asked separately.
    EXPECT_FALSE(far.fall_through_shaft());
    EXPECT_FALSE(far.alive());
    EXPECT_EQ(2u, waiting());

    // A pacified monster leaves the level but goes nowhere.
    monsters& calm = put_monster(MONS_GOBLIN, spot, ATT_NEUTRAL);
    calm.flags |= MF_PACIFIED;
    // The neutral attitude and the flag were set by hand, so this confirms they amount to a
    // pacified monster before the fall is judged.
    ASSERT_TRUE(monster_is_pacified(calm));
    EXPECT_TRUE(calm.fall_through_shaft());
    EXPECT_FALSE(calm.alive());
    EXPECT_EQ(2u, waiting());
    // The texts of the last falls are dropped, so that they do not turn up in a later test's
    // checks.
    stored_texts();
}

// A fall is no death: Boris stays placed, the level hears of no death, a royal
// jelly's fall leaves the Slime Pits' walls alone, and a singer lets go of
// the player and a foe forgets the one that fell; a pacified Boris leaves
// the game as by the stairs.
TEST_F(MonsterShaft, AFallIsNoDeath)
{
    // The record of placed uniques is shared state, so the old value is kept here and put back at
    // the end.
    const bool kept = you.uniques_placed[MONS_BORIS];
    const stored_slime_level slime;
    you.uniques_placed[MONS_BORIS] = true;
    // Watches from before the first fall, so that the check at the end covers each fall in this
    // test.
    const death_watch deaths;
    const coord_def spot = you.pos() + coord_def(2, 0);

    monsters& boris = put_monster(MONS_BORIS, spot);
    monsters& hunter = put_monster(MONS_GOBLIN, spot + coord_def(0, 2));
    // The foe is held as a slot index, so once Boris has left, it would name an empty slot or
    // whoever is put there next.
    hunter.foe = static_cast<uint16_t>(monster_index(boris));
    EXPECT_TRUE(boris.fall_through_shaft());
    EXPECT_TRUE(you.uniques_placed[MONS_BORIS]);
    EXPECT_EQ(MHITNOT, hunter.foe);

    // Each fall empties the cell, which lets the next monster be put on the same spot.
    put_monster(MONS_ROYAL_JELLY, spot).fall_through_shaft();
    EXPECT_TRUE(slime.walls_stand());

    monsters& singer = put_monster(MONS_MERMAID, spot);
    // The player's list and the duration are both filled by hand, so the hold is in place before
    // the mermaid falls.
    you.mesmerisers.push_back(monster_index(singer));
    you.duration[DUR_MESMERISED] = 10;
    singer.fall_through_shaft();
    EXPECT_FALSE(player_mesmerised_by(singer));

    // A netted monster falls free, its net a loose item below.
    monsters& netted = put_monster(MONS_GOBLIN, spot);
    move_item_to_cell(make_item(OBJ_MISSILES, MI_THROWING_NET), spot, 1, false);
    set_net_holding_at(spot);
    add_enchantment(netted, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
    // Emptied just before the fall, so the one entry counted afterwards comes from this net.
    transit_items.clear();
    netted.fall_through_shaft();
    ASSERT_EQ(1u, transit_items.size());
    EXPECT_FALSE(is_stationary_net(transit_items.begin()->second.front()));
    // The newest traveller stands at the back of the list, and it must arrive without the held
    // enchantment.
    EXPECT_FALSE(transit_followers.begin()->second.back().mons.enchantments.count(ENCH_HELD));
    transit_items.clear();

    // A pacified Boris leaves the game down the shaft as by the stairs: he
    // arrives nowhere and may be made again.
    const auto travellers = [] {
        size_t n = 0;
        for (const auto& entry : transit_followers)
            n += entry.second.size();
        return n;
    };
    // The earlier falls already wait in the lists, so what matters is that the number does not
    // rise.
    const size_t before = travellers();
    monsters& calm = put_monster(MONS_BORIS, spot, ATT_NEUTRAL);
    calm.flags |= MF_PACIFIED;
    calm.fall_through_shaft();
    EXPECT_FALSE(you.uniques_placed[MONS_BORIS]);
    EXPECT_EQ(before, travellers());

    EXPECT_TRUE(deaths.deaths.empty()) << deaths.deaths.size() << " deaths heard";
    // The four are the first Boris, the royal jelly, the mermaid and the netted goblin; the
    // pacified Boris is not among them.
    EXPECT_EQ(4u, waiting());
    you.uniques_placed[MONS_BORIS] = kept;
    you.mesmerisers.clear();
    you.duration[DUR_MESMERISED] = 0;
    stored_texts();
}

TEST_F(MonsterShaft, NoFallWhereShaftsCannotOpen)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    // Each refusal has one cause: first a wrong cell at a depth that allows shafts, then a floor
    // cell at a depth that does not.
    grd(goblin.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_FALSE(goblin.fall_through_shaft()) << "not a floor a shaft opens in";
    grd(goblin.pos()) = DNGN_FLOOR;
    you.your_level = 0; // the first level allows none
    EXPECT_FALSE(goblin.fall_through_shaft());
    EXPECT_TRUE(goblin.alive());
    EXPECT_EQ(0u, waiting());
    EXPECT_EQ("", stored_texts());
}

// Every live monster of menv is found at its own cell, and no cell names a
// monster that is not there.
static ::testing::AssertionResult grid_in_step()
{
    // From monster to cell first, then from cell to monster in the loops below. The bounds test
    // comes before the grid is read, so a position outside the map is reported and not used as an
    // index.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive() && (!in_bounds(menv[i].pos()) || mgrd(menv[i].pos()) != i))
            return ::testing::AssertionFailure() << "monster " << i << " not at its cell";
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const int index = mgrd[x][y];
            if (index == NON_MONSTER)
                continue;
            // The range is tested first, so that a cell with an index past the end of menv is
            // reported without reading that slot.
            if (index >= MAX_MONSTERS || !menv[index].alive()
                || menv[index].pos() != coord_def(x, y))
            {
                return ::testing::AssertionFailure() << "cell " << x << "," << y << " names "
                                                     << index;
            }
        }
    return ::testing::AssertionSuccess();
}

TEST_F(MonsterShaft, RandomPlacementsMovesHomesResetsAndFallsKeepTheGridInStep)
{
    // Some walls and water, so that habitats and moves get refused.
    for (int i = 0; i < 600; ++i)
        grd(random_inner_square()) = coinflip() ? DNGN_ROCK_WALL : DNGN_DEEP_WATER;
    // The random terrain may have covered the player's cell, so it is opened again.
    grd(you.pos()) = DNGN_FLOOR;
    const int types[] = {MONS_GOBLIN, MONS_ORC, MONS_BIG_FISH, MONS_PHANTOM, MONS_ROCK_WORM};
    // Looks only in the first 60 slots, the same limit that placing uses. After 50 misses it gives
    // null, and the step changes nothing.
    auto random_live = [&]() -> monsters* {
        for (int tries = 0; tries < 50; ++tries)
        {
            monsters& mon = menv[random2(60)];
            if (mon.alive())
                return &mon;
        }
        return nullptr;
    };
    for (int step = 0; step < 3000; ++step)
    {
        const int what = random2(5);
        if (what == 0)
        {
            const int slot = free_monster_slot(60);
            const coord_def c = random_inner_square();
            // Nothing has changed when there is no free slot or the cell is taken, so the grid
            // check can be skipped too.
            if (slot < 0 || actor_on_square(c))
                continue;
            monsters& mon = menv[slot];
            // The slot is filled first and placed second: the assignment replaces the position as
            // well, and move_to_pos is what enters the monster in the grid.
            mon = make_monster(types[random2(5)]);
            mon.move_to_pos(c);
        }
        else if (monsters* mon = random_live())
        {
            switch (what)
            {
            case 1:
                // The answer is ignored on purpose, since the cell may refuse the monster; moved
                // or refused, the grid has to match.
                move_monster_to(*mon, random_inner_square());
                break;
            case 2:
                monster_find_home(*mon, coinflip());
                break;
            case 3:
                reset_monster(*mon);
                break;
            default:
                mon->fall_through_shaft();
                break;
            }
        }
        // Checked after each operation, so the message points at the one that broke it: 0 places,
        // 1 moves, 2 finds a home, 3 resets and 4 drops the monster through a shaft.
        ASSERT_TRUE(grid_in_step()) << "step " << step << " kind " << what;
    }
    stored_texts();
}
