// Random artefact generation: the seeded roll and what it leaves out, the
// tests of a set and of a god's gift, making artefacts (with the bounded
// reroll) and the Blessed Blade.
#include "item_rules/artefact_making.h"
#include "items/randart_roll.h"

#include <set>

#include <gtest/gtest.h>

#include "foundation/store.h"
#include "foundation/stuff.h"
#include "items/artefact_names.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/randart_unrand.h"
#include "religion/religion.h"
#include "test_items.h"

namespace
{
// The helpers below try seeds 1 to 1500. A count of zero over that range is taken as proof that a
// property is excluded, and a positive count that it can occur, so a much smaller number could
// miss rare properties and make the positive checks fail.
constexpr int SEEDS = 1500;

// The item comes in by value, so writing the seed does not touch the caller's copy and one item
// can serve a whole loop of seeds. Kind, enchantments and flags stay as given, which leaves the
// seed as the one input that changes between two rolls of the same item.
artefact_properties_t roll(item_record item, uint32_t seed)
{
    // The generator reads its seed from this field rather than from a parameter.
    item.special = static_cast<int32_t>(seed);
    artefact_properties_t values;
    generate_artefact_properties(item, values);
    return values;
}

// The artefact flag is set, but no property vector is stored. Such an item suits the roll itself;
// tests that need chosen properties pass it through stored().
item_record jewel(int sub) { return make_item(OBJ_JEWELLERY, sub, ISFLAG_RANDOM_ARTEFACT); }
item_record armour(int sub, int plus = 0)
{
    // The enchantment is set before the roll, so a test can start from an item that is already
    // strong, such as the +6 robe in NeverEmptyAndCursesInRange.
    item_record item = make_item(OBJ_ARMOUR, sub, ISFLAG_RANDOM_ARTEFACT);
    item.plus = static_cast<int16_t>(plus);
    return item;
}
item_record weapon(int sub, int plus = 0, int plus2 = 0)
{
    item_record item = make_item(OBJ_WEAPONS, sub, ISFLAG_RANDOM_ARTEFACT);
    item.plus = static_cast<int16_t>(plus);
    item.plus2 = static_cast<int16_t>(plus2);
    return item;
}

// How many of the seeds give the property a non-zero value.
int seeds_giving(const item_record& item, artefact_prop_type prop)
{
    // Negative values count as well, so an excluded property has to be exactly zero for each seed,
    // not merely not positive.
    int count = 0;
    for (uint32_t seed = 1; seed <= SEEDS; ++seed)
        if (roll(item, seed)[prop] != 0)
            ++count;
    return count;
}

// The set of brands the seeds give a weapon.
std::set<int> brands_of(const item_record& item)
{
    // Repeated brands collapse in the set, and a roll without a brand adds SPWPN_NORMAL. The
    // result therefore tells which brands can occur, not how often.
    std::set<int> brands;
    for (uint32_t seed = 1; seed <= SEEDS; ++seed)
        brands.insert(roll(item, seed)[RAP_BRAND]);
    return brands;
}

// A random artefact with its value vector holding the given pairs.
artefact_properties_t values_of(std::initializer_list<std::pair<artefact_prop_type, int>> props)
{
    // All properties start at zero, so those not named are absent and an empty list gives a set
    // without any property.
    artefact_properties_t values(0);
    for (const auto& [prop, value] : props)
        values[prop] = value;
    return values;
}

// Builds an artefact with exactly the chosen properties and no roll, so the suitability and gift
// tests do not depend on a lucky seed. The vector is made first because the setter writes into it.
item_record stored(item_record item,
                   std::initializer_list<std::pair<artefact_prop_type, int>> props)
{
    make_artefact_vector(item, RANDART_PROPS_KEY, false);
    for (const auto& [prop, value] : props)
        artefact_set_property(item, prop, value);
    return item;
}

// A god's gift is marked by the god's negated number in the origin field. make_item_artefact
// receives nothing but the item, so this mark is how it learns whose rules the result must meet.
item_record gift_of(int god, item_record item)
{
    item.orig_monnum = static_cast<int16_t>(-god);
    return item;
}
// The weapon queries of the roll read the property tables' index.
class WeaponTablesTest : public testing::Test
{
protected:
    // Runs before each test of the fixtures derived from this class, so a test can run alone or in
    // any order without relying on an index built by another.
    void SetUp() override { build_item_prop_index(); }
};
// TEST_F takes the suite name from the class, so each suite needs a class of its own even where,
// as here and below, it adds nothing to the base.
class ArtefactRoll : public WeaponTablesTest
{
};
class ArtefactSuitability : public WeaponTablesTest
{
};
class ArtefactGifts : public WeaponTablesTest
{
};
// GoogleTest runs suites whose names end in DeathTest before the others, which is why the death
// checks are kept apart from ArtefactGifts.
class ArtefactGiftsDeathTest : public WeaponTablesTest
{
};
class MakeArtefact : public WeaponTablesTest
{
};
class MakeArtefactDeathTest : public WeaponTablesTest
{
};
class BlessedBlade : public WeaponTablesTest
{
};
} // namespace

// Checks two things at once: the values depend on the item and its seed alone, and a roll in the
// middle of the game's random sequence does not disturb that sequence.
TEST_F(ArtefactRoll, SameSeedSameValuesAndTheSequenceGoesOn)
{
    const item_record sword = weapon(WPN_LONG_SWORD, 3, 4);
    seed_random(1234);
    // These two numbers are the reference: what the sequence yields after seed 1234 when no roll
    // comes between.
    const uint32_t a = random_u32();
    const uint32_t b = random_u32();

    seed_random(1234);
    const artefact_properties_t first = roll(sword, 777);
    // If the roll drew from the running sequence, or left its own seed behind, this number would
    // differ from the reference. The second roll is followed by the same check against b.
    EXPECT_EQ(random_u32(), a);
    const artefact_properties_t second = roll(sword, 777);
    EXPECT_EQ(random_u32(), b);
    // A depth of zero means that each generator state saved during the rolls was restored and none
    // is left on the stack.
    EXPECT_EQ(saved_rng_state_depth(), 0);
    for (int i = 0; i < RA_PROPERTIES; ++i)
        EXPECT_EQ(first[i], second[i]) << i;

    // Only the low 24 bits of the special are the seed.
    const artefact_properties_t high = roll(sword, 777 | 0x5000000);
    // 777 is 0x309, and 0x5000000 sets bits 24 and 26, so the low 24 bits are unchanged and all
    // the values must be equal.
    for (int i = 0; i < RA_PROPERTIES; ++i)
        EXPECT_EQ(high[i], first[i]) << i;
}

// Each row pairs an item that must not get a property with one that can. Without the second half,
// a property that had stopped being rolled at all would still pass as excluded.
TEST_F(ArtefactRoll, ExclusionsKeepTheKindsOwnPowers)
{
    const struct
    {
        const char* what;
        artefact_prop_type prop;
        item_record excluded;
        // Where a whole class is excluded, as with AC on armour or accuracy and damage on weapons,
        // the control is from another class. In the other rows it differs in its subtype alone, so
        // the exclusion is pinned to that kind.
        item_record control; // a like item that does get the property
    } cases[] = {
        {"armour has its own AC", RAP_AC, armour(ARM_PLATE_MAIL), jewel(RING_REGENERATION)},
        {"ring of protection", RAP_AC, jewel(RING_PROTECTION), jewel(RING_REGENERATION)},
        {"ring of evasion", RAP_EVASION, jewel(RING_EVASION), jewel(RING_REGENERATION)},
        {"ring of strength", RAP_STRENGTH, jewel(RING_STRENGTH), jewel(RING_REGENERATION)},
        {"ring of intelligence", RAP_INTELLIGENCE, jewel(RING_INTELLIGENCE),
         jewel(RING_REGENERATION)},
        {"ring of dexterity", RAP_DEXTERITY, jewel(RING_DEXTERITY), jewel(RING_REGENERATION)},
        {"weapons: accuracy", RAP_ACCURACY, weapon(WPN_LONG_SWORD), armour(ARM_ROBE)},
        {"weapons: damage", RAP_DAMAGE, weapon(WPN_LONG_SWORD), armour(ARM_ROBE)},
        {"ring of slaying", RAP_ACCURACY, jewel(RING_SLAYING), jewel(RING_REGENERATION)},
        {"ring of slaying, damage", RAP_DAMAGE, jewel(RING_SLAYING), jewel(RING_REGENERATION)},
        {"ring of fire resistance", RAP_FIRE, jewel(RING_PROTECTION_FROM_FIRE),
         jewel(RING_REGENERATION)},
        {"ring of fire", RAP_FIRE, jewel(RING_FIRE), jewel(RING_REGENERATION)},
        {"ring of ice, fire", RAP_FIRE, jewel(RING_ICE), jewel(RING_REGENERATION)},
        {"dragon armour, fire", RAP_FIRE, armour(ARM_DRAGON_ARMOUR), armour(ARM_LEATHER_ARMOUR)},
        {"ice dragon armour, fire", RAP_FIRE, armour(ARM_ICE_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"gold dragon armour, fire", RAP_FIRE, armour(ARM_GOLD_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"ring of cold resistance", RAP_COLD, jewel(RING_PROTECTION_FROM_COLD),
         jewel(RING_REGENERATION)},
        {"ring of fire, cold", RAP_COLD, jewel(RING_FIRE), jewel(RING_REGENERATION)},
        {"ring of ice", RAP_COLD, jewel(RING_ICE), jewel(RING_REGENERATION)},
        {"dragon armour, cold", RAP_COLD, armour(ARM_DRAGON_ARMOUR), armour(ARM_LEATHER_ARMOUR)},
        {"ice dragon armour, cold", RAP_COLD, armour(ARM_ICE_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"gold dragon armour, cold", RAP_COLD, armour(ARM_GOLD_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"storm dragon armour", RAP_ELECTRICITY, armour(ARM_STORM_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"ring of poison resistance", RAP_POISON, jewel(RING_POISON_RESISTANCE),
         jewel(RING_REGENERATION)},
        {"gold dragon armour, poison", RAP_POISON, armour(ARM_GOLD_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"swamp dragon armour", RAP_POISON, armour(ARM_SWAMP_DRAGON_ARMOUR),
         armour(ARM_LEATHER_ARMOUR)},
        {"naga barding, poison", RAP_POISON, armour(ARM_NAGA_BARDING), armour(ARM_CENTAUR_BARDING)},
        {"ring of life protection", RAP_NEGATIVE_ENERGY, jewel(RING_LIFE_PROTECTION),
         jewel(RING_REGENERATION)},
        {"ring of magic protection", RAP_MAGIC, jewel(RING_PROTECTION_FROM_MAGIC),
         jewel(RING_REGENERATION)},
        {"ring of invisibility, sight", RAP_EYESIGHT, jewel(RING_INVISIBILITY),
         jewel(RING_REGENERATION)},
        {"naga barding, sight", RAP_EYESIGHT, armour(ARM_NAGA_BARDING),
         armour(ARM_CENTAUR_BARDING)},
        {"ring of invisibility", RAP_INVISIBLE, jewel(RING_INVISIBILITY), jewel(RING_REGENERATION)},
        {"ring of levitation", RAP_LEVITATE, jewel(RING_LEVITATION), jewel(RING_REGENERATION)},
        {"ring of teleportation", RAP_CAN_TELEPORT, jewel(RING_TELEPORTATION),
         jewel(RING_REGENERATION)},
        {"launchers", RAP_BERSERK, weapon(WPN_BOW), weapon(WPN_LONG_SWORD)},
        {"amulet of rage", RAP_BERSERK, jewel(AMU_RAGE), jewel(AMU_CLARITY)},
    };
    for (const auto& c : cases)
    {
        // Both checks below sit on the same lines for each row, so a failure is traceable to its
        // row through this label.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(seeds_giving(c.excluded, c.prop), 0);
        EXPECT_GT(seeds_giving(c.control, c.prop), 0);
    }
}

TEST_F(ArtefactRoll, NegativeEnergyNeverJoinsALifeDrainingBrand)
{
    // Shows that this weapon can get the property with other brands. If it never did, the zero
    // check in the loop would pass without testing anything.
    bool seen_elsewhere = false;
    // Four times the usual range, 6000 seeds, because a forbidden pair would need two separate
    // results to come up in the same roll.
    for (uint32_t seed = 1; seed <= 4 * SEEDS; ++seed)
    {
        const artefact_properties_t v = roll(weapon(WPN_DEMON_BLADE), seed);
        const int brand = v[RAP_BRAND];
        // The assertion stops at the first bad seed and prints it, so the offending roll can be
        // repeated.
        if (brand == SPWPN_DRAINING || brand == SPWPN_VAMPIRICISM || brand == SPWPN_PAIN)
            ASSERT_EQ(v[RAP_NEGATIVE_ENERGY], 0) << seed;
        else if (v[RAP_NEGATIVE_ENERGY] != 0)
            seen_elsewhere = true;
    }
    EXPECT_TRUE(seen_elsewhere);
}

// Uses three kinds of check: brands that must be absent, brands that must turn up, and exact sets.
// A new brand for bows or blowguns breaks the exact sets, while on the demon whip it would go
// unnoticed.
TEST_F(ArtefactRoll, BrandsFitTheWeapon)
{
    const std::set<int> melee = brands_of(weapon(WPN_LONG_SWORD));
    for (int never : {SPWPN_DRAGON_SLAYING, SPWPN_FLAME, SPWPN_FROST, SPWPN_PROTECTION})
        EXPECT_EQ(melee.count(never), 0u) << never;
    // These two must occur, so the absences above cannot be explained by a roll that gives no
    // brands or by one that always gives some.
    EXPECT_EQ(melee.count(SPWPN_VORPAL), 1u);
    EXPECT_EQ(melee.count(SPWPN_NORMAL), 1u);

    // The same brand is barred from the long sword above, so the choice depends on the weapon type
    // and not just on its being a melee weapon.
    EXPECT_EQ(brands_of(weapon(WPN_SPEAR)).count(SPWPN_DRAGON_SLAYING), 1u);
    EXPECT_EQ(brands_of(weapon(WPN_MACE)).count(SPWPN_VENOM), 0u);
    EXPECT_EQ(brands_of(weapon(WPN_QUICK_BLADE)).count(SPWPN_SPEED), 0u);

    // Equality works in both directions: each listed brand has to appear within the 1500 seeds,
    // and no other may.
    EXPECT_EQ(brands_of(weapon(WPN_BOW)),
              (std::set<int>{SPWPN_NORMAL, SPWPN_VENOM, SPWPN_PROTECTION, SPWPN_SPEED, SPWPN_VORPAL,
                             SPWPN_FLAME, SPWPN_FROST}));
    EXPECT_EQ(brands_of(weapon(WPN_BLOWGUN)),
              (std::set<int>{SPWPN_NORMAL, SPWPN_PROTECTION, SPWPN_SPEED}));
    EXPECT_EQ(brands_of(weapon(WPN_SLING)).count(SPWPN_VENOM), 0u);

    const std::set<int> demonic = brands_of(weapon(WPN_DEMON_WHIP));
    for (int brand : {SPWPN_DRAINING, SPWPN_FLAMING, SPWPN_FREEZING, SPWPN_ELECTROCUTION,
                      SPWPN_VAMPIRICISM, SPWPN_PAIN, SPWPN_VENOM})
        EXPECT_EQ(demonic.count(brand), 1u) << brand;

    // Only weapons are branded.
    EXPECT_EQ(brands_of(armour(ARM_ROBE)), std::set<int>{SPWPN_NORMAL});
}

// Goes through 4 items and 1500 seeds each, 6000 rolls, and checks the limits of the values as
// well as that each roll gives something.
TEST_F(ArtefactRoll, NeverEmptyAndCursesInRange)
{
    bool cursed_strength = false;
    bool cursed_at_once = false;
    // The mix covers cases where a roll might find little to add: items that already carry high
    // enchantments, and a ring of protection, which is barred from getting AC.
    for (const item_record& item : {jewel(RING_REGENERATION), armour(ARM_ROBE, 6),
                                    weapon(WPN_DAGGER, 9, 9), jewel(RING_PROTECTION)})
        for (uint32_t seed = 1; seed <= SEEDS; ++seed)
        {
            const artefact_properties_t v = roll(item, seed);
            ASSERT_GT(count_artefact_properties(v), 0) << seed;
            const int curse = v[RAP_CURSED];
            // Three forms are legal: 0 for no curse, -1, and a strength from 1 to 5. A value of 6
            // or -2 stops the test.
            ASSERT_TRUE(curse == 0 || curse == -1 || (curse >= 1 && curse <= 5)) << seed;
            cursed_strength |= curse > 0;
            cursed_at_once |= curse == -1;
            // Magic resistance is either absent or at least 35, so a value such as 10 is an error
            // even though it lies below the upper limit.
            ASSERT_TRUE(v[RAP_MAGIC] == 0 || (v[RAP_MAGIC] >= 35 && v[RAP_MAGIC] <= 99));
            // The stealth range is lopsided, from -99 to 79. Zero lies inside it, so absence needs
            // no case of its own, unlike magic resistance.
            ASSERT_GE(v[RAP_STEALTH], -99);
            ASSERT_LE(v[RAP_STEALTH], 79);
        }
    // Both curse forms must have been seen across the four items, or the range check above would
    // also pass for a roll that never curses.
    EXPECT_TRUE(cursed_strength);
    EXPECT_TRUE(cursed_at_once);
}

// Tests the judgement on a finished set of values, apart from the roll. The sets are built by
// hand, so pairs the roll itself leaves out, such as AC on a ring of protection, are covered too.
TEST_F(ArtefactSuitability, DuplicatesAndContradictions)
{
    const struct
    {
        int sub;
        artefact_prop_type prop;
    } duplicates[] = {
        {RING_PROTECTION, RAP_AC},
        {RING_LIFE_PROTECTION, RAP_AC},
        {RING_PROTECTION_FROM_FIRE, RAP_FIRE},
        {RING_FIRE, RAP_FIRE},
        {RING_POISON_RESISTANCE, RAP_POISON},
        {RING_PROTECTION_FROM_COLD, RAP_COLD},
        {RING_ICE, RAP_COLD},
        {RING_STRENGTH, RAP_STRENGTH},
        {RING_SLAYING, RAP_DAMAGE},
        {RING_SLAYING, RAP_ACCURACY},
        {RING_SEE_INVISIBLE, RAP_EYESIGHT},
        {RING_INVISIBILITY, RAP_INVISIBLE},
        {RING_HUNGER, RAP_METABOLISM},
        {RING_TELEPORTATION, RAP_CAN_TELEPORT},
        {RING_TELEPORTATION, RAP_CAUSE_TELEPORTATION},
        {RING_EVASION, RAP_EVASION},
        {RING_DEXTERITY, RAP_DEXTERITY},
        {RING_INTELLIGENCE, RAP_INTELLIGENCE},
        {RING_MAGICAL_POWER, RAP_MAGICAL_POWER},
        {RING_LEVITATION, RAP_LEVITATE},
        {RING_PROTECTION_FROM_MAGIC, RAP_MAGIC},
        {AMU_RAGE, RAP_BERSERK},
        {AMU_INACCURACY, RAP_ACCURACY},
        // Contradictions.
        {RING_TELEPORTATION, RAP_PREVENT_TELEPORTATION},
        {RING_TELEPORT_CONTROL, RAP_PREVENT_TELEPORTATION},
        {RING_SUSTENANCE, RAP_METABOLISM},
        {RING_WIZARDRY, RAP_PREVENT_SPELLCASTING},
        {RING_MAGICAL_POWER, RAP_PREVENT_SPELLCASTING},
        {RING_FIRE, RAP_PREVENT_SPELLCASTING},
        {RING_ICE, RAP_PREVENT_SPELLCASTING},
        {AMU_RAGE, RAP_STEALTH},
        {AMU_RESIST_MUTATION, RAP_MUTAGENIC},
    };
    // Each row is asked three ways: the bad pair, the same property on another ring, and another
    // property on the same ring. The refusal must come from the pair, not from either half.
    for (const auto& c : duplicates)
    {
        const item_record ring = jewel(c.sub);
        EXPECT_TRUE(artefact_properties_unsuitable(ring, values_of({{c.prop, 1}})))
            << c.sub << " " << c.prop;
        // The same property on a ring of regeneration is fine, and so is
        // another property on this ring.
        EXPECT_FALSE(
            artefact_properties_unsuitable(jewel(RING_REGENERATION), values_of({{c.prop, 1}})));
        // Mapping is the harmless property. Blink replaces it if a row is about mapping itself, so
        // the last check never asks about the row's own property.
        const artefact_prop_type other = c.prop == RAP_MAPPING ? RAP_BLINK : RAP_MAPPING;
        EXPECT_FALSE(artefact_properties_unsuitable(ring, values_of({{other, 1}})));
    }

    // An empty set is refused for a weapon, and one property is enough to make it acceptable.
    // Books are exempt, and so pass with no properties.
    EXPECT_TRUE(artefact_properties_unsuitable(weapon(WPN_MACE), values_of({})));
    EXPECT_FALSE(artefact_properties_unsuitable(weapon(WPN_MACE), values_of({{RAP_AC, 1}})));
    EXPECT_FALSE(
        artefact_properties_unsuitable(make_item(OBJ_BOOKS, BOOK_RANDART_LEVEL), values_of({})));
    // This form takes the values from the item's own stored vector. The 2 shows that a strength
    // other than 1 counts as a duplicate as well.
    EXPECT_TRUE(
        item_artefact_properties_unsuitable(stored(jewel(RING_HUNGER), {{RAP_METABOLISM, 2}})));
}

// Covers two kinds of refusal: by property, as with holy wrath for Beogh, and by the kind of item,
// as with any weapon for Viruvor. The sign can matter too: the Shining One refuses stealth 20 but
// takes -20.
TEST_F(ArtefactGifts, EachGodsRules)
{
    // Shared by several rows, so the different answers come from the god alone: Makhleb gives this
    // sword, while the Shining One and Lugonu refuse it for its missing brand.
    const item_record plain_sword = stored(weapon(WPN_LONG_SWORD), {{RAP_AC, 1}});
    const struct
    {
        const char* what;
        int god;
        item_record item;
        bool accepted;
    } cases[] = {
        {"no god", GOD_NO_GOD, plain_sword, false},
        {"an ordinary gift", GOD_MAKHLEB, plain_sword, true},
        {"Xom takes anything", GOD_XOM, stored(weapon(WPN_DAGGER), {{RAP_CURSED, 3}}), true},
        {"evil gods refuse holy wrath", GOD_BEOGH,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_HOLY_WRATH}}), false},
        {"a good god's ordinary armour", GOD_VEDIREDI, stored(armour(ARM_ROBE), {{RAP_AC, 1}}),
         true},
        {"good gods refuse draining weapons", GOD_ZIN,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_DRAINING}}), false},
        {"good gods refuse pain", GOD_SHINING_ONE,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_PAIN}}), false},
        {"good gods refuse vampiricism", GOD_ZIN,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_VAMPIRICISM}}), false},
        {"good gods refuse demonic weapons", GOD_ZIN, stored(weapon(WPN_DEMON_BLADE), {}), false},
        {"good gods refuse a lasting curse", GOD_VEDIREDI,
         stored(armour(ARM_ROBE), {{RAP_CURSED, 2}}), false},
        {"Zin refuses mutation", GOD_ZIN, stored(armour(ARM_ROBE), {{RAP_MUTAGENIC, 3}}), false},
        {"the Shining One wants holy wrath", GOD_SHINING_ONE, plain_sword, false},
        {"the Shining One's holy blade", GOD_SHINING_ONE,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_HOLY_WRATH}}), true},
        {"the Shining One refuses invisibility", GOD_SHINING_ONE,
         stored(armour(ARM_ROBE), {{RAP_INVISIBLE, 1}}), false},
        {"the Shining One refuses stealth", GOD_SHINING_ONE,
         stored(armour(ARM_ROBE), {{RAP_STEALTH, 20}}), false},
        {"the Shining One takes clumsiness", GOD_SHINING_ONE,
         stored(armour(ARM_ROBE), {{RAP_STEALTH, -20}}), true},
        {"the warrior gods refuse a spell block", GOD_VIRUVOR,
         stored(armour(ARM_ROBE), {{RAP_PREVENT_SPELLCASTING, 1}}), false},
        {"Dovezizezavir", GOD_DOVEZIZEZAVIR,
         stored(armour(ARM_ROBE), {{RAP_PREVENT_SPELLCASTING, 1}}), false},
        {"Zor Uzod", GOD_ZOR_UZOD, stored(armour(ARM_ROBE), {{RAP_PREVENT_SPELLCASTING, 1}}),
         false},
        {"Vezu refuses pain", GOD_VEZU, stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_PAIN}}), false},
        {"Vezu refuses magical power", GOD_VEZU, stored(armour(ARM_ROBE), {{RAP_MAGICAL_POWER, 4}}),
         false},
        {"Vediredi refuses rage", GOD_VEDIREDI, stored(armour(ARM_ROBE), {{RAP_ANGRY, 2}}), false},
        {"Vediredi refuses berserk", GOD_VEDIREDI, stored(armour(ARM_ROBE), {{RAP_BERSERK, 1}}),
         false},
        {"Lugonu wants distortion", GOD_LUGONU, plain_sword, false},
        {"Lugonu's armour", GOD_LUGONU, stored(armour(ARM_ROBE), {{RAP_AC, 1}}), true},
        {"Lugonu's distortion", GOD_LUGONU,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_DISTORTION}}), true},
        {"Beogh refuses orc slaying", GOD_BEOGH,
         stored(weapon(WPN_MACE), {{RAP_BRAND, SPWPN_ORC_SLAYING}}), false},
        // Kinds a god never gives, asked quietly.
        {"Zin and hunger", GOD_ZIN, stored(jewel(RING_HUNGER), {{RAP_AC, 1}}), false},
        {"Viruvor and weapons", GOD_VIRUVOR, plain_sword, false},
        {"Zadaviz and inaccuracy", GOD_ZADAVIZ, stored(jewel(AMU_INACCURACY), {{RAP_AC, 1}}),
         false},
        {"Vezu and books", GOD_VEZU,
         stored(make_item(OBJ_BOOKS, BOOK_RANDART_LEVEL, ISFLAG_RANDOM_ARTEFACT), {}), false},
        {"Vezu and wizardry", GOD_VEZU, stored(jewel(RING_WIZARDRY), {{RAP_AC, 1}}), false},
        {"Vediredi and weapons", GOD_VEDIREDI, plain_sword, false},
        {"Vediredi and rage", GOD_VEDIREDI, stored(jewel(AMU_RAGE), {{RAP_AC, 1}}), false},
    };
    // The last argument asks quietly, which makes a forbidden kind a plain refusal. Passing false
    // for such a kind ends the program, as the death test below shows.
    for (const auto& c : cases)
        EXPECT_EQ(artefact_gift_acceptable(c.god, c.item, true), c.accepted) << c.what;
}

TEST_F(ArtefactGiftsDeathTest, AGodGivingAForbiddenKindIsAnInternalError)
{
    // The same ring and god as the quiet row "Vezu and wizardry" above. It is built outside the
    // death check, so a crash while preparing it cannot pass for the expected one.
    const item_record ring = stored(jewel(RING_WIZARDRY), {{RAP_AC, 1}});
    EXPECT_DEATH(artefact_gift_acceptable(GOD_VEZU, ring, false),
                 "God attempting to gift invalid type of item");
}

// Follows one ring through the whole making: flag, seed, stored values, names, and then a repeated
// call. The refusals come at the end.
TEST_F(MakeArtefact, TurnsAnItemIntoARandomArtefact)
{
    seed_random(5);
    item_record ring = make_item(OBJ_JEWELLERY, RING_SEE_INVISIBLE);
    // Asserted rather than expected, because the checks that follow read the properties and names
    // which a failed call does not leave behind.
    ASSERT_TRUE(make_item_artefact(ring));
    EXPECT_TRUE(ring.flags & ISFLAG_RANDOM_ARTEFACT);
    // The roll uses 24 bits, so the stored seed must fit in them. The unsigned cast makes a
    // negative value fail as well.
    EXPECT_LE(static_cast<uint32_t>(ring.special), 0xFFFFFFu);
    EXPECT_TRUE(artefact_storage_is_sound(ring));
    ASSERT_TRUE(ring.props.exists(RANDART_PROPS_KEY));
    EXPECT_FALSE(item_artefact_properties_unsuitable(ring));
    // The names are stored when the artefact is made, the real one and the one shown by
    // appearance. Working them out again from the finished item must give the same text.
    EXPECT_EQ(ring.props[RANDART_NAME_KEY].get_string(), artefact_name(ring, false));
    EXPECT_EQ(ring.props[RANDART_APPEAR_KEY].get_string(), artefact_name(ring, true));
    // The stored values are those of the seed.
    artefact_properties_t rolled;
    // Repeats the roll from the seed kept in the item, which ties the stored vector to that seed.
    generate_artefact_properties(ring, rolled);
    for (int i = 0; i < RA_PROPERTIES; ++i)
    {
        // The curse is left out of the comparison, so its stored value is not required to match
        // the rolled one.
        if (i != RAP_CURSED)
        {
            EXPECT_EQ(artefact_property(ring, static_cast<artefact_prop_type>(i)), rolled[i]);
        }
    }

    // A second call leaves it as it is.
    const int32_t seed = ring.special;
    // Success is reported for an item that already is a random artefact, but nothing is rolled
    // anew: the unchanged seed shows it.
    EXPECT_TRUE(make_item_artefact(ring));
    EXPECT_EQ(ring.special, seed);

    // From here on come the refusals: a class that cannot be an artefact, a manual among the
    // books, and weapons that are already artefacts of another sort.
    item_record potion = make_item(OBJ_POTIONS, 1);
    EXPECT_FALSE(make_item_artefact(potion));
    item_record manual = make_item(OBJ_BOOKS, BOOK_MANUAL);
    EXPECT_FALSE(make_item_artefact(manual));
    // The flags are zero here, so the refusal cannot rest on a flag, unlike that of the next item.
    item_record fixed = make_item(OBJ_WEAPONS, WPN_MACE, 0, 184);
    EXPECT_FALSE(make_item_artefact(fixed));
    item_record unrand = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_UNRANDOM_ARTEFACT);
    EXPECT_FALSE(make_item_artefact(unrand));
}

// The seven pairs are also rows of the suitability table above. Here they are checked through the
// whole making, where a bad set must lead to another roll and not to a bad item.
TEST_F(MakeArtefact, UnsuitableRollsAreRolledAgain)
{
    // Kinds whose own effect the roll can repeat or contradict.
    const struct
    {
        int sub;
        artefact_prop_type prop;
    } cases[] = {
        {RING_SEE_INVISIBLE, RAP_EYESIGHT},
        {AMU_INACCURACY, RAP_ACCURACY},
        {RING_LIFE_PROTECTION, RAP_AC},
        {AMU_RAGE, RAP_STEALTH},
        {AMU_RESIST_MUTATION, RAP_MUTAGENIC},
        {RING_WIZARDRY, RAP_PREVENT_SPELLCASTING},
        {RING_TELEPORT_CONTROL, RAP_PREVENT_TELEPORTATION},
    };
    // One seed serves all 7 kinds with 40 items each, 280 in a row, so the items differ but the
    // run is repeatable.
    seed_random(11);
    for (const auto& c : cases)
        for (int n = 0; n < 40; ++n)
        {
            item_record ring = make_item(OBJ_JEWELLERY, c.sub);
            // Giving up is a failure here: for these kinds a suitable set has to be found within
            // the permitted number of rolls.
            ASSERT_TRUE(make_item_artefact(ring));
            ASSERT_EQ(artefact_property(ring, c.prop), 0) << c.sub;
        }
}

// When the rolls run out, the call has to undo its work. The checks compare the item with its
// state before the call, so nothing of a half-made artefact may remain.
TEST_F(MakeArtefact, AGiftNoRollCanSatisfyEndsWithThePlainItem)
{
    // Lugonu wants distortion, which the roll never gives.
    seed_random(3);
    item_record sword = gift_of(GOD_LUGONU, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    // A property of the caller's own. The cleanup has to remove its own keys one by one, since
    // emptying the whole table would lose this one.
    sword.props["mine"] = true;
    const uint32_t before = sword.flags;
    EXPECT_FALSE(make_item_artefact(sword));
    EXPECT_EQ(sword.flags, before);
    // The last seed tried must go too, because this field holds other data on an item that is no
    // random artefact.
    EXPECT_EQ(sword.special, 0);
    EXPECT_FALSE(sword.props.exists(RANDART_PROPS_KEY));
    EXPECT_FALSE(sword.props.exists(KNOWN_PROPS_KEY));
    EXPECT_FALSE(sword.props.exists(RANDART_NAME_KEY));
    EXPECT_TRUE(sword.props.exists("mine"));

    // An item cursed before stays cursed.
    item_record cursed = gift_of(GOD_LUGONU, make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_CURSED));
    // Restoring must bring back the earlier flags. Simply clearing the curse after a failed roll
    // would pass for the sword above but lose this item's own curse.
    EXPECT_FALSE(make_item_artefact(cursed));
    EXPECT_TRUE(cursed.flags & ISFLAG_CURSED);
}

TEST_F(MakeArtefact, GiftsSuitTheirGod)
{
    seed_random(8);
    // The swords share one random sequence, so the 30 attempts start from different seeds.
    for (int n = 0; n < 30; ++n)
    {
        item_record sword = gift_of(GOD_SHINING_ONE, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
        if (!make_item_artefact(sword))
            continue; // a rare sword with no holy roll in a thousand seeds
        // The god's demand for holy wrath, listed among the gift rules, must hold for each sword
        // that was made.
        EXPECT_EQ(artefact_property(sword, RAP_BRAND), SPWPN_HOLY_WRATH);
        // Zero and negative stealth are both allowed, as the rule refuses positive values alone.
        EXPECT_EQ(artefact_property(sword, RAP_STEALTH) > 0, false);
    }
}

TEST_F(MakeArtefact, RandomBooksAreFilledByTheirMaker)
{
    // A fire theme book of five spells within 20 levels, its parameters
    // stored as the first stage leaves them.
    item_record book = make_item(OBJ_BOOKS, BOOK_RANDART_THEME);
    // Two numbers share one field: the spell count in the low byte and the level limit in the high
    // one, here 5 + 5120 = 5125.
    book.plus = 5 + 256 * 20;
    // Packed the same way, with 2 in both bytes, which gives 514.
    book.plus2 = 2 + 256 * 2;
    ASSERT_TRUE(make_item_artefact(book));
    EXPECT_TRUE(book.flags & ISFLAG_RANDOM_ARTEFACT);
    // The spell list shows that the book went through its own maker. Its name is checked for being
    // present and not for its text.
    EXPECT_TRUE(book.props.exists("spell_list"));
    EXPECT_FALSE(book.props[RANDART_NAME_KEY].get_string().empty());
}

TEST_F(MakeArtefactDeathTest, RandomBooksCarryTheirLevelOrCount)
{
    // The plus field is left at zero, which for this kind of book means that the first stage has
    // not stored its parameters. Making it stops on an assertion instead of filling a book without
    // limits.
    item_record book = make_item(OBJ_BOOKS, BOOK_RANDART_LEVEL);
    EXPECT_DEATH(make_item_artefact(book), "book.plus != 0");
    item_record named = make_item(OBJ_WEAPONS, WPN_MACE);
    // A name already stored means the item has been named before, and the making refuses to write
    // over it.
    named.props[RANDART_NAME_KEY] = std::string("Early");
    // The expected message is a regular expression, so the brackets are escaped to match as plain
    // characters.
    EXPECT_DEATH(make_item_artefact(named), "!item.props.exists\\( RANDART_NAME_KEY \\)");
}

// The blade is an artefact with set contents: a single property and set names, whatever the random
// seed.
TEST_F(BlessedBlade, HolyWrathWithItsOwnNames)
{
    seed_random(21);
    item_record blade = make_item(OBJ_WEAPONS, WPN_BLESSED_LONG_SWORD);
    ASSERT_TRUE(make_blessed_blade(blade));
    EXPECT_TRUE(blade.flags & ISFLAG_RANDOM_ARTEFACT);
    // The brand is read both as an artefact property and through the general weapon query, and the
    // two must agree.
    EXPECT_EQ(artefact_property(blade, RAP_BRAND), SPWPN_HOLY_WRATH);
    EXPECT_EQ(weapon_brand_of(blade), SPWPN_HOLY_WRATH);
    artefact_properties_t values;
    artefact_properties(blade, values);
    // Exactly one property, the brand itself, so nothing from an ordinary roll may have been mixed
    // in.
    EXPECT_EQ(count_artefact_properties(values), 1);
    EXPECT_EQ(blade.props[RANDART_NAME_KEY].get_string(), "Blessed Blade");
    EXPECT_EQ(blade.props[RANDART_APPEAR_KEY].get_string(), "brightly glowing blade");
    // The blade still carries a seed within 24 bits, the same limit as for a rolled artefact.
    EXPECT_LE(static_cast<uint32_t>(blade.special), 0xFFFFFFu);

    EXPECT_FALSE(make_blessed_blade(blade)); // already an artefact
    // An item that is not a weapon is refused even though it is no artefact yet, so this refusal
    // has a different cause from the one before.
    item_record robe = make_item(OBJ_ARMOUR, ARM_ROBE);
    EXPECT_FALSE(make_blessed_blade(robe));
}
