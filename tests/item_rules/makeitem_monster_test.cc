// Monster starting equipment and weapon choice: monsters of the named kinds
// placed on a fixture level, equipped, and what they hold checked (class,
// kind, make, brand, colour, quantity), with the hand-over rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "item_rules/makeitem.h"
#include "item_rules/makeitem_monster.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "items/randart_roll.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "test_items.h"
#include "world_fixture.h"

namespace
{
// Every monster kind the equipment tables name, with whether it is unique.
const struct
{
    int type;
    // Checked against mons_type_unique, so the flag must change together with the monster's own
    // data.
    bool unique;
} named_kinds[] = {
    {MONS_AGNES, true},
    {MONS_ANGEL, false},
    {MONS_AZRAEL, true},
    {MONS_BALRUG, false},
    {MONS_BIG_KOBOLD, false},
    {MONS_BLACK_DRACONIAN, false},
    {MONS_BLORK_THE_ORC, true},
    {MONS_BORIS, true},
    {MONS_CENTAUR, false},
    {MONS_CENTAUR_WARRIOR, false},
    {MONS_CYCLOPS, false},
    {MONS_DAEVA, false},
    {MONS_DANCING_WEAPON, false},
    {MONS_DAVAROZO, true},
    {MONS_DAVERUV, true},
    {MONS_DEEP_ELF_ANNIHILATOR, false},
    {MONS_DEEP_ELF_BLADEMASTER, false},
    {MONS_DEEP_ELF_CONJURER, false},
    {MONS_DEEP_ELF_DEATH_MAGE, false},
    {MONS_DEEP_ELF_DEMONOLOGIST, false},
    {MONS_DEEP_ELF_FIGHTER, false},
    {MONS_DEEP_ELF_HIGH_PRIEST, false},
    {MONS_DEEP_ELF_KNIGHT, false},
    {MONS_DEEP_ELF_MAGE, false},
    {MONS_DEEP_ELF_MASTER_ARCHER, false},
    {MONS_DEEP_ELF_PRIEST, false},
    {MONS_DEEP_ELF_SOLDIER, false},
    {MONS_DEEP_ELF_SORCERER, false},
    {MONS_DEEP_ELF_SUMMONER, false},
    {MONS_DONALD, true},
    {MONS_DRACONIAN, false},
    {MONS_DRACONIAN_ANNIHILATOR, false},
    {MONS_DRACONIAN_CALLER, false},
    {MONS_DRACONIAN_KNIGHT, false},
    {MONS_DRACONIAN_SCORCHER, false},
    {MONS_DRACONIAN_SHIFTER, false},
    {MONS_DRACONIAN_ZEALOT, false},
    {MONS_DUANE, true},
    {MONS_EDMUND, true},
    {MONS_EFREET, false},
    {MONS_ERICA, true},
    {MONS_EROLCHA, true},
    {MONS_ETTIN, false},
    {MONS_EUSTACHIO, true},
    {MONS_FIRE_GIANT, false},
    {MONS_FRANCES, true},
    {MONS_FRANCIS, true},
    {MONS_FREDERICK, true},
    {MONS_FROST_GIANT, false},
    {MONS_GERYON, true},
    {MONS_GNOLL, false},
    {MONS_GOBLIN, false},
    {MONS_GREATER_NAGA, false},
    {MONS_HAROLD, true},
    {MONS_HELL_KNIGHT, false},
    {MONS_HILL_GIANT, false},
    {MONS_HOBGOBLIN, false},
    {MONS_IJYB, true},
    {MONS_ILSUIW, true},
    {MONS_JESSICA, true},
    {MONS_JOSEPH, true},
    {MONS_JOSEPHINE, true},
    {MONS_JOZEF, true},
    {MONS_KOBOLD, false},
    {MONS_KOBOLD_DEMONOLOGIST, false},
    {MONS_LOUISE, true},
    {MONS_MARGERY, true},
    {MONS_MAUD, true},
    {MONS_MERFOLK, false},
    {MONS_MERMAID, false},
    {MONS_MICHAEL, true},
    {MONS_NAGA, false},
    {MONS_NAGA_MAGE, false},
    {MONS_NAGA_WARRIOR, false},
    {MONS_NECROMANCER, false},
    {MONS_NERGALLE, true},
    {MONS_NESSOS, true},
    {MONS_NORBERT, true},
    {MONS_NORRIS, true},
    {MONS_OGRE, false},
    {MONS_OGRE_MAGE, false},
    {MONS_ORC, false},
    {MONS_ORC_HIGH_PRIEST, false},
    {MONS_ORC_KNIGHT, false},
    {MONS_ORC_PRIEST, false},
    {MONS_ORC_SORCERER, false},
    {MONS_ORC_WARLORD, false},
    {MONS_ORC_WARRIOR, false},
    {MONS_ORC_WIZARD, false},
    {MONS_PALE_DRACONIAN, false},
    {MONS_POLYPHEMUS, true},
    {MONS_PSYCHE, true},
    {MONS_REAPER, false},
    {MONS_RED_DEVIL, false},
    {MONS_ROXANNE, true},
    {MONS_RUPERT, true},
    {MONS_SALAMANDER, false},
    {MONS_SIGMUND, true},
    {MONS_SKELETAL_WARRIOR, false},
    {MONS_SONJA, true},
    {MONS_STONE_GIANT, false},
    {MONS_TERENCE, true},
    {MONS_TIAMAT, true},
    {MONS_TWO_HEADED_OGRE, false},
    {MONS_URUG, true},
    {MONS_VAMPIRE, false},
    {MONS_VAMPIRE_KNIGHT, false},
    {MONS_VAMPIRE_MAGE, false},
    {MONS_VAULT_GUARD, false},
    {MONS_VUROV_IDUV, true},
    {MONS_WAYNE, true},
    {MONS_WIGHT, false},
    {MONS_WIZARD, false},
    {MONS_YAKTAUR, false},
    {MONS_YAKTAUR_CAPTAIN, false},
    {MONS_ZERAZAVE, true},
};

// Each test works on one monster, menv[0], and equip() empties the item array first, so whatever
// exists afterwards was made for that monster. Two calls of equip() share the slot: a reference or
// pointer from the first must not be used for its old contents after the second.
class MonsterEquipment : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build_item_prop_index();
        init_monster_table();
    }
    void TearDown() override
    {
        // Items and monster go together: the inventory holds indices into mitm, and a held item
        // leads back to its monster.
        clear_items();
        reset_monster(menv[0]);
        WorldTest::TearDown();
    }

    static void clear_items()
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
    }

    // A fresh monster of the kind in slot 0, equipped at the level.
    static monsters& equip(int type, int level, bool summoned = false, int times = 1)
    {
        // Starts from an empty array, which is what lets check_no_strays compare totals for the
        // whole of mitm.
        clear_items();
        reset_monster(menv[0]);
        // define_monster_at is given just the slot number, so the type must already be in place.
        menv[0].type = type;
        define_monster_at(0);
        // With times at 2 the second round finds the first round's items already held; the
        // blademaster test uses that to get its pair of weapons.
        for (int i = 0; i < times; ++i)
            give_monster_equipment(0, level, summoned);
        // Runs on each call, so a test that looks at one slot still fails if an item was left over
        // anywhere.
        check_no_strays(menv[0]);
        return menv[0];
    }

    // Every item made is held by the monster: refused items were destroyed.
    static void check_no_strays(const monsters& mon)
    {
        int held = 0;
        for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
            if (mon.inv[slot] != NON_ITEM)
            {
                ++held;
                const item_record& item = mitm[mon.inv[slot]];
                EXPECT_TRUE(is_valid_item(item));
                // Holding goes both ways: the slot names the item, and the item must name this
                // monster.
                EXPECT_EQ(item.holding_monster(), &mon);
            }
        int existing = 0;
        // Counts the whole array, not just this monster's slots. One too many means an item that
        // was refused but not destroyed, or that lies about unheld.
        for (int i = 0; i < MAX_ITEMS; ++i)
            existing += is_valid_item(mitm[i]);
        EXPECT_EQ(existing, held) << "type " << mon.type;
    }

    // Null when the slot is empty, which is why the tests check the pointer before they read
    // through it.
    static const item_record* slot(const monsters& mon, int s) { return monster_slot_item(mon, s); }
};
} // namespace

TEST_F(MonsterEquipment, EveryNamedKindHasItsRow)
{
    for (const auto& k : named_kinds)
    {
        ASSERT_NE(species_row(k.type), nullptr) << k.type;
        EXPECT_EQ(mons_type_unique(k.type), k.unique) << k.type;
    }
    // The four kinds must share one genus, so that a rule asking for nagas holds for all of them.
    for (const int naga : {MONS_NAGA, MONS_NAGA_MAGE, MONS_NAGA_WARRIOR, MONS_GREATER_NAGA})
        EXPECT_EQ(mons_genus(naga), MONS_NAGA);
    EXPECT_EQ(mons_species(MONS_VAMPIRE), MONS_VAMPIRE);
    EXPECT_TRUE(mons_type_has_blood(MONS_MERFOLK));
    for (const int undead : {MONS_WIGHT, MONS_VAMPIRE_KNIGHT, MONS_SKELETAL_WARRIOR})
        EXPECT_FALSE(mons_type_has_blood(undead)) << undead;

    // Equipping every kind at a few levels leaves nothing lying about.
    for (const auto& k : named_kinds)
        for (const int level : {0, 10, 27})
            equip(k.type, level);
}

TEST_F(MonsterEquipment, HandOverCostsNoTimeAndRefusalsLeaveNothing)
{
    reset_monster(menv[0]);
    menv[0].type = MONS_ORC;
    define_monster_at(0);
    // A value that is easy to recognise. The hand-over must leave it alone both when the item is
    // kept and when it is refused.
    menv[0].energy = 37;

    int p = create_item(0, OBJ_WEAPONS, WPN_MACE, true, 5, 0);
    // Sets all the identification flags first, so the check below shows that the hand-over clears
    // them and not that they were never set.
    mitm[p].flags |= ISFLAG_IDENT_MASK;
    give_starting_item_to_monster(menv[0], p, false);
    EXPECT_EQ(menv[0].energy, 37);
    // The slot holds the same index p: the item is handed over in place, not copied.
    EXPECT_EQ(menv[0].inv[MSLOT_WEAPON], p);
    EXPECT_EQ(mitm[p].flags & ISFLAG_IDENT_MASK, 0u);

    // A potion of healing is no potion for the potion pickup: destroyed.
    p = create_item(0, OBJ_POTIONS, POT_HEALING, true, 5, 0);
    // The callback answers false here, whatever it is given. The item must then be gone, the
    // potion slot still empty and the energy still 37.
    give_starting_item_to_monster(menv[0], p, false,
                                  [](monsters&, item_record&, int) { return false; });
    EXPECT_FALSE(is_valid_item(mitm[p]));
    EXPECT_EQ(menv[0].inv[MSLOT_POTION], NON_ITEM);
    EXPECT_EQ(menv[0].energy, 37);

    // A ready-made colour is kept; a plain item is coloured anew.
    p = create_item(0, OBJ_ARMOUR, ARM_ROBE, true, 5, 0);
    // The robe is painted before the hand-over, and the last argument of that call is true for a
    // ready-made item, which is what keeps the yellow.
    mitm[p].colour = YELLOW;
    give_starting_item_to_monster(menv[0], p, true);
    EXPECT_EQ(mitm[p].colour, YELLOW);
}

TEST_F(MonsterEquipment, UnholyMonstersGetNoHolyBlades)
{
    reset_monster(menv[0]);
    menv[0].type = MONS_WIGHT;
    define_monster_at(0);
    const int p = create_item(0, OBJ_WEAPONS, WPN_BLESSED_EUDEMON_BLADE, true, 5, 0);
    // Forces the holy brand, so that the check of the brand does not depend on what create_item
    // chose.
    mitm[p].special = SPWPN_HOLY_WRATH;
    give_starting_item_to_monster(menv[0], p, false);
    // The blade is changed in place and not refused: p still leads to the item, now a demon blade
    // without a brand.
    EXPECT_EQ(mitm[p].sub_type, WPN_DEMON_BLADE);
    EXPECT_EQ(weapon_brand_of(mitm[p]), SPWPN_NORMAL);
}

TEST_F(MonsterEquipment, LaunchersAmmunitionAndTheSecondWeapon)
{
    for (int i = 0; i < 100; ++i)
    {
        // The centaur's second, melee-only call draws a bow again, which is
        // destroyed.
        const monsters& centaur = equip(MONS_CENTAUR, 5);
        // The bow goes to the second weapon slot and the first stays empty, although weapons are
        // drawn in two calls. Had the second bow been kept or left lying, the empty first slot or
        // check_no_strays would show it.
        ASSERT_NE(slot(centaur, MSLOT_ALT_WEAPON), nullptr);
        EXPECT_EQ(slot(centaur, MSLOT_ALT_WEAPON)->sub_type, WPN_BOW);
        EXPECT_EQ(get_item_race_flags(*slot(centaur, MSLOT_ALT_WEAPON)), 0u);
        EXPECT_EQ(slot(centaur, MSLOT_WEAPON), nullptr);
        ASSERT_NE(slot(centaur, MSLOT_MISSILE), nullptr);
        EXPECT_EQ(slot(centaur, MSLOT_MISSILE)->sub_type, MI_ARROW);
    }

    bool crossbow_seen = false;
    // Melee kinds a knight may draw. The crossbow is not among them, as it is looked for
    // separately through monster_launcher.
    const std::set<int> knight_kinds = {WPN_GREAT_SWORD, WPN_LONG_SWORD, WPN_BATTLEAXE, WPN_WAR_AXE,
                                        WPN_GREAT_MACE,  WPN_DIRE_FLAIL, WPN_BARDICHE,  WPN_GLAIVE,
                                        WPN_BROAD_AXE,   WPN_HALBERD};
    for (int i = 0; i < 300; ++i)
    {
        const monsters& knight = equip(MONS_ORC_KNIGHT, 8);
        const item_record* launcher = monster_launcher(knight);
        const item_record* melee = slot(knight, MSLOT_WEAPON);
        // A knight must have a melee weapon whether or not it also has a crossbow.
        ASSERT_NE(melee, nullptr);
        EXPECT_EQ(knight_kinds.count(melee->sub_type), 1u) << int(melee->sub_type);
        if (launcher)
        {
            crossbow_seen = true;
            EXPECT_EQ(launcher->sub_type, WPN_CROSSBOW);
            ASSERT_NE(slot(knight, MSLOT_MISSILE), nullptr);
            EXPECT_EQ(slot(knight, MSLOT_MISSILE)->sub_type, MI_BOLT);
        }
    }
    // Without this the checks on the crossbow could pass by not running at all.
    EXPECT_TRUE(crossbow_seen);

    for (int i = 0; i < 50; ++i)
    {
        const monsters& archer = equip(MONS_DEEP_ELF_MASTER_ARCHER, 10);
        ASSERT_NE(monster_launcher(archer), nullptr);
        EXPECT_EQ(monster_launcher(archer)->sub_type, WPN_LONGBOW);
        EXPECT_EQ(get_item_race_flags(*monster_launcher(archer)), ISFLAG_ELVEN);
        ASSERT_NE(slot(archer, MSLOT_MISSILE), nullptr);
        EXPECT_EQ(slot(archer, MSLOT_MISSILE)->quantity % 2, 0);

        // Reuses slot 0, so from here on archer refers to Nessos too. The archer's checks must
        // stay above this line.
        const monsters& nessos = equip(MONS_NESSOS, 10);
        ASSERT_NE(monster_launcher(nessos), nullptr);
        EXPECT_EQ(monster_launcher(nessos)->colour, DARKGREY);
        EXPECT_EQ(weapon_brand_of(*monster_launcher(nessos)), SPWPN_FLAME);
        ASSERT_NE(slot(nessos, MSLOT_MISSILE), nullptr);
        // Bow and arrows have separate brands: flame on the launcher does not replace the poison
        // on the arrows.
        EXPECT_EQ(get_ammo_brand(*slot(nessos, MSLOT_MISSILE)), SPMSL_POISONED);
        ASSERT_NE(slot(nessos, MSLOT_ARMOUR), nullptr);
        EXPECT_EQ(slot(nessos, MSLOT_ARMOUR)->sub_type, ARM_CENTAUR_BARDING);
        EXPECT_EQ(slot(nessos, MSLOT_ARMOUR)->colour, DARKGREY);
    }

    // Sonja: a blowgun, then a ready-made blade from the melee-only call.
    for (int i = 0; i < 50; ++i)
    {
        const monsters& sonja = equip(MONS_SONJA, 10);
        ASSERT_NE(monster_launcher(sonja), nullptr);
        EXPECT_EQ(monster_launcher(sonja)->sub_type, WPN_BLOWGUN);
        // The blade takes the first weapon slot and the blowgun is still found as the launcher, so
        // she holds both.
        const item_record* blade = slot(sonja, MSLOT_WEAPON);
        ASSERT_NE(blade, nullptr);
        EXPECT_TRUE(blade->sub_type == WPN_DAGGER || blade->sub_type == WPN_SHORT_SWORD);
        ASSERT_NE(slot(sonja, MSLOT_MISSILE), nullptr);
        EXPECT_EQ(slot(sonja, MSLOT_MISSILE)->sub_type, MI_NEEDLE);
        // The needles may have either brand, but plain ones are not allowed.
        const int brand = get_ammo_brand(*slot(sonja, MSLOT_MISSILE));
        EXPECT_TRUE(brand == SPMSL_POISONED || brand == SPMSL_CURARE);
    }
}

TEST_F(MonsterEquipment, GoblinsAtTheFirstLevelHaveNoSling)
{
    for (int i = 0; i < 1000; ++i)
    {
        const monsters& goblin = equip(MONS_GOBLIN, 0);
        // An exact zero over 1000 goblins: the sling is barred at level 0, not just rare. At the 1
        // in 12 measured below, about 83 of them would have had one.
        EXPECT_EQ(monster_launcher(goblin), nullptr);
        const item_record* weapon = slot(goblin, MSLOT_WEAPON);
        if (weapon)
        {
            EXPECT_TRUE(weapon->sub_type == WPN_DAGGER || weapon->sub_type == WPN_CLUB);
        }
    }
    int slings = 0;
    for (int i = 0; i < 1000; ++i)
        slings += monster_launcher(equip(MONS_GOBLIN, 3)) != nullptr;
    // 1 in 12 is about 0.083. Over 1000 goblins the standard deviation is near 0.009, so 0.03
    // allows a little more than three.
    EXPECT_NEAR(slings / 1000.0, 1.0 / 12, 0.03);
}

TEST_F(MonsterEquipment, ReadyMadeWeaponsKeepTheirFields)
{
    for (int i = 0; i < 100; ++i)
    {
        // The pointer leads into mitm, which the next equip() empties, so everything about the
        // scimitar is read before the fire giant is made.
        const item_record* scimitar = slot(equip(MONS_EFREET, 10), MSLOT_WEAPON);
        ASSERT_NE(scimitar, nullptr);
        EXPECT_EQ(scimitar->sub_type, WPN_SCIMITAR);
        EXPECT_EQ(weapon_brand_of(*scimitar), SPWPN_FLAMING);
        EXPECT_EQ(scimitar->colour, RED);
        EXPECT_LT(scimitar->plus, 5);
        EXPECT_EQ(get_item_race_flags(*scimitar), 0u);

        const item_record* sword = slot(equip(MONS_FIRE_GIANT, 10), MSLOT_WEAPON);
        ASSERT_NE(sword, nullptr);
        EXPECT_EQ(sword->sub_type, WPN_GREAT_SWORD);
        // The colour is one of three and the plus stays 0, so a sword that went through the usual
        // enchantment would sooner or later fail in these 100 rounds.
        EXPECT_TRUE(sword->colour == RED || sword->colour == DARKGREY || sword->colour == CYAN);
        EXPECT_EQ(sword->plus, 0);

        const item_record* axe = slot(equip(MONS_FROST_GIANT, 10), MSLOT_WEAPON);
        ASSERT_NE(axe, nullptr);
        EXPECT_EQ(weapon_brand_of(*axe), SPWPN_FREEZING);
        EXPECT_TRUE(axe->colour == WHITE || axe->colour == CYAN);

        const monsters& daeva = equip(MONS_DAEVA, 10);
        const item_record* holy = slot(daeva, MSLOT_WEAPON);
        ASSERT_NE(holy, nullptr);
        EXPECT_EQ(weapon_brand_of(*holy), SPWPN_HOLY_WRATH);
        EXPECT_EQ(holy->colour, YELLOW);
        EXPECT_TRUE(holy->flags & GLOWING_APPEARANCE);
        EXPECT_GE(holy->plus, 1);
        // Whether a weapon needs two hands depends on the size of the holder, so the daeva's own
        // body size is passed.
        const bool two_handed =
            weapon_hands_at_size(*holy, daeva.body_size(PSIZE_BODY, false)) == HANDS_TWO;
        // Works both ways: a two-hander must leave the shield slot empty, and a one-hander must
        // come with a shield.
        EXPECT_EQ(slot(daeva, MSLOT_SHIELD) != nullptr, !two_handed);

        // A plain choice is coloured by the item colour rules.
        const item_record* mace = slot(equip(MONS_ETTIN, 10), MSLOT_WEAPON);
        ASSERT_NE(mace, nullptr);
        // Colours a copy, so that the ettin's mace is left as it was. The comparison needs
        // item_colour to give the same answer for the same item each time.
        item_record copy = *mace;
        item_colour(copy);
        EXPECT_EQ(copy.colour, mace->colour);
    }

    const item_record* horn = slot(equip(MONS_GERYON, 10), MSLOT_MISCELLANY);
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->sub_type, MISC_HORN_OF_GERYON);
}

TEST_F(MonsterEquipment, TwoHandersTakeNoShield)
{
    int shields = 0, two_handers = 0;
    for (int i = 0; i < 600; ++i)
    {
        const monsters& guard = equip(MONS_VAULT_GUARD, 10);
        const item_record* weapon = slot(guard, MSLOT_WEAPON);
        ASSERT_NE(weapon, nullptr);
        const bool two =
            weapon_hands_at_size(*weapon, guard.body_size(PSIZE_BODY, false)) == HANDS_TWO;
        two_handers += two;
        // Unlike the daeva, a guard with a one-handed weapon need not have a shield, so just the
        // two-handed case is checked.
        if (two)
        {
            EXPECT_EQ(slot(guard, MSLOT_SHIELD), nullptr);
        }
        shields += slot(guard, MSLOT_SHIELD) != nullptr;
    }
    // Both cases must have come up in the 600 draws, or the rule above would have been tested on
    // nothing.
    EXPECT_GT(two_handers, 0);
    EXPECT_GT(shields, 0);
}

TEST_F(MonsterEquipment, NetsAndThrowingWeapons)
{
    for (int i = 0; i < 300; ++i)
    {
        const monsters& harold = equip(MONS_HAROLD, 10);
        const item_record* nets = slot(harold, MSLOT_MISSILE);
        ASSERT_NE(nets, nullptr);
        EXPECT_EQ(nets->sub_type, MI_THROWING_NET);
        EXPECT_GE(nets->quantity, 1);
        EXPECT_LE(nets->quantity, 5);
        // The third argument marks the monster as summoned, and a summoned Harold must come
        // without nets. The call also replaces the first Harold, whose nets are read above.
        EXPECT_EQ(slot(equip(MONS_HAROLD, 10, true), MSLOT_MISSILE), nullptr);

        const item_record* thrown = slot(equip(MONS_MERFOLK, 10, true), MSLOT_MISSILE);
        // A summoned merfolk may have javelins or nothing to throw, but no nets.
        if (thrown)
        {
            EXPECT_EQ(thrown->sub_type, MI_JAVELIN);
        }

        const item_record* javelins = slot(equip(MONS_URUG, 10), MSLOT_MISSILE);
        ASSERT_NE(javelins, nullptr);
        EXPECT_EQ(javelins->sub_type, MI_JAVELIN);
        EXPECT_GE(javelins->quantity, 4);
        EXPECT_LE(javelins->quantity, 7);
        EXPECT_EQ(get_item_race_flags(*javelins), ISFLAG_ORCISH);
    }

    int darts = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const item_record* d = slot(equip(MONS_KOBOLD, 1), MSLOT_MISSILE);
        if (d)
        {
            ++darts;
            EXPECT_EQ(d->sub_type, MI_DART);
            EXPECT_LE(d->quantity, 5);
        }
    }
    // The standard deviation of a rate of 0.4 over 1000 draws is about 0.0155, so 0.05 allows a
    // little more than three.
    EXPECT_NEAR(darts / 1000.0, 0.4, 0.05);
}

TEST_F(MonsterEquipment, UniquesExtraItems)
{
    // Terence has at most four hit dice: no strong bolt wands.
    std::map<int, int> potions;
    for (int i = 0; i < 1500; ++i)
    {
        const monsters& terence = equip(MONS_TERENCE, 10);
        // The wand checks below rest on this bound, so the test stops if it does not hold.
        ASSERT_LE(terence.hit_dice, 4);
        if (const item_record* wand = slot(terence, MSLOT_WAND))
        {
            EXPECT_NE(wand->sub_type, WAND_FIRE);
            EXPECT_NE(wand->sub_type, WAND_COLD);
            EXPECT_NE(wand->sub_type, WAND_LIGHTNING);
        }
        if (const item_record* potion = slot(terence, MSLOT_POTION))
            ++potions[potion->sub_type];
    }
    // Only speed and invisibility survive the potion pickup.
    for (const auto& [kind, n] : potions)
        EXPECT_TRUE(kind == POT_SPEED || kind == POT_INVISIBILITY) << kind;
    // An empty map would let the loop above pass without checking a single potion.
    EXPECT_FALSE(potions.empty());

    for (int i = 0; i < 20; ++i)
    {
        const item_record* book = slot(equip(MONS_ROXANNE, 10), MSLOT_MISCELLANY);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->base_type, OBJ_BOOKS);
        // Half of the time the book becomes her own theme book.
        if (book->sub_type == BOOK_RANDART_THEME)
        {
            EXPECT_TRUE(is_random_artefact(*book));
            // rfind with start 0 can match only at the first character, so this asks whether the
            // name begins with hers.
            EXPECT_EQ(book->props[RANDART_NAME_KEY].get_string().rfind("Roxanne's ", 0), 0u);
        }
        else
            EXPECT_TRUE(book->sub_type == BOOK_TRANSFIGURATIONS || book->sub_type == BOOK_EARTH);
    }

    // Tiamat's weapon is made five levels deeper, or good with chance
    // (hit dice + 10) in 100; a draconian's from the same row is not.
    int unique_better = 0, plain_better = 0;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i)
    {
        const item_record* w = slot(equip(MONS_TIAMAT, 0), MSLOT_WEAPON);
        // Better means a plus on either number or a brand. A missing weapon adds 0, as the test
        // for null comes first.
        unique_better += w && (w->plus > 0 || w->plus2 > 0 || weapon_brand_of(*w));
        w = slot(equip(MONS_BLACK_DRACONIAN, 0), MSLOT_WEAPON);
        plain_better += w && (w->plus > 0 || w->plus2 > 0 || weapon_brand_of(*w));
    }
    // The margin is 3000 / 20 = 150 weapons, so a small lead that comes by chance does not pass.
    EXPECT_GT(unique_better, plain_better + runs / 20) << unique_better << " " << plain_better;
}

TEST_F(MonsterEquipment, BlademasterTwinsAndArmourByKind)
{
    for (int i = 0; i < 100; ++i)
    {
        // Two rounds on the same monster: after them both weapon slots must be filled, and with
        // the same kind, so the second weapon has to follow the one already held.
        const monsters& blademaster = equip(MONS_DEEP_ELF_BLADEMASTER, 10, false, 2);
        const item_record* first = slot(blademaster, MSLOT_WEAPON);
        const item_record* second = slot(blademaster, MSLOT_ALT_WEAPON);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->sub_type, second->sub_type);
        EXPECT_EQ(get_item_race_flags(*first), ISFLAG_ELVEN);
        ASSERT_NE(slot(blademaster, MSLOT_ARMOUR), nullptr);
        EXPECT_EQ(slot(blademaster, MSLOT_ARMOUR)->sub_type, ARM_LEATHER_ARMOUR);
    }

    const std::set<int> heavy = {ARM_CHAIN_MAIL, ARM_SPLINT_MAIL, ARM_BANDED_MAIL, ARM_PLATE_MAIL};
    for (int i = 0; i < 100; ++i)
    {
        const item_record* mail = slot(equip(MONS_ORC_WARRIOR, 6), MSLOT_ARMOUR);
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(heavy.count(mail->sub_type), 1u);
        EXPECT_EQ(get_item_race_flags(*mail), ISFLAG_ORCISH);

        const item_record* robe = slot(equip(MONS_WIGHT, 6), MSLOT_ARMOUR);
        ASSERT_NE(robe, nullptr);
        EXPECT_EQ(robe->sub_type, ARM_ROBE);
        EXPECT_EQ(robe->colour, WHITE);

        const item_record* gold = slot(equip(MONS_TIAMAT, 20), MSLOT_ARMOUR);
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->sub_type, ARM_GOLD_DRAGON_ARMOUR);

        // Draconians wear plain robes of no make.
        const item_record* drac = slot(equip(MONS_PALE_DRACONIAN, 6), MSLOT_ARMOUR);
        ASSERT_NE(drac, nullptr);
        EXPECT_EQ(drac->sub_type, ARM_ROBE);
        // The make is checked as well as the kind, since an elven robe, say, would pass the line
        // above.
        EXPECT_EQ(get_item_race_flags(*drac), 0u);
    }

    // Naga barding is for nagas: a greater naga always has body armour.
    for (int i = 0; i < 100; ++i)
    {
        const item_record* body = slot(equip(MONS_GREATER_NAGA, 6), MSLOT_ARMOUR);
        // The barding is not certain, so a robe has to fill the gap; an empty slot fails here.
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->sub_type == ARM_ROBE || body->sub_type == ARM_NAGA_BARDING);
    }
}
