/*
 * Checks how item texts such as "w:25 q:100 gold" become item_spec values, and how printed item
 * names are looked up again. A text goes into an item_list, where one slot holds the alternatives
 * split by "/", and get_item then draws one of them by weight. The tests cover the fields a text
 * sets, the messages for refused texts, slot growth and indexing, weighted and fixed draws, and
 * last the way from item_name back through item_kind_from_name. Expected values are mostly raw
 * numbers, so renumbering an enum or an ego shows up here as a failure.
 */
#include "levelgen/item_spec.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "items/itemprop.h"
#include "monsters/species.h"

#include "foundation/stuff.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"

namespace
{

// Naming armour reads the property rows, which start-up indexes.
class ItemSpecTest : public testing::Test
{
protected:
    // gtest calls this ahead of each test in the fixture, so the global tables are built before a
    // text is parsed or an item is named.
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
    }
};

// For texts with a single alternative. The checks are EXPECTs because gtest's ASSERT macros can't
// be used in a function that returns a value; a slot without choices therefore goes on to yield a
// default item_spec.
item_spec parse_one(const std::string& text)
{
    item_list list;
    EXPECT_EQ(list.add_item(text), "") << text;
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list.slots[0].choices.size(), 1u) << text;
    return list.slots.empty() || list.slots[0].choices.empty() ? item_spec()
                                                               : list.slots[0].choices[0];
}

TEST_F(ItemSpecTest, DefaultsAndRandomForms)
{
    // The default weight of 10 is what an alternative without "w:" brings to a draw, which the
    // odds in WeightedAndFixedPicks depend on.
    const item_spec def;
    EXPECT_EQ(def.weight, 10);
    EXPECT_EQ(def.base_type, OBJ_RANDOM);
    EXPECT_EQ(def.race, 250);

    // A sub_type of 255 leaves the kind open within the class. Levels below zero are codes: -1
    // when nothing is asked for, -2 for "*", -3 for "|", -4 for "damaged" and -5 for "cursed".
    // With both words, "damaged" must come first and "cursed" decides the level, hence -5 for the
    // armour.
    struct
    {
        const char* text;
        int base_type, sub_type, level;
    } cases[] = {
        {"random", 255, 255, -1},     {"any", 255, 255, -1},     {"%", 255, 255, -1},
        {"*", 255, 255, -2},          {"|", 255, 255, -3},       {"$", OBJ_GOLD, 255, -1},
        {"gold", OBJ_GOLD, 255, -1},  {"nothing", 100, 255, -1}, {"any staff", OBJ_STAVES, 255, -1},
        {"random manual", OBJ_BOOKS, 48, -1}, {"any fixed theme book", OBJ_BOOKS, 46, -1},
        {"any fixed level book", OBJ_BOOKS, 45, -1}, {"any   ", 255, 255, -1},
        {"good_item any weapon", OBJ_WEAPONS, 255, 351}, {"level:-4 any potion", OBJ_POTIONS, 255, -4},
        {"level:12 any wand", OBJ_WANDS, 255, 12}, {"damaged cursed any armour", OBJ_ARMOUR, 255, -5},
        {"ANY Scroll", OBJ_SCROLLS, 255, -1},
    };
    for (const auto& c : cases)
    {
        const item_spec spec = parse_one(c.text);
        EXPECT_EQ(spec.base_type, c.base_type) << c.text;
        EXPECT_EQ(spec.sub_type, c.sub_type) << c.text;
        EXPECT_EQ(spec.level, c.level) << c.text;
    }
}

TEST_F(ItemSpecTest, TagsAndEgos)
{
    item_spec spec = parse_one("w:25 q:100 gold");
    EXPECT_EQ(spec.weight, 25);
    EXPECT_EQ(spec.qty, 100);

    spec = parse_one("race:elven no_uniq long sword ego:protection");
    EXPECT_EQ(spec.race, 1);
    EXPECT_EQ(spec.allow_uniques, 0);
    EXPECT_EQ(spec.base_type, OBJ_WEAPONS);
    EXPECT_EQ(spec.ego, 8);
    EXPECT_EQ(spec.plus, 0);

    // The same ego word gives a different number by item class: "protection" is 8 on the sword
    // above and 13 here, and "flame" is 1 on a dart but 12 on a sword.
    EXPECT_EQ(parse_one("leather armour ego:protection").ego, 13);
    EXPECT_EQ(parse_one("dart ego:flame").ego, 1);
    EXPECT_EQ(parse_one("long sword ego:flame").ego, 12);
    EXPECT_EQ(parse_one("long sword ego:none").ego, -1);
    // An ego on "nothing" is dropped without an error, whereas "random" and "gold" refuse one.
    EXPECT_EQ(parse_one("nothing ego:flaming").base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(parse_one("race:no_race uniq:3 dagger").allow_uniques, 3);
    // "none" is a stored value, 100, distinct from the 250 of a spec that names no race.
    EXPECT_EQ(parse_one("race:none dagger").race, 100);
    // The fixed artefact's number is kept in the ego field and wins over "ego:ice", which a plain
    // long sword would refuse as incompatible.
    EXPECT_EQ(parse_one("long sword fixed:singing_sword ego:ice").ego, 181);
    EXPECT_EQ(parse_one("damaged dagger").level, -4);
}

TEST_F(ItemSpecTest, ErrorsLeaveTheListAlone)
{
    // The level rows mark the edges of what the tag accepts: 0, -1 and -6 fail, while -4 passes in
    // the first test. After "good_item" a level tag is no longer recognised and stays in the name.
    // In the last row one bad alternative rejects the whole text, the valid dagger included.
    struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"w:0 dagger", "Bad item generation weight: '0'"},
        {"race:gnomish dagger", "Bad race: gnomish"},
        {"level:0 dagger", "Bad item level: 0"},
        {"level:-1 dagger", "Bad item level: -1"},
        {"level:-6 dagger", "Bad item level: -6"},
        {"uniq:0 dagger", "Bad uniq level: 0"},
        {"random ego:flaming", "Can't set an ego for random items."},
        {"any weapon ego:flaming", "Can't set an ego for random items."},
        {"gold ego:flaming", "Can't set an ego for gold."},
        {"any ?", "Bad item class: '?'"},
        {"any ? ego:flaming", "Bad item class: '?'"},
        {"any gizmo", "Bad item class: 'gizmo'"},
        {"frobnicator", "Bad item name: 'frobnicator'"},
        // Neither the orb nor gold is found by its name.
        {"ziv or aru", "Bad item name: 'ziv or aru'"},
        {"gold piece", "Bad item name: 'gold piece'"},
        {"good_item level:5 dagger", "Bad item name: 'level:5 dagger'"},
        {"cursed damaged dagger", "Bad item name: 'damaged dagger'"},
        {"dagger fixed:nothing_here", "Unknown fixed art: nothing_here"},
        {"potion of healing ego:flaming",
         "An ego can only be applied to a weapon, missile or armour."},
        {"long sword ego:ice", "Ego 'ice' is incompatible with item 'long sword'."},
        {"dart ego:archmagi", "Ego 'archmagi' is incompatible with item 'dart'."},
        {"long sword ego:sparkly", "No such ego as: sparkly"},
        {"dagger / w:0 club", "Bad item generation weight: '0'"},
    };
    for (const auto& c : cases)
    {
        // The list starts with one good entry, so a size of 1 after the failure shows that no
        // half-read slot was added.
        item_list list;
        ASSERT_EQ(list.add_item("dagger"), "");
        EXPECT_EQ(list.add_item(c.text), c.error) << c.text;
        EXPECT_EQ(list.last_error(), c.error);
        EXPECT_EQ(list.size(), 1) << c.text;
        // A later success must also wipe the stored error.
        EXPECT_EQ(list.add_item("club"), "");
        EXPECT_EQ(list.last_error(), "");
    }
}

TEST_F(ItemSpecTest, SlotsAndIndices)
{
    item_list list;
    // Empty text is no error: it adds a slot without choices, which reads as a random item.
    EXPECT_EQ(list.add_item(""), "");
    EXPECT_TRUE(list.slots[0].choices.empty());
    EXPECT_EQ(list.get_item(0).base_type, OBJ_RANDOM);

    list.clear();
    EXPECT_EQ(list.set_item_slot(-1, "dagger"), "Index -1 out of range");
    // Setting index 3 of an empty list grows it to four slots; 0 to 2 are left without choices.
    EXPECT_EQ(list.set_item_slot(3, "dagger"), "");
    ASSERT_EQ(list.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.get_item(i).base_type, OBJ_RANDOM);
    EXPECT_EQ(list.get_item(3).base_type, OBJ_WEAPONS);
    EXPECT_EQ(list.set_item_slot(1, "gold"), "");
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.get_item(1).base_type, OBJ_GOLD);
    EXPECT_EQ(list.get_item(3).base_type, OBJ_WEAPONS);
    EXPECT_EQ(list.set_item_slot(2, "bad thing"), "Bad item name: 'bad thing'");
    EXPECT_TRUE(list.slots[2].choices.empty());
    // Indices off either end, here -1 and 4 in a list of four, give a random item instead of
    // failing.
    EXPECT_EQ(list.get_item(-1).base_type, OBJ_RANDOM);
    EXPECT_EQ(list.get_item(4).base_type, OBJ_RANDOM);

    item_list copy(list);
    EXPECT_EQ(copy.size(), 4);
    EXPECT_EQ(copy.last_error(), "Bad item name: 'bad thing'");
}

TEST_F(ItemSpecTest, WeightedAndFixedPicks)
{
    seed_random(11);
    item_list list;
    ASSERT_EQ(list.add_item("dagger / w:30 club"), "");
    int clubs = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        if (list.get_item(0).sub_type != parse_one("dagger").sub_type)
            ++clubs;
    // The club's share is 30 / (10 + 30) = 0.75. Over 4000 draws the standard deviation is about
    // 0.007, so 0.04 leaves ample room.
    EXPECT_NEAR(clubs / double(draws), 0.75, 0.04);

    // Weights that add up past the int range: the choice that would carry
    // the sum over it is never drawn.
    item_list huge;
    // The dagger alone brings the sum to 2147483647, the largest 32-bit int, so even the gold's
    // weight of 1 would pass it.
    ASSERT_EQ(huge.add_item("w:2147483647 dagger / w:2147483647 club / w:1 gold"), "");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(huge.get_item(0).sub_type, parse_one("dagger").sub_type);

    // A slot can be fixed by the FIX_SLOT word or by add_item's second argument; both must act
    // alike.
    for (bool in_text : {true, false})
    {
        item_list fixed;
        ASSERT_EQ(in_text ? fixed.add_item("FIX_SLOT dagger / club / w:50 gold")
                          : fixed.add_item("dagger / club / w:50 gold", true),
                  "");
        // Has to be read before the first get_item, since that call changes the list: it cuts the
        // slot down to the drawn choice and clears the flag.
        EXPECT_TRUE(fixed.slots[0].fix_slot);
        const item_spec first = fixed.get_item(0);
        EXPECT_FALSE(fixed.slots[0].fix_slot);
        EXPECT_EQ(fixed.slots[0].choices.size(), 1u);
        for (int i = 0; i < 50; ++i)
        {
            const item_spec again = fixed.get_item(0);
            EXPECT_EQ(again.base_type, first.base_type);
            EXPECT_EQ(again.sub_type, first.sub_type);
        }
    }
}

// Every kind the namer names reads back as itself through the lookup; the
// orb and gold are not among the classes searched.
TEST_F(ItemSpecTest, ItemKindFromNameEveryKindReadsBack)
{
    EXPECT_EQ(item_kind_from_name(OBJ_RANDOM, "").sub_type, 255);
    const item_record nothing = item_kind_from_name(OBJ_RANDOM, "no such thing");
    // 255 is the sign of a failed lookup. Test sub_type for it, as base_type still holds a real
    // class.
    EXPECT_EQ(nothing.sub_type, 255);
    EXPECT_EQ(nothing.base_type, OBJ_MISCELLANY) << "the last class searched";
    const item_record sword = item_kind_from_name(OBJ_RANDOM, "long sword");
    EXPECT_EQ(sword.base_type, OBJ_WEAPONS);
    int checked = 0;
    const int classes[] = {OBJ_WEAPONS,    OBJ_MISSILES, OBJ_ARMOUR, OBJ_WANDS,     OBJ_FOOD,
                           OBJ_SCROLLS,    OBJ_POTIONS,  OBJ_STAVES, OBJ_JEWELLERY, OBJ_BOOKS,
                           OBJ_MISCELLANY, OBJ_ORBS,     OBJ_GOLD};
    // Runs parallel to classes: a new class needs its count at the same position and a higher loop
    // bound below.
    const int counts[] = {
        NUM_WEAPONS, NUM_MISSILES, NUM_ARMOURS, NUM_WANDS, NUM_FOODS, NUM_SCROLLS, NUM_POTIONS, 24,
        45,          48,           22,          1,         1};
    for (int i = 0; i < 13; ++i)
        for (int sub = 0; sub < counts[i]; ++sub)
        {
            item_record item;
            item.base_type = static_cast<item_class_type>(classes[i]);
            item.sub_type = static_cast<uint8_t>(sub);
            item.quantity = 1;
            item.flags = ISFLAG_TYPE_KNOWN;
            std::string name = item_name(item, DESC_PLAIN, false, false, false);
            for (char& ch : name)
                ch = static_cast<char>(tolower(ch));
            if (name.find("buggy") != std::string::npos)
                continue;
            const item_record found = item_kind_from_name(OBJ_RANDOM, name);
            if (classes[i] == OBJ_ORBS || classes[i] == OBJ_GOLD)
            {
                EXPECT_EQ(found.sub_type, 255) << name;
                continue;
            }
            EXPECT_EQ(found.base_type, classes[i]) << name;
            // A name shared by two kinds reads as the first of them.
            if (found.base_type == classes[i])
            {
                EXPECT_LE(found.sub_type, sub) << name;
            }
            ++checked;
        }
    // Guards against a pass in which nearly all names were skipped as "buggy".
    EXPECT_GT(checked, 150);
    // Manuals have sub_type 48, just past the 0 to 47 the loop covers for books, so they are
    // checked here; plus carries the manual's subject.
    const item_record manual = item_kind_from_name(OBJ_RANDOM, "manual of fighting");
    EXPECT_EQ(manual.base_type, OBJ_BOOKS);
    EXPECT_EQ(manual.sub_type, 48);
    EXPECT_EQ(manual.plus, 0);
}

} // namespace
