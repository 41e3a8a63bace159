// Monsters throwing and firing: to-hit and damage by missile, launcher,
// hit dice and racial make, firing speed, the launch message and kill text,
// returning weapons and the ammunition used up.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/beam.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_missiles.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"

namespace
{
// Builds the weapons, missiles and aimed beams for the tests and fires whole series of shots.
// To-hit and damage have random parts, so the tests either compare the extremes of a series with
// the possible range or set the hit dice to 0 to remove the random to-hit.
class MonsterMissiles : public MonsterItemsTest
{
protected:
    // Aimed down the map, away from the player.
    beam aimed(monsters& mon)
    {
        beam b;
        setup_generic_throw(mon, b);
        // The target is set after the generic setup, which would otherwise have the last word on
        // the fields it fills in.
        b.target = mon.pos() + coord_def(0, 4);
        b.draw_delay_ms = 0; // no animation in tests
        return b;
    }

    static item_record ammo(int sub, int quantity, int plus = 0, uint32_t flags = 0)
    {
        item_record item = make_item(OBJ_MISSILES, sub, flags);
        item.quantity = quantity;
        item.plus = plus;
        return item;
    }
    // In the tests below plus adds to the to-hit of a shot and half of plus2 to its damage.
    static item_record launcher(int sub, int plus, int plus2, uint32_t flags = 0, int brand = 0)
    {
        item_record item = make_item(OBJ_WEAPONS, sub, flags, brand);
        item.plus = plus;
        item.plus2 = plus2;
        return item;
    }

    // The low and high values seen over many shots of the monster.
    struct spread
    {
        // The starting values lie outside the expected range on either side, so the first shot
        // replaces all four.
        int hit_lo = 1 << 20, hit_hi = -1, size_lo = 1 << 20, size_hi = -1; // size: the dice total
    };
    // Each call uses up count missiles from the monster's stack, so the stack must hold at least
    // that many.
    spread shots(monsters& mon, int count)
    {
        spread s;
        for (int i = 0; i < count; ++i)
        {
            // Every shot gets a new beam, so nothing from the previous shot can add up in its
            // to-hit or damage.
            beam b = aimed(mon);
            EXPECT_TRUE(monster_fire_missile(mon, b, mon.inv[MSLOT_MISSILE]));
            s.hit_lo = std::min(s.hit_lo, b.to_hit);
            s.hit_hi = std::max(s.hit_hi, b.to_hit);
            // Sizes above 24 are split into more dice of half the size.
            const int total = b.damage.num * b.damage.size;
            EXPECT_LE(b.damage.size, 24);
            s.size_lo = std::min(s.size_lo, total);
            s.size_hi = std::max(s.size_hi, total);
            EXPECT_EQ(nullptr, b.item) << "the beam keeps no pointer into the shot";
        }
        return s;
    }
};
} // namespace

TEST_F(MonsterMissiles, AThrownDartByHitDice)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    // The figures below hold for a monster that is neither a skilled fighter nor highly
    // intelligent. These guards make a change in the orc's data show up as such instead of as a
    // wrong sum.
    ASSERT_FALSE(mons_type_flag(MONS_ORC, MSF_SKILLED_FIGHTER));
    ASSERT_NE(MIND_HIGH, monster_intelligence(orc));
    orc.hit_dice = 10;
    held(orc, MSLOT_MISSILE, ammo(MI_DART, 200));
    // The dart's damage is read from its properties, so the bounds follow if that value is
    // changed.
    const int dart = item_property_value(ammo(MI_DART, 1), 0);
    // baseHit 11 and exHitBonus 41: 11..51; exDamBonus 26 and half the
    // dart's damage, rounded either way.
    const spread s = shots(orc, 150);
    EXPECT_GE(s.hit_lo, 11);
    EXPECT_LE(s.hit_hi, 51);
    // The upper bounds alone would also pass if the random bonus were never added. Over 150 shots
    // the highest value must come near its limit of 51, which shows that the bonus is there.
    EXPECT_GE(s.hit_hi, 40);
    EXPECT_GE(s.size_lo, dart / 2);
    EXPECT_LE(s.size_hi, 25 + (dart + 1) / 2);
    EXPECT_GE(s.size_hi, 18);
    EXPECT_EQ(50, mitm[orc.inv[MSLOT_MISSILE]].quantity) << "one dart a shot";
}

TEST_F(MonsterMissiles, ASlingAddsItsPlusesAndHalvesItsDamageBonus)
{
    // Hit dice 0 leaves no random to-hit: exHitBonus is 1.
    monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
    ASSERT_FALSE(mons_type_flag(MONS_GOBLIN, MSF_SKILLED_FIGHTER));
    goblin.hit_dice = 0;
    held(goblin, MSLOT_WEAPON, launcher(WPN_SLING, 3, 5));
    held(goblin, MSLOT_MISSILE, ammo(MI_SLING_BULLET, 100, 2));
    // The values are read from the items in the monster's inventory, before any shot is fired.
    const int sling = item_property_value(mitm[goblin.inv[MSLOT_WEAPON]], 0);
    const int bullet = item_property_value(mitm[goblin.inv[MSLOT_MISSILE]], 0);
    const spread s = shots(goblin, 60);
    // 10 + 1 for a matching make + the bullet's 2 + the sling's 3.
    EXPECT_EQ(16, s.hit_lo);
    // Equal extremes over 60 shots show that the to-hit is constant: 10 + 1 + 2 + 3 = 16.
    EXPECT_EQ(16, s.hit_hi);
    // random2(bullet + 1) + the sling's damage + 1, the bullet's 2 and half
    // the sling's 5.
    EXPECT_GE(s.size_lo, sling + 1 + 2 + 2);
    EXPECT_LE(s.size_hi, bullet + sling + 1 + 2 + 2);
    EXPECT_TRUE(stored_texts().find("The goblin shoots a") != std::string::npos);
}

TEST_F(MonsterMissiles, AnElvenBowAimsOneBetterThanAnOrcishOne)
{
    const struct
    {
        uint32_t make;
        int hit;
    } cases[] = {{ISFLAG_ORCISH, 1}, {ISFLAG_ELVEN, 2}};
    for (const auto& c : cases)
    {
        // The expected to-hit doubles as the offset, 1 or 2 cells east, so the second orc does not
        // land on the first.
        monsters& orc = monster_at(MONS_ORC, near_cell + coord_def(c.hit, 0));
        orc.hit_dice = 0;
        held(orc, MSLOT_WEAPON, launcher(WPN_BOW, 0, 0, c.make));
        held(orc, MSLOT_MISSILE, ammo(MI_ARROW, 10, 0, c.make));
        const spread s = shots(orc, 5);
        // Hit dice of 0 remove the random part, so lowest and highest must both equal the expected
        // value. Bow and arrow share the same make in both rows, and only the make differs between
        // them.
        EXPECT_EQ(c.hit, s.hit_lo);
        EXPECT_EQ(c.hit, s.hit_hi);
    }
}

TEST_F(MonsterMissiles, ACrossbowSlowsTheShooterAndASpeedOneQuickensIt)
{
    const struct
    {
        int brand;
        int extra; // energy beyond the action's cost
    } cases[] = {{SPWPN_NORMAL, 1}, {SPWPN_SPEED, -1}};
    for (const auto& c : cases)
    {
        monsters& orc = monster_at(MONS_ORC, near_cell);
        held(orc, MSLOT_WEAPON, launcher(WPN_CROSSBOW, 0, 0, 0, c.brand));
        held(orc, MSLOT_MISSILE, ammo(MI_BOLT, 100));
        const int cost = mons_energy_cost(orc, 3);
        long total = 0;
        for (int i = 0; i < 50; ++i)
        {
            // Energy is refilled before each shot, so 1000 minus what is left is the cost of that
            // shot alone.
            orc.energy = 1000;
            beam b = aimed(orc);
            monster_fire_missile(orc, b, orc.inv[MSLOT_MISSILE]);
            // Only the difference from the normal cost is summed. At a cost of 10, a shot that
            // takes 12 adds 2 and one that takes 6 adds -4, which match a fifth more and two
            // fifths less.
            total += 1000 - orc.energy - cost;
        }
        // A fifth of the cost more, or two fifths back, on average.
        const double mean = total / 50.0;
        // Only the sign of extra is used, to choose between the slower and the quicker
        // expectation.
        if (c.extra > 0)
            EXPECT_NEAR(cost / 5.0, mean, 1.0);
        else
            EXPECT_NEAR(-2.0 * cost / 5.0, mean, 1.0);
        // The orc is removed by hand, grid cell and table entry alike, so that the next row can
        // use the same cell; its items are cleared after that.
        mgrd(orc.pos()) = NON_MONSTER;
        orc.type = -1;
        clear_items();
    }
}

TEST_F(MonsterMissiles, TheMessageAndTheKillText)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    held(orc, MSLOT_MISSILE, ammo(MI_DART, 10));
    // Reading the stored texts also empties them. This call drops earlier messages, and the search
    // for \"throws\" further down relies on the first orc's message having been taken out already.
    stored_texts();
    beam b = aimed(orc);
    monster_fire_missile(orc, b, orc.inv[MSLOT_MISSILE]);
    EXPECT_NE(std::string::npos, stored_texts().find("The orc throws a dart."));
    EXPECT_EQ("Hit by a dart thrown by an orc", b.cause_text);
    // The rest of the stack becomes identified because the player saw the throw; the unseen orc's
    // darts below stay unknown.
    EXPECT_TRUE(mitm[orc.inv[MSLOT_MISSILE]].flags & ISFLAG_TYPE_KNOWN);

    // Out of sight: nothing is said, but the kill text names the thrower.
    monsters& far = monster_at(MONS_ORC, far_cell);
    held(far, MSLOT_MISSILE, ammo(MI_DART, 10));
    b = aimed(far);
    monster_fire_missile(far, b, far.inv[MSLOT_MISSILE]);
    EXPECT_EQ(std::string::npos, stored_texts().find("throws"));
    EXPECT_EQ("Hit by a dart thrown by an orc", b.cause_text);
    EXPECT_FALSE(mitm[far.inv[MSLOT_MISSILE]].flags & ISFLAG_TYPE_KNOWN);

    monsters& archer = monster_at(MONS_ORC, near_cell + coord_def(1, 0));
    held(archer, MSLOT_WEAPON, launcher(WPN_BOW, 0, 0));
    held(archer, MSLOT_MISSILE, ammo(MI_ARROW, 10));
    b = aimed(archer);
    monster_fire_missile(archer, b, archer.inv[MSLOT_MISSILE]);
    // A missile fired from a launcher gets the \"Shot with\" wording, where a thrown one has \"Hit
    // by\" and \"thrown by\".
    EXPECT_EQ("Shot with an arrow by an orc", b.cause_text);
}

TEST_F(MonsterMissiles, TheLastOfTheStackClearsTheMissileSlotOnly)
{
    monsters& orc = monster_at(MONS_ORC, near_cell, ATT_FRIENDLY);
    // A short sword launches nothing, so the dart is thrown, and the sword shows whether the wrong
    // slot gets cleared.
    held(orc, MSLOT_WEAPON, launcher(WPN_SHORT_SWORD, 0, 0));
    const int sword = orc.inv[MSLOT_WEAPON];
    held(orc, MSLOT_MISSILE, ammo(MI_DART, 1));
    beam b = aimed(orc);
    monster_fire_missile(orc, b, orc.inv[MSLOT_MISSILE]);
    EXPECT_EQ(NON_ITEM, orc.inv[MSLOT_MISSILE]);
    EXPECT_EQ(sword, orc.inv[MSLOT_WEAPON]);
    // The dart lies where it fell, marked as dropped by an ally.
    int on_floor = 0;
    // The whole item table is searched because the landing cell is not known in advance. Missiles
    // still held by a monster are left out.
    for (const item_record& item : mitm)
        if (is_valid_item(item) && item.base_type == OBJ_MISSILES && !item.held_by_monster())
        {
            ++on_floor;
            EXPECT_TRUE(item.flags & ISFLAG_DROPPED_BY_ALLY);
        }
    EXPECT_EQ(1, on_floor);
    check_item_links();
}

TEST_F(MonsterMissiles, AReturningWeaponComesBackMostOfTheTime)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    const int species_hd = mons_type_hit_dice(MONS_ORC);
    int returned = 0, failed = 0;
    for (int i = 0; i < 80; ++i)
    {
        // A dagger that stayed away has emptied the slot, so a new one is handed over before the
        // next throw.
        if (orc.inv[MSLOT_WEAPON] == NON_ITEM)
            held(orc, MSLOT_WEAPON, launcher(WPN_DAGGER, 0, 0, 0, SPWPN_RETURNING));
        const int dagger = orc.inv[MSLOT_WEAPON];
        stored_texts();
        beam b = aimed(orc);
        monster_fire_missile(orc, b, dagger);
        // The same item index back in the slot means that it returned. The index is remembered
        // before the throw because a failed return clears the slot.
        if (orc.inv[MSLOT_WEAPON] == dagger)
        {
            ++returned;
            EXPECT_NE(std::string::npos, stored_texts().find("The weapon returns to the orc!"));
            EXPECT_EQ(1, mitm[dagger].quantity);
            EXPECT_TRUE(mitm[dagger].flags & ISFLAG_PROPERTIES_KNOWN);
        }
        else
        {
            ++failed;
            // A dagger that does not come back must not leave its index in the slot, or the
            // monster would hold an item that lies on the floor.
            EXPECT_EQ(NON_ITEM, orc.inv[MSLOT_WEAPON]) << "it stays where it fell";
        }
    }
    // One time in (the species' hit dice + 3) it stays away.
    EXPECT_GT(failed, 0);
    // The bound is loose on purpose of chance. With 1 hit die, for example, one throw in 4 fails:
    // about 20 of 80 stay away and 60 return, while the test asks for more than 20 x 4 / 3 = 26.
    EXPECT_GT(returned, failed * (species_hd + 3) / 3) << failed << " of 80 stayed away";
    check_item_links();
}
