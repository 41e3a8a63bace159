// The character overview: the stat block and the resistance block compared
// line by line for fixtures, the god and experience texts, the equipment
// column with its letters, the page's live letters, and the dump's text.
#include <functional>
#include <iterator>

#include "character_fixture.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "menu_fixture.h"
#include "menus/overview.h"
#include "player/player_equip.h"
#include "player/player_stats.h"
#include "player/transform.h"
#include "player_rules/experience.h"
#include "religion/religion.h"
#include "test_items.h"

namespace
{
using texts = std::vector<std::string>;

// Drops the colours, so a comparison of these texts says nothing about them; tests that care about
// a colour go through marked() instead.
texts plain(const std::vector<formatted_text>& lines)
{
    texts out;
    for (const formatted_text& line : lines)
        out.push_back(formatted_text_to_string(line));
    return out;
}

// Keeps colour changes as tags such as <yellow> in the text, which lets a test look for the exact
// point where a colour starts and ends.
texts marked(const std::vector<formatted_text>& lines)
{
    texts out;
    for (const formatted_text& line : lines)
        out.push_back(formatted_text_to_colour_string(line));
    return out;
}

// Fills a text with blanks up to a column's width. A longer text comes back uncut, and the
// comparison before the subtraction keeps the unsigned difference from wrapping round to a huge
// count.
std::string pad(const std::string& text, size_t width)
{
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// A character with fixed numbers and an empty pack, from which the tests of the overview's text
// start. Tests change the global player record directly and then ask for the stat block, the
// resistance block or the dump, so whatever a test sets stays in force until SetUp runs again.
struct Overview : CharacterTest
{
    // The table tests also call this by hand before a case, so it must undo whatever an earlier
    // case set. The base's reset has to come first, since the values below would otherwise be
    // overwritten. Int is the one stat below its maximum (9 of 11), which gives the block a single
    // bracketed stat.
    void SetUp() override
    {
        CharacterTest::SetUp();
        empty_player_pack();
        you.hp = 10;
        you.hp_max = 12;
        you.mp = 3;
        you.mp_max = 5;
        you.gold = 42;
        you.stat_str = you.stat_str_max = 12;
        you.stat_int = 9;
        you.stat_int_max = 11;
        you.stat_dex = you.stat_dex_max = 14;
        you.experience = 5;
        you.exp_pool = 25;
        you.spell_count = 0;
    }

    // Puts a fully known item into the pack slot and wears it in eq.
    static item_record& wear(int slot, equipment_type eq, item_class_type cls, int sub)
    {
        // The identification flags make the item's properties count even when the resistance block
        // is asked to leave unidentified equipment out.
        item_record item = make_item(cls, sub, ISFLAG_IDENT_MASK);
        item.pos = ITEM_IN_INVENTORY;
        // The item carries its place twice, as a slot number and as a letter, and both must agree
        // with its index in the pack: slot 2 is 'c', and slot 30, past the 26 small letters, is
        // 'E'.
        item.link = static_cast<int16_t>(slot);
        item.slot = index_to_letter(slot);
        // A colour the tests can recognise: the equipment column shows it as <lightcyan> in front
        // of the item's name.
        item.colour = LIGHTCYAN;
        you.inv[slot] = item;
        you.equip[eq] = static_cast<int8_t>(slot);
        // Refers to the pack's own record, not to the local copy, so a caller that changes the
        // flags or the inscription changes the worn item.
        return you.inv[slot];
    }

    // The value is right-aligned in two places, so 3 gives "AC  3" and 12 gives "AC 12", and the
    // column keeps its width.
    static std::string defences(const char* label, int value)
    {
        char text[16];
        snprintf(text, sizeof(text), "%s %2d", label, value);
        return text;
    }

    // Cuts out the characters from one offset up to, but not including, another. A line that ends
    // before the start gives an empty text, where substr could throw; an end past the line is
    // harmless, so callers pass 200 to mean the rest of the line.
    static std::string column_of(const std::string& line, size_t from, size_t to)
    {
        return line.size() > from ? line.substr(from, to - from) : "";
    }
};
} // namespace

TEST_F(Overview, StatBlockInFourColumns)
{
    // For this level 1 character the threshold is asked for with 3, the level plus two. The 5
    // points already earned come off and one is added.
    const int need = static_cast<int>(experience_for_level(3)) - 5 + 1;
    // The first three columns are 17, 10 and 12 characters wide, so the fourth starts at offset
    // 39, the offset the god and spell tests cut at.
    const texts expected = {
        pad("HP  10/12", 17) + pad(defences("AC", player_armour_total()), 10) + pad("Str 12", 12)
            + "Exp: 1/5 (25), need: " + std::to_string(need),
        pad("MP   3/5", 17) + pad(defences("EV", player_evasion()), 10) + pad("Int  9 (11)", 12)
            + "God: No God",
        pad("Gold 42", 17) + pad(defences("SH", player_shield_class()), 10) + pad("Dex 14", 12)
            + "Spells:  0 memorised,  0 levels left",
    };
    const std::vector<formatted_text> lines = overview_stat_lines();
    EXPECT_EQ(expected, plain(lines));
    // The drained stat's current value is yellow; the god text leaves light
    // grey behind it.
    EXPECT_NE(std::string::npos, marked(lines)[1].find("Int <yellow> 9<lightgrey> (11)"))
        << marked(lines)[1];
}

TEST_F(Overview, BoostsRotAndDrainedStats)
{
    // A case makes one change, then names the line of the block and the markup expected there.
    // Might colours Str, divine stamina both Int and Dex, berserking the hit points, and divine
    // vigour both hit points and magic points, which is why two of these states have two cases.
    const struct
    {
        std::function<void()> set;
        int line;
        std::string markup;
    } cases[] = {
        {[] { you.duration[DUR_MIGHT] = 5; }, 0, "Str <lightblue>12<lightgrey>"},
        {[]
         {
             // A boost on a drained stat: light blue wins over the yellow of the drain and also
             // covers the bracketed maximum, which stays light grey when the stat is merely
             // drained.
             you.duration[DUR_MIGHT] = 5;
             you.stat_str = 8;
         },
         0, "Str <lightblue> 8 (12)<lightgrey>"},
        {[] { you.stat_str = 8; }, 0, "Str <yellow> 8<lightgrey> (12)"},
        {[] { you.duration[DUR_DIVINE_STAMINA] = 5; }, 1, "Int <lightblue> 9 (11)<lightgrey>"},
        {[] { you.duration[DUR_DIVINE_STAMINA] = 5; }, 2, "Dex <lightblue>14<lightgrey>"},
        {[] { you.duration[DUR_BERSERKER] = 5; }, 0, "HP <lightblue> 10/12<lightgrey>"},
        {[] { you.duration[DUR_DIVINE_VIGOUR] = 5; }, 1, "MP <lightblue>  3/5<lightgrey>"},
        {[] { you.duration[DUR_DIVINE_VIGOUR] = 5; }, 0, "HP <lightblue> 10/12<lightgrey>"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Without a fresh start the might of the first two cases would still be running in the
        // third, which expects a drained Str in yellow.
        SetUp();
        cases[i].set();
        const texts lines = marked(overview_stat_lines());
        // Stops the test on a wrong count, because the case's line number is used as an index
        // next.
        ASSERT_EQ(3u, lines.size());
        EXPECT_NE(std::string::npos, lines[cases[i].line].find(cases[i].markup))
            << "case " << i << ": " << lines[cases[i].line];
    }

    // Rotted hit points show the real maximum in brackets.
    SetUp();
    // Lowering the offset is what makes hit points count as rotted; the assertion after it
    // confirms that the change took effect before the text is compared.
    you.hp_rot_offset -= 6;
    ASSERT_NE(0, player_rotted_hp());
    const std::string rotted =
        "HP  10/12 (" + std::to_string(player_max_hp_value(true, true)) + ")";
    // Compares the start of the line alone, as the defence, stat and experience columns follow on
    // the same line.
    EXPECT_EQ(rotted, plain(overview_stat_lines())[0].substr(0, rotted.size()));
}

TEST_F(Overview, ExperienceGodAndSpellTexts)
{
    const struct
    {
        std::function<void()> set;
        int line;
        std::string text; // the fourth column's plain text
    } cases[] = {
        {[]
         {
             // At level 27 there is no next level to reach, so the "need" part is gone from the
             // text.
             you.experience_level = 27;
             you.experience = 900000;
         },
         0, "Exp: 27/900000 (25)"},
        {[]
         {
             // For Xom the text depends on the gift timeout and not on piety: 0 is BORED, 1 is
             // getting BORED, and at 2 the name stands alone.
             you.religion = GOD_XOM;
             you.gift_timeout = 0;
         },
         1, "God: " + god_display_name(GOD_XOM) + " - BORED"},
        {[]
         {
             you.religion = GOD_XOM;
             you.gift_timeout = 1;
         },
         1, "God: " + god_display_name(GOD_XOM) + " - getting BORED"},
        {[]
         {
             you.religion = GOD_XOM;
             you.gift_timeout = 2;
         },
         1, "God: " + god_display_name(GOD_XOM)},
        {[]
         {
             // With too little piety for a star the blank after the name remains, so the expected
             // text ends in a blank.
             you.religion = GOD_ZIN;
             you.piety = 6;
         },
         1, "God: " + god_display_name(GOD_ZIN) + " "},
        {[]
         {
             you.religion = GOD_ZIN;
             you.piety = 200;
         },
         1, "God: " + god_display_name(GOD_ZIN) + " ******"},
        {[]
         {
             // Penance hides the stars: piety is 200 as in the case before, but the text is an
             // asterisk and the name, with nothing after it.
             you.religion = GOD_ZIN;
             you.piety = 200;
             you.penance[GOD_ZIN] = 10;
         },
         1, "God: *" + god_display_name(GOD_ZIN)},
        {[]
         {
             // One level left also tests the singular "level". The next case raises Spellcasting
             // from 0 to 1 at the same experience level, which adds two spell levels and makes 3.
             you.experience_level = 2;
             you.skills[SK_SPELLCASTING] = 0;
         },
         2, "Spells:  0 memorised,  1 level left"},
        {[]
         {
             you.experience_level = 2;
             you.skills[SK_SPELLCASTING] = 1;
         },
         2, "Spells:  0 memorised,  3 levels left"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SetUp();
        cases[i].set();
        const texts lines = plain(overview_stat_lines());
        ASSERT_EQ(3u, lines.size());
        // Compares the whole rest of the line, so an unexpected trailing blank or leftover text
        // fails too.
        EXPECT_EQ(cases[i].text, column_of(lines[cases[i].line], 39, 200)) << "case " << i;
    }

    // Under penance the asterisk is red; otherwise the god's colour.
    SetUp();
    you.religion = GOD_ZIN;
    you.penance[GOD_ZIN] = 10;
    EXPECT_NE(std::string::npos, marked(overview_stat_lines())[1].find("God: <red>*"));
}

TEST_F(Overview, ResistanceBlockOfAPlainCharacter)
{
    // The equipment column starts at offset 37 on all ten rows. The sixth row has no property of
    // its own and exists for the gloves; the two rings take the last two rows.
    const texts expected = {
        "Res.Fire  : . . .   See Invis. : .   (no weapon)",
        "Res.Cold  : . . .   Warding    : .   (no armour)",
        "Life Prot.: . . .   Conserve   : .   (no shield)",
        "Res.Poison: .       Res.Corr.  : .   (no helmet)",
        "Res.Elec. : .       Clarity    : .   (no cloak)",
        "                                     (no gloves)",
        "Sust.Abil.: .       Rnd.Telep. : .   (no boots)",
        "Res.Mut.  : .       Ctrl.Telep.: .   (no amulet)",
        "Res.Slow  : .       Levitation : .   (no ring)",
        "Saprovore : . . .   Ctrl.Flight: .   (no ring)",
    };
    std::vector<char> letters;
    const std::vector<formatted_text> lines = overview_resist_lines(false, letters);
    EXPECT_EQ(expected, plain(lines));
    // The letters are those of worn items, so a character wearing nothing yields none.
    EXPECT_TRUE(letters.empty());
    EXPECT_EQ("<lightgrey>Res.Fire  : . . .   <lightgrey>See Invis. : .   "
              "<darkgrey>(no weapon)<lightgrey>",
              marked(lines)[0]);
}

TEST_F(Overview, PropertyLevelsAndTheirColours)
{
    // No level is light grey, one plus is green and two are light green. A property with a single
    // place shows one plus however high the level: mutation resistance 3 still reads "+" in green.
    const struct
    {
        std::function<void()> set;
        int line;
        std::string markup;
    } cases[] = {
        {[] { you.mutations[MUT_HEAT_RESISTANCE] = 2; }, 0, "<lightgreen>Res.Fire  : + + ."},
        {[] { you.mutations[MUT_SAPROVOROUS] = 1; }, 9, "<green>Saprovore : + . ."},
        {[] { you.mutations[MUT_MUTATION_RESISTANCE] = 3; }, 7, "<green>Res.Mut.  : +  "},
        {[]
         {
             // Piety 150 is the lowest that gives the resistance; the next case, at 149, shows a
             // dot.
             you.religion = GOD_ZIN;
             you.piety = 150;
         },
         7, "<green>Res.Mut.  : +  "},
        {[]
         {
             you.religion = GOD_ZIN;
             you.piety = 149;
         },
         7, "<lightgrey>Res.Mut.  : .  "},
        {[] { you.mutations[MUT_TELEPORT] = 1; }, 6, "<green>Rnd.Telep. : +  "},
        {[]
         {
             // Takes the piety from the game's own threshold table, so this case follows a change
             // of the thresholds, unlike the fixed 150 above.
             you.religion = GOD_VIRUVOR;
             you.piety = static_cast<uint8_t>(piety_threshold(2));
         },
         1, "<green>Warding    : +  "},
        {[] { wear(0, EQ_AMULET, OBJ_JEWELLERY, AMU_THE_GOURMAND); }, 9, "<green>Gourmand  : +  "},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SetUp();
        cases[i].set();
        std::vector<char> letters;
        const texts lines = marked(overview_resist_lines(false, letters));
        ASSERT_EQ(10u, lines.size());
        EXPECT_NE(std::string::npos, lines[cases[i].line].find(cases[i].markup))
            << "case " << i << ": " << lines[cases[i].line];
    }
}

TEST_F(Overview, EquipmentColumnAndItsLetters)
{
    // Slots are chosen out of order on purpose of the comparison below: the letters come back by
    // row, weapon, armour, amulet, as c, a, E, and not sorted by slot.
    wear(2, EQ_WEAPON, OBJ_WEAPONS, WPN_MACE);
    wear(0, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_ROBE);
    wear(30, EQ_AMULET, OBJ_JEWELLERY, AMU_RESIST_SLOWING);
    // A naga's empty boots row speaks of barding instead.
    you.species = SP_NAGA;
    std::vector<char> letters;
    const std::vector<formatted_text> lines = overview_resist_lines(false, letters);
    const texts shown = plain(lines);
    ASSERT_EQ(10u, shown.size());
    EXPECT_EQ("c - " + item_name(you.inv[2], DESC_PLAIN, true), column_of(shown[0], 37, 200));
    EXPECT_EQ("a - " + item_name(you.inv[0], DESC_PLAIN, true), column_of(shown[1], 37, 200));
    EXPECT_EQ("(no barding)", column_of(shown[6], 37, 200));
    EXPECT_EQ("E - " + item_name(you.inv[30], DESC_PLAIN, true), column_of(shown[7], 37, 200));
    EXPECT_EQ("Res.Slow  : +  ", shown[8].substr(0, 15));
    EXPECT_EQ(std::vector<char>({'c', 'a', 'E'}), letters);
    EXPECT_NE(std::string::npos,
              formatted_text_to_colour_string(lines[0]).find("<white>c<lightgrey> - <lightcyan>"));
}

TEST_F(Overview, EmptyWeaponSlotAndMeldedItems)
{
    // Any skill in unarmed combat turns "(no weapon)" into "Unarmed", with a blank where an item's
    // letter would stand.
    you.skills[SK_UNARMED_COMBAT] = 1;
    std::vector<char> letters;
    EXPECT_EQ("  - Unarmed", column_of(plain(overview_resist_lines(false, letters))[0], 37, 200));

    // Back to no skill, so that the text below can come from the form alone.
    you.skills[SK_UNARMED_COMBAT] = 0;
    // The form is given by two values, which form it is and how long it lasts, and the test sets
    // both.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BLADE_HANDS;
    you.duration[DUR_TRANSFORMATION] = 50;
    EXPECT_EQ("  - Blade Hands",
              column_of(plain(overview_resist_lines(false, letters))[0], 37, 200));

    // A statue's armour is melded into its body.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
    wear(1, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_ROBE);
    // Checks the premise: if the robe still had effect in this form, the "melded" text below would
    // not be due.
    ASSERT_FALSE(equipped_item_effective(EQ_BODY_ARMOUR));
    const std::vector<formatted_text> lines = overview_resist_lines(false, letters);
    EXPECT_EQ("b - melded " + item_name(you.inv[1], DESC_PLAIN, true),
              column_of(plain(lines)[1], 37, 200));
    // The dark grey of a melded item takes the place of the item's own light cyan.
    EXPECT_NE(std::string::npos,
              formatted_text_to_colour_string(lines[1]).find("<darkgrey>melded "));
}

TEST_F(Overview, InscriptionsAreEscapedAndNamesCut)
{
    item_record& robe = wear(0, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_ROBE);
    // The tag tests the escaping and the sixty letters push the name past the cut at 42
    // characters.
    robe.inscription = "<red>x" + std::string(60, 'y');
    std::vector<char> letters;
    const std::string line = plain(overview_resist_lines(false, letters))[1];
    // The cut is made on the name as the reader sees it, so whatever the escaping adds does not
    // use up any of the 42 characters.
    const std::string name = item_name(robe, DESC_PLAIN, true).substr(0, 42);
    EXPECT_EQ("a - " + name, column_of(line, 37, 400));
    // Makes sure that the tag lies inside the part that is kept; if it were cut off, the
    // comparison above would prove nothing about escaping.
    EXPECT_NE(std::string::npos, name.find("<red>x")) << name;
}

TEST_F(Overview, UnidentifiedEquipmentCountsOnlyWhenAsked)
{
    item_record& ring = wear(5, EQ_LEFT_RING, OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE);
    // Knowledge sits in two places, the item's flags and the state of its type, and both are taken
    // away here.
    ring.flags = 0;
    // The type's state is shared beyond this item, so it is put back at the end. The checks in
    // between are EXPECTs, which let the test go on to that line even when they fail.
    const item_type_id_state before = get_type_id_state(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE);
    set_type_id_state(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE, IDSTATE_UNKNOWN, true);
    std::vector<char> letters;
    EXPECT_EQ("Res.Fire  : . . .", plain(overview_resist_lines(false, letters))[0].substr(0, 17));
    EXPECT_EQ("Res.Fire  : + . .", plain(overview_resist_lines(true, letters))[0].substr(0, 17));
    // The dump passes its argument on to the resistance block, so the same ring shows or hides
    // there too.
    EXPECT_NE(std::string::npos, character_overview_text(true).find("Res.Fire  : + . ."));
    EXPECT_NE(std::string::npos, character_overview_text(false).find("Res.Fire  : . . ."));
    set_type_id_state(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE, before, true);
}

TEST_F(Overview, DumpTextHasNoTagsAndTheSameColumns)
{
    wear(2, EQ_WEAPON, OBJ_WEAPONS, WPN_MACE);
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.stat_str = 3;
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
    const std::string text = character_overview_text(false);
    EXPECT_EQ(std::string::npos, text.find('<')) << text;

    // Empty pieces must be kept: the blank lines between the blocks are part of the layout, and
    // dropping them would shift the indexes below.
    const texts lines = split_string("\n", text, false, true);
    const texts stats = plain(overview_stat_lines());
    std::vector<char> letters;
    const texts resists = plain(overview_resist_lines(false, letters));
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(0u, lines[0].find("Ana the "));
    EXPECT_EQ("", lines[1]);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(stats[i], lines[2 + i]);
    EXPECT_EQ("", lines[5]);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(resists[i], lines[6 + i]);
    EXPECT_EQ("", lines[16]);
    EXPECT_EQ(0u, lines[17].find("@: ")) << lines[17];
    EXPECT_EQ("\n", text.substr(text.size() - 1));
    // The leading line break ties the match to the start of a line. Recite and Vitalisation come
    // from following Zin with piety 100, set above.
    EXPECT_NE(std::string::npos, text.find("\nA: no striking features\na: Recite, Vitalisation, Renounce Religion\n"));
}

namespace
{
// Drives the overview page itself with buffered keys and reads back what the screen shows at a key
// wait, where the other fixture compares texts that were never drawn.
struct OverviewScreen : MenuTest
{
    OverviewScreen()
    {
        build_item_prop_index();
        reset_player();
        you.species = SP_HUMAN;
        empty_player_pack();
        options.show_more_prompt = false;
        yorel_state.io_inited = true;
        // Leaves no earlier messages behind, so that messages() reports what the test itself
        // caused.
        clear_message_history();
    }

    // Returns the stored messages, one per line, and empties the history, so a second call starts
    // afresh. A message still pending is flushed first, or it would be missing from the result.
    // With no messages the text is empty.
    static std::string messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::string(stored_message(slot).text) + "\n";
        clear_message_history();
        return all;
    }
};
} // namespace

TEST_F(OverviewScreen, EquippedLetterOpensItsDescriptionAndComesBack)
{
    // Slots 3 and 4 give the helmet the letter d and the boots the letter e, the two letters
    // pressed below.
    Overview::wear(3, EQ_HELMET, OBJ_ARMOUR, ARM_HELMET);
    Overview::wear(4, EQ_BOOTS, OBJ_ARMOUR, ARM_BOOTS);
    add_key_to_buffer('e'); // the boots, on a later line than its letter
    add_key_to_buffer(' '); // leaves the boots' screen
    add_key_to_buffer('z'); // nobody's letter: nothing happens
    add_key_to_buffer('d'); // the helmet
    add_key_to_buffer(' ');
    add_key_to_buffer(ESCAPE);
    std::vector<std::string> tops;
    // Records the top row at each wait for a key, before that key acts. The six keys therefore
    // give: page (e), boots (blank), page (z), page (d), helmet (blank), page (Escape).
    on_each_key([&] { tops.push_back(row(1)); });
    show_character_overview();
    // An empty buffer shows that the six keys were read and that the page did not close before
    // Escape.
    EXPECT_EQ(0, key_buffer_size());
    // The page was shown four times, each time from its title line, and
    // each letter's item screen was headed by the item's name.
    ASSERT_EQ(6u, tops.size());
    EXPECT_EQ(0u, tops[1].find(item_name(you.inv[4], DESC_INVENTORY_EQUIP, false, false, true)))
        << tops[1];
    EXPECT_EQ(0u, tops[4].find(item_name(you.inv[3], DESC_INVENTORY_EQUIP, false, false, true)))
        << tops[4];
    // These are the waits on the page itself, whose title starts with the character's name.
    for (size_t i : {0u, 2u, 3u, 5u})
        EXPECT_EQ(0u, tops[i].find(you.your_name)) << tops[i];
}

TEST_F(OverviewScreen, NothingEquippedCanOnlyBeClosed)
{
    add_key_to_buffer('a');
    add_key_to_buffer(ESCAPE);
    EXPECT_EQ(0, character_overview_screen());
    // A letter that belongs to no worn item is ignored without a message.
    EXPECT_EQ("", messages());
}

TEST_F(OverviewScreen, PageLayoutAndKind)
{
    add_key_to_buffer(ESCAPE);
    std::vector<std::string> screen;
    // There is a single key, so this runs once and the list holds one page of 24 rows; row(1)
    // lands at index 0.
    on_each_key(
        [&]
        {
            for (int y = 1; y <= 24; ++y)
                screen.push_back(row(y));
        });
    EXPECT_EQ(0, character_overview_screen());
    ASSERT_GE(screen.size(), 24u);
    // The page has the dump's order: blank at index 1, stat block from 2, resistance block from 6,
    // status line at 17. The last row of the screen holds the key help.
    EXPECT_EQ("", screen[1]);
    EXPECT_EQ(0u, screen[2].find("HP "));
    EXPECT_EQ(0u, screen[6].find("Res.Fire  : ")) << screen[6];
    EXPECT_NE(std::string::npos, screen[17].find("@: ")) << screen[17];
    EXPECT_EQ("[ +/L-click : Page down.   - : Page up.           Esc/R-click exits.]",
              screen[23].substr(0, 70));
}
