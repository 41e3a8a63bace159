// The forced hand-over of items to a monster: the slot each item takes,
// merging stacks, and the refusals.
#include <gtest/gtest.h>

#include "../world/world_fixture.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/makeitem.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_pickup.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"

namespace
{
// The monster in slot 0 is the receiver in every test here. It starts as a reset centaur, and
// items are made on demand by item().
class MonsterPickup : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build_item_prop_index();
        init_monster_table();
        reset_monster(menv[0]);
        // The type goes in first because define_monster_at gets only the slot number and has to
        // find the type there.
        menv[0].type = MONS_CENTAUR;
        define_monster_at(0);
    }
    void TearDown() override
    {
        // Tests leave both held and refused items behind, so the whole item array is emptied, not
        // just what the monster carries.
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        reset_monster(menv[0]);
        WorldTest::TearDown();
    }

    // Returns the index in mitm. The fields that creation may have filled are overwritten, so two
    // stacks made with the same class and type differ only in quantity and can merge.
    static int item(int cls, int type, int quantity = 1)
    {
        const int p = create_item(0, cls, type, true, 1, ITEM_RACE_NONE, 0, -1);
        mitm[p].quantity = static_cast<int16_t>(quantity);
        mitm[p].special = 0;
        mitm[p].plus = mitm[p].plus2 = 0;
        mitm[p].flags = 0;
        return p;
    }
};
} // namespace

TEST_F(MonsterPickup, ForcedHandOverSlots)
{
    monsters& mon = menv[0];
    const int bow = item(OBJ_WEAPONS, WPN_BOW);
    EXPECT_FALSE(monster_pickup_item(mon, mitm[bow], false, false)) << "only forced";
    ASSERT_TRUE(monster_pickup_item(mon, mitm[bow], false, true));
    // A launcher takes the later free weapon slot.
    EXPECT_EQ(mon.inv[MSLOT_ALT_WEAPON], bow);
    // The link runs both ways: the slot stores the item's index and the item knows its holder.
    EXPECT_EQ(mitm[bow].holding_monster(), &mon);

    const int spear = item(OBJ_WEAPONS, WPN_SPEAR);
    // With the bow in the alternate slot the spear gets the main one. Both are then full, so the
    // mace is refused even when forced.
    ASSERT_TRUE(monster_pickup_item(mon, mitm[spear], false, true));
    EXPECT_EQ(mon.inv[MSLOT_WEAPON], spear);
    EXPECT_FALSE(monster_pickup_item(mon, mitm[item(OBJ_WEAPONS, WPN_MACE)], false, true));

    const int arrows = item(OBJ_MISSILES, MI_ARROW, 5);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[arrows], false, true));
    // The second stack joins the first, 5 + 3 = 8, and its own item record stops being valid.
    const int more = item(OBJ_MISSILES, MI_ARROW, 3);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[more], false, true));
    EXPECT_EQ(mitm[arrows].quantity, 8);
    EXPECT_FALSE(is_valid_item(mitm[more]));

    const int barding = item(OBJ_ARMOUR, ARM_CENTAUR_BARDING);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[barding], false, true));
    EXPECT_EQ(mon.inv[MSLOT_ARMOUR], barding);
    // Boots have no monster slot.
    EXPECT_FALSE(monster_pickup_item(mon, mitm[item(OBJ_ARMOUR, ARM_BOOTS)], false, true));
}

TEST_F(MonsterPickup, PotionAndThrowingRules)
{
    monsters& mon = menv[0];
    EXPECT_FALSE(monster_pickup_potion(mon, mitm[item(OBJ_POTIONS, POT_HEALING)], false));
    const int speed = item(OBJ_POTIONS, POT_SPEED);
    EXPECT_TRUE(monster_pickup_potion(mon, mitm[speed], false));
    EXPECT_EQ(mon.inv[MSLOT_POTION], speed);

    // No weapon is taken for throwing; missiles are.
    EXPECT_FALSE(monster_pickup_throwable_weapon(mon, mitm[item(OBJ_WEAPONS, WPN_SPEAR)], false));
    // The stack of four goes into the missile slot under its own index.
    const int javelins = item(OBJ_MISSILES, MI_JAVELIN, 4);
    EXPECT_TRUE(monster_pickup_throwable_weapon(mon, mitm[javelins], false));
    EXPECT_EQ(mon.inv[MSLOT_MISSILE], javelins);
}

TEST_F(MonsterPickup, NoShieldBesideATwoHander)
{
    monsters& mon = menv[0];
    // Changing the type alone is not enough; the monster is defined again so that its record
    // matches an orc.
    mon.type = MONS_ORC;
    define_monster_at(0);
    const int great = item(OBJ_WEAPONS, WPN_GREAT_SWORD);
    ASSERT_TRUE(monster_pickup_item(mon, mitm[great], false, true));
    // The orc has been handed nothing but the great sword, so the shield is refused because of
    // that weapon.
    EXPECT_FALSE(monster_pickup_item(mon, mitm[item(OBJ_ARMOUR, ARM_SHIELD)], false, true));
    // Nor a barding on an orc.
    EXPECT_FALSE(
        monster_pickup_item(mon, mitm[item(OBJ_ARMOUR, ARM_CENTAUR_BARDING)], false, true));
}
