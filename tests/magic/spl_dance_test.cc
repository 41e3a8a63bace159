// Tukima's Dance: the wielded weapon leaves the pack whole for the hand of a
// dancing weapon, friendly unless cursed or forced; the refusals vibrate or
// twitch and leave the pack as it was.
#include "magic/spl-dance.h"

#include <gtest/gtest.h>

#include "item_rules/makeitem.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_type.h"
#include "places_fixture.h"
#include "religion/religion.h"

namespace
{
// Casts the dance on whatever the player wields and then compares four pieces of shared state: the
// pack, the weapon slot, the monster list and the item array mitm. Each test arms the player
// through wield_in, casts, looks for the monster with dancer and reads the collected text with
// take. A cast that returns true must have moved the item from pack to monster, while one that
// returns false must have left both sides alone. A second cast in the same test starts from what
// the first left, so the tests clean up or refill in between.
class DanceTest : public PlacesSpellTest
{
protected:
    // Equips by writing the slot number straight into you.equip. Callers go on changing the item
    // through the returned reference, so brand, curse or enchantment can still be set between
    // wielding and casting.
    static item_record& wield_in(int slot, item_class_type cls, int sub)
    {
        item_record& item = give(slot, cls, sub, 1);
        you.equip[EQ_WEAPON] = slot;
        return item;
    }

    // Gives the first living dancer in menv, or nullptr for none. With two of them alive the later
    // one would go unnoticed, so a test expecting a new dancer has to remove the old one first.
    static monsters* dancer()
    {
        for (monsters& mon : menv)
            if (mon.alive() && mon.type == MONS_DANCING_WEAPON)
                return &mon;
        return nullptr;
    }
};

TEST_F(DanceTest, TheWeaponLeavesThePackWholeForTheDancersHand)
{
    item_record& sword = wield_in(3, OBJ_WEAPONS, WPN_LONG_SWORD);
    sword.plus = 3;
    sword.plus2 = 2;
    set_item_ego_type(sword, OBJ_WEAPONS, SPWPN_FLAMING);
    sword.props["marker"] = static_cast<int32_t>(7);
    sword.colour = LIGHTRED;
    // A copy, not a reference: the cast empties the pack slot, and the flags are needed afterwards
    // for comparison with the weapon in the dancer's hand.
    const item_record before = sword;

    ASSERT_TRUE(cast_weapon_dance(50, false, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), " dances into the air!"));
    EXPECT_EQ(you.inv[3].quantity, 0) << "the letter is free";
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);

    monsters* mon = dancer();
    ASSERT_NE(mon, nullptr);
    EXPECT_EQ(mon->attitude, ATT_FRIENDLY);
    EXPECT_EQ(mon->colour, LIGHTRED);
    // Stops the test here if the monster holds nothing, because the next line uses this value as
    // an index into mitm.
    ASSERT_NE(mon->inv[MSLOT_WEAPON], NON_ITEM);
    const item_record& held = mitm[mon->inv[MSLOT_WEAPON]];
    EXPECT_EQ(held.sub_type, WPN_LONG_SWORD);
    EXPECT_EQ(held.plus, 3);
    EXPECT_EQ(held.plus2, 2);
    EXPECT_EQ(weapon_brand_of(held), SPWPN_FLAMING);
    EXPECT_EQ(held.props["marker"].get_long(), 7);
    EXPECT_EQ(held.quantity, 1);
    EXPECT_EQ(held.pos, ITEM_IN_MONSTER);
    EXPECT_EQ(held.holding_monster(), mon);
    EXPECT_TRUE(held.flags & ISFLAG_THROWN);
    // The cast sets ISFLAG_THROWN itself, so that bit is masked out of both sides and every other
    // flag has to come through unchanged.
    EXPECT_EQ(held.flags & ~ISFLAG_THROWN, before.flags & ~ISFLAG_THROWN);

    // Only the dancing item is left: whatever the monster came with is gone.
    int items = 0;
    for (const item_record& item : mitm)
        items += is_valid_item(item);
    EXPECT_EQ(items, 1);
}

TEST_F(DanceTest, CursedOrForcedWeaponsDanceAgainstThePlayer)
{
    // One condition at a time, then neither: a curse or the forced argument is enough by itself to
    // turn the weapon hostile.
    const struct
    {
        bool cursed, forced;
        int attitude;
    } cases[] = {
        {true, false, ATT_HOSTILE},
        {false, true, ATT_HOSTILE},
        {false, false, ATT_FRIENDLY},
    };
    for (const auto& c : cases)
    {
        // Without this, dancer could return the weapon of the previous row and the attitude of the
        // wrong cast would be checked.
        clear_monsters();
        item_record& axe = wield_in(0, OBJ_WEAPONS, WPN_HAND_AXE);
        if (c.cursed)
            axe.flags |= ISFLAG_CURSED;
        ASSERT_TRUE(cast_weapon_dance(20, c.forced, GOD_XOM));
        monsters* mon = dancer();
        ASSERT_NE(mon, nullptr);
        EXPECT_EQ(mon->attitude, c.attitude) << c.cursed << c.forced;
        EXPECT_EQ(mon->god, GOD_XOM);
    }
}

TEST_F(DanceTest, WhatCannotDanceVibratesAndStaysInThePack)
{
    // The bow and crossbow show that being a weapon is not enough, and the helmet that wielding is
    // not. A long sword does dance in the first test, so in the last row only the value put in
    // special can cause the refusal.
    const struct
    {
        item_class_type cls;
        int sub;
        bool fixed_artefact;
    } cases[] = {
        {OBJ_WEAPONS, WPN_BOW, false},
        {OBJ_WEAPONS, WPN_CROSSBOW, false},
        {OBJ_ARMOUR, ARM_HELMET, false},
        {OBJ_WEAPONS, WPN_LONG_SWORD, true},
    };
    for (const auto& c : cases)
    {
        item_record& item = wield_in(2, c.cls, c.sub);
        if (c.fixed_artefact)
            item.special = 181;
        const item_record before = item;
        EXPECT_FALSE(cast_weapon_dance(100, false, GOD_NO_GOD));
        EXPECT_TRUE(has(take(), " vibrates crazily for a second.")) << c.sub;
        EXPECT_EQ(you.inv[2].quantity, 1);
        EXPECT_EQ(you.inv[2].sub_type, before.sub_type);
        EXPECT_EQ(you.equip[EQ_WEAPON], 2);
        EXPECT_EQ(dancer(), nullptr);
        // No item was laid on the floor or given to a monster, so the whole array has to be empty
        // again after each refusal.
        for (const item_record& slot : mitm)
            EXPECT_FALSE(is_valid_item(slot)) << "the reserved slot is freed";
    }

    // Slot 2 still holds the last row's sword. Only the empty weapon slot makes this a cast with
    // bare hands, which has its own message.
    you.equip[EQ_WEAPON] = -1;
    EXPECT_FALSE(cast_weapon_dance(100, false, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), "Your hands twitch."));
}

TEST_F(DanceTest, AFullItemArrayOrNoRoomLeavesTheWeaponInHand)
{
    wield_in(1, OBJ_WEAPONS, WPN_DAGGER);
    // Fills every entry with a valid stone, so that no index is left for the weapon to move into.
    for (item_record& item : mitm)
    {
        item = make_item(OBJ_MISSILES, MI_STONE);
        item.quantity = 1;
        item.pos = coord_def(10, 10);
    }
    EXPECT_FALSE(cast_weapon_dance(100, false, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), " vibrates crazily for a second."));
    EXPECT_EQ(you.inv[1].quantity, 1);
    EXPECT_EQ(dancer(), nullptr);
    for (item_record& item : mitm)
        item.clear();

    // Walls all round: the dancer finds no cell.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (dx || dy)
                grd(you.pos() + coord_def(dx, dy)) = DNGN_ROCK_WALL;
    // All 24 cells around the player in a five by five square are now rock. The item array was
    // emptied just before, so this refusal comes from the lack of room, and the dagger is still
    // wielded from the first one.
    EXPECT_FALSE(cast_weapon_dance(100, false, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), " vibrates crazily for a second."));
    EXPECT_EQ(you.inv[1].quantity, 1);
    EXPECT_EQ(you.equip[EQ_WEAPON], 1);
}
} // namespace
