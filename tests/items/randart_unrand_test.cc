// Unrandarts and fixed artefacts: the tables, the lookups, the existence
// bookkeeping through making and destruction, and the name search.
#include "item_rules/item_leaving.h"
#include "items/randart_unrand.h"

#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "foundation/defines.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "items/artefact_names.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "player/player.h"
#include "test_items.h"
#include "world/env.h"
#include "world/place.h"

namespace
{
// Clears the existence flags, which live outside the player record, and
// puts the fixed artefact table back as it was.
class Unrandarts : public testing::Test
{
protected:
    // Whole rows are copied by value, so whatever a test changes in them, such as the mace numbers
    // that randomise_fixed_artefacts() draws, is undone by the copy back in TearDown().
    fixed_artefact_entry saved_fixed[NUM_FIXED_ARTEFACT_ROWS];

    void SetUp() override
    {
        reset_level();
        build_item_prop_index();
        for (int i = 0; i < NUM_FIXED_ARTEFACT_ROWS; ++i)
            saved_fixed[i] = fixed_artefact_table[i];
        // Flags are cleared on the way in as well as on the way out, so a test starts with every
        // row unmade even if something outside this fixture has set some.
        forget_all();
    }
    void TearDown() override
    {
        // gtest runs TearDown() even after a failed ASSERT has left the test body early, so flags
        // and table rows do not leak into the next test.
        forget_all();
        for (int i = 0; i < NUM_FIXED_ARTEFACT_ROWS; ++i)
            fixed_artefact_table[i] = saved_fixed[i];
        reset_level();
    }
    static void forget_all()
    {
        // The valid flag indexes run from 0 to NO_UNRANDARTS - 1; the death test below shows that
        // -1 and NO_UNRANDARTS itself stop the program.
        for (int i = 0; i < NO_UNRANDARTS; ++i)
            set_unrandart_exist(i, false);
    }
    // An ordinary item with the class, kind, pluses and colour of a row.
    static item_record like_row(int row)
    {
        const unrandart_entry& e = unrandart_table[row];
        // Only the five values that find_unrandart_index() is tested on are copied. Name,
        // properties and flags stay those of a plain item, which is why the result matches a row
        // without being an unrandart.
        item_record item = make_item(static_cast<item_class_type>(e.base_type), e.sub_type);
        item.plus = static_cast<int16_t>(e.plus);
        item.plus2 = static_cast<int16_t>(e.plus2);
        item.colour = static_cast<uint8_t>(e.colour);
        return item;
    }
    // A level item made into the unrandart of a row.
    static int make_on_level(int row)
    {
        // Each call reuses slot 3. A reference kept from an earlier call therefore shows the
        // newest item, so check one item fully before making the next.
        const int index = 3;
        // The slot starts as a club without a stored name: the maker refuses an item that has one,
        // and a class, kind or colour found afterwards must have come from the row.
        mitm[index] = make_item(OBJ_WEAPONS, WPN_CLUB);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns int.
        EXPECT_TRUE(make_item_from_unrandart_table(mitm[index], row));
        return index;
    }
};

// gtest runs suites whose names end in DeathTest before the others, so the death checks get a
// class of their own while sharing the fixture.
class UnrandartsDeathTest : public Unrandarts
{
};

// The range of values each property may hold in a row.
bool value_in_range(int prop, int value)
{
    // Zero means the row does not use the property, so it passes for every property and the ranges
    // below need only cover the values in use.
    if (value == 0)
        return true;
    switch (prop)
    {
    case RAP_BRAND:
        return value >= 1 && value <= 22;
    case RAP_FIRE:
    case RAP_COLD:
        return value == -1 || value == 1 || value == 2;
    case RAP_MAGIC:
        return value >= 35 && value <= 99;
    case RAP_NOISES:
        return value >= 1 && value <= 4;
    case RAP_CAUSE_TELEPORTATION:
        return value >= 1 && value <= 19; // row 13 holds 1
    case RAP_ANGRY:
        return value >= 1 && value <= 8;
    case RAP_METABOLISM:
        return value >= 1 && value <= 3;
    case RAP_MUTAGENIC:
        return value >= 2 && value <= 5;
    case RAP_CURSED:
        return value == -1 || (value >= 1 && value <= 5);
    case RAP_STEALTH:
        // Small amounts are refused on both sides of zero: -20 in row 1 and -80 in row 13 pass,
        // while 5 or -9 would fail.
        return (value >= 10 && value <= 79) || (value <= -10 && value >= -99);
    case RAP_AC:
    case RAP_EVASION:
    case RAP_STRENGTH:
    case RAP_INTELLIGENCE:
    case RAP_DEXTERITY:
    case RAP_ACCURACY:
    case RAP_DAMAGE:
    case RAP_MAGICAL_POWER:
        return value >= -20 && value <= 20;
    default:
        // A property without a case above is a plain switch: 1 when present, 0 when not. One that
        // takes graded values needs its own case.
        return value == 1;
    }
}
} // namespace

TEST_F(Unrandarts, TheTableHoldsEveryRowOnce)
{
    for (int row : {0, 59})
    {
        const unrandart_entry& e = unrandart_table[row];
        EXPECT_EQ(std::string(e.name), "Dum");
        EXPECT_EQ(e.base_type, OBJ_UNASSIGNED);
        EXPECT_EQ(std::make_tuple(e.sub_type, e.plus, e.plus2, e.colour),
                  std::make_tuple(250, 250, 250, 0));
        EXPECT_EQ(e.prop, (std::array<int16_t, RA_PROPERTIES>{}));
    }

    std::set<std::tuple<int, int, int, int, int>> keys;
    // Row 0 is skipped and the loop must end before row 59: a placeholder's class, OBJ_UNASSIGNED,
    // would fail the class check below.
    for (int row = 1; row < NO_UNRANDARTS; ++row)
    {
        SCOPED_TRACE(row);
        const unrandart_entry& e = unrandart_table[row];
        // ASSERT, since building a std::string from a null pointer on the next line would be
        // undefined behaviour.
        ASSERT_NE(e.name, nullptr);
        EXPECT_FALSE(std::string(e.name).empty());
        EXPECT_FALSE(std::string(e.unid_name).empty());
        EXPECT_TRUE(e.base_type == OBJ_WEAPONS || e.base_type == OBJ_ARMOUR
                    || e.base_type == OBJ_JEWELLERY);
        EXPECT_TRUE(e.colour >= 0 && e.colour <= 15);
        EXPECT_EQ(std::string(e.desc[2]), "");
        for (int p = 0; p < RA_PROPERTIES; ++p)
            EXPECT_TRUE(value_in_range(p, e.prop[p])) << "property " << p << " = " << e.prop[p];
        // The brand of a made item goes into its special, and only weapon rows may name one.
        if (e.base_type != OBJ_WEAPONS)
        {
            EXPECT_EQ(e.prop[RAP_BRAND], 0);
        }
        keys.insert({e.base_type, e.sub_type, e.plus, e.plus2, e.colour});
        // Every row is found from its own item.
        EXPECT_EQ(find_unrandart_index(like_row(row)), row);
    }
    // These five values are all that tells one row from another in a lookup. Two rows sharing them
    // would collapse into one key, leaving the set smaller than the number of real rows.
    EXPECT_EQ(keys.size(), static_cast<size_t>(NO_UNRANDARTS - 1));

    // The rows whose values are fixed.
    const unrandart_entry& bloodbane = unrandart_table[1];
    EXPECT_EQ(std::string(bloodbane.name), "long sword \"Bloodbane\"");
    EXPECT_EQ(
        std::make_tuple(bloodbane.sub_type, bloodbane.plus, bloodbane.plus2, bloodbane.colour),
        std::make_tuple(int(WPN_LONG_SWORD), 7, 8, int(DARKGREY)));
    EXPECT_EQ(bloodbane.prop[RAP_BRAND], SPWPN_VORPAL);
    EXPECT_EQ(bloodbane.prop[RAP_STEALTH], -20);
    EXPECT_EQ(unrandart_table[13].prop[RAP_STEALTH], -80);
    EXPECT_EQ(unrandart_table[13].prop[RAP_MUTAGENIC], 5);
    EXPECT_EQ(unrandart_table[17].prop[RAP_CURSED], -1);
    EXPECT_EQ(unrandart_table[35].plus, 8);
    EXPECT_EQ(unrandart_table[35].prop, (std::array<int16_t, RA_PROPERTIES>{}));
    EXPECT_EQ(std::make_tuple(unrandart_table[58].plus, unrandart_table[58].plus2,
                              unrandart_table[58].colour),
              std::make_tuple(27, -1, int(LIGHTCYAN)));
}

TEST_F(Unrandarts, LookupsAndDescriptions)
{
    // An ordinary sword of the same numbers matches too.
    const item_record sword = like_row(1);
    EXPECT_EQ(find_unrandart_index(sword), 1);
    EXPECT_FALSE(is_unrandom_artefact(sword));

    item_record other = like_row(1);
    // One differing value is enough to lose the match: row 1 is DARKGREY, and the other four
    // numbers still agree.
    other.colour = RED;
    EXPECT_EQ(find_unrandart_index(other), -1);
    // An item without a row gets placeholder row 0, so the caller has a valid reference even when
    // the index lookup says -1.
    EXPECT_EQ(&unrandart_row_of_item(other), &unrandart_table[0]);
    EXPECT_EQ(unrandart_description(0, other), "");
    EXPECT_EQ(unrandart_description(3, other), "Unknown.");
    // The text number is checked as well as the item: sword does match row 1, yet -1 is outside
    // the texts and gives the same answer as 3 does above.
    EXPECT_EQ(unrandart_description(-1, sword), "Unknown.");
    EXPECT_EQ(unrandart_description(0, like_row(2)), std::string(unrandart_table[2].desc[0]));
    EXPECT_EQ(unrandart_description(1, like_row(2)), std::string(unrandart_table[2].desc[1]));
}

TEST_F(Unrandarts, FindUnusedChoosesAmongTheUnmade)
{
    std::set<int> jewellery_rows;
    for (int row = 1; row < NO_UNRANDARTS; ++row)
        if (unrandart_table[row].base_type == OBJ_JEWELLERY)
            jewellery_rows.insert(row);

    // The fixed seed makes the 400 draws repeatable, so whether every row turns up does not change
    // from run to run.
    seed_random(4);
    std::set<int> seen;
    for (int n = 0; n < 400; ++n)
        seen.insert(find_unused_unrandart(OBJ_JEWELLERY, 255));
    // Equality checks both directions: each jewellery row can be drawn, which also shows that 255
    // stands for any kind, and no row of another class slips in.
    EXPECT_EQ(seen, jewellery_rows);

    // Row 17 is the only scythe, so the answer needs no luck, and marking it made leaves nothing
    // to choose.
    EXPECT_EQ(find_unused_unrandart(OBJ_WEAPONS, WPN_SCYTHE), 17);
    set_unrandart_exist(17, true);
    EXPECT_EQ(find_unused_unrandart(OBJ_WEAPONS, WPN_SCYTHE), -1);

    for (int row : jewellery_rows)
        set_unrandart_exist(row, true);
    EXPECT_EQ(find_unused_unrandart(OBJ_JEWELLERY, 255), -1);
    // The placeholders are never asked for.
    EXPECT_EQ(find_unused_unrandart(OBJ_UNASSIGNED, 255), -1);
}

TEST_F(Unrandarts, MadeOncePerGame)
{
    const int index = make_on_level(16); // dagger "Morg"
    const item_record& morg = mitm[index];
    EXPECT_EQ(morg.base_type, OBJ_WEAPONS);
    EXPECT_EQ(morg.sub_type, WPN_DAGGER);
    EXPECT_EQ(std::make_tuple(int(morg.plus), int(morg.plus2), int(morg.colour)),
              std::make_tuple(-1, 4, int(BROWN)));
    EXPECT_TRUE(is_unrandom_artefact(morg));
    EXPECT_FALSE(morg.flags & ISFLAG_RANDOM_ARTEFACT);
    EXPECT_EQ(morg.special, SPWPN_PAIN);
    EXPECT_EQ(weapon_brand_of(morg), SPWPN_PAIN);
    EXPECT_EQ(artefact_property(morg, RAP_INTELLIGENCE), 5);
    EXPECT_TRUE(item_cursed(morg)); // a lasting curse strength
    EXPECT_EQ(morg.props[RANDART_NAME_KEY].get_string(), "dagger \"Morg\"");
    EXPECT_EQ(morg.props[RANDART_APPEAR_KEY].get_string(), "rusty dagger");
    EXPECT_TRUE(artefact_storage_is_sound(morg));
    EXPECT_TRUE(get_unrandart_exist(16));
    // Another dagger row or -1 would both be right here; the check only rules out the row just
    // made.
    EXPECT_EQ(find_unused_unrandart(OBJ_WEAPONS, WPN_DAGGER) == 16, false);

    // Destroyed as never made, it may come again.
    destroy_item(index, true);
    EXPECT_FALSE(get_unrandart_exist(16));

    // Destroyed in play it stays made.
    const int again = make_on_level(16);
    destroy_item(again);
    EXPECT_TRUE(get_unrandart_exist(16));
}

TEST_F(Unrandarts, CursesOfTheRows)
{
    // -1 starts the item cursed and is kept in its values; the brand goes
    // to the special.
    const item_record& finisher = mitm[make_on_level(17)];
    EXPECT_TRUE(item_cursed(finisher));
    EXPECT_EQ(artefact_property(finisher, RAP_CURSED), -1);
    EXPECT_EQ(finisher.special, SPWPN_SPEED);

    const item_record& shaolin = mitm[make_on_level(35)];
    EXPECT_FALSE(item_cursed(shaolin));
    // Row 35 has no properties at all, hence neither a curse nor a brand to put in the special.
    EXPECT_EQ(shaolin.special, 0);

    const item_record& misfortune = mitm[make_on_level(13)];
    EXPECT_TRUE(item_cursed(misfortune));
}

TEST_F(UnrandartsDeathTest, RowsOutsideTheFlagsAreInternalErrors)
{
    EXPECT_DEATH(set_unrandart_exist(NO_UNRANDARTS, true), "index < SIZE");
    // As a signed number -1 would satisfy index < SIZE. The check stops it because the index is
    // compared unsigned, where -1 becomes a huge value.
    EXPECT_DEATH(get_unrandart_exist(-1), "index < SIZE");
    item_record named = make_item(OBJ_WEAPONS, WPN_CLUB);
    named.props[RANDART_NAME_KEY] = std::string("Mine");
    // The expected text is a regular expression, so the parentheses of the failed condition are
    // escaped. EXPECT_DEATH runs the call in a child process, and this one carries on unharmed.
    EXPECT_DEATH(make_item_from_unrandart_table(named, 3),
                 "!item.props.exists\\( RANDART_NAME_KEY \\)");
}

TEST_F(Unrandarts, FixedArtefactsByStateAndPlace)
{
    item_record item;
    // Forced: made every time, and a special past 191 keeps no state.
    for (int n = 0; n < 3; ++n)
    {
        item = make_item(OBJ_WEAPONS, WPN_CLUB);
        ASSERT_TRUE(make_item_fixed_artefact(item, false, 192));
    }
    EXPECT_EQ(item.special, 192);
    EXPECT_EQ(item.sub_type, WPN_GREAT_SWORD);
    EXPECT_TRUE(item_cursed(item));
    EXPECT_TRUE(is_fixed_artefact(item));
    // Unlike an unrandart, a fixed artefact stores no property list on the item; its special is
    // what identifies it.
    EXPECT_FALSE(item.props.exists(RANDART_PROPS_KEY));
    EXPECT_FALSE(item.props.exists(KNOWN_PROPS_KEY));
    EXPECT_EQ(item.props[RANDART_NAME_KEY].get_string(), "Sword of Daveruv");
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 192), FIXED_ART_NONE);

    // Unforced choices follow the states.
    const struct
    {
        int state;
        bool in_abyss, made;
    } cases[] = {
        {FIXED_ART_NONE, false, true},    {FIXED_ART_NONE, true, false},
        {FIXED_ART_EXISTS, false, false}, {FIXED_ART_EXISTS, true, false},
        {FIXED_ART_LOST, false, false},   {FIXED_ART_LOST, true, true},
    };
    // Outside the Abyss only artefacts in state NONE can be made, inside it only LOST ones, and an
    // existing one in neither place.
    for (const auto& c : cases)
    {
        // Every row that keeps a state gets the same one, so the outcome does not depend on which
        // row the maker picks.
        for (int s = 181; s <= 191; ++s)
            set_fixed_artefact_state(OBJ_WEAPONS, s, c.state);
        item = make_item(OBJ_WEAPONS, WPN_CLUB);
        EXPECT_EQ(make_item_fixed_artefact(item, c.in_abyss), c.made)
            << c.state << " " << c.in_abyss;
        if (c.made)
        {
            EXPECT_GE(item.special, 181);
            EXPECT_LE(item.special, 191);
            // Both ways of succeeding end alike: a new artefact and a lost one found again are
            // each marked as existing, which bars a second copy.
            EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, item.special), FIXED_ART_EXISTS);
        }
    }
    // The rows run from 181 to 194, so 195 is the first number past the end, and asking for it by
    // number does not help.
    EXPECT_FALSE(make_item_fixed_artefact(item, false, 195)); // no such row
}

TEST_F(Unrandarts, FixedArtefactStatesThroughDestruction)
{
    for (int s = 181; s <= 191; ++s)
        set_fixed_artefact_state(OBJ_WEAPONS, s, FIXED_ART_NONE);
    mitm[5] = make_item(OBJ_WEAPONS, WPN_CLUB);
    ASSERT_TRUE(make_item_fixed_artefact(mitm[5], false, 183));
    EXPECT_TRUE(item_cursed(mitm[5]));
    EXPECT_EQ(mitm[5].sub_type, WPN_SCYTHE);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 183), FIXED_ART_EXISTS);
    // The second argument means destroyed as never made, which takes the state from EXISTS back to
    // NONE so the scythe can turn up again.
    destroy_item(5, true);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 183), FIXED_ART_NONE);

    // Found in the Abyss and destroyed there, it is lost.
    item_record abyssal = make_item(OBJ_WEAPONS, WPN_CLUB);
    ASSERT_TRUE(make_item_fixed_artefact(abyssal, false, 185));
    // Both halves of the condition are set by hand: the item's place of origin here, and the
    // player's present level on the next line.
    abyssal.orig_place = get_packed_place(0, 0, LEVEL_ABYSS);
    you.level_type = LEVEL_ABYSS;
    // Called directly because abyssal is a local record without a slot in mitm, while
    // destroy_item() takes a slot index.
    item_was_destroyed(abyssal);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 185), FIXED_ART_LOST);
}

TEST_F(Unrandarts, TheMaceVariesBetweenGames)
{
    std::set<std::tuple<int, int, int>> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        randomise_fixed_artefacts();
        const fixed_artefact_entry* mace = fixed_artefact_row(184);
        ASSERT_NE(mace, nullptr);
        EXPECT_GE(mace->plus, -4);
        EXPECT_LE(mace->plus, 11);
        EXPECT_GE(mace->plus2, -4);
        EXPECT_LE(mace->plus2, 11);
        EXPECT_GE(mace->colour, 1);
        EXPECT_LE(mace->colour, 15);
        seen.insert({mace->plus, mace->plus2, mace->colour});
    }
    // Two numbers from -4 to 11 and a colour from 1 to 15 allow 16 * 16 * 15 = 3840 combinations.
    // More than 10 different ones in 30 seeds leaves room for repeats yet fails if the numbers
    // hardly vary.
    EXPECT_GT(seen.size(), 10u);
    // The others keep their numbers.
    EXPECT_EQ(fixed_artefact_row(181)->plus, 7);

    item_record mace = make_item(OBJ_WEAPONS, WPN_CLUB);
    ASSERT_TRUE(make_item_fixed_artefact(mace, false, 184));
    // The row still holds the numbers drawn for seed 30, the last pass of the loop, and the made
    // mace must copy those.
    EXPECT_EQ(mace.plus, fixed_artefact_row(184)->plus);
    EXPECT_EQ(mace.colour, fixed_artefact_row(184)->colour);
}

TEST_F(Unrandarts, FixedArtefactsByName)
{
    // Names match exactly, in lower case with underscores for spaces and apostrophes kept; a
    // capital, a real space or an empty name gives 0, which no artefact uses.
    const struct
    {
        const char* name;
        int special;
    } cases[] = {
        {"singing_sword", 181},       {"wrath_of_vezu", 182},
        {"vampire's_tooth", 190},     {"staff_of_vedav_mu", 191},
        {"sceptre_of_zerazave", 194}, {"Singing_Sword", 0},
        {"singing sword", 0},         {"", 0},
        {"unknown_blade", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixed_artefact_by_name(c.name), c.special) << c.name;

    for (int s = 181; s <= 194; ++s)
        EXPECT_NE(fixed_artefact_row(s), nullptr) << s;
    // 180 lies just below the first row, so a lookup outside the table gives null and callers must
    // test for it.
    EXPECT_EQ(fixed_artefact_row(180), nullptr);
}
