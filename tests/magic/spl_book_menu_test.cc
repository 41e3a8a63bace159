// A book's or rod's spell list with its colours, columns and last line;
// reading a book; evoking a rod spell for its charge, with its refusals;
// the rod's power under a shield; and recharging wands, rods and electric
// weapons.
#include "magic/spl-book.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/recharge.h"
#include "magic/spl-book-menu.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "player/food.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "spell_fixture.h"
#include "test_items.h"

namespace
{
class BookMenuTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        saved_ids = get_typeid_array();
        empty_player_pack();
        you.skills.init(0);
        you.skills[SK_CONJURATIONS] = 1;
        you.experience_level = 1;
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 5000;
        you.is_undead = US_LIVING;
        you.species = SP_HUMAN;
        you.turn_is_over = false;
        seen();
    }
    void TearDown() override
    {
        get_typeid_array() = saved_ids;
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        empty_player_pack();
        SpellTargetTest::TearDown();
    }

    static item_record& carry(int slot, item_class_type cls, int sub, uint32_t flags = 0)
    {
        item_record& item = you.inv[slot];
        item = make_item(cls, sub, flags);
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        item.slot = index_to_letter(slot);
        return item;
    }

    // The list's text and the colour in force at the start of each spell
    // line.
    static std::string listed(item_record& item, int action)
    {
        formatted_text text;
        EXPECT_EQ(spellbook_menu(item, action, &text), 0);
        return formatted_plain_text(text);
    }
    static std::vector<int> line_colours(item_record& item, int action)
    {
        formatted_text text;
        spellbook_menu(item, action, &text);
        std::vector<int> colours;
        int colour = 0;
        for (const formatted_op& op : text.ops)
        {
            if (op.type == FTO_COLOUR)
                colour = op.x;
            else if (op.type == FTO_TEXT && op.text.size() > 4 && op.text[1] == ' '
                     && op.text.substr(2, 2) == "- ")
                colours.push_back(colour);
        }
        return colours;
    }

    type_id_array saved_ids;
};
} // namespace

TEST_F(BookMenuTest, TheListShowsTheSpellsWithTheirColoursAndLastLine)
{
    item_record& book = carry(0, OBJ_BOOKS, 0); // Minor Magic: seven spells
    const std::string text = listed(book, BOOK_MENU_MEMORISE);
    EXPECT_EQ(text.find("The book of Minor Magic"), 0u) << text;
    EXPECT_TRUE(
        has(text, "\n\n Spells                             Type                      Level\n"))
        << text;
    EXPECT_TRUE(has(text, "a - Magic Dart")) << text;
    EXPECT_TRUE(has(text, "g - Conjure Flame")) << text;
    EXPECT_FALSE(has(text, "h - ")) << text;
    // Experience level 1 and no Spellcasting: 0 levels free, and spells of
    // level 1 at most (the refusal "You're too inexperienced to learn that
    // spell!" for the rest).
    EXPECT_TRUE(has(text, "Select a spell to memorise (0 levels available, spells up to level 1).\n"))
        << text;
    EXPECT_TRUE(has_ident_flags(book, ISFLAG_TYPE_KNOWN));

    // Exactly one free level: no plural.
    you.experience_level = 2;
    EXPECT_TRUE(
        has(listed(book, BOOK_MENU_MEMORISE), "(1 level available, spells up to level 2)"));
    EXPECT_TRUE(has(listed(book, BOOK_MENU_DESCRIBE), "Select a spell to read its description.\n"));

    // Known spells light grey, learnable ones light blue, the rest dark grey.
    add_spell_to_memory(SPELL_MAGIC_DART);
    you.experience_level = 5;
    const std::vector<int> colours = line_colours(book, BOOK_MENU_MEMORISE);
    ASSERT_EQ(colours.size(), 7u);
    EXPECT_EQ(colours[0], LIGHTGREY);
    for (size_t i = 1; i < colours.size(); ++i)
    {
        const spell_type spell = book_spells(book, static_cast<int>(i));
        const bool learnable =
            spell_level_of(spell) <= 5 && spell_levels_to_memorise(spell) <= player_spell_levels();
        EXPECT_EQ(colours[i], learnable ? LIGHTBLUE : DARKGREY) << spell_name_of(spell);
    }
    // Without any spell skill nothing is learnable.
    you.skills[SK_CONJURATIONS] = 0;
    for (int colour : line_colours(book, BOOK_MENU_MEMORISE))
        EXPECT_NE(colour, LIGHTBLUE);
}

// The memorise line names both rules that decide: with levels enough free
// for a level-2 spell at experience level 1, the line says spells go up to
// level 1, and the spell is dark grey (memorising it answers "You're too
// inexperienced to learn that spell!"). From experience level 9 on no spell
// is too high, and the line gives the free levels alone.
TEST_F(BookMenuTest, TheMemoriseLineNamesTheExperienceLimitAsWellAsTheFreeLevels)
{
    item_record& book = carry(0, OBJ_BOOKS, 0); // Minor Magic
    you.skills[SK_SPELLCASTING] = 2;
    const int free_levels = player_spell_levels();
    ASSERT_GE(free_levels, 2);
    const std::string text = listed(book, BOOK_MENU_MEMORISE);
    EXPECT_TRUE(has(text, "Select a spell to memorise (" + std::to_string(free_levels)
                              + " levels available, spells up to level 1).\n"))
        << text;
    const std::vector<int> colours = line_colours(book, BOOK_MENU_MEMORISE);
    bool level_two = false;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        const spell_type spell = book_spells(book, static_cast<int>(i));
        if (spell_level_of(spell) == 2 && spell_levels_to_memorise(spell) <= free_levels)
        {
            level_two = true;
            EXPECT_EQ(colours[i], DARKGREY) << spell_name_of(spell);
        }
    }
    EXPECT_TRUE(level_two) << "the book holds a level-2 spell";

    you.experience_level = 9;
    const std::string high = listed(book, BOOK_MENU_MEMORISE);
    EXPECT_TRUE(has(high, "Select a spell to memorise (" + std::to_string(player_spell_levels())
                              + " levels available).\n"))
        << high;
}

TEST_F(BookMenuTest, ARodListsEvocationsAndIsGreyWithoutCharge)
{
    item_record& rod = carry(0, OBJ_STAVES, 15); // fire: levels 1, 4 (or so) and 6
    rod.plus = 400;
    const std::string text = listed(rod, BOOK_MENU_CAST);
    EXPECT_TRUE(has(text, "Select a spell to cast.\n")) << text;
    size_t count = 0;
    for (size_t at = text.find("Evocations"); at != std::string::npos;
         at = text.find("Evocations", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
    const std::vector<int> colours = line_colours(rod, BOOK_MENU_CAST);
    ASSERT_EQ(colours.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colours[i],
                  400 >= 100 * spell_level_of(book_spells(rod, i)) ? LIGHTGREY : DARKGREY);
}

TEST_F(BookMenuTest, ReadingABookIdentifiesItOrRefusesIt)
{
    item_record& book = carry(0, OBJ_BOOKS, 0);
    keys("x");
    EXPECT_EQ(read_book(book, BOOK_MENU_DESCRIBE), 'x');
    EXPECT_EQ(book.flags & ISFLAG_IDENT_MASK, static_cast<uint32_t>(ISFLAG_IDENT_MASK));
    // Keys come back lower-cased.
    keys("B");
    EXPECT_EQ(read_book(book, BOOK_MENU_DESCRIBE), 'b');

    item_record& dark = carry(1, OBJ_BOOKS, BOOK_NECRONOMICON);
    EXPECT_EQ(read_book(dark, BOOK_MENU_DESCRIBE), 0);
    EXPECT_TRUE(has(seen(), "This book is beyond your current level of understanding."));
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_F(BookMenuTest, ARodSpellIsPaidWithChargeAndRefusedWithoutIt)
{
    you.equip[EQ_WEAPON] = 0;
    item_record& rod = carry(0, OBJ_STAVES, ROD_STRIKING);
    rod.plus = 99;
    rod.plus2 = 1000;
    // One spell: no prompt; identification comes first.
    EXPECT_EQ(evoke_rod_spell(0), -1);
    std::string said = seen();
    EXPECT_TRUE(has(said, "The rod doesn't have enough magic points.")) << said;
    EXPECT_TRUE(has_ident_flags(rod, ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(rod.plus, 99);

    rod.plus = 100;
    keys("l\r");
    const int practice = evoke_rod_spell(0);
    EXPECT_EQ(practice, 1); // level 1: roll_dice(1, 1)
    EXPECT_EQ(rod.plus, 0);
    EXPECT_TRUE(you.turn_is_over);
    const int hunger = std::max(spell_hunger(SPELL_STRIKING), 5); // Evocations 0
    EXPECT_EQ(you.nutrition, 5000 - hunger);
    seen();

    // A cancelled target costs nothing.
    rod.plus = 100;
    you.turn_is_over = false;
    keys("\x1b");
    EXPECT_EQ(evoke_rod_spell(0), -1);
    EXPECT_EQ(rod.plus, 100);
    EXPECT_FALSE(you.turn_is_over);
    seen();

    // The energy check; a mummy pays no nutrition at all.
    you.hunger_state = HUNGER_STARVING;
    EXPECT_EQ(evoke_rod_spell(0), -1);
    EXPECT_TRUE(has(seen(), "You don't have the energy to cast that spell."));
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    keys("l\r");
    EXPECT_EQ(evoke_rod_spell(0), 1);
    EXPECT_EQ(you.nutrition, 5000 - hunger);
    seen();

    // Not a rod.
    carry(1, OBJ_WANDS, 0);
    EXPECT_EQ(evoke_rod_spell(1), -1);
    EXPECT_TRUE(has(seen(), "Nothing appears to happen."));
}

TEST_F(BookMenuTest, ARodOfSeveralSpellsAsksForALetter)
{
    item_record& rod = carry(0, OBJ_STAVES, 15);
    rod.plus = rod.plus2 = 1000;
    rod.flags = ISFLAG_IDENT_MASK;
    set_type_id_state(OBJ_STAVES, 15, IDSTATE_KNOWN);
    for (const char* key : {"d", "1"})
    {
        keys(key);
        EXPECT_EQ(evoke_rod_spell(0), -1);
        const std::string said = seen();
        EXPECT_TRUE(has(said, "Evoke which spell from the rod ([a-c] spell [?*] list)? ")) << said;
        EXPECT_TRUE(has(said, "Huh?")) << said;
        EXPECT_EQ(rod.plus, 1000);
    }
    // The list answers for the prompt.
    keys("?al\r");
    EXPECT_GE(evoke_rod_spell(0), 1);
    EXPECT_EQ(rod.plus, 1000 - 100 * spell_mp_cost(book_spells(rod, 0)));
    EXPECT_EQ(key_buffer_size(), 0);
    seen();
}

TEST_F(BookMenuTest, RechargingWandsRodsAndElectricWeapons)
{
    // A full wand (3 x 3 charges) not known to be full flickers and is
    // marked full.
    const int small = WAND_TELEPORTATION;
    ASSERT_EQ(wand_charge_value(small), 3);
    item_record& wand = carry(0, OBJ_WANDS, small, ISFLAG_TYPE_KNOWN);
    wand.plus = 9;
    EXPECT_TRUE(recharge_item(0));
    EXPECT_EQ(wand.plus, 9);
    EXPECT_EQ(wand.plus2, -4);
    EXPECT_TRUE(has(seen(), "flickers for a moment."));

    // An empty wand of unknown charges only glows.
    wand.plus = 0;
    wand.plus2 = 0;
    wand.flags = ISFLAG_TYPE_KNOWN;
    EXPECT_TRUE(recharge_item(0));
    EXPECT_GE(wand.plus, 1);
    EXPECT_LE(wand.plus, 9);
    EXPECT_EQ(wand.plus2, -3);
    std::string said = seen();
    EXPECT_TRUE(has(said, "glows for a moment.")) << said;
    EXPECT_FALSE(has(said, "charge")) << said;
    // With known charges the count is told.
    wand.flags = ISFLAG_IDENT_MASK;
    wand.plus = 0;
    wand.plus2 = 0;
    recharge_item(0);
    said = seen();
    EXPECT_TRUE(has(said, " and now has " + std::to_string(wand.plus) + " charge")) << said;

    // A rod's capacity rises to 1700 at most, and it is refilled.
    item_record& rod = carry(1, OBJ_STAVES, ROD_STRIKING, ISFLAG_IDENT_MASK);
    rod.plus = 0;
    rod.plus2 = 1650;
    EXPECT_TRUE(recharge_item(1));
    EXPECT_EQ(rod.plus2, 1700);
    EXPECT_EQ(rod.plus, 1700);
    EXPECT_TRUE(has(seen(), "glows for a moment."));

    // A full rod is not offered: the prompt asks again, and Escape ends it.
    keys("b\x1b");
    EXPECT_FALSE(recharge_item(1));
    said = seen();
    EXPECT_TRUE(has(said, "Choose an item to recharge, or Esc to abort.")) << said;
    EXPECT_EQ(key_buffer_size(), 0);

    // An unknown weapon that is not electric.
    item_record& sword = carry(2, OBJ_WEAPONS, WPN_LONG_SWORD);
    EXPECT_FALSE(recharge_item(2));
    EXPECT_TRUE(has(seen(), "Nothing appears to happen."));
    // An electric one is enchanted.
    set_item_ego_type(sword, OBJ_WEAPONS, SPWPN_ELECTROCUTION);
    sword.plus2 = 2;
    EXPECT_TRUE(recharge_item(2));
    EXPECT_EQ(sword.plus2, 3);
    EXPECT_TRUE(has_ident_flags(sword, ISFLAG_TYPE_KNOWN));
    EXPECT_TRUE(has(seen(), "glows red for a moment."));
}

TEST_F(BookMenuTest, TheRodPowerFallsUnderAShield)
{
    EXPECT_EQ(rod_shield_penalty(), 100);
    const struct
    {
        int shield, skill, penalty;
    } cases[] = {{ARM_BUCKLER, 27, 113}, {ARM_LARGE_SHIELD, 0, 200}, {ARM_SHIELD, 0, 150}};
    for (const auto& c : cases)
    {
        carry(5, OBJ_ARMOUR, c.shield);
        you.equip[EQ_SHIELD] = 5;
        you.skills[SK_SHIELDS] = static_cast<uint8_t>(c.skill);
        EXPECT_EQ(rod_shield_penalty(), c.penalty) << c.shield;
    }
    you.equip[EQ_SHIELD] = -1;
}
