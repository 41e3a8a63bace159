// The catch-up of a level after the player's absence: decay of items and
// fountains, the sanctuary, the monsters (leaving, healing, nets, walks and
// enchantments) and the clouds.
#include "magic/level_catch_up.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "world/cloud.h"
#include "world/map_knowledge.h"

namespace
{
class LevelCatchUpTest : public SpellEffectTest
{
protected:
    static item_record& floor_item(int index, item_class_type cls, int sub, int age,
                                   int corpse_of = 0)
    {
        item_record& item = put_floor_item(index, cls, sub, 0, coord_def(10 + index, 10));
        item.special = age;
        item.plus = static_cast<int16_t>(corpse_of);
        return item;
    }
};
} // namespace

TEST_F(LevelCatchUpTest, PerishableItemsAgeAndRotAway)
{
    struct row
    {
        item_class_type cls;
        int sub, age, corpse_of;
        bool kept;
        int age_after;
        int sub_after;
    };
    // 2000 units rot by 100.
    const row rows[] = {
        {OBJ_CORPSES, CORPSE_BODY, 150, MONS_ORC, true, 50, CORPSE_BODY},
        {OBJ_FOOD, FOOD_CHUNK, 100, 0, false, 0, 0},
        {OBJ_CORPSES, CORPSE_SKELETON, 60, MONS_ORC, false, 0, 0},
        {OBJ_CORPSES, CORPSE_BODY, 90, MONS_ORC, true, -1, CORPSE_SKELETON},
        {OBJ_CORPSES, CORPSE_BODY, 90, MONS_GIANT_ANT, false, 0, 0},
        // Not perishable: untouched.
        {OBJ_FOOD, 0, 10, 0, true, 10, 0},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
        floor_item(i, rows[i].cls, rows[i].sub, rows[i].age, rows[i].corpse_of);
    decay_level_items(2000);
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    {
        const row& r = rows[i];
        EXPECT_EQ(is_valid_item(mitm[i]), r.kept) << i;
        if (!r.kept)
            continue;
        EXPECT_EQ(mitm[i].sub_type, r.sub_after) << i;
        if (r.age_after >= 0)
        {
            EXPECT_EQ(mitm[i].special, r.age_after) << i;
        }
    }
    EXPECT_TRUE(item_is_perishable(mitm[0]));
    EXPECT_FALSE(item_is_perishable(mitm[5]));

    // Nothing at all for no time.
    item_record& chunk = floor_item(7, OBJ_FOOD, FOOD_CHUNK, 5);
    decay_level_items(0);
    decay_level_items(-50);
    EXPECT_EQ(chunk.special, 5);
}

TEST_F(LevelCatchUpTest, DryFountainsRefillAndWashTheBloodAway)
{
    const coord_def fountain(20, 20);
    grd(fountain) = DNGN_DRY_FOUNTAIN_SPARKLING;
    env.remembered_map(fountain).flags |= MAP_BLOODY_FLAG;
    // A thousand checks of one in a hundred: the refill is all but sure.
    decay_level_items(1000000);
    EXPECT_EQ(grd(fountain), DNGN_FOUNTAIN_SPARKLING);
    EXPECT_FALSE(cell_is_bloody(fountain));

    // Under a thousand units a fountain gets one check, with a chance of
    // the time in a thousand: with 1 unit it stays dry on almost every seed.
    grd(fountain) = DNGN_DRY_FOUNTAIN_BLOOD;
    int refilled = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        seed_random(seed);
        decay_level_items(1);
        refilled += grd(fountain) == DNGN_FOUNTAIN_BLOOD;
        grd(fountain) = DNGN_DRY_FOUNTAIN_BLOOD;
    }
    EXPECT_EQ(refilled, 0);
}

TEST_F(LevelCatchUpTest, TheSanctuaryRunsDownOrEnds)
{
    env.sanctuary_pos = coord_def(30, 30);
    env.sanctuary_time = 10;
    catch_up_level(50);
    EXPECT_EQ(env.sanctuary_time, 5);
    // Five turns away from a sanctuary of three turns: it is gone.
    env.sanctuary_time = 3;
    catch_up_level(50);
    EXPECT_EQ(env.sanctuary_time, 0);
}

TEST_F(LevelCatchUpTest, PacifiedMonstersLeaveOnlyAfterLongEnough)
{
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        for (const int turns : {21, 61})
        {
            monsters& mon = put_filled(MONS_ORC, coord_def(20, 20), ATT_NEUTRAL);
            mon.flags |= MF_PACIFIED;
            seed_random(seed);
            catch_up_level(turns * 10);
            EXPECT_EQ(mon.alive(), turns == 21) << seed << " " << turns;
            if (mon.alive())
                reset_monster(mon);
        }
    }
}

TEST_F(LevelCatchUpTest, MonstersHealWanderBoundedAndLoseNets)
{
    monsters& walker = put_filled(MONS_ORC, coord_def(10, 35));
    walker.speed = 10;
    walker.hp = 1;
    walker.target = coord_def(75, 35);
    walker.foe = MHITNOT;
    add_enchantment(walker, monster_enchantment(ENCH_HELD, 0, KC_OTHER, 100));
    monsters& fresh = put_filled(MONS_ORC, coord_def(60, 10));
    fresh.flags |= MF_JUST_PLACED;
    fresh.hp = 1;
    you.move_to_pos(coord_def(5, 5));

    // A hundred turns at speed 10: range 100, at most 50 steps and the
    // final shift of one cell.
    catch_up_level(1000);
    EXPECT_GT(walker.hp, 1);
    EXPECT_FALSE(has_enchantment(walker, ENCH_HELD));
    EXPECT_LE(walker.pos().x, 10 + 51);
    EXPECT_GE(walker.pos().x, 10 + 49);
    EXPECT_LE(std::abs(walker.pos().y - 35), 1);
    EXPECT_EQ(mgrd(walker.pos()), walker.monster_index());
    // The monster placed on arrival was never away.
    EXPECT_EQ(fresh.hp, 1);
    EXPECT_EQ(fresh.pos(), coord_def(60, 10));
}

TEST_F(LevelCatchUpTest, NoCloudSurvivesEvenAShortAbsence)
{
    put_cloud(0, CLOUD_FIRE, coord_def(12, 12), 200);
    put_cloud(179, CLOUD_STINK, coord_def(13, 12), 200);
    catch_up_level(10);
    EXPECT_EQ(env.cloud[0].type, CLOUD_NONE);
    EXPECT_EQ(env.cloud[179].type, CLOUD_NONE);
    EXPECT_EQ(clouds_in_table(), 0);
}

TEST_F(LevelCatchUpTest, AfterALongAbsenceMonstersSettleDownOnACoinFlip)
{
    // 1500 turns at speed 10: a range beyond any draw of 2d500 + 500.
    int slept = 0, wandered = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        monsters& wanderer = put_filled(MONS_ORC, coord_def(20, 20));
        wanderer.speed = 10;
        wanderer.behaviour = BEH_WANDER;
        monsters& hunter = put_filled(MONS_ORC, coord_def(50, 20));
        hunter.speed = 10;
        hunter.behaviour = BEH_SEEK;
        hunter.foe = MHITYOU;
        seed_random(seed);
        catch_up_level(15000);
        slept += wanderer.behaviour == BEH_SLEEP;
        if (hunter.behaviour == BEH_WANDER)
        {
            ++wandered;
            EXPECT_EQ(hunter.foe, MHITNOT) << seed;
        }
        else
        {
            EXPECT_EQ(hunter.foe, MHITYOU) << seed;
        }
        reset_monster(wanderer);
        reset_monster(hunter);
    }
    EXPECT_GT(slept, 5);
    EXPECT_LT(slept, 35);
    EXPECT_GT(wandered, 5);
    EXPECT_LT(wandered, 35);
}
