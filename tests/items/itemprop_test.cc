// The item property tables through their index, and the kind queries that
// read them: mass, skills, launchers, hands and fit at each body size.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "test_items.h"

#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/species.h"
#include "player/player.h"

namespace
{
// Checks the item property tables by reading rows through their index and by asking the kind
// queries about items built with make_item. The fixture builds the index and resets the global
// player record before each test, because rows are reached through the index and several queries
// read you. Tests may therefore change species, mutations, form, pack and equipment freely.
// Expected values are written out as literals, so a changed row fails here just as a changed rule
// does. The death tests stand in a suite without the fixture and build the index themselves.
class ItemProp : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        reset_player_record(you);
    }
};

// An actor of a chosen size and build, for the throwing rules.
struct sized_actor : player
{
    // Both fields are set once and handed back by the overrides below, so a test can pair any size
    // with either build, even a big size without a large build.
    size_type size;
    bool large;
    sized_actor(size_type s, bool l) : size(s), large(l) {}
    // Ignores both arguments: the same size is answered whichever part is asked about.
    size_type body_size(size_part_type, bool) const override { return size; }
    bool is_large_build() const override { return large; }
};
} // namespace

// Every sub type of every class reaches the row that describes it.
TEST_F(ItemProp, IndexReachesEveryRowOfItsSubType)
{
    // Names from four classes go into one set, so a name shared by two rows, even rows of
    // different classes, leaves the set smaller than the sum of the counts checked below.
    std::set<std::string> names;
    for (int t = 0; t < NUM_WEAPONS; ++t)
    {
        // Comparing the row's own sub_type with the number used for the lookup catches an index
        // that points at a neighbouring row, which distinct names alone would not show.
        EXPECT_EQ(weapon_row(t).sub_type, t);
        names.insert(weapon_row(t).name);
    }
    for (int t = 0; t < NUM_ARMOURS; ++t)
    {
        EXPECT_EQ(armour_row(t).sub_type, t);
        names.insert(armour_row(t).name);
    }
    for (int t = 0; t < NUM_MISSILES; ++t)
    {
        EXPECT_EQ(missile_row(t).sub_type, t);
        names.insert(missile_row(t).name);
    }
    for (int t = 0; t < NUM_FOODS; ++t)
    {
        EXPECT_EQ(food_row(t).sub_type, t);
        // food_value spreads the nutrition over these turns (5000 over 4 gives 1250 for a meat
        // ration), so a row with zero turns would leave it no usable divisor.
        EXPECT_GE(food_row(t).turns, 1);
        names.insert(food_row(t).name);
    }
    // One row per sub type: no row is reached twice, and the names differ
    // (the shield's name stands once for armour "shield").
    EXPECT_EQ(names.size(), size_t(NUM_WEAPONS + NUM_ARMOURS + NUM_MISSILES + NUM_FOODS));

    // Building again gives the same index.
    const item_prop_index before = prop_index_table;
    // The copy above was taken by value, so this rebuild cannot alter it and the loop compares two
    // separate results. It compares the weapon part only.
    build_item_prop_index();
    for (int t = 0; t < NUM_WEAPONS; ++t)
        EXPECT_EQ(prop_index_table.weapon[t], before.weapon[t]);
}

// Compares rows field by field, which catches a number written in the wrong column even when every
// row can still be reached. The long sword's damage, to_hit, speed, mass and str_weight are 10, 1,
// 14, 160 and 3, so swapping any two of these five fails.
TEST_F(ItemProp, TellingRows)
{
    const weapon_def& ls = weapon_row(WPN_LONG_SWORD);
    EXPECT_STREQ(ls.name, "long sword");
    EXPECT_EQ(ls.damage, 10);
    EXPECT_EQ(ls.to_hit, 1);
    EXPECT_EQ(ls.speed, 14);
    EXPECT_EQ(ls.mass, 160);
    // Counted in tenths of the mass: 3 parts of 160 make the 48 that the Mass test expects from
    // weapon_str_mass.
    EXPECT_EQ(ls.str_weight, 3);
    EXPECT_EQ(ls.skill, SK_LONG_BLADES);
    EXPECT_EQ(ls.hands, HANDS_ONE);
    EXPECT_EQ(ls.fit_size, 3);
    // MI_NONE marks a weapon that fires nothing. The launcher check in FamiliesTheQueriesRelyOn
    // selects rows by this value.
    EXPECT_EQ(ls.ammo, MI_NONE);
    EXPECT_FALSE(ls.throwable);
    // The damage type is a combination of bits, several DAM_ values being possible, as the dire
    // flail shows. The whole value is compared, so an extra bit fails as well as a missing one.
    EXPECT_EQ(ls.dam_type, DAM_SLICE | DAMV_SLICING);
    EXPECT_EQ(ls.acquire_weight, 10);

    const weapon_def& ds = weapon_row(WPN_DIRE_FLAIL);
    EXPECT_EQ(ds.hands, HANDS_DOUBLE);
    EXPECT_EQ(ds.dam_type, DAM_BASH | DAM_PIERCE | DAMV_PIERCING);
    EXPECT_STREQ(weapon_row(WPN_EXECUTIONERS_AXE).name, "executioner's axe");
    EXPECT_STREQ(weapon_row(WPN_BLESSED_EUDEMON_BLADE).name, "blessed eudemon blade");

    const armour_def& cpm = armour_row(ARM_CRYSTAL_PLATE_MAIL);
    EXPECT_EQ(cpm.ac, 14);
    // Stored with its sign: a negative number is a penalty to evasion, not a size to be
    // subtracted.
    EXPECT_EQ(cpm.ev, -8);
    EXPECT_EQ(cpm.mass, 1200);
    EXPECT_FALSE(cpm.light);
    EXPECT_EQ(cpm.slot, EQ_BODY_ARMOUR);
    EXPECT_EQ(cpm.fit_min, 2);
    EXPECT_EQ(cpm.fit_max, 3);
    // Barding shares the slot of boots, so the slot alone cannot tell which of them a body may
    // wear. ArmourSuitsBody covers the rule that does.
    EXPECT_EQ(armour_row(ARM_NAGA_BARDING).slot, EQ_BOOTS);
    EXPECT_EQ(armour_row(ARM_LARGE_SHIELD).fit_max, 6);

    const missile_def& rock = missile_row(MI_LARGE_ROCK);
    EXPECT_EQ(rock.damage, 20);
    EXPECT_EQ(rock.mass, 600);
    EXPECT_TRUE(rock.throwable);

    const food_def& meat = food_row(FOOD_MEAT_RATION);
    EXPECT_EQ(meat.nutrition, 5000);
    EXPECT_EQ(meat.carn_mod, 500);
    // The modifier counts once for each mutation level. Three levels of MUT_HERBIVOROUS take 3 *
    // 1500 from 5000 and leave 500, which FoodAndCorpses then sees spread over 4 turns as 125.
    EXPECT_EQ(meat.herb_mod, -1500);
    EXPECT_EQ(meat.turns, 4);
    EXPECT_EQ(food_row(FOOD_SULTANA).mass, 1);
}

// Ties groups of sub types to their numbers and their order, so inserting or moving one fails here
// even when each row still describes itself correctly.
TEST_F(ItemProp, FamiliesTheQueriesRelyOn)
{
    // The launchers are exactly the six weapons that fire something.
    std::set<std::pair<int, int>> launchers;
    // Reads the ammo field straight from the rows, so this part checks the data.
    // LaunchersAreTheWeaponsThatFire checks the query on top of it.
    for (int t = 0; t < NUM_WEAPONS; ++t)
        if (weapon_row(t).ammo != MI_NONE)
            launchers.insert({t, weapon_row(t).ammo});
    // Bow and longbow both fire MI_ARROW, so the pairs are keyed by weapon and ammunition
    // together; a map keyed by ammunition would lose one of the two.
    const std::set<std::pair<int, int>> expected = {
        {WPN_BLOWGUN, MI_NEEDLE}, {WPN_SLING, MI_STONE}, {WPN_HAND_CROSSBOW, MI_DART},
        {WPN_CROSSBOW, MI_BOLT},  {WPN_BOW, MI_ARROW},   {WPN_LONGBOW, MI_ARROW}};
    EXPECT_EQ(launchers, expected);

    for (int t = 0; t < NUM_WEAPONS; ++t)
    {
        const item_record w = make_item(OBJ_WEAPONS, t);
        // The blessed weapons form one unbroken run, 47 to 54 with both ends included, while the
        // demonic ones are three separate numbers. Asking about every weapon catches a wrong yes
        // as well as a wrong no.
        EXPECT_EQ(is_blessed_weapon(w), t >= 47 && t <= 54) << t;
        EXPECT_EQ(is_demonic_weapon(w), t == 34 || t == 39 || t == 42) << t;
    }

    // Raw hides are odd, the armour made from them the next even number.
    for (int t = ARM_TROLL_HIDE; t <= ARM_SWAMP_DRAGON_HIDE; t += 2)
    {
        // Each round needs a fresh item, because hide_to_armour rewrites the record it is given.
        item_record hide = make_item(OBJ_ARMOUR, t);
        EXPECT_TRUE(armour_is_hide(hide, false)) << t;
        // An ASSERT, because the checks that follow describe the converted item and would mean
        // nothing if the conversion had been refused.
        ASSERT_TRUE(hide_to_armour(hide));
        EXPECT_EQ(hide.sub_type, t + 1);
        EXPECT_FALSE(armour_is_hide(hide, false));
        // With the flag set, armour made from a hide still counts; without it only the raw hide
        // does.
        EXPECT_TRUE(armour_is_hide(hide, true));
        // A second conversion is refused, so a repeated call stops at t + 1 and cannot walk on to
        // the next hide.
        EXPECT_FALSE(hide_to_armour(hide));
        EXPECT_EQ(std::string(armour_row(t + 1).name).find("hide"), std::string::npos);
    }
    item_record robe = make_item(OBJ_ARMOUR, ARM_ROBE);
    // Armour that never was a hide is refused even under the wider reading of the flag.
    EXPECT_FALSE(armour_is_hide(robe, true));
    EXPECT_FALSE(hide_to_armour(robe));
}

TEST_F(ItemProp, StavesActAsQuarterstaves)
{
    const item_record qstaff = make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF);
    const item_record staff = make_item(OBJ_STAVES, 4);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(item_property_value(staff, kind), item_property_value(qstaff, kind)) << kind;
    // Kind 3 is where the two part: the quarterstaff gives 10 and the staff 0, which is why the
    // loop above stops at kind 2.
    EXPECT_EQ(item_property_value(qstaff, 3), 10);
    EXPECT_EQ(item_property_value(staff, 3), 0);
    EXPECT_EQ(weapon_str_weight(staff), 7);
    EXPECT_EQ(item_mass(staff), 130);
    EXPECT_TRUE(is_double_ended(staff));
    EXPECT_TRUE(is_double_ended(make_item(OBJ_WEAPONS, WPN_LAJATANG)));
    // Needing both hands is not enough. At sizes 0 to 4 the great mace gets the same hand value as
    // the dire flail in HandsAtEachBodySize, and it is still not double-ended.
    EXPECT_FALSE(is_double_ended(make_item(OBJ_WEAPONS, WPN_GREAT_MACE)));

    const item_record armour = make_item(OBJ_ARMOUR, ARM_PLATE_MAIL);
    EXPECT_EQ(item_property_value(armour, 0), 10);
    EXPECT_EQ(item_property_value(armour, 1), -6);
    // A kind that the class has no value for gives 0 and does not fail, so 0 can mean either a
    // real zero or no such property.
    EXPECT_EQ(item_property_value(armour, 2), 0);
    EXPECT_EQ(item_property_value(make_item(OBJ_MISSILES, MI_BOLT), 0), 9);
    EXPECT_EQ(item_property_value(make_item(OBJ_MISSILES, MI_BOLT), 1), 0);
    // Potions get 0 as well, where the class-bound queries in the death test would stop on an
    // assertion.
    EXPECT_EQ(item_property_value(make_item(OBJ_POTIONS, 1), 0), 0);
}

TEST_F(ItemProp, Skills)
{
    // The two queries split a weapon between close and ranged use. A longbow gives 0 for the first
    // and SK_BOWS for the second, so a caller has to read 0 as no skill.
    EXPECT_EQ(weapon_skill(OBJ_WEAPONS, WPN_LONGBOW), 0);
    EXPECT_EQ(range_skill(OBJ_WEAPONS, WPN_LONGBOW), SK_BOWS);
    EXPECT_EQ(weapon_skill(OBJ_WEAPONS, WPN_LONG_SWORD), SK_LONG_BLADES);
    // A weapon that is no launcher still has a ranged answer, the general throwing skill. Stones
    // and even an apple get the same one, while javelins and darts name skills of their own.
    EXPECT_EQ(range_skill(OBJ_WEAPONS, WPN_DAGGER), SK_THROWING);
    EXPECT_EQ(range_skill(OBJ_MISSILES, MI_JAVELIN), SK_POLEARMS);
    EXPECT_EQ(range_skill(OBJ_MISSILES, MI_DART), SK_DARTS);
    EXPECT_EQ(range_skill(OBJ_MISSILES, MI_STONE), SK_THROWING);
    EXPECT_EQ(weapon_skill(OBJ_STAVES, 0), SK_STAVES);
    EXPECT_EQ(weapon_skill(OBJ_ARMOUR, ARM_ROBE), 0);
    EXPECT_EQ(range_skill(OBJ_FOOD, FOOD_APPLE), SK_THROWING);
    EXPECT_EQ(weapon_type_ammo(WPN_SLING), MI_STONE);
    EXPECT_TRUE(is_range_weapon_type(WPN_BLOWGUN));
    EXPECT_FALSE(is_range_weapon_type(WPN_SPEAR));
    // Asked about another class, the query answers MI_NONE and does not fail.
    EXPECT_EQ(weapon_ammo_type(make_item(OBJ_STAVES, 0)), MI_NONE);
}

// The launchers are the six weapons with ammunition; no other class has one.
TEST_F(ItemProp, LaunchersAreTheWeaponsThatFire)
{
    // Written out by name and not collected from the ammo field, so the query is not measured
    // against the data it may itself read.
    const std::set<int> launchers = {WPN_BLOWGUN, WPN_HAND_CROSSBOW, WPN_CROSSBOW,
                                     WPN_BOW,     WPN_LONGBOW,       WPN_SLING};
    for (int t = 0; t < NUM_WEAPONS; ++t)
    {
        const item_record weapon = make_item(OBJ_WEAPONS, t);
        EXPECT_EQ(is_launcher(&weapon), launchers.count(t) == 1) << t;
    }
    // An arrow goes with a launcher and a staff borrows the quarterstaff's numbers, yet neither
    // may be taken for a launcher.
    const item_record others[] = {make_item(OBJ_MISSILES, MI_ARROW), make_item(OBJ_STAVES, 0),
                                  make_item(OBJ_ARMOUR, ARM_ROBE)};
    for (const item_record& other : others)
        EXPECT_FALSE(is_launcher(&other)) << other.base_type;
    // Null means that nothing is wielded and gets a plain no. missile_launch_type is likewise
    // called with a null launcher in ThrowingByActorSize.
    EXPECT_FALSE(is_launcher(nullptr));
}

TEST_F(ItemProp, Mass)
{
    // The flagged rows show how origin changes the mass: plate mail of 650 weighs 520 when elven,
    // a fifth less, while the dwarven flag leaves it at 650.
    struct
    {
        item_record item;
        // In the small units of the tables; ten of them make one aum in the drop menu's title.
        int mass;
    } cases[] = {
        {make_item(OBJ_ARMOUR, ARM_PLATE_MAIL, ISFLAG_ELVEN), 520},
        {make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_ELVEN), 50},
        {make_item(OBJ_ARMOUR, ARM_GLOVES, ISFLAG_ELVEN), 15},
        {make_item(OBJ_ARMOUR, ARM_PLATE_MAIL, ISFLAG_DWARVEN), 650},
        {make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), 250},
        {make_item(OBJ_FOOD, FOOD_CHUNK), 100},
        {make_item(OBJ_WANDS, 0), 100},
        {make_item(OBJ_SCROLLS, 0), 20},
        {make_item(OBJ_JEWELLERY, 0), 10},
        {make_item(OBJ_POTIONS, 0), 40},
        {make_item(OBJ_BOOKS, 0), 70},
        {make_item(OBJ_ORBS, 0), 300},
        {make_item(OBJ_MISCELLANY, 15), 50},  // a deck
        {make_item(OBJ_MISCELLANY, 8), 150},  // a crystal ball
        {make_item(OBJ_MISCELLANY, 21), 100}, // a rune
        {make_item(OBJ_GOLD, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item_mass(c.item), c.mass)
            << c.item.base_type << "/" << int(c.item.sub_type) << " flags " << c.item.flags;

    item_record bolt = make_item(OBJ_MISSILES, MI_BOLT);
    // A missile's mass depends on special as well as on its row, so two bolts of the same sub type
    // can weigh different amounts.
    bolt.special = SPMSL_STEEL;
    EXPECT_EQ(item_mass(bolt), 15);
    item_record bullet = make_item(OBJ_MISSILES, MI_SLING_BULLET);
    bullet.special = SPMSL_SILVER;
    EXPECT_EQ(item_mass(bullet), 8);

    // Nothing elven weighs less than 5.
    for (int t = 0; t < NUM_ARMOURS; ++t)
        EXPECT_GE(item_mass(make_item(OBJ_ARMOUR, t, ISFLAG_ELVEN)), 5) << t;

    // The strength share of a weapon's mass, rounded.
    EXPECT_EQ(weapon_str_mass(make_item(OBJ_WEAPONS, WPN_LONG_SWORD)), (3 * 160 + 5) / 10);
}

TEST_F(ItemProp, CorpseMassFollowsTheMonster)
{
    // Corpse weights come from the monster table, which the fixture does not fill, so this has to
    // run before any weight is read.
    init_monster_table();
    // Searches for the first type that has a row and weighs at least 10, so that a tenth of it is
    // at least 1 and the skeleton check cannot pass on a bare 0. Without a match it stays -1 and
    // the assertion below stops the test before the value is used.
    int type = -1;
    for (int t = 0; t < NUM_MONSTERS && type < 0; ++t)
        if (species_row(t) && mons_type_weight(t) >= 10)
            type = t;
    ASSERT_GE(type, 0);
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY);
    // For a corpse, plus holds the type of the monster it came from.
    corpse.plus = static_cast<int16_t>(type);
    EXPECT_EQ(item_mass(corpse), mons_type_weight(type));
    corpse.sub_type = CORPSE_SKELETON;
    // Integer division rounds down: a monster of weight 1255 would leave a skeleton of 125.
    EXPECT_EQ(item_mass(corpse), mons_type_weight(type) / 10);
}

TEST_F(ItemProp, HandsAtEachBodySize)
{
    struct
    {
        item_class_type cls;
        int sub;
        // Indexed by the body size itself, so the loop below must run over exactly 0 to 6.
        int hands[7]; // at sizes 0..6
    } cases[] = {
        {OBJ_WEAPONS, WPN_LONG_SWORD, {2, 2, 1, 0, 0, 0, 0}},
        {OBJ_WEAPONS, WPN_GREAT_MACE, {2, 2, 2, 2, 2, 1, 0}},
        {OBJ_WEAPONS, WPN_DIRE_FLAIL, {2, 2, 2, 2, 2, 2, 1}},
        {OBJ_WEAPONS, WPN_QUARTERSTAFF, {2, 2, 1, 1, 1, 0, 0}},
        {OBJ_STAVES, 3, {2, 2, 1, 1, 1, 0, 0}},
        // Launchers and whips keep the table's hands at any size.
        {OBJ_WEAPONS, WPN_LONGBOW, {2, 2, 2, 2, 2, 2, 2}},
        {OBJ_WEAPONS, WPN_WHIP, {0, 0, 0, 0, 0, 0, 0}},
        {OBJ_ARMOUR, ARM_PLATE_MAIL, {2, 2, 2, 2, 2, 2, 2}},
        {OBJ_ARMOUR, ARM_CENTAUR_BARDING, {2, 2, 2, 2, 2, 2, 2}},
        {OBJ_ARMOUR, ARM_HELMET, {0, 0, 0, 0, 0, 0, 0}},
        {OBJ_CORPSES, 0, {2, 2, 2, 2, 2, 2, 2}},
        {OBJ_POTIONS, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    // Within each row the value never rises as the body grows. The long sword is HANDS_ONE in its
    // table row, yet gives 2 at sizes 0 and 1, then 1, then 0 from size 3 on, so the table's value
    // is only a starting point that the body size shifts.
    for (const auto& c : cases)
        for (int size = 0; size <= 6; ++size)
            EXPECT_EQ(weapon_hands_at_size(c.cls, c.sub, size), c.hands[size])
                << c.cls << "/" << c.sub << " at size " << size;
}

TEST_F(ItemProp, WieldableAtSize)
{
    struct
    {
        int sub;
        int size;
        // Positive when the weapon is too large for the body and negative when it is too small: a
        // great sword at size 2 gives 1, a dagger at size 5 gives -2.
        int mismatch;
        // Not simply a mismatch of 0. A mismatch of 1 passes for the long sword and fails for the
        // great sword, and -1 passes for the short sword and fails for the dagger, so the weapon
        // counts as well as the difference.
        bool wieldable;
    } cases[] = {
        {WPN_GREAT_SWORD, 2, 1, false},  {WPN_GREAT_SWORD, 1, 2, false},
        {WPN_LONG_SWORD, 1, 1, true},    {WPN_LONG_SWORD, 3, 0, true},
        {WPN_DAGGER, 3, 0, true},        {WPN_DAGGER, 4, -1, false},
        {WPN_DAGGER, 5, -2, false},      {WPN_SHORT_SWORD, 5, -1, true},
        {WPN_SHORT_SWORD, 6, -2, false},
    };
    for (const auto& c : cases)
    {
        const item_record w = make_item(OBJ_WEAPONS, c.sub);
        EXPECT_EQ(weapon_size_mismatch(w, c.size), c.mismatch) << c.sub << " at " << c.size;
        EXPECT_EQ(weapon_wieldable_at_size(w, c.size), c.wieldable) << c.sub << " at " << c.size;
    }
    // Staves fit everyone.
    EXPECT_TRUE(weapon_wieldable_at_size(make_item(OBJ_STAVES, 0), 0));
    EXPECT_TRUE(weapon_wieldable_at_size(make_item(OBJ_WEAPONS, WPN_LAJATANG), 0));
    // This test is looser than weapon_wieldable_at_size on the small side: a dagger at size 4,
    // mismatch -1, is not wieldable but still acceptable. At -2 it is refused, and so is a great
    // sword at +1.
    EXPECT_TRUE(weapon_size_acceptable(make_item(OBJ_WEAPONS, WPN_DAGGER), 4));
    EXPECT_FALSE(weapon_size_acceptable(make_item(OBJ_WEAPONS, WPN_DAGGER), 5));
    EXPECT_FALSE(weapon_size_acceptable(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), 2));
}

TEST_F(ItemProp, ThrowingByActorSize)
{
    const item_record rock = make_item(OBJ_MISSILES, MI_LARGE_ROCK);
    const item_record javelin = make_item(OBJ_MISSILES, MI_JAVELIN);
    const item_record net = make_item(OBJ_MISSILES, MI_THROWING_NET);
    // Size and build vary separately. big_slim has the size without the build and medium the build
    // without the size, so each of them misses just one of the conditions for throwing a large
    // rock.
    const sized_actor giant(SIZE_BIG, true), big_slim(SIZE_BIG, false), medium(SIZE_MEDIUM, true),
        small(SIZE_SMALL, false);

    EXPECT_TRUE(is_throwable(&giant, rock, false));
    EXPECT_FALSE(is_throwable(&big_slim, rock, false));
    EXPECT_FALSE(is_throwable(&medium, rock, false));
    // The last argument lifts the size rule, for the rock here and for the net below. It does not
    // make everything throwable: an arrow and a potion are refused even with it set.
    EXPECT_TRUE(is_throwable(&medium, rock, true));
    EXPECT_TRUE(is_throwable(&medium, javelin, false));
    EXPECT_FALSE(is_throwable(&small, javelin, false));
    EXPECT_FALSE(is_throwable(&small, net, false));
    EXPECT_TRUE(is_throwable(&small, net, true));
    EXPECT_FALSE(is_throwable(&medium, make_item(OBJ_MISSILES, MI_ARROW), true));
    // Weapons follow a rule of their own: the dagger may be thrown by a small actor, while the
    // long sword, whose throwable field is false, may not.
    EXPECT_TRUE(is_throwable(&small, make_item(OBJ_WEAPONS, WPN_DAGGER), false));
    EXPECT_FALSE(is_throwable(&small, make_item(OBJ_WEAPONS, WPN_LONG_SWORD), false));
    EXPECT_FALSE(is_throwable(&small, make_item(OBJ_POTIONS, 0), true));

    const item_record bow = make_item(OBJ_WEAPONS, WPN_BOW);
    const item_record arrow = make_item(OBJ_MISSILES, MI_ARROW);
    // The answer is 1 when the launcher fires the missile, 2 when the missile is thrown by hand
    // although a launcher is wielded, and 0 when neither works, as for an arrow without a bow.
    EXPECT_EQ(missile_launch_type(&medium, &bow, arrow), 1);
    EXPECT_EQ(missile_launch_type(&medium, &bow, javelin), 2);
    EXPECT_EQ(missile_launch_type(&medium, nullptr, arrow), 0);
    // Darts do have a launcher, the hand crossbow, but the wielded bow is not it, so they fall
    // back to being thrown.
    EXPECT_EQ(missile_launch_type(&medium, &bow, make_item(OBJ_MISSILES, MI_DART)), 2);

    // True for a missile that some weapon names as its ammunition, whether or not one is wielded.
    // No launcher fires the rock, the javelin or the net.
    EXPECT_TRUE(has_launcher(arrow));
    EXPECT_FALSE(has_launcher(rock));
    EXPECT_FALSE(has_launcher(javelin));
    EXPECT_FALSE(has_launcher(net));
}

TEST_F(ItemProp, ArmourFitAndSlots)
{
    const item_record barding = make_item(OBJ_ARMOUR, ARM_NAGA_BARDING);
    EXPECT_EQ(get_armour_slot(barding), EQ_BOOTS);
    EXPECT_EQ(armour_size_mismatch(barding, 2), 1);  // too big
    EXPECT_EQ(armour_size_mismatch(barding, 5), -1); // too small
    EXPECT_TRUE(armour_fits_size(barding, 3));
    // The barding goes in the boots slot and yet has the same limit as the robe, while the large
    // shield stops at 2.
    EXPECT_EQ(armour_max_enchant(barding), 8);
    EXPECT_EQ(armour_max_enchant(make_item(OBJ_ARMOUR, ARM_ROBE)), 8);
    EXPECT_EQ(armour_max_enchant(make_item(OBJ_ARMOUR, ARM_LARGE_SHIELD)), 2);
    EXPECT_EQ(armour_type_slot(ARM_CLOAK), EQ_CLOAK);

    item_record cap = make_item(OBJ_ARMOUR, ARM_CAP);
    item_record helmet = make_item(OBJ_ARMOUR, ARM_HELMET);
    EXPECT_TRUE(is_helmet(cap));
    // A cap counts as a helmet but not as a plain one, and the two accept different ranges of
    // descriptions, as the calls below show.
    EXPECT_FALSE(is_plain_helmet(cap));
    EXPECT_TRUE(is_plain_helmet(helmet));
    EXPECT_TRUE(is_shield(make_item(OBJ_ARMOUR, ARM_BUCKLER)));
    // A cap takes descriptions 0 to 4 and a plain helmet 0 to 7. The 7 is out of range for the
    // cap, so it reads back as 0, while 4 is kept.
    set_helmet_desc(cap, 7);
    EXPECT_EQ(get_helmet_desc(cap), 0);
    set_helmet_desc(cap, 4);
    EXPECT_EQ(get_helmet_desc(cap), 4);
    set_helmet_desc(helmet, 7);
    EXPECT_EQ(get_helmet_desc(helmet), 7);
    // Repeated, because a single draw could miss a wrong upper limit: a cap drawing from 0 to 5
    // would give the bad 5 only about once in six.
    for (int k = 0; k < 50; ++k)
    {
        set_helmet_random_desc(cap);
        set_helmet_random_desc(helmet);
        EXPECT_LT(get_helmet_desc(cap), 5);
        EXPECT_LT(get_helmet_desc(helmet), 8);
    }
}

TEST_F(ItemProp, ArmourSuitsBody)
{
    const item_record boots = make_item(OBJ_ARMOUR, ARM_BOOTS);
    const item_record naga_barding = make_item(OBJ_ARMOUR, ARM_NAGA_BARDING);
    const item_record helmet = make_item(OBJ_ARMOUR, ARM_HELMET);
    const item_record cap = make_item(OBJ_ARMOUR, ARM_CAP);
    const item_record plate = make_item(OBJ_ARMOUR, ARM_PLATE_MAIL);
    const item_record robe = make_item(OBJ_ARMOUR, ARM_ROBE);

    // The starting point, with the player as SetUp left it. The blocks below share the global
    // player, so each has to undo or replace what the one before it changed.
    EXPECT_TRUE(armour_suits_body(boots, true));
    EXPECT_FALSE(armour_suits_body(naga_barding, true));

    you.species = SP_NAGA;
    EXPECT_FALSE(armour_suits_body(boots, true));
    // Being a naga swaps the two answers, but only for its own kind of barding; the centaur's is
    // still refused.
    EXPECT_TRUE(armour_suits_body(naga_barding, true));
    EXPECT_FALSE(armour_suits_body(make_item(OBJ_ARMOUR, ARM_CENTAUR_BARDING), true));

    you.species = SP_UNKNOWN;
    // Horns rule out the helmet but not the cap, so the mutation does not close the whole slot.
    you.mutations[MUT_HORNS] = 1;
    EXPECT_FALSE(armour_suits_body(helmet, true));
    EXPECT_TRUE(armour_suits_body(cap, true));
    // Cleared first, so that the refusal of the boots can come only from the hooves.
    you.mutations[MUT_HORNS] = 0;
    you.mutations[MUT_HOOVES] = 2;
    EXPECT_FALSE(armour_suits_body(boots, true));
    you.mutations[MUT_HOOVES] = 0;

    // Draconian wings: only body armour that fits size 5.
    you.species = SP_DRACONIAN;
    EXPECT_FALSE(armour_suits_body(plate, true));
    EXPECT_TRUE(armour_suits_body(robe, true));

    // A body-changing form takes anything but barding.
    you.species = SP_NAGA;
    // The species is still naga, yet boots are now accepted and naga barding refused, the reverse
    // of the answers above. The form therefore has to be looked at before the species.
    you.attribute[ATTR_CURRENT_FORM] = 3;
    EXPECT_TRUE(armour_suits_body(boots, true));
    EXPECT_FALSE(armour_suits_body(naga_barding, true));
}

TEST_F(ItemProp, SizeClassesAndSmallQueries)
{
    EXPECT_EQ(item_size_class(make_item(OBJ_WEAPONS, WPN_DAGGER)), 0);
    EXPECT_EQ(item_size_class(make_item(OBJ_WEAPONS, WPN_GIANT_CLUB)), 4);
    EXPECT_EQ(item_size_class(make_item(OBJ_STAVES, 0)), 3);
    EXPECT_EQ(item_size_class(make_item(OBJ_MISSILES, MI_LARGE_ROCK)), 2);
    EXPECT_EQ(item_size_class(make_item(OBJ_ARMOUR, ARM_BUCKLER)), 0);
    EXPECT_EQ(item_size_class(make_item(OBJ_ARMOUR, ARM_LARGE_SHIELD)), 2);
    EXPECT_EQ(item_size_class(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL)), 3);
    // The mismatch is not the size class minus the body size: plate mail has class 3 and still
    // gives 1 at size 3.
    EXPECT_EQ(item_size_mismatch(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL), 3), 1);
    EXPECT_EQ(item_size_mismatch(make_item(OBJ_POTIONS, 0), 3), 0);
    EXPECT_EQ(item_size_mismatch(make_item(OBJ_POTIONS, 0), 6), -1);

    // In integers (360 + 10) / 20 is 18, the 10 being there to round, and adding 2 gives 20.
    EXPECT_EQ(double_ended_speed_value(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF)),
              (12 * 30 + 10) / 20 + 2);
    EXPECT_EQ(weapon_mass_step(make_item(OBJ_WEAPONS, WPN_DAGGER), false), 0);
    // A step is a full 35 of mass: 1200 makes 34 steps and 650 makes 18, the remainder being
    // dropped. Leather armour makes none.
    EXPECT_EQ(armour_mass_step(make_item(OBJ_ARMOUR, ARM_CRYSTAL_PLATE_MAIL)), 1200 / 35);
    EXPECT_EQ(armour_mass_step(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL)), 650 / 35);
    EXPECT_EQ(armour_mass_step(make_item(OBJ_ARMOUR, ARM_LEATHER_ARMOUR)), 0);

    // Rods and staves share one class and differ only by sub type; 12 is still a staff and 13
    // already a rod.
    EXPECT_TRUE(item_is_rod(make_item(OBJ_STAVES, 13)));
    EXPECT_TRUE(item_is_staff(make_item(OBJ_STAVES, 12)));
    EXPECT_TRUE(is_blood_potion(make_item(OBJ_POTIONS, 26)));
    // NUM_POTIONS is one past the last real kind and must get a plain no.
    EXPECT_FALSE(is_blood_potion(make_item(OBJ_POTIONS, NUM_POTIONS)));
    EXPECT_TRUE(can_cut_meat(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    EXPECT_FALSE(can_cut_meat(make_item(OBJ_WEAPONS, WPN_MACE)));

    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    // plus tells which rune it is, and the answer depends on it: 3 is critical, RUNE_ABYSSAL is
    // not.
    rune.plus = 3;
    EXPECT_TRUE(item_is_critical(rune));
    rune.plus = RUNE_ABYSSAL;
    EXPECT_FALSE(item_is_critical(rune));
    EXPECT_TRUE(item_is_critical(make_item(OBJ_ORBS, 0)));
    item_record gone_orb = make_item(OBJ_ORBS, 0);
    // An emptied record keeps its class, so the class alone is not enough and the quantity has to
    // be checked too.
    gone_orb.quantity = 0;
    EXPECT_FALSE(item_is_critical(gone_orb));

    EXPECT_FALSE(item_is_wieldable_kind(make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT)));
    EXPECT_TRUE(item_is_wieldable_kind(make_item(OBJ_MISCELLANY, 3)));
    EXPECT_TRUE(jewellery_fits_size(make_item(OBJ_JEWELLERY, 40), 6));
    EXPECT_FALSE(jewellery_fits_size(make_item(OBJ_JEWELLERY, 2), 5));
}

TEST_F(ItemProp, FoodAndCorpses)
{
    const item_record meat = make_item(OBJ_FOOD, FOOD_MEAT_RATION);
    EXPECT_TRUE(food_is_meat(meat));
    EXPECT_FALSE(food_is_veg(meat));
    EXPECT_FALSE(food_is_meat(make_item(OBJ_FOOD, FOOD_HONEYCOMB)));
    EXPECT_EQ(food_turns(meat), 4);
    EXPECT_EQ(food_value(meat), 1250);
    you.mutations[MUT_HERBIVOROUS] = 3;
    EXPECT_EQ(food_value(meat), 125); // 5000 - 3 * 1500, over 4 turns
    you.mutations[MUT_HERBIVOROUS] = 4;
    // Four levels would take 6000 from 5000; the result stops at 0 and does not go negative.
    EXPECT_EQ(food_value(meat), 0); // nothing left to gain

    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK);
    // For chunks special holds the freshness, and 99 and 100 stand on either side of the limit.
    chunk.special = 99;
    EXPECT_TRUE(food_is_rotten(chunk));
    chunk.special = 100;
    EXPECT_FALSE(food_is_rotten(chunk));
    item_record skeleton = make_item(OBJ_CORPSES, CORPSE_SKELETON);
    EXPECT_FALSE(food_is_rotten(skeleton));
    item_record body = make_item(OBJ_CORPSES, CORPSE_BODY);
    body.special = FRESHEST_CORPSE;
    // The highest freshness is itself allowed; the death test shows that one more is not.
    EXPECT_EQ(corpse_freshness(body), FRESHEST_CORPSE);
}

TEST_F(ItemProp, EvasionBonusOfReachWeapons)
{
    const item_record whip = make_item(OBJ_WEAPONS, WPN_WHIP);
    const item_record spear = make_item(OBJ_WEAPONS, WPN_SPEAR);
    const item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    EXPECT_EQ(weapon_ev_bonus(whip, 10, 3, 10, false), 5);  // (10/5 + 3) * 20 / 20
    EXPECT_EQ(weapon_ev_bonus(spear, 10, 2, 10, false), 5); // (2 + 2 + 1)
    // Traced in integers: 27 / 5 is 5, plus the whip's 3 makes 8, and (30 + 10) / 20 doubles that
    // to 16. The 8 points above 8 count half, so the result is 8 + 4 = 12.
    EXPECT_EQ(weapon_ev_bonus(whip, 30, 3, 27, false), 12); // 8 * 40 / 20 = 16, halved past 8
    EXPECT_EQ(weapon_ev_bonus(spear, 10, 6, 0, false), 0);  // 2 - 6 is negative
    // The arguments that gave the whip 12 give 0 here, so the bonus belongs to the weapon's reach
    // and not to the wielder's numbers alone.
    EXPECT_EQ(weapon_ev_bonus(sword, 30, 3, 27, false), 0);
    EXPECT_EQ(weapon_ev_bonus(make_item(OBJ_STAVES, 0), 30, 3, 27, false), 0);

    item_record reaching = sword;
    reaching.special = SPWPN_REACHING;
    EXPECT_EQ(weapon_ev_bonus(reaching, 10, 3, 0, false), 1);
    // With the last argument set, only an identified brand counts; otherwise the bonus would give
    // the unknown brand away. Setting ISFLAG_TYPE_KNOWN brings it back.
    EXPECT_EQ(weapon_ev_bonus(reaching, 10, 3, 0, true), 0); // not known yet
    reaching.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_EQ(weapon_ev_bonus(reaching, 10, 3, 0, true), 1);
}

TEST_F(ItemProp, GenerationWeights)
{
    EXPECT_EQ(weapon_generation_weight(WPN_CLUB), 10);
    EXPECT_EQ(weapon_generation_weight(WPN_EVENINGSTAR), 0);
    EXPECT_EQ(weapon_generation_weight(WPN_QUARTERSTAFF), 9);
    EXPECT_EQ(weapon_generation_weight(WPN_SLING), 8);
    // Relies on the blessed weapons standing next to each other in the enum, between these two
    // names.
    for (int t = WPN_BLESSED_FALCHION; t <= WPN_BLESSED_TRIPLE_SWORD; ++t)
        EXPECT_EQ(weapon_generation_weight(t), 0);
}

TEST_F(ItemProp, ShieldBlockingAndWieldedSlots)
{
    const item_record shield = make_item(OBJ_ARMOUR, ARM_SHIELD);
    EXPECT_TRUE(weapon_blocks_shield(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), &shield));
    EXPECT_FALSE(weapon_blocks_shield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD), &shield));
    // A bow leaves the shield usable, although the longbow gets the highest hand value at every
    // size in HandsAtEachBodySize.
    EXPECT_FALSE(weapon_blocks_shield(make_item(OBJ_WEAPONS, WPN_BOW), &shield));
    EXPECT_FALSE(weapon_blocks_shield(make_item(OBJ_STAVES, 14), &shield)); // a rod
    // Without a shield given, the player's: none is worn.
    EXPECT_FALSE(weapon_blocks_shield(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), nullptr));

    // An answer of -1 means an empty hand, so it has to be checked before it is used as a pack
    // index.
    EXPECT_EQ(wielded_item_slot(), -1);
    EXPECT_EQ(wielded_weapon_slot(), -1);
    you.inv[3] = make_item(OBJ_MISCELLANY, 3);
    // equip holds a pack index and not an item, so the record must stand at that index for the
    // slot to mean anything.
    you.equip[EQ_WEAPON] = 3;
    EXPECT_EQ(wielded_item_slot(), 3);
    // Something is held, but it is no weapon. The staff put at the same index below does count as
    // one.
    EXPECT_EQ(wielded_weapon_slot(), -1);
    you.inv[3] = make_item(OBJ_STAVES, 2);
    EXPECT_EQ(wielded_weapon_slot(), 3);
}

// Each EXPECT_DEATH statement runs in a child process, so one failed assertion does not disturb
// the next. The patterns are regular expressions over the assertion text, hence the escapes, and
// they contain parameter names such as arm and wpn: renaming one in a tested function breaks the
// match.
TEST(ItemPropDeathTest, ClassPreconditionsNameTheClass)
{
    build_item_prop_index();
    const item_record potion = make_item(OBJ_POTIONS, 0);
    EXPECT_DEATH(get_armour_slot(potion), "item\\.base_type == OBJ_ARMOUR");
    EXPECT_DEATH(armour_fits_size(potion, 3), "item\\.base_type == OBJ_ARMOUR");
    EXPECT_DEATH(armour_mass_step(potion), "arm\\.base_type == OBJ_ARMOUR");
    EXPECT_DEATH(has_launcher(potion), "ammo\\.base_type == OBJ_MISSILES");
    EXPECT_DEATH(jewellery_is_amulet(potion), "item\\.base_type == OBJ_JEWELLERY");
    EXPECT_DEATH(weapon_str_weight(potion),
                 "wpn\\.base_type == OBJ_WEAPONS \\|\\| wpn\\.base_type == OBJ_STAVES");
    EXPECT_DEATH(weapon_size_difference(potion, 3),
                 "item\\.base_type == OBJ_WEAPONS \\|\\| item\\.base_type == OBJ_STAVES");
    // Boots are armour, so a check of the class alone would let them through; the query asks for a
    // helmet.
    EXPECT_DEATH(get_helmet_desc(make_item(OBJ_ARMOUR, ARM_BOOTS)), "is_helmet\\(item\\)");
    // A dagger passes as a weapon but is not double-ended. The spaces inside the brackets are part
    // of the expected text.
    EXPECT_DEATH(double_ended_speed_value(make_item(OBJ_WEAPONS, WPN_DAGGER)),
                 "ASSERT\\(is_double_ended\\( item \\)\\)");
    item_record stale = make_item(OBJ_CORPSES, 0);
    stale.special = FRESHEST_CORPSE + 1;
    EXPECT_DEATH(corpse_freshness(stale), "item\\.special <= FRESHEST_CORPSE");
    item_record eaten = make_item(OBJ_FOOD, FOOD_APPLE);
    // The class is still food, but a record with no quantity is not a valid item, so the first
    // half of the condition fails.
    eaten.quantity = 0;
    EXPECT_DEATH(food_turns(eaten), "is_valid_item\\(item\\) && item\\.base_type == OBJ_FOOD");
}
