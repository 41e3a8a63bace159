// The dump's pack, skills and spells sections, and the wrapping of item
// descriptions.
#include "menus/chardump_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "config/options.h"
#include "foundation/string_utils.h"
#include "item_rules/item_value.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "menus/chardump.h"
#include "player/player.h"
#include "player/skills2.h"
#include "chronicle/score_entry.h"

namespace
{
// Runs the pack, skills and spells writers of the dump on a player built by hand and compares the
// text they append. A test fills `you` and `options`, partly through `give`, then passes a writer
// to `section`, which returns its output. Both globals are reset before and after each test, so a
// test states just the fields it depends on. The wrapping test works on plain strings and needs no
// fixture.
class DumpPackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        reset_player();
        set_default_options(options);
    }
    // `you` and `options` outlive the fixture, so items or options left here would reach the next
    // suite run in the same process.
    void TearDown() override
    {
        reset_player();
        set_default_options(options);
    }

    // Puts one identified item into a pack slot and returns a reference into `you.inv`, so the
    // caller can go on to change the real item, such as its quantity or origin.
    static item_record& give(int slot, int base_type, int sub_type)
    {
        item_record& item = you.inv[slot];
        // Clears what the slot held before; the fields and flags set below would be lost if this
        // came after them.
        item = item_record();
        item.base_type = static_cast<item_class_type>(base_type);
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        set_item_ident_flags(item, ISFLAG_IDENT_MASK);
        return item;
    }

    // The writer appends to `text` through the parameters, so `text` can be returned after the
    // call. A null `se` stands for a living character; with a score entry the sentences turn to
    // the past tense.
    static std::string section(void (*fn)(dump_params&), bool prices = false,
                               const score_entry* se = nullptr)
    {
        std::string text;
        dump_params par{text, "", prices, false, se};
        fn(par);
        return text;
    }
};
} // namespace

TEST(DumpWrap, DescriptionsAreIndentedAndWrapped)
{
    // A "$" is a line break and a run of them counts as one. Empty input still gives one line,
    // holding just the indent.
    const struct
    {
        std::string in, out;
    } cases[] = {
        {"abc$def", "   abc\n   def\n"},
        {"abc$$$def", "   abc\n   def\n"},
        {"", "   \n"},
        {"a b", "   a b\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, wrap_description_text(c.in)) << c.in;

    // Long text: no line passes 79 characters, each begins with three
    // blanks, and the words come out whole and in order.
    std::string text;
    // Every seventh word is followed by two blanks, so breaks are also tried at double spacing.
    // The text has 419 characters against 76 usable ones per line, hence the check for more than
    // three lines.
    for (int i = 0; i < 60; ++i)
        text += "word" + std::to_string(i) + (i % 7 ? " " : "  ");
    const std::string wrapped = wrap_description_text(text);
    std::istringstream lines(wrapped);
    std::string line, words;
    int count = 0;
    while (std::getline(lines, line))
    {
        ++count;
        EXPECT_LE(line.size(), 79u) << line;
        EXPECT_EQ(0u, line.find("   ")) << line;
        // Drops the indent and adds a blank, so that the last word of a line doesn't run into the
        // first of the next.
        words += line.substr(3) + " ";
    }
    EXPECT_GT(count, 3);
    std::istringstream in(text), out(words);
    // Reading word by word ignores how many blanks separate the words. The ASSERT stops at the
    // first lost word, before `b` would be compared without having been read.
    for (std::string a, b; in >> a;)
    {
        ASSERT_TRUE(out >> b);
        EXPECT_EQ(a, b);
    }

    // A word longer than a line is taken in pieces.
    const std::string long_word(100, 'x');
    const std::string pieces = wrap_description_text(long_word);
    // Counting only the letters leaves out indents and line ends, so 100 means that no piece lost
    // or repeated a character.
    EXPECT_EQ(100, std::count(pieces.begin(), pieces.end(), 'x'));
    std::istringstream piece_lines(pieces);
    while (std::getline(piece_lines, line))
        EXPECT_LE(line.size(), 79u);
}

TEST_F(DumpPackTest, AnEmptyPack)
{
    // The heading "Inventory:" is left out too when no slot holds an item.
    EXPECT_EQ("You aren't carrying anything.\n\n\n", section(dump_inventory));
}

TEST_F(DumpPackTest, ItemsUnderClassHeadingsWithPrices)
{
    // The potions sit in the first slot but are expected last: the headings follow an order of
    // item classes, not the order of the slots.
    give(0, OBJ_POTIONS, POT_HEALING).quantity = 2;
    give(1, OBJ_WEAPONS, WPN_DAGGER);
    give(5, OBJ_ARMOUR, ARM_ROBE);
    // With the origin kinds off the item lines hold nothing but the names, which the exact
    // comparison below relies on.
    options.dump_item_origins = 0;
    const auto line = [](int slot) { return " " + item_name(you.inv[slot], DESC_INVENTORY_EQUIP); };
    EXPECT_EQ("Inventory:\n\nHand weapons\n" + line(1) + "\nArmour\n" + line(5) + "\nPotions\n"
                  + line(0) + "\n\n\n",
              section(dump_inventory));

    const std::string priced = section(dump_inventory, true);
    // The price follows the name on the same line, before the line end.
    EXPECT_NE(
        std::string::npos,
        priced.find(line(1) + " (" + std::to_string(shop_price_of(you.inv[1], true)) + " gold)\n"))
        << priced;
}

TEST_F(DumpPackTest, OriginsByKindAndByPrice)
{
    item_record& robe = give(0, OBJ_ARMOUR, ARM_ROBE);
    robe.orig_place = 0x0103;
    robe.orig_monnum = 0;
    // Without this guard the checks that expect no origin would pass even if the robe had none to
    // show.
    ASSERT_TRUE(origin_describable(robe));
    const std::string origin = "\n   (" + origin_desc(robe) + ")";

    // Both rules are off here: no kind is chosen, and a price of -1 gives no limit to reach.
    options.dump_item_origins = 0;
    options.dump_item_origin_price = -1;
    EXPECT_EQ(std::string::npos, section(dump_inventory).find(origin));

    // The price rule uses the shown price when prices are shown.
    const int price = shop_price_of(robe, true);
    // The limit is inclusive: an item worth exactly the limit shows its origin, and a limit one
    // higher hides it.
    options.dump_item_origin_price = price;
    EXPECT_NE(std::string::npos, section(dump_inventory, true).find(origin));
    options.dump_item_origin_price = price + 1;
    EXPECT_EQ(std::string::npos, section(dump_inventory, true).find(origin));

    // Ego armour shows its origin by kind only once its type is known and
    // only with an ego; unknown, the price rule decides.
    options.dump_item_origins = DUMP_ORIGIN_EGO_ARMOUR;
    options.dump_item_origin_price = -1;
    EXPECT_FALSE(dump_item_origin_shown(robe, -1)); // no ego
    // All kinds together include the robe without an ego, which the ego kind alone refused above;
    // the price rule is still off.
    options.dump_item_origins = DUMP_ORIGIN_ALL;
    EXPECT_TRUE(dump_item_origin_shown(robe, -1));
}

TEST_F(DumpPackTest, BooksCarryTheirDescriptionWhenAsked)
{
    give(0, OBJ_BOOKS, 0);
    options.dump_book_spells = false;
    const std::string plain = section(dump_inventory);
    EXPECT_EQ("Inventory:\n\nBooks\n " + item_name(you.inv[0], DESC_INVENTORY_EQUIP) + "\n\n\n",
              plain);
    options.dump_book_spells = true;
    const std::string described = section(dump_inventory);
    // The description's own words aren't fixed here, only that it adds more than 20 characters and
    // is indented by three blanks.
    EXPECT_GT(described.size(), plain.size() + 20) << described;
    EXPECT_NE(std::string::npos, described.find("\n   ")) << described;
}

TEST_F(DumpPackTest, TheBadItemClassStopsTheProgram)
{
    give(0, 5, 0);
    // The statement runs in a child process, so its end doesn't take the test program along. The
    // item itself was placed in this process and is cleared by TearDown.
    EXPECT_DEATH(section(dump_inventory), "Bad item class");
}

TEST_F(DumpPackTest, SkillsWithTheirMarkersInBothTenses)
{
    // The marker is "*" at level 27 whatever the training flag says; below that it is "+" for a
    // trained skill and "-" for an untrained one. Only three skills get a level here, so the count
    // of line ends also shows that skills at level 0 get no row.
    you.exp_pool = 42;
    you.skills[SK_FIGHTING] = 27;
    you.skill_training[SK_FIGHTING] = false;
    you.skills[SK_DODGING] = 3;
    you.skill_training[SK_DODGING] = true;
    you.skills[SK_STEALTH] = 2;
    you.skill_training[SK_STEALTH] = false;
    const std::string rows = std::string(" * Level 27 ") + skill_label(SK_FIGHTING) + "\n";
    const std::string text = section(dump_skills);
    EXPECT_EQ(0u, text.find(" You have 42 experience left.\n\n   Skills:\n" + rows)) << text;
    EXPECT_NE(std::string::npos,
              text.find(std::string(" + Level 3 ") + skill_label(SK_DODGING) + "\n"));
    EXPECT_NE(std::string::npos,
              text.find(std::string(" - Level 2 ") + skill_label(SK_STEALTH) + "\n"));
    EXPECT_EQ(text.size() - 2, text.rfind("\n\n"));
    // The heading's three line ends, three skills, two more at the end.
    EXPECT_EQ(3 + 3 + 2, std::count(text.begin(), text.end(), '\n'));

    const score_entry se;
    EXPECT_EQ(0u, section(dump_skills, false, &se).find(" You had 42 experience left."));
}

TEST_F(DumpPackTest, SpellLevelsAndNoSpells)
{
    // Free levels: experience level + 2 x Spellcasting - 1.
    const score_entry se;
    // With Spellcasting at 0 the formula gives 4 - 1 = 3, 2 - 1 = 1 and 1 - 1 = 0. One level is
    // spelled out in the singular, and none at all has a sentence of its own.
    const struct
    {
        int xl, spellcasting;
        const score_entry* se;
        std::string text;
    } cases[] = {
        {4, 0, nullptr, "You have 3 spell levels left.\nYou don't know any spells.\n\n"},
        {4, 0, &se, "You had 3 spell levels left.\nYou didn't know any spells.\n\n"},
        {2, 0, nullptr, "You have one spell level left.\nYou don't know any spells.\n\n"},
        {1, 0, &se, "You couldn't memorise any spells.\nYou didn't know any spells.\n\n"},
    };
    for (const auto& c : cases)
    {
        you.experience_level = c.xl;
        you.skills[SK_SPELLCASTING] = static_cast<unsigned char>(c.spellcasting);
        EXPECT_EQ(c.text, section(dump_spells, false, c.se));
    }
}

TEST_F(DumpPackTest, TheSpellTableColumns)
{
    you.experience_level = 27;
    ASSERT_TRUE(add_spell_to_memory(SPELL_BOLT_OF_MAGMA));
    ASSERT_TRUE(add_spell_to_memory(SPELL_VUDOREDARES_MYSTIC_BLAST));
    const std::string text = section(dump_spells);
    const std::string head =
        " Your Spells              Type           Power          Success   Level\n";
    const size_t at = text.find("You know the following spells:\n\n" + head);
    ASSERT_NE(std::string::npos, at) << text;
    // 32 is the length of "You know the following spells:" with its two line ends, so the stream
    // begins at the first spell's row.
    std::istringstream rows(text.substr(at + 32 + head.size()));
    std::string magma, blast;
    std::getline(rows, magma);
    std::getline(rows, blast);

    // Three four-letter schools fill the column but for one blank.
    EXPECT_EQ("a - Bolt of Magma         Fire/Erth/Conj ", magma.substr(0, 41));
    // A long name is cut to the column, two blanks after it.
    EXPECT_EQ("b - Vudoredare's Mystic   Conj", blast.substr(0, 30));
    for (const auto& [row, spell] :
         {std::pair{magma, SPELL_BOLT_OF_MAGMA}, std::pair{blast, SPELL_VUDOREDARES_MYSTIC_BLAST}})
    {
        // The columns start where the heading has them: power at 41, success at 56. Searching from
        // 41 keeps a match in the name or type from counting. The level stands at 68, under the
        // middle of its heading, and `substr(68)` also proves that nothing follows it.
        EXPECT_EQ(0u, row.find(spell_power_bars(spell), 41) - 41) << row;
        EXPECT_EQ(56u, row.find(spell_success_word(spell_failure_rate(spell)), 41)) << row;
        EXPECT_EQ(std::to_string(spell_level_of(spell)), row.substr(68)) << row;
    }
    // The end of the last row and two empty lines close the section.
    EXPECT_EQ(text.size() - 3, text.rfind("\n\n\n"));
}
