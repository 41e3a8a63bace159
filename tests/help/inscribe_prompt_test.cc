// The automatic inscription of artefacts (every kind of abbreviation, brands,
// rings that name their own property), its merge with the player's words,
// and the inscribe prompt in the message window and on the description
// screen, driven by typed keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "help/inscribe_prompt.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/player.h"
#include "temp_files.h"
#include "test_events.h"
#include "test_items.h"
#include "view/view.h"

namespace
{
// One artefact property to plant on a test item. The default for known lets a row name just the
// property and its value, and {RAP_STRENGTH, 3, false} plants one the player has not learnt.
struct property
{
    artefact_prop_type prop;
    int value;
    bool known = true;
};

// Makes an item with the random artefact flag added to the caller's flags, then overwrites the
// listed slots of its property vectors. The slots are indexed by property number, so the order of
// props has no effect and a property listed twice keeps its last value.
item_record artefact(item_class_type cls, int sub, uint32_t flags,
                     const std::vector<property>& props)
{
    item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT | flags);
    make_artefact_vector(item, RANDART_PROPS_KEY, false);
    for (const property& p : props)
    {
        // The slot holds a short, so a test value has to fit into one.
        item.props[RANDART_PROPS_KEY].get_vector()[p.prop].get_short() =
            static_cast<short>(p.value);
        // Knowledge is kept apart from the value: a property of strength 3 that is not known must
        // add nothing to the inscription.
        item.props[KNOWN_PROPS_KEY].get_vector()[p.prop] = p.known;
    }
    return item;
}
} // namespace

// The rows fix the order of the words, which does not follow the order of the planted properties:
// strength is planted before armour class, yet the result is "AC-2 Str+3 MP+9". Resistances turn
// their value into repeated signs, cut off at three, so 7 gives "rN+++".
TEST(ArtefactInscription, AbbreviationsOfEveryKind)
{
    // Decides whether a weapon's brand is written: the same flaming sword with strength 3 gives
    // "flame, Str+3" with this flag and "Str+3" without it.
    const uint32_t TYPE = ISFLAG_TYPE_KNOWN;
    // Set for the jewellery rows, where the kind itself contributes. A ring of fire alone is just
    // "Fire", but one more level of RAP_FIRE joins the level the ring has by itself and gives
    // "Fire rF++".
    const uint32_t PROPS = ISFLAG_PROPERTIES_KNOWN;
    const struct
    {
        const char* what;
        item_record item;
        const char* expected;
    } cases[] = {
        {"nothing known", artefact(OBJ_ARMOUR, 0, 0, {{RAP_STRENGTH, 3, false}}), ""},
        {"numbers with their signs",
         artefact(OBJ_ARMOUR, 0, 0, {{RAP_STRENGTH, 3}, {RAP_AC, -2}, {RAP_MAGICAL_POWER, 9}}),
         "AC-2 Str+3 MP+9"},
        {"signs, at most three",
         artefact(OBJ_ARMOUR, 0, 0, {{RAP_FIRE, 2}, {RAP_COLD, -1}, {RAP_NEGATIVE_ENERGY, 7}}),
         "rF++ rC- rN+++"},
        {"words in table order",
         artefact(OBJ_ARMOUR, 0, 0,
                  {{RAP_EYESIGHT, 1},
                   {RAP_PREVENT_SPELLCASTING, 1},
                   {RAP_MAGIC, 40},
                   {RAP_BLINK, 1},
                   {RAP_ELECTRICITY, 1}}),
         "-CAST +Blink rElec MR SInv"},
        {"strong hunger and mutation",
         artefact(OBJ_ARMOUR, 0, 0, {{RAP_METABOLISM, 3}, {RAP_MUTAGENIC, 4}}), "MUT+ Hunger+"},
        {"weak hunger and mutation",
         artefact(OBJ_ARMOUR, 0, 0, {{RAP_METABOLISM, 2}, {RAP_MUTAGENIC, 3}}), "MUT Hunger"},
        {"stealth 25", artefact(OBJ_ARMOUR, 0, 0, {{RAP_STEALTH, 25}}), "Stlth+"},
        {"stealth 10", artefact(OBJ_ARMOUR, 0, 0, {{RAP_STEALTH, 10}}), "Stlth"},
        {"stealth -10", artefact(OBJ_ARMOUR, 0, 0, {{RAP_STEALTH, -10}}), "Stlth-"},
        {"stealth -30", artefact(OBJ_ARMOUR, 0, 0, {{RAP_STEALTH, -30}}), "Stlth--"},
        {"a lasting curse", artefact(OBJ_ARMOUR, 0, 0, {{RAP_CURSED, 2}}), "Curse"},
        {"no curse", artefact(OBJ_ARMOUR, 0, 0, {{RAP_CURSED, -1}}), ""},
        {"a brand alone", artefact(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE, {{RAP_BRAND, SPWPN_FLAMING}}),
         "flame"},
        {"a brand with more",
         artefact(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE,
                  {{RAP_BRAND, SPWPN_FLAMING}, {RAP_STRENGTH, 3}}),
         "flame, Str+3"},
        {"a brand whose comma leads to nothing",
         artefact(OBJ_WEAPONS, WPN_LONG_SWORD, TYPE,
                  {{RAP_BRAND, SPWPN_FLAMING}, {RAP_CURSED, -1}}),
         "flame,"},
        {"a brand not yet known",
         artefact(OBJ_WEAPONS, WPN_LONG_SWORD, 0, {{RAP_BRAND, SPWPN_FLAMING}, {RAP_STRENGTH, 3}}),
         "Str+3"},
        {"a ring of fire's own resistances", artefact(OBJ_JEWELLERY, RING_FIRE, PROPS, {}), "Fire"},
        {"a ring of fire with more fire",
         artefact(OBJ_JEWELLERY, RING_FIRE, PROPS, {{RAP_FIRE, 1}}), "Fire rF++"},
        {"a ring of ice", artefact(OBJ_JEWELLERY, RING_ICE, PROPS, {{RAP_DEXTERITY, 2}}),
         "Ice Dex+2"},
        {"an amulet", artefact(OBJ_JEWELLERY, AMU_CONTROLLED_FLIGHT, PROPS, {}), "cFly"},
        {"a kind without a word", artefact(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE, PROPS, {}),
         "rF+"},
        {"a book", artefact(OBJ_BOOKS, 0, PROPS, {{RAP_STRENGTH, 3}}), ""},
    };
    // A mismatch is reported with the row's description and the loop goes on, so one run shows
    // each failing row.
    for (const auto& c : cases)
        EXPECT_EQ(artefact_inscription(c.item), c.expected) << c.what;

    // Rings and amulets are looked up through one function by their sub-type number. A kind that
    // has no word of its own must give an empty string.
    const std::pair<int, const char*> kinds[] = {
        {RING_REGENERATION, "Regen"},
        {RING_SUSTENANCE, "Hunger-"},
        {RING_TELEPORT_CONTROL, "cTele"},
        {AMU_RESIST_MUTATION, "rMut"},
        {RING_PROTECTION, ""},
        {AMU_RAGE, ""},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(jewellery_type_abbreviation(k.first), k.second) << k.first;
}

TEST(ArtefactInscription, TheAutomaticPartReplacesTheOldOne)
{
    item_record item = artefact(OBJ_ARMOUR, 0, 0, {{RAP_FIRE, 2}, {RAP_MAGIC, 40}});
    const std::string automatic = artefact_inscription(item);
    // The expected texts below have this string written into them, so the test stops here if it
    // differs.
    ASSERT_EQ(automatic, "rF++ MR");
    // Traced for "rF++, mine MR": both abbreviations are taken out one by one, the comma and
    // blanks left at the ends are trimmed, and "mine" is joined to the new part with ", ". A comma
    // that already ends the player's words is not doubled.
    const struct
    {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "rF++ MR"},
        {"mine,", "mine, rF++ MR"},
        {"mine", "mine, rF++ MR"},
        // An earlier automatic part goes, wherever it stands.
        {"rF++ MR", "rF++ MR"},
        {"rF++, mine MR", "mine, rF++ MR"},
        // The abbreviations are removed inside the player's words as well.
        {"MRS SMITH", "S SMITH, rF++ MR"},
        {"  spare \t", "spare, rF++ MR"},
    };
    for (const auto& c : cases)
    {
        // The merge writes its result into the item, so the starting text is set again for each
        // row.
        item.inscription = c.before;
        add_artefact_inscription(item, automatic);
        EXPECT_EQ(item.inscription, c.after) << c.before;
    }

    // A brand written without its comma while nothing else was known stays
    // once the comma belongs to it.
    item_record sword = artefact(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN,
                                 {{RAP_BRAND, SPWPN_FLAMING}, {RAP_STRENGTH, 3}});
    sword.inscription = "flame";
    add_artefact_inscription(sword, artefact_inscription(sword));
    EXPECT_EQ(sword.inscription, "flame, flame, Str+3");
}

namespace
{
// A headless window with the message area, and a pack item to inscribe.
struct InscribePromptTest : HeadlessTest
{
    // Puts the shared state the prompt works with into a known condition: an empty message
    // history, a window five lines high, no waiting keys and a cleared redraw flag, so that the
    // flag can later be traced to the prompt.
    InscribePromptTest()
    {
        open();
        reset_player();
        yorel_state.io_inited = true;
        yorel_view.msg_size.y = 5;
        clear_message_history();
        mesclr(true);
        reset_key_buffer();
        you.redraw_weapon = false;
    }
    // Keys that a test queued but the prompt never read would otherwise answer a prompt in a later
    // test.
    ~InscribePromptTest() override { reset_key_buffer(); }

    // The item inscribed with the typed keys; the texts of the messages
    // given, one a line, as the message dump writes them.
    std::string run(item_record& item, const std::string& typed, bool in_message_window = true)
    {
        // A fresh window each time, so no more-prompt takes a key.
        mesclr(true);
        // The whole input is queued before the prompt starts, since nothing can type while it
        // runs. The unsigned type keeps a byte above 127 from becoming a negative key code.
        for (unsigned char c : typed)
            vezaz_framework.queue_key(c);
        FILE* saved = msg_dump_file;
        msg_dump_file = test_tmpfile();
        inscribe_prompt(item, in_message_window);
        // Must come while the dump still points to the temporary file, or a message held back
        // until now would be missing from the result.
        flush_pending_message();
        std::string all;
        // Writing left the position at the end of the file, and a stream must be repositioned
        // before it goes from writing to reading.
        rewind(msg_dump_file);
        // An int is needed to tell EOF from a byte of value 255.
        for (int c; (c = fgetc(msg_dump_file)) != EOF;)
            all += static_cast<char>(c);
        fclose(msg_dump_file);
        // The dump file is a global, so it must not be left pointing to the closed stream.
        msg_dump_file = saved;
        return all;
    }
};
} // namespace

// The first typed key picks an action and the rest, up to Enter, is the text. In the row typed
// "ai" the item already holds "Str+3", so autoinscribing is not offered: there "a" opens the
// question for adding, and "i" becomes the added text.
TEST_F(InscribePromptTest, EachPromptFormAndItsKeys)
{
    const std::string INSCRIBE = "Press (i) to inscribe";
    const std::string CHANGE = "Press (i) to add to or (r) to replace the inscription";
    const item_record plain = make_item(OBJ_POTIONS, 0);
    const item_record known = artefact(OBJ_ARMOUR, 0, 0, {{RAP_STRENGTH, 3}});
    const struct
    {
        const char* what;
        // Refers to one of the two items above, which outlive the table.
        const item_record& item;
        const char* before;
        const char* typed;
        std::string prompt;   // empty: none
        const char* question; // null: none
        const char* after;
    } cases[] = {
        {"nothing to offer: straight to the question", plain, "", "hello\r", "",
         "Inscribe with what? ", "hello"},
        {"offered", known, "", "a", INSCRIBE + ", or (a) to autoinscribe.", nullptr, "Str+3"},
        {"typed instead", known, "", "Ihi\r", INSCRIBE + ", or (a) to autoinscribe.",
         "Inscribe with what? ", "hi"},
        {"add", plain, "old", "inew  \r", CHANGE + ", or (c) to clear it.",
         "Add what to inscription? ", "old, new"},
        {"replace", plain, "old", "Rnew\r", CHANGE + ", or (c) to clear it.",
         "Replace inscription with what? ", "new"},
        {"clear", plain, "old", "c", CHANGE + ", or (c) to clear it.", nullptr, ""},
        {"all four", known, "mine", "a", CHANGE + ", (a) to autoinscribe, or (c) to clear it.",
         nullptr, "mine, Str+3"},
        {"already holds the automatic part", known, "x Str+3 y", "ai\r",
         CHANGE + ", or (c) to clear it.", "Add what to inscription? ", "x Str+3 y, i"},
        {"blanks only", plain, "old", "i   \r", CHANGE + ", or (c) to clear it.",
         "Add what to inscription? ", "old"},
        {"the player's text is no format", plain, "", "50% %s%n\r", "", "Inscribe with what? ",
         "50% %s%n"},
    };
    for (const auto& c : cases)
    {
        // A copy, because the prompt changes the item and several rows share the same one.
        item_record item = c.item;
        item.inscription = c.before;
        // The row before has set the flag, which would make the check at the end of this pass
        // meaningless.
        you.redraw_weapon = false;
        const std::string shown = run(item, c.typed);
        EXPECT_EQ(item.inscription, c.after) << c.what << "\n[" << shown << "]";
        if (!c.prompt.empty())
        {
            // The line end in the search proves that the prompt stops there and offers no further
            // choice.
            EXPECT_NE(shown.find(c.prompt + "\n"), std::string::npos) << c.what << "\n" << shown;
        }
        else
        {
            // Both forms of the prompt begin with these characters, so one search rules out
            // either.
            EXPECT_EQ(shown.find("Press ("), std::string::npos) << c.what << "\n" << shown;
        }
        if (c.question)
        {
            EXPECT_NE(shown.find(c.question), std::string::npos) << c.what << "\n" << shown;
        }
        // The item's name before and after, with its new inscription.
        EXPECT_EQ(shown.rfind(item_name(item, DESC_INVENTORY) + "\n"),
                  shown.size() - item_name(item, DESC_INVENTORY).size() - 1)
            << c.what << "\n"
            << shown;
        // Expected even where the inscription stays as it was, as in the row with blanks only.
        EXPECT_TRUE(you.redraw_weapon) << c.what;
    }
}

TEST_F(InscribePromptTest, RefusalsAndTheLongestLine)
{
    // An unknown key, and Escape at the question, change nothing.
    for (const char* typed : {"x", "i\x1b"})
    {
        item_record item = make_item(OBJ_POTIONS, 0);
        item.inscription = "old";
        const std::string shown = run(item, typed);
        EXPECT_EQ(item.inscription, "old") << typed;
        // The refusal is 11 characters and a line end, 12 in all, and has to be the last thing
        // written.
        EXPECT_EQ(shown.substr(shown.size() - 12), "Okay, then.\n") << typed;
        EXPECT_FALSE(you.redraw_weapon) << typed;
    }

    item_record item = make_item(OBJ_POTIONS, 0);
    // A plain item without an inscription goes straight to the question, so all 100 letters count
    // as text. The line keeps 78 of them, drops the other 22 and still accepts Enter.
    run(item, std::string(100, 'w') + "\r");
    EXPECT_EQ(item.inscription, std::string(78, 'w'));
}

TEST_F(InscribePromptTest, OnTheDescriptionScreen)
{
    clear_screen();
    // The prompt is written from the cursor on, which puts it on row 3 and the question on row 4.
    goto_region_xy(1, 3);
    item_record item = artefact(OBJ_ARMOUR, 0, 0, {{RAP_STRENGTH, 3}});
    item.inscription = "mine";
    // The full prompt for this item has 95 characters, 75 of them up to the comma after
    // "autoinscribe", which is the part compared below.
    const std::string shown = run(item, "rbest\r", false);
    EXPECT_EQ(item.inscription, "best");
    // No message and no name: the prompt and the question are on the
    // screen, in cyan.
    EXPECT_EQ(shown, "");
    // The long form runs past the 80 columns of this screen.
    EXPECT_EQ(screen_line_text(3, TEXT_REGION_CRT).substr(0, 75),
              "Press (i) to add to or (r) to replace the inscription, (a) to autoinscribe,");
    EXPECT_EQ(screen_cell_colour(1, 3, TEXT_REGION_CRT), CYAN);
    // Also shows that the overlong prompt did not spill into the row of the question.
    EXPECT_EQ(screen_line_text(4, TEXT_REGION_CRT), "Replace inscription with what? best");
    // The inscription did change here, but outside the message window the flag is left alone.
    EXPECT_FALSE(you.redraw_weapon);
}
