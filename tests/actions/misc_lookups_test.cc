// Shop kinds by name, the random flavour words from the shipped database,
// and recognising a worn ring of teleport control after a teleport.
#include <gtest/gtest.h>

#include <string>

#include "actions/misc_lookups.h"
#include "config/command_line.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "item_rules/shopping.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "player_move_fixture.h"
#include "temp_files.h"
#include "test_items.h"
#include "textdb/database.h"

// Checks a shop name lookup against a table, draws flavour words while the text database is open,
// and puts rings on the player to see when an unknown one is identified. The ring tests share a
// fixture that saves the table of known item kinds, empties the pack and notes a position in the
// message history, so that a test sees only what was printed after its setup. Shop names must
// match exactly: "Random", "weapons", " weapon" and the empty name all give -1.
TEST(ShopTypeFromName, NamesTheKinds)
{
    const struct
    {
        const char* name;
        int kind;
    } cases[] = {{"random", 255},   {"any", 255},        {"Random", -1},
                 {"weapon", 0},     {"armour", 1},       {"antique weapon", 2},
                 {"antique armour", 3}, {"antiques", 4}, {"jewellery", 5},
                 {"wand", 6},       {"book", 7},         {"food", 8},
                 {"distillery", 9}, {"scroll", 10},      {"general", 11},
                 {"weapons", -1},   {" weapon", -1},     {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(shop_type_from_name(c.name), c.kind) << '"' << c.name << '"';
}

TEST(RandomFlavourWords, EachKeyGivesAWordFromTheShippedDatabase)
{
    temp_directory dir{"yorel-misc-words"};
    const environment_settings saved_env = system_environment;
    const std::string saved_save_dir = options.save_dir;
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    options.save_dir = dir.path;
    open_text_databases();
    // The words are drawn at random, so twenty rounds are made to give a bad entry more chances to
    // show up.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_NE(random_sound_name(), "");
        EXPECT_NE(random_smell_name(), "");
        EXPECT_NE(random_writing_name(), "");
        const std::string colour = random_glowing_colour();
        EXPECT_NE(colour, "");
        EXPECT_EQ(colour.find('@'), std::string::npos) << colour;
    }
    close_text_databases();
    // With the databases closed the same call gives an empty string, which shows that the words
    // above came from them. The checks are all EXPECTs, so a failed one still reaches the two
    // lines that restore the settings.
    EXPECT_EQ(random_sound_name(), "");
    system_environment = saved_env;
    options.save_dir = saved_save_dir;
}

namespace
{
class TeleportControlRing : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        saved_ids = get_typeid_array();
        build_item_prop_index();
        empty_player_pack();
        options.show_more_prompt = false;
        // The duration and the mutation are other sources of teleport control, and either one
        // stops the ring from being identified, so both start at zero.
        you.duration[DUR_CONTROL_TELEPORT] = 0;
        you.mutations[MUT_TELEPORT_CONTROL] = 0;
        saved_io = yorel_state.io_inited;
        yorel_state.io_inited = true;
        // Taken last, so that nothing printed earlier in the setup is counted.
        position = next_message_slot();
    }
    void TearDown() override
    {
        yorel_state.io_inited = saved_io;
        get_typeid_array() = saved_ids;
        PlayerMoveTest::TearDown();
    }
    // The slot, the item's link and the equipment entry must agree for the ring to count as worn.
    // With no flags the ring is unidentified. The reference points into the pack, so wearing
    // another ring in the same slot changes what it refers to.
    item_record& wear(int slot, int equip, int ring, uint32_t flags = 0)
    {
        you.inv[slot] = make_item(OBJ_JEWELLERY, ring, flags);
        you.inv[slot].pos = ITEM_IN_INVENTORY;
        you.inv[slot].link = static_cast<short>(slot);
        you.equip[equip] = static_cast<int8_t>(slot);
        return you.inv[slot];
    }
    std::vector<std::string> messages()
    {
        // A message may still be pending, and reading the history without this would miss it.
        flush_pending_message();
        return get_recent_messages(position, false, nullptr);
    }
    bool known(const item_record& ring) const
    {
        return has_ident_flags(ring, ISFLAG_PROPERTIES_KNOWN);
    }
    type_id_array saved_ids;
    bool saved_io = false;
    int position = 0;
};
} // namespace

TEST_F(TeleportControlRing, TheOnlyUnknownRingIsIdentified)
{
    item_record& control = wear(0, EQ_LEFT_RING, RING_TELEPORT_CONTROL);
    item_record& other = wear(1, EQ_RIGHT_RING, RING_PROTECTION_FROM_FIRE, ISFLAG_IDENT_MASK);
    identify_teleport_control_ring();
    EXPECT_TRUE(known(control));
    EXPECT_TRUE(type_id_is_known(OBJ_JEWELLERY, RING_TELEPORT_CONTROL));
    const std::vector<std::string> printed = messages();
    ASSERT_EQ(printed.size(), 1u);
    // Slot 0 has the letter "a". Only the start is compared, so the ring's own description may
    // vary.
    EXPECT_EQ(printed[0].rfind("You are wearing: a - ", 0), 0u) << printed[0];
    EXPECT_TRUE(known(other));
}

TEST_F(TeleportControlRing, NothingHappensWhenTheRuleDoesNotApply)
{
    // Each row breaks one condition: no single unknown ring, an unknown ring of another kind, or
    // control that the mutation or the duration already explains.
    const struct
    {
        const char* what;
        bool second_unknown;
        int first_ring;
        bool mutation;
        bool duration;
    } cases[] = {{"two unknown rings", true, RING_TELEPORT_CONTROL, false, false},
                 {"the unknown ring is another", false, RING_TELEPORTATION, false, false},
                 {"the mutation controls teleports", false, RING_TELEPORT_CONTROL, true, false},
                 {"the duration controls teleports", false, RING_TELEPORT_CONTROL, false, true}};
    for (const auto& c : cases)
    {
        // The known kinds are put back for each row, so that no row depends on what an earlier one
        // identified.
        get_typeid_array() = saved_ids;
        item_record& first = wear(0, EQ_LEFT_RING, c.first_ring);
        item_record& second = wear(1, EQ_RIGHT_RING, RING_TELEPORT_CONTROL,
                                   c.second_unknown ? 0u : static_cast<uint32_t>(ISFLAG_IDENT_MASK));
        you.mutations[MUT_TELEPORT_CONTROL] = c.mutation ? 1 : 0;
        you.duration[DUR_CONTROL_TELEPORT] = c.duration ? 10 : 0;
        identify_teleport_control_ring();
        EXPECT_FALSE(known(first)) << c.what;
        // The second ring must stay as it was put on: unknown in the first row, known in the
        // others.
        EXPECT_EQ(known(second), !c.second_unknown) << c.what;
        EXPECT_TRUE(messages().empty()) << c.what;
    }
    // The last row leaves the duration at 10, and the fixture's own TearDown clears neither value.
    you.mutations[MUT_TELEPORT_CONTROL] = 0;
    you.duration[DUR_CONTROL_TELEPORT] = 0;
}
