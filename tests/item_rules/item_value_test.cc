// Item values: every class with what the player knows of it, brands and
// egos, racial makes, pluses and charges, artefacts fixed and random, and
// stacks.
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "item_rules/item_value.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "magic/spl-book.h"
#include "test_items.h"

namespace
{
// Shorthand for what the player knows of an item. Knowing the type and knowing the pluses are
// separate flags, and the rows below set them singly to show what each one adds to the price.
constexpr uint32_t TYPE = ISFLAG_TYPE_KNOWN;
constexpr uint32_t PLUSES = ISFLAG_PLUSES_KNOWN;
constexpr uint32_t KNOWN = ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN;
// A curse lowers the price only when the player knows of it, which takes both flags. A long sword
// of known type costs 27 with both and stays at 45 with the curse flag alone.
constexpr uint32_t KNOWN_CURSED = ISFLAG_CURSED | ISFLAG_CURSE_KNOWN;

// What the player knows of a kind lives in a global table which can change a price, so the table
// is emptied before and after each test. The builders then make items whose knowledge comes from
// their flags alone, unless a test fills the table itself.
class ItemValueTest : public testing::Test
{
protected:
    void SetUp() override { reset_type_id_table(); }
    void TearDown() override { reset_type_id_table(); }

    // The arguments come in the order plus, plus2, special, quantity, so a row that sets a
    // quantity must write out the zeros before it. The numbers are narrowed to 16 bits when
    // stored; 30000 still fits, and a value above 32767 would not.
    static item_record item(item_class_type cls, int sub, uint32_t flags = 0, int plus = 0,
                            int plus2 = 0, int special = 0, int quantity = 1)
    {
        item_record it = make_item(cls, sub, flags, special);
        it.plus = static_cast<int16_t>(plus);
        it.plus2 = static_cast<int16_t>(plus2);
        it.quantity = static_cast<int16_t>(quantity);
        return it;
    }

    // A random artefact with the property values.
    static item_record randart(item_class_type cls, int sub, uint32_t flags,
                               std::initializer_list<std::pair<artefact_prop_type, int>> values)
    {
        // The artefact flag is added here, so callers pass only the knowledge flags.
        item_record it = make_item(cls, sub, flags | ISFLAG_RANDOM_ARTEFACT);
        // The property vector must exist before the loop writes into it; properties that are not
        // listed keep what it gives them.
        make_artefact_vector(it, RANDART_PROPS_KEY, false);
        for (const auto& v : values)
            artefact_set_property(it, v.first, v.second);
        return it;
    }

    struct value_case
    {
        const char* what;
        item_record item;
        int expected;
    };

    // By default the price is what the item is worth with the player's present knowledge. With
    // identify set, it is priced as if fully known.
    static void check(const std::vector<value_case>& cases, bool identify = false)
    {
        // The row's text is printed on failure and the loop carries on, so one run shows all the
        // rows that are wrong.
        for (const value_case& c : cases)
            EXPECT_EQ(shop_price_of(c.item, identify), c.expected) << c.what;
    }
};

// Base price, make, pluses, appearance and curse are tried singly and then together, since their
// order changes the result. The known runed and cursed sword is (45 + 20) * 6 / 10 = 39; with the
// curse taken first it would be 27 + 20 = 47.
TEST_F(ItemValueTest, Weapons)
{
    // The rows with a minus fit a loss of 5 and the cube of the minus: -2 costs 8 + 5 and leaves
    // 32, -3 costs 27 + 5 and leaves 13. At -5/-5 the loss is far more than the sword is worth,
    // and the price stops at 1. A stack multiplies the price of one: three daggers at 20 are 60.
    check({
        {"unknown long sword", item(OBJ_WEAPONS, WPN_LONG_SWORD), 45},
        {"unknown +3/+3 long sword", item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 3, 3), 45},
        {"known +3/+3 long sword", item(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN, 3, 3), 193},
        {"pluses known, type not", item(OBJ_WEAPONS, WPN_LONG_SWORD, PLUSES, 3, 3), 193},
        {"known orcish mace", item(OBJ_WEAPONS, WPN_MACE, TYPE | ISFLAG_ORCISH), 24},
        {"known elven long sword", item(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE | ISFLAG_ELVEN), 54},
        {"known dwarven mace", item(OBJ_WEAPONS, WPN_MACE, TYPE | ISFLAG_DWARVEN), 36},
        // Negative pluses come after both positive steps: 45 - 8 - 5.
        {"long sword -2/+0", item(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN, -2, 0), 32},
        {"long sword +0/-3", item(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN, 0, -3), 13},
        {"long sword -5/-5", item(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN, -5, -5), 1},
        {"dagger +1/-1", item(OBJ_WEAPONS, WPN_DAGGER, KNOWN, 1, -1), 22},
        {"known cursed", item(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE | KNOWN_CURSED), 27},
        {"cursed, curse unknown", item(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE | ISFLAG_CURSED), 45},
        {"known runed", item(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE | RUNED_APPEARANCE), 65},
        {"unknown runed", item(OBJ_WEAPONS, WPN_LONG_SWORD, RUNED_APPEARANCE), 45},
        // The curse takes its four tenths after the description bonus.
        {"known cursed runed",
         item(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE | KNOWN_CURSED | RUNED_APPEARANCE), 39},
        {"katana", item(OBJ_WEAPONS, WPN_KATANA), 200},
        {"club", item(OBJ_WEAPONS, WPN_CLUB), 10},
        {"blessed triple sword", item(OBJ_WEAPONS, WPN_BLESSED_TRIPLE_SWORD), 200},
        {"no such weapon", item(OBJ_WEAPONS, WPN_BLESSED_TRIPLE_SWORD + 1), 1},
        {"stack of 3 daggers", item(OBJ_WEAPONS, WPN_DAGGER, TYPE, 0, 0, 0, 3), 60},
    });
}

// Each brand is priced twice on the same great sword, once with the type known and once without,
// so the difference is due to the knowledge and not to the weapon.
TEST_F(ItemValueTest, WeaponBrandsCountOnlyWhenTheTypeIsKnown)
{
    const struct
    {
        int brand;
        // The factor is in tenths so that it stays a whole number: 25 turns the base price of 60
        // into 60 * 25 / 10 = 150, and 10 leaves it at 60.
        int tenths;
    } brands[] = {
        {SPWPN_NORMAL, 10},         {SPWPN_FLAMING, 25},       {SPWPN_FREEZING, 25},
        {SPWPN_HOLY_WRATH, 50},     {SPWPN_ELECTROCUTION, 30}, {SPWPN_ORC_SLAYING, 21},
        {SPWPN_DRAGON_SLAYING, 25}, {SPWPN_VENOM, 23},         {SPWPN_PROTECTION, 20},
        {SPWPN_DRAINING, 64},       {SPWPN_SPEED, 40},         {SPWPN_VORPAL, 30},
        {SPWPN_FLAME, 50},          {SPWPN_FROST, 50},         {SPWPN_VAMPIRICISM, 60},
        {SPWPN_PAIN, 30},           {SPWPN_DISTORTION, 30},    {SPWPN_REACHING, 50},
        {SPWPN_RETURNING, 50},      {SPWPN_CHAOS, 40},         {SPWPN_CONFUSE, 10},
        {SPWPN_SHADOW, 10},
    };
    for (const auto& b : brands)
    {
        SCOPED_TRACE(b.brand);
        EXPECT_EQ(shop_price_of(item(OBJ_WEAPONS, WPN_GREAT_SWORD, TYPE, 0, 0, b.brand), false),
                  60 * b.tenths / 10);
        // The item still carries the brand, but its type is not known, so the price must not give
        // the brand away.
        EXPECT_EQ(shop_price_of(item(OBJ_WEAPONS, WPN_GREAT_SWORD, 0, 0, 0, b.brand), false), 60);
    }
}

// The special number picks the artefact. Once known, its table price replaces the ordinary sum of
// base and pluses altogether.
TEST_F(ItemValueTest, FixedArtefactsArePricedByTheirTableOnceKnown)
{
    const struct
    {
        int special;
        int price;
    } fixed[] = {
        {181, 1200}, {182, 1000}, {183, 800},  {184, 700},  {185, 1000}, {186, 1200}, {187, 1250},
        {188, 1000}, {189, 1000}, {190, 1000}, {191, 1000}, {192, 2000}, {193, 1200}, {194, 1500},
    };
    for (const auto& f : fixed)
    {
        SCOPED_TRACE(f.special);
        // The pluses of 7 are there to be ignored: known, the sword costs exactly the table's
        // price, and unknown, exactly the 45 of a plain long sword.
        const item_record sword = item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 7, 7, f.special);
        EXPECT_EQ(shop_price_of(sword, true), f.price);
        // Unlearnt, it is a long sword like any other.
        EXPECT_EQ(shop_price_of(sword, false), 45);
    }
    // Identifying works on a copy: the caller's item stays unknown.
    const item_record sword = item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 0, 0, 181);
    // The price is thrown away on purpose; the call is made to see whether it leaves a mark on the
    // item passed in.
    shop_price_of(sword, true);
    EXPECT_EQ(sword.flags & ISFLAG_IDENT_MASK, 0u);
}

TEST_F(ItemValueTest, RandomArtefactsAddTheirPropertiesOnceKnown)
{
    // The two resistances are worth 50 together: 10 to start with, 10 for fire, 10 for cold and 20
    // for having both.
    const item_record known =
        randart(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE, {{RAP_FIRE, 1}, {RAP_COLD, 1}});
    EXPECT_EQ(artefact_value(known), 50);
    // Each point of property value is worth 7 in the price of a weapon or armour, so this sword
    // comes to 45 + 350 = 395. The order matters in the robe's case below: (7 + 175) * 6 / 10 =
    // 109, where taking the curse from the robe alone would give 4 + 175 = 179.
    EXPECT_EQ(shop_price_of(known, false), 45 + 7 * 50);
    // An unknown artefact is guessed at 50 more than its kind.
    EXPECT_EQ(shop_price_of(randart(OBJ_WEAPONS, WPN_LONG_SWORD, 0, {{RAP_FIRE, 1}}), false), 95);
    // The artefact bonus comes before the curse.
    EXPECT_EQ(
        shop_price_of(randart(OBJ_ARMOUR, ARM_ROBE, TYPE | KNOWN_CURSED, {{RAP_AC, 5}}), false),
        (7 + 7 * 25) * 6 / 10);
    // Its brand is the artefact's own.
    EXPECT_EQ(shop_price_of(
                  randart(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE, {{RAP_BRAND, SPWPN_DRAINING}}), false),
              45 * 64 / 10 + 7 * 10);
}

// Each property is valued alone, so a wrong weight shows up under its own name and number. The sum
// starts at 10, which is why a brand, a curse or stealth, which add nothing, still give 10.
TEST_F(ItemValueTest, ArtefactValueOfEachProperty)
{
    const struct
    {
        artefact_prop_type prop;
        int value;
        // The expected number includes that starting 10. Armour class 2 at 3 a point gives 10 + 6
        // = 16, strength 2 at 6 a point gives 10 + 12 = 22, and evasion -2 gives 10 - 6 = 4. The
        // sum does not drop below zero: mutagenic 1 leaves 2, and mutagenic 3 gives 0.
        int expected;
    } cases[] = {
        {RAP_AC, 2, 16},
        {RAP_EVASION, -2, 4},
        {RAP_ACCURACY, 3, 19},
        {RAP_DAMAGE, 1, 13},
        {RAP_STRENGTH, 2, 22},
        {RAP_INTELLIGENCE, -1, 4},
        {RAP_DEXTERITY, 3, 28},
        {RAP_FIRE, 2, 35},
        {RAP_FIRE, -1, 0},
        {RAP_COLD, 1, 20},
        {RAP_COLD, -1, 0},
        {RAP_NEGATIVE_ENERGY, 2, 35},
        {RAP_NEGATIVE_ENERGY, -1, 10},
        {RAP_POISON, 1, 25},
        {RAP_ELECTRICITY, 1, 40},
        {RAP_MAGIC, 40, 17},
        {RAP_MAGIC, 14, 15},
        {RAP_EYESIGHT, 1, 20},
        {RAP_INVISIBLE, 1, 30},
        {RAP_LEVITATE, 1, 13},
        {RAP_BLINK, 1, 13},
        {RAP_CAN_TELEPORT, 1, 15},
        {RAP_BERSERK, 1, 15},
        {RAP_MAPPING, 1, 25},
        {RAP_NOISES, 2, 5},
        {RAP_PREVENT_SPELLCASTING, 1, 0},
        {RAP_CAUSE_TELEPORTATION, 9, 7},
        {RAP_PREVENT_TELEPORTATION, 1, 2},
        {RAP_ANGRY, 4, 7},
        {RAP_METABOLISM, 3, 4},
        {RAP_MUTAGENIC, 1, 2},
        {RAP_MUTAGENIC, 3, 0},
        {RAP_BRAND, 5, 10},
        {RAP_CURSED, 3, 10},
        {RAP_STEALTH, 20, 10},
        {RAP_MAGICAL_POWER, 9, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.prop << " " << c.value);
        // The ring is just a carrier. Its flags are 0, so the properties are valued here without
        // regard to what the player knows; that is weighed in the shop price.
        EXPECT_EQ(artefact_value(randart(OBJ_JEWELLERY, RING_FIRE, 0, {{c.prop, c.value}})),
                  c.expected);
    }
    // Fire and cold together give 20 more.
    EXPECT_EQ(artefact_value(randart(OBJ_JEWELLERY, RING_FIRE, 0, {{RAP_FIRE, 2}, {RAP_COLD, 1}})),
              10 + 25 + 10 + 20);
}

TEST_F(ItemValueTest, ArtefactValueNeedsARandomArtefact)
{
    // The death test matches the text of the failed assertion as a regular expression, hence the
    // escaped brackets. The blanks inside them are part of that text and must stay.
    EXPECT_DEATH(artefact_value(item(OBJ_WEAPONS, WPN_MACE)), "is_random_artefact\\( item \\)");
}

// Armour has one plus, and it counts only once known: the same +2 plate mail costs 230 unknown and
// 531 known. Numbers outside the list of armours get the lowest price, 1.
TEST_F(ItemValueTest, Armour)
{
    // Knowing the pluses is worth something even when they are zero: the +0 robe costs 12, where
    // the tests of artefacts and their curses start from a robe at 7. A minus then takes its cube:
    // plate mail goes from 230 + 5 to 234 at -1, and the robe at -3 would fall below zero and is
    // held at 1.
    check({
        {"unknown plate mail", item(OBJ_ARMOUR, ARM_PLATE_MAIL), 230},
        {"unknown +2 plate mail", item(OBJ_ARMOUR, ARM_PLATE_MAIL, 0, 2), 230},
        {"known +2 plate mail", item(OBJ_ARMOUR, ARM_PLATE_MAIL, KNOWN, 2), 531},
        {"known -1 plate mail", item(OBJ_ARMOUR, ARM_PLATE_MAIL, KNOWN, -1), 234},
        {"known +0 robe", item(OBJ_ARMOUR, ARM_ROBE, KNOWN), 12},
        {"known -3 robe", item(OBJ_ARMOUR, ARM_ROBE, KNOWN, -3), 1},
        {"known elven cloak", item(OBJ_ARMOUR, ARM_CLOAK, TYPE | ISFLAG_ELVEN), 12},
        {"known orcish helmet", item(OBJ_ARMOUR, ARM_HELMET, TYPE | ISFLAG_ORCISH), 20},
        {"known cursed boots", item(OBJ_ARMOUR, ARM_BOOTS, TYPE | KNOWN_CURSED), 9},
        {"known glowing boots", item(OBJ_ARMOUR, ARM_BOOTS, TYPE | GLOWING_APPEARANCE), 35},
        {"gold dragon armour", item(OBJ_ARMOUR, ARM_GOLD_DRAGON_ARMOUR), 1600},
        {"naga barding", item(OBJ_ARMOUR, ARM_NAGA_BARDING), 150},
        {"animal skin", item(OBJ_ARMOUR, ARM_ANIMAL_SKIN), 3},
        {"no such armour", item(OBJ_ARMOUR, NUM_ARMOURS), 1},
    });
}

// The same scheme as for weapon brands, on chain mail with a base price of 110: the ego changes
// the price once the type is known and is ignored before that.
TEST_F(ItemValueTest, ArmourEgosCountOnlyWhenTheTypeIsKnown)
{
    const struct
    {
        int ego;
        // The tenths can also lower the price: ponderousness at 5 makes 110 * 5 / 10 = 55. The
        // last row is one past reflection and stands for a number without a factor of its own,
        // which leaves the price at 110.
        int tenths;
    } egos[] = {
        {SPARM_NORMAL, 10},           {SPARM_RUNNING, 40},           {SPARM_FIRE_RESISTANCE, 30},
        {SPARM_COLD_RESISTANCE, 30},  {SPARM_POISON_RESISTANCE, 20}, {SPARM_SEE_INVISIBLE, 30},
        {SPARM_DARKNESS, 60},         {SPARM_STRENGTH, 30},          {SPARM_DEXTERITY, 30},
        {SPARM_INTELLIGENCE, 30},     {SPARM_PONDEROUSNESS, 5},      {SPARM_LEVITATION, 30},
        {SPARM_MAGIC_RESISTANCE, 40}, {SPARM_PROTECTION, 40},        {SPARM_STEALTH, 30},
        {SPARM_RESISTANCE, 60},       {SPARM_POSITIVE_ENERGY, 50},   {SPARM_ARCHMAGI, 100},
        {SPARM_PRESERVATION, 30},     {SPARM_REFLECTION, 10},        {SPARM_REFLECTION + 1, 10},
    };
    for (const auto& e : egos)
    {
        SCOPED_TRACE(e.ego);
        EXPECT_EQ(shop_price_of(item(OBJ_ARMOUR, ARM_CHAIN_MAIL, TYPE, 0, 0, e.ego), false),
                  110 * e.tenths / 10);
        EXPECT_EQ(shop_price_of(item(OBJ_ARMOUR, ARM_CHAIN_MAIL, 0, 0, 0, e.ego), false), 110);
    }
}

// The price is worked out for one missile and then multiplied by the stack. Ten known flame arrows
// are 2 * 25 / 10 = 5 each, 50 together.
TEST_F(ItemValueTest, Missiles)
{
    // Prices of one or two coins lose a lot in whole-number division: an orcish arrow is 2 * 8 /
    // 10, which gives 1. The unknown flame arrows cost the same 20 as plain ones, so the price
    // does not betray the brand.
    check({
        {"10 unknown arrows", item(OBJ_MISSILES, MI_ARROW, 0, 0, 0, 0, 10), 20},
        {"10 flame arrows, brand unknown", item(OBJ_MISSILES, MI_ARROW, 0, 0, 0, SPMSL_FLAME, 10),
         20},
        {"10 known flame arrows", item(OBJ_MISSILES, MI_ARROW, TYPE, 0, 0, SPMSL_FLAME, 10), 50},
        // Poison shows without identification.
        {"curare needle", item(OBJ_MISSILES, MI_NEEDLE, 0, 0, 0, SPMSL_CURARE), 6},
        {"poisoned dart", item(OBJ_MISSILES, MI_DART, 0, 0, 0, SPMSL_POISONED), 2},
        {"known returning javelin", item(OBJ_MISSILES, MI_JAVELIN, TYPE, 0, 0, SPMSL_RETURNING),
         40},
        {"known chaos bolt", item(OBJ_MISSILES, MI_BOLT, TYPE, 0, 0, SPMSL_CHAOS), 8},
        {"known steel bolt", item(OBJ_MISSILES, MI_BOLT, TYPE, 0, 0, SPMSL_STEEL), 2},
        {"known +2 dart", item(OBJ_MISSILES, MI_DART, KNOWN, 2), 5},
        {"known -2 dart", item(OBJ_MISSILES, MI_DART, KNOWN, -2), 1},
        {"known orcish arrow", item(OBJ_MISSILES, MI_ARROW, TYPE | ISFLAG_ORCISH), 1},
        {"elven large rock", item(OBJ_MISSILES, MI_LARGE_ROCK, ISFLAG_ELVEN), 8},
        {"throwing net", item(OBJ_MISSILES, MI_THROWING_NET), 30},
        {"sling bullet", item(OBJ_MISSILES, MI_SLING_BULLET), 5},
        {"stone", item(OBJ_MISSILES, MI_STONE), 1},
        {"nothing fired", item(OBJ_MISSILES, MI_NONE), 1},
    });
}

// An unknown wand costs 200 whatever it is, and knowing the charges without the type adds nothing.
// Charges count once both are known.
TEST_F(ItemValueTest, WandsCountTheirChargesOnceKnown)
{
    // For a fireball wand, 5 charges give the same 200 as charges not yet known, and an empty one
    // costs 50 less. The cheapest wand would fall too low when empty and stops at 1.
    check({
        {"unknown fireball", item(OBJ_WANDS, WAND_FIREBALL, 0, 5), 200},
        {"unknown digging", item(OBJ_WANDS, WAND_DIGGING, PLUSES, 0), 200},
        {"fireball, charges unknown", item(OBJ_WANDS, WAND_FIREBALL, TYPE, 0), 200},
        {"fireball, 0 charges", item(OBJ_WANDS, WAND_FIREBALL, KNOWN, 0), 150},
        {"fireball, 5 charges", item(OBJ_WANDS, WAND_FIREBALL, KNOWN, 5), 200},
        {"healing, 15 charges", item(OBJ_WANDS, WAND_HEALING, KNOWN, 15), 360},
        {"magic darts, 0 charges", item(OBJ_WANDS, WAND_MAGIC_DARTS, KNOWN, 0), 1},
        {"random effects, 4 charges", item(OBJ_WANDS, WAND_RANDOM_EFFECTS, KNOWN, 4), 44},
        {"disintegration", item(OBJ_WANDS, WAND_DISINTEGRATION, TYPE), 160},
        {"teleportation", item(OBJ_WANDS, WAND_TELEPORTATION, TYPE), 250},
        {"no such wand", item(OBJ_WANDS, NUM_WANDS, TYPE), 45},
    });
    // The kind's knowledge also comes from the identification table.
    set_type_id_state(OBJ_WANDS, WAND_FIRE, IDSTATE_KNOWN);
    // The item carries no flags of its own here; the table alone makes the kind known.
    EXPECT_EQ(shop_price_of(item(OBJ_WANDS, WAND_FIRE), false), 200);
    set_type_id_state(OBJ_WANDS, WAND_SLOWING, IDSTATE_TRIED);
    // Having tried a wand is less than knowing it, so the three charges are left out although the
    // pluses flag is set.
    EXPECT_EQ(shop_price_of(item(OBJ_WANDS, WAND_SLOWING, PLUSES, 3), false), 200);
}

// Unknown scrolls and potions have one flat price for their class, 10 and 9, so that the price
// does not tell the player which kind it is.
TEST_F(ItemValueTest, FoodScrollsPotions)
{
    // For a chunk the sixth argument carries its freshness instead of a brand: 200 is still fresh
    // and costs 4, while 50 counts as rotten and costs 1. Stacks multiply as elsewhere, four
    // apples at 8 making 32.
    check({
        {"meat ration", item(OBJ_FOOD, FOOD_MEAT_RATION), 40},
        {"royal jelly", item(OBJ_FOOD, FOOD_ROYAL_JELLY), 120},
        {"4 apples", item(OBJ_FOOD, FOOD_APPLE, 0, 0, 0, 0, 4), 32},
        {"sultana", item(OBJ_FOOD, FOOD_SULTANA), 1},
        {"fresh chunk", item(OBJ_FOOD, FOOD_CHUNK, 0, 0, 0, 200), 4},
        {"rotten chunk", item(OBJ_FOOD, FOOD_CHUNK, 0, 0, 0, 50), 1},
        {"unknown acquirement", item(OBJ_SCROLLS, SCR_ACQUIREMENT), 10},
        {"known acquirement", item(OBJ_SCROLLS, SCR_ACQUIREMENT, TYPE), 520},
        {"known noise", item(OBJ_SCROLLS, SCR_NOISE, TYPE), 2},
        {"known paper", item(OBJ_SCROLLS, SCR_PAPER, TYPE), 1},
        {"known enchant weapon III", item(OBJ_SCROLLS, SCR_ENCHANT_WEAPON_III, TYPE), 200},
        {"unknown healing", item(OBJ_POTIONS, POT_HEALING), 9},
        {"10 known healing", item(OBJ_POTIONS, POT_HEALING, TYPE, 0, 0, 0, 10), 200},
        {"known experience", item(OBJ_POTIONS, POT_EXPERIENCE, TYPE), 500},
        {"known coagulated blood", item(OBJ_POTIONS, POT_COAGULATED_BLOOD, TYPE), 5},
        {"known water", item(OBJ_POTIONS, POT_WATER, TYPE), 1},
    });
}

TEST_F(ItemValueTest, BooksStavesOrbsMiscellanyAndTheRest)
{
    // A rod adds 50 for each whole hundred of plus2, and only when its pluses are known: 1099
    // counts as ten, so 150 + 500, and the 99 left over add nothing. A staff keeps its price
    // whatever plus2 holds. The known book takes its expected price from book_rarity itself, so it
    // follows that function and not the number written in the row's text.
    check({
        {"unknown book", item(OBJ_BOOKS, 7), 150},
        {"known book of rarity 18", item(OBJ_BOOKS, 7, TYPE), 150 + 50 * book_rarity(7)},
        {"unknown staff", item(OBJ_STAVES, STAFF_FIRE), 120},
        {"known staff", item(OBJ_STAVES, STAFF_FIRE, TYPE), 250},
        {"known rod of smiting", item(OBJ_STAVES, ROD_SMITING, TYPE), 150},
        {"known rod of striking", item(OBJ_STAVES, ROD_STRIKING, KNOWN, 0, 1099), 150 + 500},
        {"rod, charge unknown", item(OBJ_STAVES, ROD_STRIKING, TYPE, 0, 1099), 150},
        {"staff ignores its plus2", item(OBJ_STAVES, STAFF_FIRE, KNOWN, 0, 1099), 250},
        {"known other rod", item(OBJ_STAVES, STAFF_FIRST_ROD + 1, KNOWN, 0, 99), 250},
        {"orb", item(OBJ_ORBS, 0), 250000},
        {"known horn", item(OBJ_MISCELLANY, MISC_HORN_OF_GERYON, TYPE), 5000},
        {"unknown horn", item(OBJ_MISCELLANY, MISC_HORN_OF_GERYON), 1000},
        {"known efreet", item(OBJ_MISCELLANY, MISC_BOTTLED_EFREET, TYPE), 400},
        {"unknown efreet", item(OBJ_MISCELLANY, MISC_BOTTLED_EFREET), 350},
        {"unknown crystal ball", item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING), 450},
        {"known disc", item(OBJ_MISCELLANY, MISC_DISC_OF_STORMS, TYPE), 2000},
        {"known casket", item(OBJ_MISCELLANY, MISC_EMPTY_EBONY_CASKET, TYPE), 20},
        {"known deck", item(OBJ_MISCELLANY, MISC_DECK_OF_WAR, TYPE), 500},
        {"unknown deck", item(OBJ_MISCELLANY, MISC_DECK_OF_WAR), 400},
        {"rune", item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, TYPE), 10000},
        {"unknown rune", item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT), 5000},
        {"corpse", item(OBJ_CORPSES, CORPSE_BODY), 1},
        {"gold", item(OBJ_GOLD, 0, 0, 0, 0, 0, 30), 30},
    });
}

// A known piece is summed up in small units and then multiplied by 7. The curse takes 10 units
// before that: regeneration is 75 * 7 = 525, and 65 * 7 = 455 when cursed.
TEST_F(ItemValueTest, Jewellery)
{
    // An unknown piece is not multiplied, so a known curse takes just 10 from its 50. Pluses count
    // once known: protection is 10 * 7 = 70 with the plus unknown and 40 * 7 = 280 at +3. Kinds
    // that harm the wearer stay at 1, and the curse cannot push them lower.
    check({
        {"unknown ring", item(OBJ_JEWELLERY, RING_REGENERATION), 50},
        {"unknown known-cursed ring", item(OBJ_JEWELLERY, RING_REGENERATION, KNOWN_CURSED), 40},
        {"known regeneration", item(OBJ_JEWELLERY, RING_REGENERATION, TYPE), 525},
        {"known hunger", item(OBJ_JEWELLERY, RING_HUNGER, TYPE), 1},
        {"known cursed hunger", item(OBJ_JEWELLERY, RING_HUNGER, TYPE | KNOWN_CURSED), 1},
        {"known cursed regeneration", item(OBJ_JEWELLERY, RING_REGENERATION, TYPE | KNOWN_CURSED),
         455},
        {"protection, plus unknown", item(OBJ_JEWELLERY, RING_PROTECTION, TYPE, 3), 70},
        {"known +3 protection", item(OBJ_JEWELLERY, RING_PROTECTION, KNOWN, 3), 280},
        {"known -2 protection", item(OBJ_JEWELLERY, RING_PROTECTION, KNOWN, -2), 70},
        {"known +2 strength", item(OBJ_JEWELLERY, RING_STRENGTH, KNOWN, 2), 210},
        {"known +1 evasion", item(OBJ_JEWELLERY, RING_EVASION, KNOWN, 1), 140},
        {"known +2/+3 slaying", item(OBJ_JEWELLERY, RING_SLAYING, KNOWN, 2, 3), 560},
        {"known -1/+3 slaying", item(OBJ_JEWELLERY, RING_SLAYING, KNOWN, -1, 3), 420},
        {"known invisibility", item(OBJ_JEWELLERY, RING_INVISIBILITY, TYPE), 700},
        {"known fire", item(OBJ_JEWELLERY, RING_FIRE, TYPE), 434},
        {"known teleport control", item(OBJ_JEWELLERY, RING_TELEPORT_CONTROL, TYPE), 294},
        {"known rage", item(OBJ_JEWELLERY, AMU_RAGE, TYPE), 140},
        {"known gourmand", item(OBJ_JEWELLERY, AMU_THE_GOURMAND, TYPE), 245},
        {"known inaccuracy", item(OBJ_JEWELLERY, AMU_INACCURACY, TYPE), 1},
        {"known resist mutation", item(OBJ_JEWELLERY, AMU_RESIST_MUTATION, TYPE), 210},
        {"a number naming no jewellery", item(OBJ_JEWELLERY, 30, TYPE), 1},
        {"3 known life protection", item(OBJ_JEWELLERY, RING_LIFE_PROTECTION, TYPE, 0, 0, 0, 3),
         1260},
    });
    // Random artefacts: the properties add to a good kind, and replace a bad
    // one less 5.
    EXPECT_EQ(shop_price_of(randart(OBJ_JEWELLERY, RING_TELEPORT_CONTROL, TYPE,
                                    {{RAP_FIRE, 1}, {RAP_COLD, 1}}),
                            false),
              (42 + 50) * 7);
    // One level of fire is worth 20 as a property, so the bad kind gives (20 - 5) * 7 = 105 and
    // not the 1 of a plain hunger ring.
    EXPECT_EQ(shop_price_of(randart(OBJ_JEWELLERY, RING_HUNGER, TYPE, {{RAP_FIRE, 1}}), false),
              (20 - 5) * 7);
    // Left unidentified, the same ring costs the 50 of any unknown piece; neither the bad kind nor
    // the artefact property shows in the price.
    EXPECT_EQ(shop_price_of(randart(OBJ_JEWELLERY, RING_HUNGER, 0, {{RAP_FIRE, 1}}), false), 50);
}

TEST_F(ItemValueTest, HugeStacksAndPlusesDoNotOverflow)
{
    // An orb costs 250000, so 30000 of them come to 7.5 thousand million, more than an int can
    // hold. The price has to stop at INT_MAX; wrapped round, it could come out negative or small.
    EXPECT_EQ(shop_price_of(item(OBJ_ORBS, 0, 0, 0, 0, 0, 30000), false), INT_MAX);
    EXPECT_EQ(shop_price_of(item(OBJ_WEAPONS, WPN_KATANA, KNOWN, 30000, 30000, 0, 30000), false),
              INT_MAX);
    // The other end of the range: the cube of -30000 is far outside 32 bits too. Each katana must
    // come down to the lowest price of 1, and the stack of 20 then costs 20.
    EXPECT_EQ(shop_price_of(item(OBJ_WEAPONS, WPN_KATANA, KNOWN, -30000, -30000, 0, 20), false),
              20);
    EXPECT_EQ(shop_price_of(item(OBJ_ARMOUR, ARM_PLATE_MAIL, KNOWN, 30000, 0, 0, 30000), false),
              INT_MAX);
    // The three properties are at the highest value that 16 bits can hold, so the sum itself has
    // to be limited here, before any price is made from it.
    EXPECT_EQ(artefact_value(
                  randart(OBJ_JEWELLERY, RING_FIRE, 0,
                          {{RAP_FIRE, 32767}, {RAP_COLD, 32767}, {RAP_NEGATIVE_ENERGY, 32767}})),
              INT_MAX);
}
} // namespace
