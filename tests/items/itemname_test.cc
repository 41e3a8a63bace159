// Item names: the fragments, the body of every class under each state of
// knowledge, and the wrapping by description level (articles, counts, pack
// letters, equipment suffixes, tried notes, inscriptions, arena mode).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_items.h"

#include "config/options.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randname.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/skills2.h"

namespace
{
// Three of the four bits of ISFLAG_IDENT_MASK; ISFLAG_PROPERTIES_KNOWN is left out. Without
// ISFLAG_CURSED an item with these flags is known to be uncursed.
constexpr uint32_t KNOWN = ISFLAG_CURSE_KNOWN | ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN;

// Mind the order of the numbers: special comes before plus, and quantity is last.
// item_of(OBJ_SCROLLS, 9, 0, 77, 3) has no flags, special 77, plus 3 and a quantity of 1. The
// casts narrow to the 16-bit fields, so values have to fit in int16_t.
item_record item_of(item_class_type cls, int sub, uint32_t flags = 0, int special = 0, int plus = 0,
                    int plus2 = 0, int quantity = 1)
{
    item_record item = make_item(cls, sub, flags, special);
    item.plus = static_cast<int16_t>(plus);
    item.plus2 = static_cast<int16_t>(plus2);
    item.quantity = static_cast<int16_t>(quantity);
    return item;
}

// Works on its own copy and returns it, so the caller's item stays as it was and calls can be
// nested to set several properties.
item_record with_prop(item_record item, const char* key, const char* value)
{
    item.props[key] = value;
    return item;
}

// An item placed in pack slot `slot`.
item_record& put_in_pack(const item_record& item, int slot)
{
    // A reference into you.inv, so what a test changes through the result reaches the pack itself.
    // The next call for the same slot overwrites it.
    item_record& held = you.inv[slot];
    held = item;
    // pos and link are set after the assignment, which would otherwise replace them with the floor
    // item's values. Together they make it a pack item, and link has to equal the slot because the
    // pack letter comes from it. Wearing or wielding is separate: a test also stores the slot in
    // you.equip.
    held.pos = ITEM_IN_INVENTORY;
    held.link = static_cast<int16_t>(slot);
    return held;
}

class ItemName : public testing::Test
{
protected:
    // Names depend on global state: the options, the arena switch, the pack and the table of
    // identified kinds. All are put back to one starting point, so the expected strings hold
    // whatever order the tests run in. The property index and the monster table are built here
    // too, as the item names draw on them.
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
        // Knowledge is kept per kind and not per item. A potion kind that one test marks as known
        // would change the name of all potions of that kind in the next.
        reset_type_id_table();
        options.show_uncursed = true;
        options.menu_colour_prefix_class = true;
        yorel_state.arena = false;
        empty_player_pack();
    }
    void TearDown() override
    {
        // Runs the set-up again so that an option, a known kind or a pack item left by the test
        // does not reach tests outside this fixture that run in the same process.
        yorel_state.arena = false;
        SetUp();
    }
};

struct name_case
{
    // Printed when the row fails; it is the one thing that tells which row of a long table it was.
    const char* what;
    item_record item;
    name_detail_level level;
    bool terse;
    // A std::string and not a pointer, because some rows build the text at run time, such as the
    // scroll label.
    std::string expected;
};

// Passes just the level and the short-form switch, so the other arguments of item_name keep their
// defaults. Tests of those arguments call item_name directly. A failing row does not stop the rows
// after it.
void check_cases(const std::vector<name_case>& cases)
{
    for (const name_case& c : cases)
        EXPECT_EQ(item_name(c.item, c.level, c.terse), c.expected) << c.what;
}
} // namespace

// ---------------------------------------------------------------------------
// Fragments.

TEST(ItemNameFragments, WeaponBrandWords)
{
    build_item_prop_index();
    // Both forms start with a space, so they can be appended straight to the weapon's name. The
    // vorpal brand takes its word from the weapon: velocity on a sling, crushing on a club,
    // stabbing on a dagger. Vampiricism has no long suffix, since the long name puts "vampiric" in
    // front instead. A brand without words gives two empty strings, not null.
    struct brand_case
    {
        int sub;
        int brand;
        const char* terse;
        const char* full;
    } cases[] = {
        {WPN_LONG_SWORD, SPWPN_FLAMING, " (flame)", " of flaming"},
        {WPN_LONG_SWORD, SPWPN_FREEZING, " (freeze)", " of freezing"},
        {WPN_LONG_SWORD, SPWPN_HOLY_WRATH, " (holy)", " of holy wrath"},
        {WPN_LONG_SWORD, SPWPN_ELECTROCUTION, " (elec)", " of electrocution"},
        {WPN_LONG_SWORD, SPWPN_ORC_SLAYING, " (slay orc)", " of orc slaying"},
        {WPN_LONG_SWORD, SPWPN_DRAGON_SLAYING, " (slay drac)", " of dragon slaying"},
        {WPN_LONG_SWORD, SPWPN_VENOM, " (venom)", " of venom"},
        {WPN_LONG_SWORD, SPWPN_PROTECTION, " (protect)", " of protection"},
        {WPN_LONG_SWORD, SPWPN_DRAINING, " (drain)", " of draining"},
        {WPN_LONG_SWORD, SPWPN_SPEED, " (speed)", " of speed"},
        {WPN_BOW, SPWPN_FLAME, " (flame)", " of flame"},
        {WPN_BOW, SPWPN_FROST, " (frost)", " of frost"},
        {WPN_SLING, SPWPN_VORPAL, " (velocity)", " of velocity"},
        {WPN_CLUB, SPWPN_VORPAL, " (crush)", " of crushing"},
        {WPN_LONG_SWORD, SPWPN_VORPAL, " (slice)", " of slicing"},
        {WPN_SPEAR, SPWPN_VORPAL, " (pierce)", " of piercing"},
        {WPN_HAND_AXE, SPWPN_VORPAL, " (chop)", " of chopping"},
        {WPN_WHIP, SPWPN_VORPAL, " (slash)", " of slashing"},
        {WPN_DAGGER, SPWPN_VORPAL, " (stab)", " of stabbing"},
        {WPN_LONG_SWORD, SPWPN_VAMPIRICISM, " (vamp)", ""},
        {WPN_LONG_SWORD, SPWPN_PAIN, " (pain)", " of pain"},
        {WPN_LONG_SWORD, SPWPN_DISTORTION, " (distort)", " of distortion"},
        {WPN_SPEAR, SPWPN_REACHING, " (reach)", " of reaching"},
        {WPN_DAGGER, SPWPN_RETURNING, " (return)", " of returning"},
        {WPN_LONG_SWORD, SPWPN_CHAOS, " (chaos)", " of chaos"},
        {WPN_BOW, SPWPN_PENETRATION, " (penet)", " of penetration"},
        {WPN_LONG_SWORD, SPWPN_SHADOW, " (shadow)", " of shadows"},
        {WPN_LONG_SWORD, SPWPN_CONFUSE, "", ""},
        {WPN_LONG_SWORD, 23, "", ""},
    };
    for (const brand_case& c : cases)
    {
        const item_record w = make_item(OBJ_WEAPONS, c.sub, 0, c.brand);
        // The results are C strings, so the text is compared with EXPECT_STREQ; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(weapon_brand_name(w, true), c.terse) << c.brand;
        EXPECT_STREQ(weapon_brand_name(w, false), c.full) << c.brand;
    }
}

TEST(ItemNameFragments, WordsAndSigns)
{
    build_item_prop_index();
    EXPECT_STREQ(wand_type_name(0), "flame");
    EXPECT_STREQ(wand_type_name(19), "disintegration");
    // NUM_WANDS is one past the last kind and -1 is below the first, so both ends of the range
    // check are covered.
    EXPECT_STREQ(wand_type_name(NUM_WANDS), "bugginess");
    EXPECT_STREQ(wand_type_name(-1), "bugginess");

    // The second argument picks the short word, "elf " for "elven ". The trailing space belongs to
    // the result, so the caller can put it directly before the item's name; an item of no race
    // gives an empty string without the space.
    EXPECT_STREQ(racial_description_string(make_item(OBJ_ARMOUR, 0, ISFLAG_DWARVEN), false),
                 "dwarven ");
    EXPECT_STREQ(racial_description_string(make_item(OBJ_ARMOUR, 0, ISFLAG_ELVEN), true), "elf ");
    EXPECT_STREQ(racial_description_string(make_item(OBJ_ARMOUR, 0), true), "");

    // Y counts as a consonant, which decides between "a" and "an". Both cases of a letter are
    // accepted, and a character that is no letter is not a vowel.
    EXPECT_FALSE(is_vowel('Y'));
    EXPECT_TRUE(is_vowel('E'));
    EXPECT_TRUE(is_vowel('u'));
    EXPECT_FALSE(is_vowel('!'));

    std::ostringstream os;
    // Zero gets a plus sign as well. For a negative number the sign is the one the number prints
    // itself, so -3 must not come out as "+-3".
    write_with_sign(os, 0);
    os << ' ';
    write_with_sign(os, 7);
    os << ' ';
    write_with_sign(os, -3);
    EXPECT_EQ(os.str(), "+0 +7 -3");

    EXPECT_STREQ(missile_type_name(MI_NONE), "eggplant");
    EXPECT_STREQ(missile_type_name(MI_ARROW), "arrow");
    EXPECT_STREQ(ammo_name_for_launcher(make_item(OBJ_WEAPONS, WPN_BOW)), "arrow");
    // Amulets and rings share one class, so the sub type decides the word. A class that this
    // function has no word for, here potions, gives an empty string.
    EXPECT_EQ(item_base_name(make_item(OBJ_JEWELLERY, AMU_RAGE)), "amulet");
    EXPECT_EQ(item_base_name(make_item(OBJ_JEWELLERY, RING_STRENGTH)), "ring");
    EXPECT_EQ(item_base_name(make_item(OBJ_POTIONS, 0)), "");
}

TEST(ItemNameFragments, CorpseNames)
{
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY);
    EXPECT_FALSE(corpse_has_name(corpse));
    EXPECT_EQ(get_corpse_name(corpse), "");
    // The name lives in this property and a corpse without it is unnamed. Asking for the name is
    // allowed either way and gives an empty string when there is none.
    corpse.props["corpse_name_key"] = "Blork";
    EXPECT_TRUE(corpse_has_name(corpse));
    EXPECT_EQ(get_corpse_name(corpse), "Blork");
}

TEST(ItemNameFragmentsDeathTest, CallerContracts)
{
    // The statement runs in a child process that has to die, so the test itself goes on
    // afterwards. The second argument is a pattern searched for in the child's error output.
    EXPECT_DEATH(corpse_has_name(make_item(OBJ_FOOD, FOOD_CHUNK)), "OBJ_CORPSES");
    build_item_prop_index();
    // The pattern is a regular expression, so the brackets of the assertion text are escaped, with
    // the backslash doubled for the C++ string.
    EXPECT_DEATH(ammo_name_for_launcher(make_item(OBJ_WEAPONS, WPN_DAGGER)),
                 "ASSERT\\(is_range_weapon\\(bow\\)\\)");
}

using ItemNameDeathTest = ItemName;

// A pack item without a pack slot matches an empty equipment slot (-1), so it
// reads as equipped and the suffix finds no slot to name.
TEST_F(ItemNameDeathTest, EquippedItemWithoutSlot)
{
    // put_in_pack has set link to 0; the next line breaks that through the reference. The
    // equipment level is needed to reach the assertion, because it is the level that adds a
    // suffix.
    item_record& held = put_in_pack(make_item(OBJ_WEAPONS, WPN_DAGGER), 0);
    held.link = -1;
    EXPECT_DEATH(item_name(held, DESC_INVENTORY_EQUIP), "ASSERT\\(this->link != -1\\)");
}

TEST(ItemNameFragments, LookupsFromNames)
{
    // These caches are global, so they are emptied before the test fills them by hand and again at
    // the end. The tests that need the real contents fill them in their own set-up.
    item_names_cache.clear();
    item_names_by_glyph_cache.clear();
    // Keys have to be lower case, because the lookup lowers the typed name before it searches. A
    // key with a capital would not be found.
    item_names_cache["potion of healing"] = {OBJ_POTIONS, 0};
    item_names_cache["ziv or aru"] = {OBJ_ORBS, 0};
    item_names_by_glyph_cache['!'] = {"potion of healing"};

    // A named variable is needed because the lookup changes its argument: the check further down
    // finds the lowered text in typed.
    std::string typed = "Potion of HEALING";
    const auto kind = item_kind_by_name(typed);
    EXPECT_EQ(kind.first, OBJ_POTIONS);
    EXPECT_EQ(kind.second, 0);
    EXPECT_EQ(typed, "potion of healing");
    std::string orb = "Ziv or Aru";
    EXPECT_EQ(item_kind_by_name(orb).first, OBJ_ORBS);
    std::string nothing = "Eggplant";
    // A miss is reported through OBJ_UNASSIGNED; the 0 beside it says nothing by itself, as 0 is
    // also the sub type of real kinds.
    EXPECT_EQ(item_kind_by_name(nothing), std::make_pair(OBJ_UNASSIGNED, 0));

    EXPECT_EQ(item_names_for_glyph('!'), std::vector<std::string>{"potion of healing"});
    EXPECT_TRUE(item_names_for_glyph('?').empty());
    item_names_cache.clear();
    item_names_by_glyph_cache.clear();
}

// ---------------------------------------------------------------------------
// Bodies of weapons, missiles and armour.

TEST_F(ItemName, Weapons)
{
    // The two enchantments differ on purpose. Unequal ones are both written even in the short
    // form, while 3 and 3 shrink to "+3" there.
    const item_record sword = item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN, 0, 1, 2);
    // The curse moves with the form: a word in front in the long name, "(curse)" at the very end
    // in the short one, after the brand.
    const item_record cursed =
        item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN | ISFLAG_CURSED, SPWPN_FLAMING, 0, 0);
    // What is unknown is left out: no brand without ISFLAG_TYPE_KNOWN and no numbers without
    // ISFLAG_PLUSES_KNOWN. "uncursed" and the glowing or runed look stand in for the numbers, so
    // they go once the pluses are known, and the look is also missing from the short form. Two
    // look bits at once match no single look and give no word. The database and base levels strip
    // the name to the plain type, whereas the kind level keeps the race.
    check_cases({
        {"nothing known", item_of(OBJ_WEAPONS, WPN_DAGGER), DESC_NOCAP_A, false, "a dagger"},
        {"known pluses", sword, DESC_PLAIN, false, "+1,+2 long sword"},
        {"short form, unequal", sword, DESC_PLAIN, true, "+1,+2 long sword"},
        {"short form, equal", item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN, 0, 3, 3), DESC_PLAIN,
         true, "+3 long sword"},
        {"zero pluses", item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN), DESC_PLAIN, false,
         "+0,+0 long sword"},
        {"cursed", cursed, DESC_PLAIN, false, "cursed +0,+0 long sword of flaming"},
        {"cursed, short", cursed, DESC_PLAIN, true, "+0 long sword (flame) (curse)"},
        {"uncursed, pluses unknown", item_of(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_CURSE_KNOWN),
         DESC_PLAIN, false, "uncursed long sword"},
        {"glowing, pluses unknown", item_of(OBJ_WEAPONS, WPN_MACE, GLOWING_APPEARANCE), DESC_PLAIN,
         false, "glowing mace"},
        {"runed, short form", item_of(OBJ_WEAPONS, WPN_MACE, RUNED_APPEARANCE), DESC_PLAIN, true,
         "mace"},
        {"glowing, pluses known", item_of(OBJ_WEAPONS, WPN_MACE, GLOWING_APPEARANCE | KNOWN),
         DESC_PLAIN, false, "+0,+0 mace"},
        {"two looks at once", item_of(OBJ_WEAPONS, WPN_MACE, GLOWING_APPEARANCE | RUNED_APPEARANCE),
         DESC_PLAIN, false, "mace"},
        {"orcish", item_of(OBJ_WEAPONS, WPN_MACE, ISFLAG_ORCISH), DESC_PLAIN, false, "orcish mace"},
        {"orcish, short", item_of(OBJ_WEAPONS, WPN_MACE, ISFLAG_ORCISH), DESC_PLAIN, true,
         "orc mace"},
        {"brand unknown", item_of(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_FLAMING), DESC_PLAIN, false,
         "long sword"},
        {"vampiric", item_of(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN, SPWPN_VAMPIRICISM),
         DESC_PLAIN, false, "vampiric long sword"},
        {"vampiric, short",
         item_of(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN, SPWPN_VAMPIRICISM), DESC_PLAIN,
         true, "long sword (vamp)"},
        {"database",
         item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN | ISFLAG_CURSED | ISFLAG_ORCISH, SPWPN_FLAMING,
                 1, 2),
         DESC_DATABASE_NAME, false, "long sword"},
        {"kind name keeps the make",
         item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN | ISFLAG_ELVEN, SPWPN_FLAMING, 1, 2),
         DESC_KIND_NAME, false, "elven long sword"},
        {"base name", item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN | ISFLAG_ORCISH, 0, 1, 2),
         DESC_BASE_NAME, false, "long sword"},
    });
}

TEST_F(ItemName, ShowUncursedOff)
{
    // The curse state is known here and the item is not cursed, so with the option on the mace
    // would read "uncursed mace". The fixture turns the option on again after the test.
    options.show_uncursed = false;
    EXPECT_EQ(item_name(item_of(OBJ_WEAPONS, WPN_MACE, ISFLAG_CURSE_KNOWN), DESC_PLAIN), "mace");
    EXPECT_EQ(item_name(item_of(OBJ_ARMOUR, ARM_ROBE, ISFLAG_CURSE_KNOWN), DESC_PLAIN), "robe");
}

TEST_F(ItemName, ArtefactWeapons)
{
    const uint32_t arte = ISFLAG_RANDOM_ARTEFACT;
    // Both texts are stored, and knowledge picks one: the name once the type is known, the
    // appearance before that. Numbers still go in front of the name.
    const item_record known =
        with_prop(with_prop(item_of(OBJ_WEAPONS, WPN_LONG_SWORD, KNOWN | arte, 0, 2, 3),
                            "randart_name", "Blade of Testing"),
                  "randart_appearance", "rune-etched long sword");
    item_record unknown = known;
    // Replaces the flags instead of adding to them, so the type and plus bits that were set above
    // are gone. That brings out the appearance and, as the pluses are now unknown, the word
    // "uncursed".
    unknown.flags = arte | ISFLAG_CURSE_KNOWN;
    // A known artefact is one of a kind, so the levels that ask for "a" give "the". Unidentified,
    // it takes a normal article, "an" here because the text starts with "uncursed". The base level
    // still gives the artefact's name, but the database level falls back to the weapon type.
    check_cases({
        {"known", known, DESC_PLAIN, false, "+2,+3 Blade of Testing"},
        {"unique article", known, DESC_NOCAP_A, false, "the +2,+3 Blade of Testing"},
        {"unique article, capital", known, DESC_CAP_A, false, "The +2,+3 Blade of Testing"},
        {"base name keeps the artefact name", known, DESC_BASE_NAME, false, "Blade of Testing"},
        {"database", known, DESC_DATABASE_NAME, false, "long sword"},
        {"unknown: appearance, uncursed shown", unknown, DESC_NOCAP_A, false,
         "an uncursed rune-etched long sword"},
    });
}

TEST_F(ItemName, Missiles)
{
    // The last argument is the quantity, 5; the zeros are flags, special, plus and plus2.
    const item_record darts = item_of(OBJ_MISSILES, MI_DART, 0, 0, 0, 0, 5);
    const item_record frost = item_of(OBJ_MISSILES, MI_DART, ISFLAG_TYPE_KNOWN, 2, 0, 0, 3);
    // A count above one takes the place of "a" but stands beside "your", "the" and "its". The base
    // and kind levels drop both the count and the plural. The plural goes on the noun before the
    // brand is added, so 3 and frost give "3 darts of frost". Poison and curare show without
    // ISFLAG_TYPE_KNOWN, while the rows with other brands set it. Brand 13 is outside the table
    // and reads "(buggy)" even in the long form.
    check_cases({
        {"one arrow", item_of(OBJ_MISSILES, MI_ARROW), DESC_CAP_A, false, "An arrow"},
        {"a count, no article", darts, DESC_NOCAP_A, false, "5 darts"},
        {"your", darts, DESC_NOCAP_YOUR, false, "your 5 darts"},
        {"plain", darts, DESC_PLAIN, false, "5 darts"},
        {"the, capital", darts, DESC_CAP_THE, false, "The 5 darts"},
        {"its", darts, DESC_NOCAP_ITS, false, "its 5 darts"},
        {"base name: no count, no plural", darts, DESC_BASE_NAME, false, "dart"},
        {"kind name: no plural", darts, DESC_KIND_NAME, false, "dart"},
        {"plural before the qualifier", frost, DESC_PLAIN, false, "3 darts of frost"},
        {"brand suffix, short", frost, DESC_PLAIN, true, "3 darts (frost)"},
        {"poison shows by itself", item_of(OBJ_MISSILES, MI_NEEDLE, 0, SPMSL_POISONED), DESC_PLAIN,
         false, "poisoned needle"},
        {"poison, short", item_of(OBJ_MISSILES, MI_NEEDLE, 0, SPMSL_POISONED), DESC_PLAIN, true,
         "poison needle"},
        {"curare", item_of(OBJ_MISSILES, MI_NEEDLE, 0, SPMSL_CURARE), DESC_PLAIN, false,
         "curare-tipped needle"},
        {"steel", item_of(OBJ_MISSILES, MI_BOLT, ISFLAG_TYPE_KNOWN, SPMSL_STEEL), DESC_PLAIN, false,
         "steel bolt"},
        {"dispersal", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 9), DESC_PLAIN, false,
         "arrow of dispersal"},
        {"brand 1, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 1), DESC_PLAIN, false,
         "arrow of flame"},
        {"brand 1, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 1), DESC_PLAIN, true,
         "arrow (flame)"},
        {"brand 2, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 2), DESC_PLAIN, false,
         "arrow of frost"},
        {"brand 2, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 2), DESC_PLAIN, true,
         "arrow (frost)"},
        {"brand 5, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 5), DESC_PLAIN, false,
         "arrow of returning"},
        {"brand 5, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 5), DESC_PLAIN, true,
         "arrow (return)"},
        {"brand 6, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 6), DESC_PLAIN, false,
         "arrow of chaos"},
        {"brand 6, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 6), DESC_PLAIN, true,
         "arrow (chaos)"},
        {"brand 7, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 7), DESC_PLAIN, false,
         "arrow of penetration"},
        {"brand 7, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 7), DESC_PLAIN, true,
         "arrow (penet)"},
        {"brand 8, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 8), DESC_PLAIN, false,
         "arrow of shadows"},
        {"brand 8, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 8), DESC_PLAIN, true,
         "arrow (shadow)"},
        {"brand 9, long", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 9), DESC_PLAIN, false,
         "arrow of dispersal"},
        {"brand 9, short", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 9), DESC_PLAIN, true,
         "arrow (disperse)"},
        {"brand past the table", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_TYPE_KNOWN, 13), DESC_PLAIN,
         false, "arrow (buggy)"},
        {"known enchantment", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_PLUSES_KNOWN, 0, 2),
         DESC_PLAIN, false, "+2 arrow"},
        {"racial words ignore the mask", item_of(OBJ_MISSILES, MI_ARROW, ISFLAG_ELVEN), DESC_PLAIN,
         true, "elf arrow"},
    });
    // The last argument turns the number into a word, 5 to "five".
    EXPECT_EQ(item_name(darts, DESC_NOCAP_YOUR, false, false, true, true), "your five darts");
    // The last argument is a mask of flags to leave out of the name. With the racial bits masked,
    // what would be "orcish mace" becomes "mace"; the item's own flags are not changed.
    EXPECT_EQ(item_name(make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_ORCISH), DESC_PLAIN, false, false,
                        true, false, ISFLAG_RACIAL_MASK),
              "mace");
}

TEST_F(ItemName, Armour)
{
    // The artefact name follows "pair of" instead of replacing it. Unlike an artefact weapon, this
    // one loses its name at the base level and becomes "pair of gloves".
    const item_record gloves_art =
        with_prop(item_of(OBJ_ARMOUR, ARM_GLOVES, ISFLAG_RANDOM_ARTEFACT | KNOWN, 0, 1),
                  "randart_name", "Grip of Tests");
    // Not const, because set_helmet_desc writes the style into the item. Style 2 is the one that
    // reads "horned".
    item_record helmet = item_of(OBJ_ARMOUR, ARM_HELMET);
    set_helmet_desc(helmet, 2);
    // The shiny look is worded by the piece: embroidered for cloak and cap, dyed for leather
    // armour, shiny for a helmet or plate mail. Words in front run look, race, type, as in "runed
    // dwarven plate mail"; behind the type the short form puts the ego before the curse, as in
    // "robe {MR} (curse)". Running on naga barding has words of its own in both forms.
    check_cases({
        {"pair of, after the enchantment",
         item_of(OBJ_ARMOUR, ARM_GLOVES, ISFLAG_PLUSES_KNOWN, 0, 1), DESC_PLAIN, false,
         "+1 pair of gloves"},
        {"artefact gloves", gloves_art, DESC_PLAIN, false, "+1 pair of Grip of Tests"},
        {"artefact armour at base level", gloves_art, DESC_BASE_NAME, false, "pair of gloves"},
        {"uncursed artefact armour",
         with_prop(item_of(OBJ_ARMOUR, ARM_ROBE,
                           ISFLAG_RANDOM_ARTEFACT | ISFLAG_TYPE_KNOWN | ISFLAG_CURSE_KNOWN),
                   "randart_name", "Robe of Tests"),
         DESC_PLAIN, false, "uncursed Robe of Tests"},
        {"embroidered cloak", item_of(OBJ_ARMOUR, ARM_CLOAK, SHINY_APPEARANCE), DESC_PLAIN, false,
         "embroidered cloak"},
        {"embroidered cap", item_of(OBJ_ARMOUR, ARM_CAP, SHINY_APPEARANCE), DESC_PLAIN, false,
         "embroidered cap"},
        {"shiny plain helmet", item_of(OBJ_ARMOUR, ARM_HELMET, SHINY_APPEARANCE), DESC_PLAIN, false,
         "shiny helmet"},
        {"dyed leather", item_of(OBJ_ARMOUR, ARM_LEATHER_ARMOUR, SHINY_APPEARANCE), DESC_PLAIN,
         false, "dyed leather armour"},
        {"shiny plate", item_of(OBJ_ARMOUR, ARM_PLATE_MAIL, SHINY_APPEARANCE), DESC_PLAIN, false,
         "shiny plate mail"},
        {"runed, ignored", item_of(OBJ_ARMOUR, ARM_PLATE_MAIL, RUNED_APPEARANCE | ISFLAG_DWARVEN),
         DESC_PLAIN, false, "runed dwarven plate mail"},
        {"helmet style", helmet, DESC_NOCAP_A, false, "a horned helmet"},
        {"ego", item_of(OBJ_ARMOUR, ARM_BOOTS, ISFLAG_TYPE_KNOWN, SPARM_RUNNING), DESC_PLAIN, false,
         "pair of boots of running"},
        {"ego, short", item_of(OBJ_ARMOUR, ARM_BOOTS, ISFLAG_TYPE_KNOWN, SPARM_RUNNING), DESC_PLAIN,
         true, "pair of boots {run}"},
        {"naga barding running",
         item_of(OBJ_ARMOUR, ARM_NAGA_BARDING, ISFLAG_TYPE_KNOWN, SPARM_RUNNING), DESC_PLAIN, false,
         "naga barding of speedy slithering"},
        {"naga barding running, short",
         item_of(OBJ_ARMOUR, ARM_NAGA_BARDING, ISFLAG_TYPE_KNOWN, SPARM_RUNNING), DESC_PLAIN, true,
         "naga barding {speed}"},
        {"ego past the table", item_of(OBJ_ARMOUR, ARM_ROBE, ISFLAG_TYPE_KNOWN, 25), DESC_PLAIN,
         false, "robe of bugginess"},
        {"cursed, short",
         item_of(OBJ_ARMOUR, ARM_ROBE, ISFLAG_CURSE_KNOWN | ISFLAG_CURSED | ISFLAG_TYPE_KNOWN,
                 SPARM_MAGIC_RESISTANCE),
         DESC_PLAIN, true, "robe {MR} (curse)"},
    });

    // Every ego's words, long and short.
    const struct
    {
        // The two columns differ in what they contain: the long form lacks "of", which the check
        // adds, while the short form brings its own space and braces. Running gives "robe of
        // running" and "robe {run}".
        int ego;
        const char* long_form;
        const char* short_form;
    } egos[] = {
        {SPARM_RUNNING, "running", " {run}"},
        {SPARM_FIRE_RESISTANCE, "fire resistance", " {rF+}"},
        {SPARM_COLD_RESISTANCE, "cold resistance", " {rC+}"},
        {SPARM_POISON_RESISTANCE, "poison resistance", " {rPois}"},
        {SPARM_SEE_INVISIBLE, "see invisible", " {SInv}"},
        {SPARM_DARKNESS, "darkness", " {darkness}"},
        {SPARM_STRENGTH, "strength", " {Str+3}"},
        {SPARM_DEXTERITY, "dexterity", " {Dex+3}"},
        {SPARM_INTELLIGENCE, "intelligence", " {Int+3}"},
        {SPARM_PONDEROUSNESS, "ponderousness", " {ponderous}"},
        {SPARM_LEVITATION, "levitation", " {Lev}"},
        {SPARM_MAGIC_RESISTANCE, "magic resistance", " {MR}"},
        {SPARM_PROTECTION, "protection", " {AC+3}"},
        {SPARM_STEALTH, "stealth", " {Stlth+}"},
        {SPARM_RESISTANCE, "resistance", " {rC+ rF+}"},
        {SPARM_POSITIVE_ENERGY, "positive energy", " {rN+}"},
        {SPARM_ARCHMAGI, "the Archmagi", " {Archmagi}"},
        {SPARM_PRESERVATION, "preservation", " {rCorr, Cons}"},
        {SPARM_REFLECTION, "reflection", " {rflct}"},
    };
    for (const auto& e : egos)
    {
        // The ego is passed as special and needs ISFLAG_TYPE_KNOWN to show. A robe is used for all
        // of them, so the special wording for barding does not come in.
        const item_record robe = item_of(OBJ_ARMOUR, ARM_ROBE, ISFLAG_TYPE_KNOWN, e.ego);
        EXPECT_EQ(item_name(robe, DESC_PLAIN, false), std::string("robe of ") + e.long_form)
            << e.ego;
        EXPECT_EQ(item_name(robe, DESC_PLAIN, true), std::string("robe") + e.short_form) << e.ego;
    }
}

// ---------------------------------------------------------------------------
// Bodies of the other classes.

TEST_F(ItemName, Wands)
{
    // Makes the whole kind 0 known, so its rows show "flame" with no flag on the item. Kind 3
    // stays unknown and shows its look, which comes from special.
    set_type_id_state(OBJ_WANDS, 0, IDSTATE_KNOWN);
    // plus2 is the zap record: 0 writes nothing, -1 is empty, 3 is three zaps, and -3 reads as
    // recharged. Once the pluses are known the charges in plus are written instead, so plus 7 with
    // plus2 -1 gives "(7)" and not "{empty}". The database level leaves the note out.
    check_cases({
        {"shape and material", item_of(OBJ_WANDS, 3, 0, 13), DESC_PLAIN, false,
         "jewelled brass wand"},
        {"no shape word", item_of(OBJ_WANDS, 3, 0, 0), DESC_PLAIN, false, "iron wand"},
        {"negative appearance", item_of(OBJ_WANDS, 3, 0, -1), DESC_PLAIN, false, "buggy wand"},
        {"known, empty", item_of(OBJ_WANDS, 0, 0, 5, 0, -1), DESC_PLAIN, false,
         "wand of flame {empty}"},
        {"known, no zap record", item_of(OBJ_WANDS, 0, 0, 5, 0, 0), DESC_PLAIN, false,
         "wand of flame"},
        {"zapped", item_of(OBJ_WANDS, 0, 0, 5, 0, 3), DESC_PLAIN, false,
         "wand of flame {zapped: 3}"},
        {"recharged", item_of(OBJ_WANDS, 0, 0, 5, 0, -3), DESC_PLAIN, false,
         "wand of flame {recharged}"},
        {"database: no zap note", item_of(OBJ_WANDS, 0, 0, 5, 0, -1), DESC_DATABASE_NAME, false,
         "wand of flame"},
        {"known charges", item_of(OBJ_WANDS, 0, ISFLAG_PLUSES_KNOWN, 5, 7, -1), DESC_PLAIN, false,
         "wand of flame (7)"},
        {"base", item_of(OBJ_WANDS, 0, 0, 5), DESC_BASE_NAME, false, "wand"},
        {"unknown at database level is the base name", item_of(OBJ_WANDS, 3, 0, 5),
         DESC_DATABASE_NAME, false, "wand"},
        {"kind past the table", item_of(OBJ_WANDS, 30, ISFLAG_TYPE_KNOWN), DESC_PLAIN, false,
         "wand of bugginess"},
    });
}

TEST_F(ItemName, FoodScrollsAndGold)
{
    // Kind 9 stays unknown, while kind 4 is made known on the next line. The label depends on
    // special 77 and plus 3, and the last check gets the same label from kind 2 with those
    // numbers.
    const item_record scroll = item_of(OBJ_SCROLLS, 9, 0, 77, 3);
    set_type_id_state(OBJ_SCROLLS, 4, IDSTATE_KNOWN);
    // The label is asked for and not written out, so the rows check how it is placed in the name
    // and not how it is made up.
    const std::string label = scroll_label(scroll);
    // With an empty label the rows would expect just "scroll labeled " and could pass without
    // testing anything, so the test stops here.
    ASSERT_FALSE(label.empty());
    // For chunks plus is the monster and special the freshness: 200 is fresh and 50 is rotting.
    // The base level drops both the rot and the monster. In a stack the plural stands before
    // "labeled". A single gold piece is written without a number, as with other items.
    check_cases({
        {"food words of their own", item_of(OBJ_FOOD, FOOD_PIZZA), DESC_NOCAP_A, false,
         "a slice of pizza"},
        {"food plural", item_of(OBJ_FOOD, FOOD_BREAD_RATION, 0, 0, 0, 0, 2), DESC_PLAIN, false,
         "2 bread rations"},
        {"chunk", item_of(OBJ_FOOD, FOOD_CHUNK, 0, 200, MONS_GOBLIN), DESC_NOCAP_A, false,
         "a chunk of goblin flesh"},
        {"rotting chunk", item_of(OBJ_FOOD, FOOD_CHUNK, 0, 50, MONS_GOBLIN), DESC_PLAIN, false,
         "rotting chunk of goblin flesh"},
        {"chunk base", item_of(OBJ_FOOD, FOOD_CHUNK, 0, 50, MONS_GOBLIN), DESC_BASE_NAME, false,
         "chunk of flesh"},
        {"unknown scroll", scroll, DESC_PLAIN, false, "scroll labeled " + label},
        {"unknown scrolls", item_of(OBJ_SCROLLS, 9, 0, 77, 3, 0, 2), DESC_PLAIN, false,
         "2 scrolls labeled " + label},
        {"known scroll", item_of(OBJ_SCROLLS, 4), DESC_NOCAP_A, false, "a scroll of remove curse"},
        {"scroll base", scroll, DESC_BASE_NAME, false, "scroll"},
        {"scroll past the table", item_of(OBJ_SCROLLS, 30, ISFLAG_TYPE_KNOWN), DESC_PLAIN, false,
         "scroll of bugginess"},
        {"one gold piece", item_of(OBJ_GOLD, 0), DESC_PLAIN, false, "gold piece"},
        {"gold pieces", item_of(OBJ_GOLD, 0, 0, 0, 0, 0, 30), DESC_PLAIN, false, "30 gold pieces"},
    });
    // The label follows the scroll's own numbers and nothing else.
    EXPECT_EQ(item_name(item_of(OBJ_SCROLLS, 2, 0, 77, 3), DESC_PLAIN), "scroll labeled " + label);
}

TEST_F(ItemName, Jewellery)
{
    // These three kinds are known through the table, so their rows get by without
    // ISFLAG_TYPE_KNOWN. The other rows either set the flag or show the look.
    set_type_id_state(OBJ_JEWELLERY, RING_SLAYING, IDSTATE_KNOWN);
    set_type_id_state(OBJ_JEWELLERY, RING_STRENGTH, IDSTATE_KNOWN);
    set_type_id_state(OBJ_JEWELLERY, 9, IDSTATE_KNOWN);
    const item_record hunger = item_of(OBJ_JEWELLERY, 9, ISFLAG_CURSE_KNOWN, 15);
    // Which numbers appear depends on the kind: slaying shows plus and plus2, strength just plus,
    // and hunger none, even with plus 3 and the pluses known. In the short form "uncursed" goes
    // but "cursed" stays in front, where weapons and armour move it to the end. Kind 30 lies in
    // the gap between rings and amulets. The look comes from special, and -2 is outside the
    // materials.
    check_cases({
        {"ring look", item_of(OBJ_JEWELLERY, 0, 0, 15), DESC_PLAIN, false, "encrusted golden ring"},
        {"amulet look", item_of(OBJ_JEWELLERY, AMU_RAGE, 0, 0), DESC_NOCAP_A, false,
         "a dented zirconium amulet"},
        {"material past the table", item_of(OBJ_JEWELLERY, 0, 0, -2), DESC_PLAIN, false,
         "buggy ring"},
        {"slaying", item_of(OBJ_JEWELLERY, RING_SLAYING, ISFLAG_PLUSES_KNOWN, 3, 2, 4), DESC_PLAIN,
         false, "+2,+4 ring of slaying"},
        {"strength", item_of(OBJ_JEWELLERY, RING_STRENGTH, ISFLAG_PLUSES_KNOWN, 3, 3), DESC_PLAIN,
         false, "+3 ring of strength"},
        {"hunger shows no number", item_of(OBJ_JEWELLERY, 9, ISFLAG_PLUSES_KNOWN, 3, 3), DESC_PLAIN,
         false, "ring of hunger"},
        {"uncursed", hunger, DESC_PLAIN, false, "uncursed ring of hunger"},
        {"no uncursed in short form", hunger, DESC_PLAIN, true, "ring of hunger"},
        {"cursed in short form", item_of(OBJ_JEWELLERY, 9, ISFLAG_CURSE_KNOWN | ISFLAG_CURSED, 15),
         DESC_PLAIN, true, "cursed ring of hunger"},
        {"amulet name", item_of(OBJ_JEWELLERY, 40, ISFLAG_TYPE_KNOWN), DESC_PLAIN, false,
         "amulet of the gourmand"},
        {"unused kind", item_of(OBJ_JEWELLERY, 30, ISFLAG_TYPE_KNOWN), DESC_PLAIN, false,
         "buggy jewellery"},
        {"base", item_of(OBJ_JEWELLERY, AMU_RAGE, ISFLAG_TYPE_KNOWN), DESC_BASE_NAME, false,
         "amulet"},
    });
    // `ident` alone brings no numbers out while the kind is not identified.
    EXPECT_EQ(item_name(item_of(OBJ_JEWELLERY, RING_PROTECTION, 0, 3, 4), DESC_PLAIN, false, true),
              "uncursed ring of protection");
    // A worn ring never reads "uncursed".
    put_in_pack(hunger, 0);
    // you.equip holds pack slots, so 0 means the ring just put in slot 0. Without this line the
    // name would be "uncursed ring of hunger", as in the table above.
    you.equip[EQ_LEFT_RING] = 0;
    EXPECT_EQ(item_name(you.inv[0], DESC_PLAIN), "ring of hunger");
}

TEST_F(ItemName, PotionsAndTriedNotes)
{
    // The look of an unknown potion comes from plus: 0 is clear and 17 is bubbling silvery. A
    // quality word out of range, as with 210, still leaves a colour, while a negative number gives
    // up the whole look and reads "bogus".
    check_cases({
        {"clear", item_of(OBJ_POTIONS, 0, 0, 0, 0), DESC_NOCAP_A, false, "a clear potion"},
        {"quality and colour", item_of(OBJ_POTIONS, 0, 0, 0, 17), DESC_PLAIN, false,
         "bubbling silvery potion"},
        {"quality past the table", item_of(OBJ_POTIONS, 0, 0, 0, 210), DESC_PLAIN, false,
         "bug-filled clear potion"},
        {"negative appearance", item_of(OBJ_POTIONS, 0, 0, 0, -1), DESC_PLAIN, false,
         "bogus potion"},
        {"known by ident flag", item_of(OBJ_POTIONS, 21, ISFLAG_TYPE_KNOWN, 0, 0, 0, 3), DESC_PLAIN,
         false, "3 potions of berserk rage"},
        {"kind past the table", item_of(OBJ_POTIONS, 40, ISFLAG_TYPE_KNOWN), DESC_PLAIN, false,
         "potion of bugginess"},
    });

    item_record potion = item_of(OBJ_POTIONS, 0, 0, 0, 0);
    // Done after the table, because the state belongs to kind 0 and would add "{tried}" to the
    // rows above that use it unidentified.
    set_type_id_state(OBJ_POTIONS, 0, IDSTATE_TRIED);
    // The tried note and the inscription share one pair of braces, note first. The fifth argument
    // switches off just the inscription. The base level drops both. Naming the potion as
    // identified, through the fourth argument, removes the tried note, since there is nothing left
    // to find out, but keeps the inscription.
    EXPECT_EQ(item_name(potion, DESC_PLAIN), "clear potion {tried}");
    potion.inscription = "x";
    EXPECT_EQ(item_name(potion, DESC_PLAIN), "clear potion {tried, x}");
    EXPECT_EQ(item_name(potion, DESC_PLAIN, false, false, false), "clear potion {tried}");
    EXPECT_EQ(item_name(potion, DESC_BASE_NAME), "potion");
    EXPECT_EQ(item_name(potion, DESC_PLAIN, false, true), "potion of healing {x}");

    // Each state is set on a kind of its own, 0, 1 and 2, so that none overwrites another. The
    // colour follows plus and not the kind; the numbers are just chosen alike.
    set_type_id_state(OBJ_POTIONS, 1, IDSTATE_TRIED_BY_MONSTER);
    EXPECT_EQ(item_name(item_of(OBJ_POTIONS, 1, 0, 0, 1), DESC_PLAIN),
              "blue potion {tried by monster}");
    set_type_id_state(OBJ_POTIONS, 2, IDSTATE_TRIED_ON_ITEM);
    EXPECT_EQ(item_name(item_of(OBJ_POTIONS, 2, 0, 0, 2), DESC_PLAIN),
              "black potion {tried on item}");
}

TEST_F(ItemName, Books)
{
    const uint32_t known = ISFLAG_TYPE_KNOWN;
    // For an unknown book special picks the cover, and kind 49 has its own wording for the same
    // 21. A manual, kind 48, shows its cover or, once known, the skill stored in plus. The list in
    // square brackets tells apart books with one title: kinds 0 and 1 are both Minor Magic, with
    // flame and frost. It is missing from the short form and the database level, and the plural
    // goes on "book" before it.
    check_cases({
        {"cover", item_of(OBJ_BOOKS, 5, 0, 21), DESC_PLAIN, false, "thick hardcover book"},
        {"plain cover", item_of(OBJ_BOOKS, 5, 0, 5), DESC_PLAIN, false, "book"},
        {"tome unknown", item_of(OBJ_BOOKS, 49, 0, 21), DESC_PLAIN, false,
         "ancient heavily glowing book"},
        {"tome known", item_of(OBJ_BOOKS, 49, known), DESC_PLAIN, false, "tome of Destruction"},
        {"manual unknown", item_of(OBJ_BOOKS, 48, 0, 12), DESC_NOCAP_A, false,
         "a chunky leatherbound manual"},
        {"manual known", item_of(OBJ_BOOKS, 48, known, 0, SK_SHORT_BLADES), DESC_PLAIN, false,
         "manual of Short Blades"},
        {"manual at database level", item_of(OBJ_BOOKS, 48, known, 0, SK_SHORT_BLADES),
         DESC_DATABASE_NAME, false, "manual"},
        {"spell list", item_of(OBJ_BOOKS, 0, known), DESC_PLAIN, false,
         "book of Minor Magic [flame]"},
        {"spell list, short form", item_of(OBJ_BOOKS, 0, known), DESC_PLAIN, true,
         "book of Minor Magic"},
        {"spell list, database", item_of(OBJ_BOOKS, 4, known), DESC_DATABASE_NAME, false,
         "book of Conjurations"},
        {"no spell list", item_of(OBJ_BOOKS, 5, known), DESC_PLAIN, false, "book of Flames"},
        {"plural keeps the list", item_of(OBJ_BOOKS, 1, known, 0, 0, 0, 2), DESC_PLAIN, false,
         "2 books of Minor Magic [frost]"},
        {"named title", item_of(OBJ_BOOKS, 13, known), DESC_PLAIN, false,
         "Young Poisoner's Handbook"},
        {"title gap", item_of(OBJ_BOOKS, 41, known), DESC_PLAIN, false, "book of Stalking"},
        {"title past the table", item_of(OBJ_BOOKS, 40 + 10, known), DESC_PLAIN, false,
         "book of Bugginess"},
        {"base", item_of(OBJ_BOOKS, 48, known), DESC_BASE_NAME, false, "manual"},
    });
}

TEST_F(ItemName, StavesAndRods)
{
    set_type_id_state(OBJ_STAVES, 2, IDSTATE_KNOWN);
    const uint32_t known = ISFLAG_TYPE_KNOWN;
    // The charges are stored in hundredths and cut down to whole numbers: 350 / 100 is 3 and 900 /
    // 100 is 9, which gives "(3/9)".
    const item_record striking = item_of(OBJ_STAVES, 22, known | ISFLAG_PLUSES_KNOWN, 0, 350, 900);
    // The noun follows the kind even while it is unknown: 3 is a staff, 22 a rod. special picks
    // the look, and 41 is past the table. Charges stay in the short form but not at the database
    // level.
    check_cases({
        {"look", item_of(OBJ_STAVES, 3, 0, 13), DESC_PLAIN, false, "gnarled jewelled staff"},
        {"rod look", item_of(OBJ_STAVES, 22, 0, 0), DESC_NOCAP_A, false, "a crooked glowing rod"},
        {"look past the table", item_of(OBJ_STAVES, 3, 0, 41), DESC_PLAIN, false,
         "buggily jewelled staff"},
        {"base, unknown", item_of(OBJ_STAVES, 3, 0, 13), DESC_BASE_NAME, false, "staff"},
        {"known by the kind table", item_of(OBJ_STAVES, 2, 0, 13), DESC_PLAIN, false,
         "staff of fire"},
        {"spell list", item_of(OBJ_STAVES, 15, known), DESC_PLAIN, false,
         "rod of destruction [fire]"},
        {"charges", striking, DESC_PLAIN, false, "rod of striking (3/9)"},
        {"charges in the short form", striking, DESC_PLAIN, true, "rod of striking (3/9)"},
        {"no charges at database level", striking, DESC_DATABASE_NAME, false, "rod of striking"},
        {"kind past the table", item_of(OBJ_STAVES, 30, known), DESC_PLAIN, false,
         "rod of bugginess"},
    });
}

TEST_F(ItemName, OrbsAndMiscellany)
{
    // special 1 is the "ornate" look and plus2 3 the number of cards drawn. The item is not const
    // because the card list is added next, and the two decks below are copies that take the list
    // with them.
    item_record deck = item_of(OBJ_MISCELLANY, 12, 0, 1, 0, 3);
    // A deck holds at least one card; an empty one is buggy.
    deck.props["cards"].new_vector(SV_BYTE).push_back(YorelStoreValue(static_cast<int8_t>(0)));
    item_record left = deck;
    // The sign of plus2 chooses the note: 3 writes "{drawn: 3}" and -5 writes "{left: 5}". A value
    // of 0 writes no note, which is why the known deck uses it.
    left.plus2 = -5;
    item_record known_deck = deck;
    known_deck.flags = ISFLAG_TYPE_KNOWN;
    known_deck.plus2 = 0;
    // One-of-a-kind items take "the" even where "a" or "your" was asked for. The horn does so just
    // when it is known; before that it is "a silver horn". For a rune plus picks the word, and 4
    // has none. Kind 22 and a kind past the table get different texts, which tells them apart. A
    // deck without a card list is named as buggy instead of by its look.
    check_cases({
        {"orb", item_of(OBJ_ORBS, 0), DESC_PLAIN, false, "Ziv or Aru"},
        {"orb, a", item_of(OBJ_ORBS, 0), DESC_NOCAP_A, false, "the Ziv or Aru"},
        {"orb, your", item_of(OBJ_ORBS, 0), DESC_CAP_YOUR, false, "The Ziv or Aru"},
        {"rune", item_of(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 0, 0, RUNE_DEMONIC), DESC_NOCAP_A, false,
         "a demonic rune of Zot"},
        {"rune, database", item_of(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 0, 0, RUNE_DEMONIC),
         DESC_DATABASE_NAME, false, "rune of Zot"},
        {"rune word past the table", item_of(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 0, 0, 4), DESC_PLAIN,
         false, "buggy rune of Zot"},
        {"horn unknown", item_of(OBJ_MISCELLANY, 6), DESC_NOCAP_A, false, "a silver horn"},
        {"horn known is unique", item_of(OBJ_MISCELLANY, 6, ISFLAG_TYPE_KNOWN), DESC_NOCAP_A, false,
         "the horn of Geryon"},
        {"crystal ball", item_of(OBJ_MISCELLANY, 10, ISFLAG_TYPE_KNOWN), DESC_PLAIN, false,
         "crystal ball of fixation"},
        {"sub type 22", item_of(OBJ_MISCELLANY, 22), DESC_PLAIN, false, "buggy miscellaneous item"},
        {"sub type past the table", item_of(OBJ_MISCELLANY, 40), DESC_PLAIN, false,
         "very buggy miscellaneous item"},
        {"deck drawn", deck, DESC_NOCAP_A, false, "an ornate deck of cards {drawn: 3}"},
        {"deck left", left, DESC_PLAIN, false, "ornate deck of cards {left: 5}"},
        {"deck known", known_deck, DESC_PLAIN, false, "ornate deck of escape"},
        {"deck database", known_deck, DESC_DATABASE_NAME, false, "deck of escape"},
        {"deck base", deck, DESC_BASE_NAME, false, "deck of cards"},
        {"deck without cards", item_of(OBJ_MISCELLANY, 12, 0, 1), DESC_PLAIN, false,
         "BUGGY deck of cards"},
    });
    // One of a kind: never a count.
    const std::string orbs = item_name(item_of(OBJ_ORBS, 0, 0, 0, 0, 0, 2), DESC_NOCAP_A);
    // rfind with position 0 tests the start alone, so the name has to begin with "the" and not
    // with a 2, whatever may follow it.
    EXPECT_EQ(orbs.rfind("the Ziv or Aru", 0), 0u) << orbs;
}

TEST_F(ItemName, Corpses)
{
    // special is the freshness, as for chunks, and plus is the monster. The 200 keeps "rotting"
    // out of the rows that are not about it.
    const item_record corpse = item_of(OBJ_CORPSES, CORPSE_BODY, 0, 200, MONS_GOBLIN);
    // These three copies differ in the text of the name alone, so the text itself decides how it
    // is put in: after "of", as a title that drops the species, or between species and "corpse".
    const item_record blork = with_prop(corpse, "corpse_name_key", "Blork");
    const item_record titled = with_prop(corpse, "corpse_name_key", "the Sly");
    const item_record shaped = with_prop(corpse, "corpse_name_key", "shaped Blork");
    // A corpse with a name of its own is a single one, so "a" and "your" both become "the"; a
    // "shaped" name describes a kind and keeps "a". The database level drops the species but not
    // the name.
    check_cases({
        {"plain", corpse, DESC_NOCAP_A, false, "a goblin corpse"},
        {"named takes the", blork, DESC_NOCAP_A, false, "the goblin corpse of Blork"},
        {"named, capital", blork, DESC_CAP_YOUR, false, "The goblin corpse of Blork"},
        {"title leaves the species out", titled, DESC_PLAIN, false, "corpse of the Sly"},
        {"shaped keeps a", shaped, DESC_NOCAP_A, false, "a goblin shaped Blork corpse"},
        {"skeleton", item_of(OBJ_CORPSES, CORPSE_SKELETON, 0, 200, MONS_GOBLIN), DESC_PLAIN, false,
         "goblin skeleton"},
        {"rotting", item_of(OBJ_CORPSES, CORPSE_BODY, 0, 50, MONS_GOBLIN), DESC_PLAIN, false,
         "rotting goblin corpse"},
        {"database", blork, DESC_DATABASE_NAME, false, "corpse of Blork"},
        {"odd sub type", item_of(OBJ_CORPSES, 4, 0, 200, MONS_GOBLIN), DESC_PLAIN, false,
         "goblin corpse bug"},
    });
}

TEST_F(ItemName, DiagnosticForShortBodies)
{
    // The text in brackets dumps the fields in a fixed order: class, sub type, plus, plus2,
    // special, quantity. The class 16 row passes special 9 before plus -1, so it reads
    // "pl:-1,pl2:4,sp:9". Where the body was just "!", it stays in front of the dump. Counts and
    // articles are still added around it, but there is no plural. NUM_FOODS is put in at run time,
    // so a new food does not break the row.
    check_cases({
        {"class 5", item_of(static_cast<item_class_type>(5), 0), DESC_PLAIN, false,
         "!bad item (cl:5,ty:0,pl:0,pl2:0,sp:0,qu:1)"},
        {"class 9, several: no plural of the short body",
         item_of(static_cast<item_class_type>(9), 0, 0, 0, 0, 0, 2), DESC_PLAIN, false,
         "2 !bad item (cl:9,ty:0,pl:0,pl2:0,sp:0,qu:2)"},
        {"class 16", item_of(static_cast<item_class_type>(16), 2, 0, 9, -1, 4, 3), DESC_PLAIN,
         false, "3 bad item (cl:16,ty:2,pl:-1,pl2:4,sp:9,qu:3)"},
        {"no class", item_of(OBJ_UNASSIGNED, 0), DESC_NOCAP_A, false,
         "a !bad item (cl:100,ty:0,pl:0,pl2:0,sp:0,qu:1)"},
        {"food past the table", item_of(OBJ_FOOD, NUM_FOODS), DESC_PLAIN, false,
         "bad item (cl:4,ty:" + std::to_string(NUM_FOODS) + ",pl:0,pl2:0,sp:0,qu:1)"},
        {"weapon past the table", item_of(OBJ_WEAPONS, 60), DESC_PLAIN, false,
         "bad item (cl:0,ty:60,pl:0,pl2:0,sp:0,qu:1)"},
    });
}

// ---------------------------------------------------------------------------
// Description levels.

TEST_F(ItemName, ArticlesByLevel)
{
    // Neither item is in the pack, so the two inventory levels have no letter to show and fall
    // back to a capital "A". The amulet is unidentified: its look shows at most levels but not at
    // the base and database levels.
    const item_record dagger = item_of(OBJ_WEAPONS, WPN_DAGGER);
    const item_record amulet = item_of(OBJ_JEWELLERY, AMU_RAGE, 0, 0);
    const struct
    {
        name_detail_level level;
        const char* dagger;
        const char* amulet;
    } cases[] = {
        {DESC_CAP_THE, "The dagger", "The dented zirconium amulet"},
        {DESC_NOCAP_THE, "the dagger", "the dented zirconium amulet"},
        {DESC_CAP_A, "A dagger", "A dented zirconium amulet"},
        {DESC_NOCAP_A, "a dagger", "a dented zirconium amulet"},
        {DESC_CAP_YOUR, "Your dagger", "Your dented zirconium amulet"},
        {DESC_NOCAP_YOUR, "your dagger", "your dented zirconium amulet"},
        {DESC_PLAIN, "dagger", "dented zirconium amulet"},
        {DESC_NOCAP_ITS, "its dagger", "its dented zirconium amulet"},
        {DESC_INVENTORY_EQUIP, "A dagger", "A dented zirconium amulet"},
        {DESC_INVENTORY, "A dagger", "A dented zirconium amulet"},
        {DESC_BASE_NAME, "dagger", "amulet"},
        {DESC_KIND_NAME, "dagger", "dented zirconium amulet"},
        {DESC_DATABASE_NAME, "dagger", "amulet"},
        {DESC_EMPTY, "", ""},
    };
    // Both items run through the same levels, so an article rule that held for the weapon class
    // alone would show up.
    for (const auto& c : cases)
    {
        EXPECT_EQ(item_name(dagger, c.level), c.dagger) << c.level;
        EXPECT_EQ(item_name(amulet, c.level), c.amulet) << c.level;
    }
    // Identified, the text starts with a vowel, so the article becomes "an". It follows the
    // finished name and not the noun: the same amulet was "a dented zirconium amulet" above.
    EXPECT_EQ(item_name(item_of(OBJ_JEWELLERY, AMU_RAGE, ISFLAG_TYPE_KNOWN), DESC_NOCAP_A),
              "an amulet of rage");
    EXPECT_EQ(item_name(item_of(OBJ_ORBS, 0), DESC_EMPTY), "");
}

TEST_F(ItemName, PackLetters)
{
    put_in_pack(item_of(OBJ_WEAPONS, WPN_DAGGER), 2);
    // Slot 26 is the first after z: slots 0 to 25 are a to z, so 2 is c, and 26 starts again at A.
    put_in_pack(item_of(OBJ_MISSILES, MI_ARROW, 0, 0, 0, 0, 4), 26);
    // After the letter the article is lower case, although the same level starts with a capital
    // for an item outside the pack. The short form writes "c) " and leaves the article out.
    EXPECT_EQ(item_name(you.inv[2], DESC_INVENTORY), "c - a dagger");
    EXPECT_EQ(item_name(you.inv[2], DESC_INVENTORY, true), "c) dagger");
    EXPECT_EQ(item_name(you.inv[2], DESC_INVENTORY_EQUIP, true), "c) dagger");
    EXPECT_EQ(item_name(you.inv[26], DESC_INVENTORY), "A - 4 arrows");
    // Other levels never show the letter.
    EXPECT_EQ(item_name(you.inv[2], DESC_NOCAP_A), "a dagger");
    // A floor stack of several has no article at the inventory levels.
    EXPECT_EQ(item_name(item_of(OBJ_MISSILES, MI_DART, 0, 0, 0, 0, 5), DESC_INVENTORY), "5 darts");

    set_type_id_state(OBJ_POTIONS, 0, IDSTATE_TRIED);
    item_record& potions = put_in_pack(item_of(OBJ_POTIONS, 0, 0, 0, 8, 0, 3), 1);
    // Written through the reference, so the inscription is on the item in slot 1 and not on a
    // copy.
    potions.inscription = "quaff";
    EXPECT_EQ(item_name(potions, DESC_INVENTORY), "b - 3 red potions {tried, quaff}");
    EXPECT_EQ(item_name(potions, DESC_INVENTORY, true), "b) 3 red potions {tried, quaff}");
    // Treated as identified, the name changes from the look to the kind and the tried note goes,
    // while letter, count and inscription stay.
    EXPECT_EQ(item_name(potions, DESC_INVENTORY, false, true), "b - 3 potions of healing {quaff}");
    EXPECT_EQ(item_name(potions, DESC_INVENTORY, false, false, true, true),
              "b - three red potions {tried, quaff}");
}

TEST_F(ItemName, EquipmentSuffixes)
{
    // Six pack items, of which the dagger in slot 5 is put in no equipment slot or quiver. It
    // checks that an unused item gets no suffix.
    put_in_pack(item_of(OBJ_STAVES, 2, ISFLAG_TYPE_KNOWN), 0);
    put_in_pack(item_of(OBJ_JEWELLERY, 9, ISFLAG_TYPE_KNOWN), 1);
    put_in_pack(item_of(OBJ_JEWELLERY, AMU_RAGE, ISFLAG_TYPE_KNOWN), 2);
    put_in_pack(item_of(OBJ_ARMOUR, ARM_ROBE), 3);
    put_in_pack(item_of(OBJ_MISSILES, MI_DART, 0, 0, 0, 0, 7), 4);
    put_in_pack(item_of(OBJ_WEAPONS, WPN_DAGGER), 5);
    // The values are pack slots and have to match the numbers given to put_in_pack above. The
    // suffix is worded by where the item is worn.
    you.equip[EQ_WEAPON] = 0;
    you.equip[EQ_LEFT_RING] = 1;
    you.equip[EQ_AMULET] = 2;
    you.equip[EQ_BODY_ARMOUR] = 3;
    // Stops the test before the next lines go through a null pointer.
    ASSERT_NE(you.quiver, nullptr);
    // The quiver is asked by ammunition type, so both the last type used and the item stored for
    // that type are set, here the darts of slot 4.
    you.quiver->m_last_used_type = AMMO_THROW;
    you.quiver->m_last_used_of_type[AMMO_THROW] = you.inv[4];

    EXPECT_EQ(item_name(you.inv[0], DESC_INVENTORY_EQUIP), "a - a staff of fire (weapon)");
    EXPECT_EQ(item_name(you.inv[1], DESC_INVENTORY_EQUIP), "b - a ring of hunger (left hand)");
    EXPECT_EQ(item_name(you.inv[2], DESC_INVENTORY_EQUIP), "c - an amulet of rage (around neck)");
    EXPECT_EQ(item_name(you.inv[3], DESC_INVENTORY_EQUIP), "d - a robe (worn)");
    EXPECT_EQ(item_name(you.inv[4], DESC_INVENTORY_EQUIP), "e - 7 darts (quivered)");
    EXPECT_EQ(item_name(you.inv[5], DESC_INVENTORY_EQUIP), "f - a dagger");
    // Only the equipment level shows the suffix.
    EXPECT_EQ(item_name(you.inv[0], DESC_INVENTORY), "a - a staff of fire");

    // Slot 0 now holds a rod, and EQ_WEAPON still names slot 0, so the rod is the wielded item. A
    // staff there counts as "weapon", a rod is just "in hand".
    put_in_pack(item_of(OBJ_STAVES, 22, ISFLAG_TYPE_KNOWN), 0);
    EXPECT_EQ(item_name(you.inv[0], DESC_INVENTORY_EQUIP), "a - a rod of striking (in hand)");
}

TEST_F(ItemName, EquippedItemsAreNotTried)
{
    set_type_id_state(OBJ_JEWELLERY, 0, IDSTATE_TRIED);
    put_in_pack(item_of(OBJ_JEWELLERY, 0, 0, 15), 0);
    you.equip[EQ_RIGHT_RING] = 0;
    // The worn ring loses the tried note at the equipment level alone; the plain inventory level
    // below still shows it for the same worn item.
    EXPECT_EQ(item_name(you.inv[0], DESC_INVENTORY_EQUIP),
              "a - an encrusted golden ring (right hand)");
    EXPECT_EQ(item_name(you.inv[0], DESC_INVENTORY), "a - an encrusted golden ring {tried}");
}

TEST_F(ItemName, ArenaHidesCurseEnchantmentAndLooks)
{
    // Carries a look as well, but the pluses are known, so "glowing" is missing even outside the
    // arena.
    const item_record sword =
        item_of(OBJ_WEAPONS, WPN_LONG_SWORD,
                KNOWN | ISFLAG_CURSED | GLOWING_APPEARANCE | ISFLAG_ORCISH, SPWPN_FLAMING, 2, 2);
    EXPECT_EQ(item_name(sword, DESC_PLAIN), "cursed +2,+2 orcish long sword of flaming");
    // Curse and enchantment go, race and brand stay. The look does not come back in place of the
    // hidden numbers. The fixture switches the arena off again.
    yorel_state.arena = true;
    EXPECT_EQ(item_name(sword, DESC_PLAIN), "orcish long sword of flaming");
}

TEST_F(ItemName, QuantityOverrideAndSortOrder)
{
    const item_record arrows = item_of(OBJ_MISSILES, MI_ARROW, 0, 0, 0, 0, 10);
    // The given quantity replaces the stored 10 for this name only, and the article follows it: 3
    // gives a count, 1 brings "an" back. The stack itself must still hold 10 afterwards.
    EXPECT_EQ(item_name_with_quantity(arrows, 3, DESC_NOCAP_A), "3 arrows");
    EXPECT_EQ(item_name_with_quantity(arrows, 1, DESC_NOCAP_A), "an arrow");
    EXPECT_EQ(arrows.quantity, 10);

    const item_record dagger = item_of(OBJ_WEAPONS, WPN_DAGGER);
    const item_record orb = item_of(OBJ_ORBS, 0);
    // Checked in both directions and, below, with an item against itself. A comparison used for
    // sorting must not call two items less than each other, or an item less than itself.
    EXPECT_TRUE(item_name_less(arrows, dagger));
    EXPECT_FALSE(item_name_less(dagger, arrows));
    EXPECT_TRUE(item_name_less(orb, dagger)); // capitals sort first
    EXPECT_FALSE(item_name_less(dagger, dagger));
    // On a common prefix the shorter name comes first.
    EXPECT_TRUE(item_name_less(item_of(OBJ_MISSILES, MI_DART),
                               item_of(OBJ_MISSILES, MI_DART, ISFLAG_TYPE_KNOWN, 2)));
}

TEST(SkillLabel, NamesAndGaps)
{
    EXPECT_STREQ(skill_label(0), "Fighting");
    EXPECT_STREQ(skill_label(5), "Maces & Flails");
    EXPECT_STREQ(skill_label(39), "Evocations");
    // Callers have to expect null: 3 and 22 are gaps within the range 0 to 39, and 40 and -1 lie
    // just outside it.
    EXPECT_EQ(skill_label(3), nullptr);
    EXPECT_EQ(skill_label(22), nullptr);
    EXPECT_EQ(skill_label(40), nullptr);
    EXPECT_EQ(skill_label(-1), nullptr);
}
