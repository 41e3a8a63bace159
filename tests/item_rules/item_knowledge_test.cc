// Item knowledge: identification notes, the known-items list, name colours
// and how special an item looks on the cell listing.
#include <gtest/gtest.h>

#include "config/colours.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "item_rules/item_knowledge.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "menus/invent.h"
#include "chronicle/notes.h"
#include "test_items.h"

namespace
{
// The options, the kind table and the journal are global, so each test starts from defaults,
// unknown kinds and an empty journal. Tests may then add rules or learn kinds freely, since the
// next set-up returns them to that start.
class ItemKnowledge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The property index is built first, before any item is made or named.
        build_item_prop_index();
        set_default_options(options);
        // Kinds 0 to 49 are marked unknown in each of the five classes, without asking how many
        // kinds a class really has.
        for (int cls : {OBJ_WANDS, OBJ_SCROLLS, OBJ_JEWELLERY, OBJ_POTIONS, OBJ_STAVES})
            for (int sub = 0; sub < 50; ++sub)
                set_type_id_state(static_cast<item_class_type>(cls), sub, IDSTATE_UNKNOWN, true);
        // Notes have to be switched on, or the journal would stay empty whatever was identified.
        // The clearing comes last so that nothing done during the set-up is counted.
        set_notes_active(true);
        journal_notes.clear();
    }
    void TearDown() override
    {
        journal_notes.clear();
        // The tests push rules on to the option lists; the defaults keep those rules from
        // colouring names in tests that follow.
        set_default_options(options);
    }
};
} // namespace

TEST_F(ItemKnowledge, IdentificationNoteOnlyForNoteworthyKindsAndOnce)
{
    // No note rule exists yet, so learning this kind must leave the journal empty.
    item_record plain = make_item(OBJ_POTIONS, POT_HEALING);
    set_item_id_state(plain, IDSTATE_KNOWN);
    EXPECT_TRUE(journal_notes.empty());

    // The rule matches on the item's name. The scroll shows that it picks out some items and does
    // not simply switch notes on for everything.
    options.note_items.emplace_back("potion", true);
    item_record scroll = make_item(OBJ_SCROLLS, SCR_IDENTIFY);
    EXPECT_FALSE(is_noteworthy_item(scroll));
    item_record potion = make_item(OBJ_POTIONS, 1);
    EXPECT_TRUE(is_noteworthy_item(potion));
    set_item_id_state(potion, IDSTATE_KNOWN);
    // The second call is deliberate: learning the same item again must not write a second note.
    // The first call leaves both noted flags on the item, as the checks below show.
    set_item_id_state(potion, IDSTATE_KNOWN);
    // This is an ASSERT because the next line reads the first note, which would not exist if the
    // journal were empty.
    ASSERT_EQ(journal_notes.size(), 1u);
    EXPECT_EQ(journal_notes[0].type, NOTE_IDENTIFY);
    EXPECT_TRUE(potion.flags & ISFLAG_NOTED_ID);
    EXPECT_TRUE(potion.flags & ISFLAG_NOTED_GET);

    // An item already noted at pick-up takes no second note.
    item_record picked = make_item(OBJ_POTIONS, 2, ISFLAG_NOTED_GET);
    set_item_id_state(picked, IDSTATE_KNOWN);
    EXPECT_EQ(journal_notes.size(), 1u);

    // Artefacts never touch the kind table.
    item_record ring = make_item(OBJ_JEWELLERY, 3, ISFLAG_RANDOM_ARTEFACT);
    set_item_id_state(ring, IDSTATE_KNOWN);
    // The question is put with a newly made plain ring of the same kind 3, so the answer comes
    // from the kind and not from flags on the artefact just identified.
    EXPECT_EQ(item_type_ident_state(make_item(OBJ_JEWELLERY, 3)), IDSTATE_UNKNOWN);
}

TEST_F(ItemKnowledge, KnownItemsList)
{
    EXPECT_FALSE(check_item_knowledge(true));
    EXPECT_TRUE(known_item_kinds().empty());

    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_KNOWN, true);
    set_type_id_state(OBJ_WANDS, 0, IDSTATE_KNOWN, true);
    // Trying a scroll is not knowing it: three kinds are given a state here, and the list must
    // hold two.
    set_type_id_state(OBJ_SCROLLS, 1, IDSTATE_TRIED, true);
    const std::vector<item_record> known = known_item_kinds();
    // The checks below index both entries, so the test has to stop here if the list is shorter.
    ASSERT_EQ(known.size(), 2u);
    EXPECT_TRUE(item_name_less(known[0], known[1]));
    for (const item_record& item : known)
    {
        EXPECT_EQ(item.quantity, 1);
        EXPECT_EQ(item.colour, 1);
    }
}

TEST_F(ItemKnowledge, MessageColourRules)
{
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    // The undecorated name is the yardstick for the whole test; the coloured result must be this
    // same text with a pair of tags around it.
    const std::string name = item_name(potion, DESC_NOCAP_A, false, false, true);
    EXPECT_EQ(item_name_in_message_colour(potion, DESC_NOCAP_A, MSGCH_PROMPT), name);

    message_colour_mapping other_channel;
    // The pattern fits the potion's name, so the channel alone keeps this rule from applying to
    // the prompt.
    other_channel.message = channel_filter("potion", MSGCH_PLAIN);
    other_channel.colour = RED;
    options.message_colour.push_back(other_channel);
    EXPECT_EQ(item_name_in_message_colour(potion, DESC_NOCAP_A, MSGCH_PROMPT), name);

    // Any channel, empty pattern: every name.
    message_colour_mapping any;
    any.message = channel_filter("", -1);
    any.colour = GREEN;
    // The first rule stays in the list ahead of this one, so a rule that does not fit must be
    // passed over and must not end the search.
    options.message_colour.push_back(any);
    const std::string green = colour_name(GREEN);
    EXPECT_EQ(item_name_in_message_colour(potion, DESC_NOCAP_A, MSGCH_PROMPT),
              "<" + green + ">" + name + "</" + green + ">");
}

TEST_F(ItemKnowledge, PickupColourMatchesPrefixAndNameWithoutBlank)
{
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    const std::string name = item_name(potion, DESC_PLAIN, false, false, true);
    EXPECT_EQ(item_name_in_pickup_colour(potion, DESC_PLAIN), name);

    const std::string joined = item_prefix_for_menu(potion, true) + name;
    menu_colour_mapping rule;
    rule.tag = "pickup";
    // The pattern is the last two characters of the prefix followed directly by the name: for a
    // name of 10 characters, the last 12 of the joined text. It can match only if no blank is put
    // between them. The prefix must have at least two characters, or the start position wraps
    // round and substr throws.
    rule.pattern = basic_text_pattern(joined.substr(joined.size() - name.size() - 2));
    rule.colour = YELLOW;
    options.menu_colour.push_back(rule);
    const std::string yellow = colour_name(YELLOW);
    EXPECT_EQ(item_name_in_pickup_colour(potion, DESC_PLAIN),
              "<" + yellow + ">" + name + "</" + yellow + ">");

    // Inventory rules colour pickup lines too; other kinds do not.
    options.menu_colour.back().tag = "inventory";
    EXPECT_EQ(item_name_in_pickup_colour(potion, DESC_PLAIN),
              "<" + yellow + ">" + name + "</" + yellow + ">");
    // The same rule with the same pattern is kept and just the tag changes, so the lost colour can
    // come from nothing else.
    options.menu_colour.back().tag = "shop";
    EXPECT_EQ(item_name_in_pickup_colour(potion, DESC_PLAIN), name);
}

// An inscription is the player's text: inside the mark-up it stays text, with
// or without a colour rule.
TEST_F(ItemKnowledge, InscriptionsNeverBecomeTags)
{
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    // The inscription is a well-formed pair of colour tags, so a parser that saw it unescaped
    // would swallow the tags and turn the x red.
    potion.inscription = "<red>x</red>";
    const std::string name = item_name(potion, DESC_PLAIN, false, false, true);
    // This confirms that the plain name really holds the tags as typed. Without them in it, the
    // comparison below would prove nothing.
    ASSERT_NE(name.find("<red>x</red>"), std::string::npos);

    menu_colour_mapping rule;
    rule.tag = "pickup";
    rule.pattern = basic_text_pattern("potion");
    rule.colour = YELLOW;
    message_colour_mapping any;
    any.message = channel_filter("", -1);
    any.colour = GREEN;
    for (bool coloured : {false, true})
    {
        // Both lists are emptied in each round, so the first round runs with no rule at all and
        // the second with one rule for each of the two functions.
        options.menu_colour.clear();
        options.message_colour.clear();
        if (coloured)
        {
            options.menu_colour.push_back(rule);
            options.message_colour.push_back(any);
        }
        for (const std::string& text : {item_name_in_pickup_colour(potion, DESC_PLAIN),
                                        item_name_in_message_colour(potion, DESC_PLAIN, 0)})
        {
            // The text is parsed as a reader of mark-up would do it, and the plain text that comes
            // out must be the name with its inscription intact.
            const formatted_text ft = parse_formatted_text(text);
            EXPECT_EQ(formatted_plain_text(ft), name) << text;
            for (const formatted_op& op : ft.ops)
            {
                if (op.type == FTO_COLOUR)
                {
                    // The two rules colour in yellow and green, so a change to red could come only
                    // from the inscription having been read as mark-up.
                    EXPECT_NE(op.x, RED) << text;
                }
            }
        }
    }
}

// A plain ring counts 1 and an artefact 2. Weapons and armour rise from 0 to 1 through a glowing
// or shiny look or, as the robe shows, a known ego. Missiles stay at 0 even when they glow.
TEST_F(ItemKnowledge, Specialness)
{
    const struct
    {
        item_record item;
        int expected;
    } cases[] = {
        {make_item(OBJ_JEWELLERY, 0), 1},
        {make_item(OBJ_JEWELLERY, 0, ISFLAG_RANDOM_ARTEFACT), 2},
        {make_item(OBJ_POTIONS, 0), 0},
        {make_item(OBJ_WEAPONS, WPN_LONG_SWORD), 0},
        {make_item(OBJ_WEAPONS, WPN_LONG_SWORD, GLOWING_APPEARANCE), 1},
        {make_item(OBJ_ARMOUR, ARM_ROBE, SHINY_APPEARANCE), 1},
        {make_item(OBJ_MISSILES, 2, GLOWING_APPEARANCE), 0},
        {make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_TYPE_KNOWN, SPARM_RUNNING), 1},
        {make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_TYPE_KNOWN), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item_specialness(c.item), c.expected)
            << item_name(c.item, DESC_PLAIN, false, false, false);
}

namespace
{
// An inventory line that counts its destruction.
struct counted_entry : InvEntry
{
    // The counter is held by reference, so it must outlive the entry; the test reads it after the
    // entry is gone.
    explicit counted_entry(const item_record& item, int& destroyed)
        : InvEntry(item), destroyed(destroyed)
    {
    }
    ~counted_entry() override { ++destroyed; }
    int& destroyed;
};
} // namespace

TEST_F(ItemKnowledge, KnownItemLineShowsTheNameAfterOneBlank)
{
    // The kind is made known first, so that the line shows a name the player has learnt.
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_KNOWN);
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    potion.inscription = "mine";
    int destroyed = 0;
    // disc_entry_maker takes over the entry handed to it and deletes it, so the caller must not
    // touch that one again. The line it returns belongs to the caller, who deletes it at the end.
    MenuEntry* line = disc_entry_maker(new counted_entry(potion, destroyed));
    EXPECT_EQ(destroyed, 1) << "the inventory line it replaces is deleted";
    // The type is checked here because the static_cast further down relies on it.
    ASSERT_NE(dynamic_cast<DiscEntry*>(line), nullptr);
    const std::string text = line->display_text();
    EXPECT_EQ(text, " " + item_name(potion, DESC_PLAIN, false, false, true));
    EXPECT_EQ(text.substr(0, 2), " p") << "one blank, no letter and no article";
    // The line points at the caller's potion and holds no copy of its own, so the potion has to
    // live as long as the line does.
    EXPECT_EQ(static_cast<DiscEntry*>(line)->item, &potion);
    delete line; // frees what an inventory line frees
    // The kind table is global and the tear-down does not touch it, so the kind learnt here is put
    // back by hand.
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_UNKNOWN, true);
}
