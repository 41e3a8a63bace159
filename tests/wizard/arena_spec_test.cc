// Reading the "-arena" argument: the two factions, the switches anywhere in
// the text, the value words and their limits, and every error text.
#include "wizard/arena_spec.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "config/command_line.h"
#include "config/options.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "message_fixture.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"

namespace
{
// Feeds argument texts to the parser and looks at the globals it fills. The options and the
// argument itself are program-wide, so they are saved before each test and put back after it. The
// monster table, name cache and item index are built first, since reading a faction means looking
// up names.
class ArenaSpecTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        init_monster_table();
        init_monster_name_cache();
        build_item_prop_index();
        arena::reset_spec_state();
        saved_delay = options.arena_delay;
        saved_force_ai = options.arena_force_ai;
        saved_teams = system_environment.arena_teams;
    }
    void TearDown() override
    {
        options.arena_delay = saved_delay;
        options.arena_force_ai = saved_force_ai;
        system_environment.arena_teams = saved_teams;
        arena::reset_spec_state();
        clear_monster_name_cache();
    }

    // The error text of parsing the argument, "" when it parsed.
    static std::string parse(const std::string& text)
    {
        system_environment.arena_teams = text;
        try
        {
            parse_arena_spec();
        }
        catch (const std::string& error)
        {
            return error;
        }
        return "";
    }

    int saved_delay = 0;
    bool saved_force_ai = true;
    std::string saved_teams;
};

TEST_F(ArenaSpecTest, SplitsTheFactionsAtEitherSeparatorWithSwitchesAnywhere)
{
    struct row
    {
        const char* text;
        const char* a;
        const char* b;
    } rows[] = {
        {"orc v goblin", "orc", "goblin"},
        {"orc vs goblin", "orc", "goblin"},
        {"t:3 orc, goblin v  kobold ", "orc, goblin", "kobold"},
        {"orc no_bands v goblin arena:small", "orc", "goblin"},
        {"names orc v goblin\tdelay:0 ", "orc", "goblin"},
    };
    for (const row& r : rows)
    {
        // Some values outlive a parse, the number of rounds for one, so each row starts from the
        // reset state.
        arena::reset_spec_state();
        EXPECT_EQ(parse(r.text), "") << r.text;
        EXPECT_EQ(arena::faction_a.description, r.a) << r.text;
        EXPECT_EQ(arena::faction_b.description, r.b) << r.text;
    }
    // These three checks read what the last row of the table left behind.
    EXPECT_EQ(arena::random_names, true);
    EXPECT_EQ(options.arena_delay, 0);
    EXPECT_EQ(arena::faction_a.member_specs.size(), 1);
    EXPECT_EQ(parse("orc, goblin,, v kobold"), "");
    // Empty entries between or after commas are dropped: "orc, goblin,," gives two members, not
    // four.
    EXPECT_EQ(arena::faction_a.member_specs.size(), 2);
    EXPECT_TRUE(arena::faction_a.friendly);
    EXPECT_FALSE(arena::faction_b.friendly);
}

TEST_F(ArenaSpecTest, EqualFactionsAreTold)
{
    // Without the added letters the two sides could not be told apart by their descriptions.
    EXPECT_EQ(parse("goblin v goblin"), "");
    EXPECT_EQ(arena::faction_a.description, "goblin (A)");
    EXPECT_EQ(arena::faction_b.description, "goblin (B)");
}

TEST_F(ArenaSpecTest, SwitchWordsAndTheirDefaults)
{
    EXPECT_EQ(parse("orc v goblin"), "");
    EXPECT_TRUE(arena::allow_chain_summons && arena::allow_summons && arena::allow_animate
                && arena::allow_immobile && arena::allow_bands);
    EXPECT_FALSE(arena::allow_zero_xp || arena::real_summons || arena::move_summons
                 || arena::miscasts || arena::cycle_random || arena::random_names
                 || arena::random_uniques);
    // INT_MAX serves as "no limit": no count of monsters can exceed it.
    EXPECT_EQ(arena::summon_throttle, INT_MAX);
    EXPECT_EQ(arena::arena_map_name, "default");
    EXPECT_TRUE(options.arena_force_ai);

    // The switches stand before, between and after the factions on purpose; each must be taken out
    // without leaving a trace in a description.
    EXPECT_EQ(parse("no_chain_summons no_summons orc v goblin no_animate no_immobile "
                    "no_bands allow_zero_xp real_summons move_summons miscasts cycle_random "
                    "random_uniques no_force_ai"),
              "");
    EXPECT_FALSE(arena::allow_chain_summons || arena::allow_summons || arena::allow_animate
                 || arena::allow_immobile || arena::allow_bands || options.arena_force_ai);
    EXPECT_TRUE(arena::allow_zero_xp && arena::real_summons && arena::move_summons
                && arena::miscasts && arena::cycle_random && arena::random_uniques);
    EXPECT_EQ(arena::faction_b.description, "goblin");

    // Every parse assigns every switch again.
    EXPECT_EQ(parse("force_ai orc v goblin"), "");
    EXPECT_TRUE(arena::allow_bands && options.arena_force_ai);
    EXPECT_FALSE(arena::miscasts);

    // A switch glued to another word is not the switch.
    EXPECT_NE(parse("orc v goblin,miscasts"), "");
}

TEST_F(ArenaSpecTest, ValueWordsAndTheirLimits)
{
    // A value out of range is ignored and the old one stays: rounds run from 1 to 99, the delay
    // from 0 to 1999, the throttle from 1 up. Numbers are read from their leading digits, so "5x"
    // gives 5, while "abc" gives 0, which is a valid delay and is therefore taken.
    struct row
    {
        const char* words;
        int rounds;
        int delay;
        int throttle;
    } rows[] = {
        {"", 0, 600, INT_MAX},
        {"t:0 delay:2000 summon_throttle:0", 0, 600, INT_MAX},
        {"t:100 delay:-1 summon_throttle:-4", 0, 600, INT_MAX},
        {"t:99 delay:1999 summon_throttle:3", 99, 1999, 3},
        {"t:1 delay:0 summon_throttle:1", 1, 0, 1},
        {"t:5x delay:abc", 5, 0, INT_MAX},
    };
    for (const row& r : rows)
    {
        arena::reset_spec_state();
        // No row asks for 600, so finding it afterwards means that the delay word was absent or
        // refused.
        options.arena_delay = 600;
        const std::string text = std::string("orc v goblin ") + r.words;
        EXPECT_EQ(parse(text), "") << text;
        EXPECT_EQ(arena::rounds_total, r.rounds) << text;
        EXPECT_EQ(options.arena_delay, r.delay) << text;
        EXPECT_EQ(arena::summon_throttle, r.throttle) << text;
        EXPECT_EQ(arena::faction_b.description, "goblin") << text;
    }

    // The first read's rounds stay.
    EXPECT_EQ(parse("orc v goblin t:7"), "");
    // The last row of the table set 5 rounds and no reset followed, so the 7 is not taken.
    EXPECT_EQ(arena::rounds_total, 5);

    EXPECT_EQ(parse("arena:small orc v goblin ban_glyphs:gk"), "");
    EXPECT_EQ(arena::arena_map_name, "small");
    EXPECT_TRUE(arena::banned_glyphs['g'] && arena::banned_glyphs['k']);
    EXPECT_EQ(parse("orc v goblin ban_glyphs:o"), "");
    // Banned glyphs add up over parses: 'g' from the earlier text is still banned beside the new
    // 'o'. The map name, by contrast, falls back to its default when the word is missing.
    EXPECT_TRUE(arena::banned_glyphs['g'] && arena::banned_glyphs['o']);
    EXPECT_EQ(arena::arena_map_name, "default");

    EXPECT_EQ(parse("orc v goblin arena_place:Orc:2"), "");
    EXPECT_EQ(arena::arena_place.depth, 2);
    EXPECT_NE(arena::arena_place.branch, 0);
}

TEST_F(ArenaSpecTest, EveryErrorText)
{
    EXPECT_EQ(parse(""), "No monsters specified for the arena.");
    // Two separators are refused just like none. The quoted text lacks "t:2", because the switches
    // are removed before the factions are split.
    EXPECT_EQ(parse("orc v goblin v kobold t:2"),
              "Expected arena monster spec \"xxx v yyy\", but got \"orc v goblin v kobold\"");
    EXPECT_EQ(parse("orc and goblin"),
              "Expected arena monster spec \"xxx v yyy\", but got \"orc and goblin\"");
    EXPECT_EQ(parse("orc v goblin arena_place:Lab"), "Can't set arena place to the labyrinth.");
    EXPECT_EQ(parse("orc v goblin arena_place:Port"), "Can't set arena place to a portal vault.");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the wording of the reason open.
    EXPECT_EQ(parse("orc v goblin arena_place:Nowhere:3").rfind("Bad place 'Nowhere:3': ", 0), 0u);

    // The "%s" must come back literally, which would fail if the user's text were ever used as a
    // format string. The size check then makes sure that some reason follows the prefix.
    const std::string bad = parse("orc v no such monster %s");
    EXPECT_EQ(bad.rfind("Bad monster spec \"orc v no such monster %s\": ", 0), 0u) << bad;
    EXPECT_GT(bad.size(), std::string("Bad monster spec \"orc v no such monster %s\": ").size());
}

TEST_F(ArenaSpecTest, SpecTextIsTheArgumentUnchanged)
{
    // The outer blanks and the "t:2" are there to be lost if the parser trimmed or cut the stored
    // argument itself; it has to work on a copy.
    system_environment.arena_teams = " orc v goblin t:2 ";
    EXPECT_EQ(arena_spec_text(), " orc v goblin t:2 ");
    parse_arena_spec();
    EXPECT_EQ(system_environment.arena_teams, " orc v goblin t:2 ");
}
} // namespace
