// Choices among cells, foes, nearby monsters and missiles.
#include "monsters/mon_choice.h"

#include <gtest/gtest.h>

#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/monster_type.h"
#include "test_items.h"
#include "world/map_knowledge.h"

namespace
{
// Exercises the functions that choose for a monster: a target to wander to, a foe, another monster
// drawn by weight, a step to a neighbouring cell, and a missile to fire or throw. Where chance
// decides, the choice is repeated over many seeds or draws, and the test checks either a rule each
// draw must keep or a count within wide bounds. Results are read back from the monster's fields,
// the monster grid or the returned item index.
class MonsterChoiceTest : public MonsterItemsTest
{
};

TEST_F(MonsterChoiceTest, ARandomTargetLiesNearTheMonster)
{
    monsters& mon = put_monster(MONS_GOBLIN, coord_def(2, 2));
    for (uint32_t seed = 1; seed <= 50; ++seed)
    {
        // Seeding with the loop counter makes each draw repeatable, and the seed printed on
        // failure is enough to rerun that one case.
        seed_random(seed);
        pick_random_target(mon);
        EXPECT_TRUE(in_bounds(mon.target)) << seed;
        EXPECT_NE(mon.target, mon.pos()) << seed;
        EXPECT_LE(grid_distance(mon.target, mon.pos()), 6) << seed;
    }
}

TEST_F(MonsterChoiceTest, TheNearestFoeIsTakenRingByRing)
{
    // A hostile monster beside the player takes the player.
    monsters& orc = put_monster(MONS_GOBLIN, coord_def(41, 35));
    int took_player = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        seed_random(seed);
        // The foe is cleared before each draw, so that a pick left over from the last seed is not
        // counted again.
        orc.foe = MHITNOT;
        pick_nearest_foe(orc);
        took_player += orc.foe == MHITYOU;
    }
    EXPECT_GT(took_player, 0);

    // A friend goes for the hostile monster next to it, never the player
    // nor another friend, and the nearer of two foes wins.
    monsters& ally = put_monster(MONS_GOBLIN, coord_def(20, 20), ATT_FRIENDLY);
    // This friend is as close as the near foe, so a pick by distance alone could take it and would
    // fail the check in the loop.
    put_monster(MONS_GOBLIN, coord_def(21, 20), ATT_FRIENDLY);
    monsters& near_foe = put_monster(MONS_GOBLIN, coord_def(20, 21));
    monsters& far_foe = put_monster(MONS_GOBLIN, coord_def(20, 24));
    int near_taken = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed)
    {
        seed_random(seed);
        ally.foe = MHITNOT;
        pick_nearest_foe(ally);
        EXPECT_TRUE(ally.foe == MHITNOT || ally.foe == monster_index(near_foe)
                    || ally.foe == monster_index(far_foe))
            << seed;
        near_taken += ally.foe == monster_index(near_foe);
    }
    EXPECT_GT(near_taken, 0);

    // A hostile monster does not take the player in a sanctuary.
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_1;
    // The first goblin still stands beside the player, so the flag on the player's cell is all
    // that differs from the first loop, which did take the player.
    for (uint32_t seed = 1; seed <= 50; ++seed)
    {
        seed_random(seed);
        orc.foe = MHITNOT;
        pick_nearest_foe(orc);
        EXPECT_NE(orc.foe, MHITYOU) << seed;
    }
    env.remembered_map(you.pos()).flags &= ~MAP_SANCTUARY_1;
}

// Filter for the weighted draws; it keeps the ogre, which stands only two cells from the player,
// out of the results.
static bool is_goblin(const monsters& mon) { return mon.type == MONS_GOBLIN; }

TEST_F(MonsterChoiceTest, AWeightedMonsterFavoursNamedOnes)
{
    EXPECT_EQ(pick_weighted_nearby_monster(0, any_monster, true, false, false), nullptr);

    monsters& plain = put_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& named = put_monster(MONS_GOBLIN, coord_def(38, 35));
    named.given_name = "Grel";
    put_monster(MONS_OGRE, coord_def(40, 37));
    put_monster(MONS_GOBLIN, coord_def(60, 35)); // beyond radius 9
    update_player_los();

    int named_taken = 0;
    const int draws = 600;
    for (int i = 0; i < draws; ++i)
    {
        monsters* m = pick_weighted_nearby_monster(0, is_goblin, true, true, false);
        ASSERT_TRUE(m == &plain || m == &named);
        named_taken += m == &named;
    }
    // Weights 2 and 1: two thirds.
    EXPECT_GT(named_taken, draws * 55 / 100);
    EXPECT_LT(named_taken, draws * 78 / 100);

    // The whole level, and a start weight that may choose none.
    int far_taken = 0, none = 0;
    for (int i = 0; i < draws; ++i)
    {
        // Counting each of the three goblins as 1, a start weight of 3 leaves nothing chosen in 3
        // draws of 6, about 300 of 600, midway between the bounds of 200 and 400.
        monsters* m = pick_weighted_monster(3, is_goblin, false, false, false, false);
        far_taken += m && m->pos() == coord_def(60, 35);
        none += m == nullptr;
    }
    EXPECT_GT(far_taken, 0);
    EXPECT_GT(none, draws / 3);
    EXPECT_LT(none, draws * 2 / 3);
}

TEST_F(MonsterChoiceTest, AStepToARandomAdjacentFloorCell)
{
    // Rock everywhere leaves three floor cells: the monster's own, one taken by a second goblin
    // and one free, so the random step has a single possible result.
    grd.init(DNGN_ROCK_WALL);
    const coord_def centre(20, 20);
    grd(centre) = DNGN_FLOOR;
    grd(coord_def(21, 21)) = DNGN_FLOOR;
    grd(coord_def(19, 20)) = DNGN_FLOOR;
    monsters& mon = put_monster(MONS_GOBLIN, centre);
    put_monster(MONS_GOBLIN, coord_def(19, 20));
    const int index = monster_index(mon);

    ASSERT_TRUE(move_to_random_adjacent_floor(mon, coord_def(0, 0)));
    EXPECT_EQ(mon.pos(), coord_def(21, 21)) << "the only free floor cell";
    EXPECT_EQ(mgrd(coord_def(21, 21)), index);
    EXPECT_EQ(mgrd(centre), NON_MONSTER);

    // With the old cell walled up, no floor cell touches (21, 21) any more, and a refused step
    // must leave the monster in place.
    grd(centre) = DNGN_ROCK_WALL;
    EXPECT_FALSE(move_to_random_adjacent_floor(mon, coord_def(0, 0)));
    EXPECT_EQ(mon.pos(), coord_def(21, 21));
}

TEST_F(MonsterChoiceTest, TheBestMissile)
{
    item_record spear = make_item(OBJ_WEAPONS, WPN_SPEAR, 0, SPWPN_RETURNING);
    ASSERT_EQ(weapon_brand_of(spear), SPWPN_RETURNING);
    const int spear_value = std::max(0, item_property_value(spear, 0));
    EXPECT_EQ(returning_weapon_value(&spear), spear_value);
    EXPECT_EQ(returning_weapon_value(nullptr), 0);
    const item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER);
    EXPECT_EQ(returning_weapon_value(&dagger), 0);

    const item_record bow = make_item(OBJ_WEAPONS, WPN_BOW);
    item_record arrows = make_item(OBJ_MISSILES, MI_ARROW);
    arrows.quantity = 10;
    const item_record stones = make_item(OBJ_MISSILES, MI_STONE);
    EXPECT_EQ(missile_damage_value(arrows), item_property_value(arrows, 0) + arrows.plus2);

    monsters& archer = monster_at(MONS_GOBLIN, coord_def(42, 35));
    // The launcher counts in full, the arrows at half with the fraction dropped, plus 1. A bow
    // worth 4 and arrows worth 5 give 4 + 2 + 1 = 7.
    const int shot =
        std::max(0, item_property_value(bow, 0) + item_property_value(arrows, 0) / 2 + 1);
    EXPECT_EQ(launcher_missile_value(archer, &bow, &arrows), shot);
    EXPECT_EQ(launcher_missile_value(archer, &bow, nullptr), 0);

    // Starts at 0, so the NON_ITEM found below must have been written by the call, even though no
    // missile turned up.
    int launcher = 0;
    EXPECT_EQ(monster_best_missile(archer, launcher), NON_ITEM);
    EXPECT_EQ(launcher, NON_ITEM);

    // Bow and arrows.
    held(archer, MSLOT_WEAPON, bow);
    held(archer, MSLOT_MISSILE, arrows);
    EXPECT_EQ(monster_best_missile(archer, launcher), archer.inv[MSLOT_MISSILE]);
    EXPECT_EQ(launcher, archer.inv[MSLOT_WEAPON]);

    // A returning spear rated at least as well is thrown instead.
    spear.plus2 = static_cast<int8_t>(2 * (shot - spear_value));
    // Checks the setup: plus2 was set to twice the gap. For a spear rated 3 and a shot of 7 it is
    // 8, which must add 4 and reach a tie, and the spear wins ties.
    ASSERT_EQ(returning_weapon_value(&spear), shot);
    held(archer, MSLOT_ALT_WEAPON, spear);
    EXPECT_EQ(monster_best_missile(archer, launcher), archer.inv[MSLOT_ALT_WEAPON]);
    EXPECT_EQ(launcher, NON_ITEM);
    // Only launchers asked for: the bow again.
    EXPECT_EQ(monster_best_missile(archer, launcher, true), archer.inv[MSLOT_MISSILE]);

    // A launcher that does not fire the missiles is not used.
    monsters& slinger = monster_at(MONS_GOBLIN, coord_def(43, 35));
    held(slinger, MSLOT_WEAPON, bow);
    held(slinger, MSLOT_MISSILE, stones);
    monster_best_missile(slinger, launcher);
    EXPECT_EQ(launcher, NON_ITEM);

    // A dancing weapon never throws itself, returning or not.
    monsters& blade = monster_at(MONS_DANCING_WEAPON, coord_def(44, 35));
    // This is the spear rated high enough to beat the bow above, so a low rating is not what rules
    // it out here.
    held(blade, MSLOT_WEAPON, spear);
    EXPECT_EQ(monster_best_missile(blade, launcher), NON_ITEM);
    EXPECT_EQ(launcher, NON_ITEM);
}
} // namespace
