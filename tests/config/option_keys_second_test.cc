// The second block's keys with sub-keys, prefixes, lists and small syntaxes
// of their own, with their reports and where the reports go.
#include <filesystem>
#include <fstream>
#include <functional>
#include <lua.hpp>
#include <unistd.h>

#include "config/command.h"
#include "config/glyph_overrides.h"
#include "config/option_keys.h"
#include "config/option_patterns.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "monsters/species.h"
#include "option_keys_fixture.h"
#include "world/terrain.h"

namespace fs = std::filesystem;

using SecondBlockKeys = OptionKeysTest;

TEST_F(SecondBlockKeys, ColourRemapping)
{
    // Both names are looked up before anything is reported, so each error shows the two numbers,
    // with -1 for a name that gave none. The colour on the left must be one of the 16 entries:
    // "16" is not accepted as a number, and fire, which is 32, is known but has no entry.
    const struct
    {
        const char* line;
        int entry; // -1: nothing changes
        int colour;
        const char* err;
    } cases[] = {
        {"colour.red = blue", 4, 1, ""},
        {"colour.4 = 9", 4, 9, ""},
        {"color.Red = LightBlue", 4, 9, ""},
        {"colour.lightgray = darkgray", 7, 8, ""},
        {"colour.black = fire", 0, 32, ""}, // an element colour may stand in
        {"colour.red = bogus", -1, 0, "Bad colour -- red=4 or bogus=-1\n"},
        {"colour.bogus = red", -1, 0, "Bad colour -- bogus=-1 or red=4\n"},
        {"colour.16 = red", -1, 0, "Bad colour -- 16=-1 or red=4\n"},
        // An element colour has no entry of its own to remap.
        {"colour.fire = red", -1, 0, "Bad colour -- fire=32 or red=4\n"},
        {"colour = red", -1, 0, "Bad colour -- =-1 or red=4\n"},
    };
    for (const auto& c : cases)
    {
        // Remappings stay in the option_set, so each line gets its own; otherwise entry 4 would
        // carry over from one row to the next.
        option_set opts;
        apply(opts, c.line);
        // Entry i starts out as i. Walking over all 16 checks the remapped one and also that the
        // line touched no other.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(opts.colour[i], i == c.entry ? c.colour : i) << c.line << " entry " << i;
        EXPECT_EQ(err, c.err) << c.line;
    }
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(SecondBlockKeys, ChannelColoursAndWords)
{
    // Besides colours, a channel takes words with numbers above the 16 colours: "alternate" is 16,
    // "mute" 17, and "off" and "plain" both 18. "on" and "default" give 15, the same number as
    // white. An element colour such as ice is accepted too.
    const struct
    {
        const char* line;
        int channel; // -1: nothing changes
        int value;
        const char* err;
    } cases[] = {
        {"channel.god = mute", MSGCH_GOD, 17, ""},
        {"channel.prompt = off", MSGCH_PROMPT, 18, ""},
        {"channel.prompt = plain", MSGCH_PROMPT, 18, ""},
        {"channel.danger = on", MSGCH_DANGER, 15, ""},
        {"channel.danger = default", MSGCH_DANGER, 15, ""},
        {"channel.talk = alternate", MSGCH_TALK, 16, ""},
        {"channel.food = lightred", MSGCH_FOOD, 12, ""},
        {"channel.error = white", MSGCH_ERROR, 15, ""},
        {"channel.Plain = 3", MSGCH_PLAIN, 3, ""},
        {"channel.warning = ice", MSGCH_WARN, 33, ""},
        {"channel.bogus = red", -1, 0, "Bad channel -- bogus\n"},
        {"channel.bogus = bogus", -1, 0, "Bad channel -- bogus\n"},
        {"channel.god = bogus", -1, 0, "Bad colour -- bogus\n"},
        {"channel = red", -1, 0, "Bad channel -- \n"},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        apply(opts, c.line);
        // Every channel starts at 15, so the rows that expect 15 show that the word is accepted
        // without an error rather than that the entry changes.
        for (int ch = 0; ch < NUM_MESSAGE_CHANNELS; ++ch)
            EXPECT_EQ(opts.channel[ch], ch == c.channel ? c.value : 15) << c.line << " " << ch;
        // The channel is checked before the colour. "channel.bogus = bogus" therefore gives one
        // report, about the channel, and the colour is not mentioned.
        EXPECT_EQ(err, c.err) << c.line;
    }
}

TEST_F(SecondBlockKeys, FlushSwitchesTakeTheirFourReasons)
{
    option_set opts;
    // This is a copy of the default switches, taken before the lines below change them. The second
    // half of the test compares another option_set with it.
    const FixedVector<bool, NUM_FLUSH_REASONS> before = opts.flush;
    apply(opts, "flush.message = true");
    apply(opts, "flush.failure = no");
    apply(opts, "flush.command = 1");
    apply(opts, "flush.lua = false");
    // The indexes follow the reasons in the keys: 2 is message, 0 is failure, 1 is command and 7
    // is lua.
    EXPECT_TRUE(opts.flush[2]);
    EXPECT_FALSE(opts.flush[0]);
    EXPECT_TRUE(opts.flush[1]);
    EXPECT_FALSE(opts.flush[7]);

    apply(opts, "flush.message = maybe"); // not a flag word: kept
    EXPECT_TRUE(opts.flush[2]);
    apply(opts, "flush.message = false");
    EXPECT_FALSE(opts.flush[2]);

    // Other reasons, and none, change nothing and say nothing.
    option_set fresh;
    // The same option_set serves all three lines, so a change made by any of them would also show
    // up in the rows after it. "prompt" is refused here although it is a channel name in the test
    // above.
    for (const char* line : {"flush.other = true", "flush = true", "flush.prompt = yes"})
    {
        apply(fresh, line);
        for (int r = 0; r < NUM_FLUSH_REASONS; ++r)
            EXPECT_EQ(fresh.flush[r], before[r]) << line << " " << r;
        EXPECT_EQ(err, "") << line;
    }
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(SecondBlockKeys, InterruptPrefixNamesTheDelay)
{
    option_set opts;
    apply(opts, "interrupt_travel = hp_loss");
    // "=" clears the delay's old set first, so of all the interrupts just the named one is on,
    // together with AI_FORCE_INTERRUPT. That one stays on without being named.
    for (int ai = 0; ai < NUM_AINTERRUPTS; ++ai)
        EXPECT_EQ(opts.activity_interrupts[DELAY_TRAVEL][ai],
                  ai == AI_HP_LOSS || ai == AI_FORCE_INTERRUPT)
            << ai;
    // "+=" and "-=" change single entries: after these two steps monster is on and hp_loss is off,
    // each without disturbing the other.
    apply(opts, "interrupt_travel += monster");
    EXPECT_TRUE(opts.activity_interrupts[DELAY_TRAVEL][AI_SEE_MONSTER]);
    EXPECT_TRUE(opts.activity_interrupts[DELAY_TRAVEL][AI_HP_LOSS]);
    apply(opts, "interrupt_travel -= hp_loss");
    EXPECT_FALSE(opts.activity_interrupts[DELAY_TRAVEL][AI_HP_LOSS]);
    EXPECT_TRUE(opts.activity_interrupts[DELAY_TRAVEL][AI_SEE_MONSTER]);
    // The key is lower-cased before the prefix is cut off.
    apply(opts, "Interrupt_Rest = keypress");
    EXPECT_TRUE(opts.activity_interrupts[DELAY_REST][AI_KEYPRESS]);
    // "=" named keypress alone, so hp_loss has to be off for resting, whatever the default set
    // held.
    EXPECT_FALSE(opts.activity_interrupts[DELAY_REST][AI_HP_LOSS]);
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // The rest of the key names the delay, an empty rest too.
    apply(opts, "interrupt_ = hp_loss");
    EXPECT_EQ(yorel_state.startup_errors, std::vector<std::string>{"Unknown delay: \n"});
}

TEST_F(SecondBlockKeys, CsetKeysChooseTheirSets)
{
    // One underscore after "cset" is optional and cut off. What remains must name a set, or the
    // line applies to all four. In "cset__ascii" the remainder is "_ascii", which names none, so
    // this key reaches every set and not just set 0.
    const struct
    {
        const char* key;
        int set; // ALL_CSETS: all four
    } cases[] = {
        {"cset_ascii", 0}, {"csetascii", 0}, {"cset_ibm", 1},     {"csetibm", 1},
        {"cset_dec", 2},   {"cset_utf", 3},  {"cset_unicode", 3}, {"CSET_Unicode", 3},
        {"cset", 4},       {"cset_", 4},     {"cset_bogus", 4},   {"cset__ascii", 4},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        // A symbol can be the character itself or a hexadecimal code after "x": x2e is 2 * 16 + 14
        // = 46, the full stop. Wall is at index 0 and floor at index 2.
        apply(opts, std::string(c.key) + " = wall:#, floor:x2e, Item_Gold:$");
        for (int set = 0; set < NUM_CSET; ++set)
        {
            // The sets that were not chosen are checked too, and there 0 means that nothing
            // overrides the symbol.
            const bool chosen = c.set == ALL_CSETS || c.set == set;
            EXPECT_EQ(opts.cset_override[set][0], chosen ? '#' : 0) << c.key << " " << set;
            EXPECT_EQ(opts.cset_override[set][2], chosen ? 46 : 0) << c.key << " " << set;
            // Kind names are compared exactly: the value keeps its case.
            EXPECT_EQ(opts.cset_override[set][29], 0) << c.key << " " << set;
        }
    }
}

TEST_F(SecondBlockKeys, FeatureAndMonsterGlyphListsReachTheirParsers)
{
    // "mon_glyph" looks monsters up by name further down, so the monster table has to be filled
    // before that line is applied.
    init_monster_table();
    option_set opts;
    // Items are separated by ";" and the blank one in the middle is skipped. In the braces the
    // symbol comes first and the colour third, and the place between them may be left empty.
    apply(opts, "feature = lava { ~,,red }; ; lava{X}");
    ASSERT_EQ(opts.feature_overrides.size(), 2u);
    EXPECT_EQ(opts.feature_overrides[0].feature, DNGN_LAVA);
    EXPECT_EQ(opts.feature_overrides[0].symbol, '~');
    EXPECT_EQ(opts.feature_overrides[0].colour, 4);
    EXPECT_EQ(opts.feature_overrides[1].symbol, 'X');
    apply(opts, "dungeon = lava { L }");
    // "dungeon" fills the same list as "feature" and adds to it. Three entries for lava now stand
    // side by side, since an earlier one for the same feature is not replaced.
    ASSERT_EQ(opts.feature_overrides.size(), 3u);
    EXPECT_EQ(opts.feature_overrides[2].symbol, 'L');

    // "mon_glyph" keeps the case of the value: "O" is not "o".
    apply(opts, "mon_glyph = orc: lightgreen O, goblin: _");
    // In "lightgreen O" the first word is the colour and the second the glyph. ASSERT is used
    // because the checks below index into the list.
    ASSERT_EQ(opts.mon_glyph_overrides.size(), 2u);
    EXPECT_EQ(opts.mon_glyph_overrides[0].type, MONS_ORC);
    EXPECT_EQ(opts.mon_glyph_overrides[0].glyph, 'O');
    EXPECT_EQ(opts.mon_glyph_overrides[0].colour, 10);
    EXPECT_EQ(opts.mon_glyph_overrides[1].type, MONS_GOBLIN);
    // An underscore stands for a blank glyph, because a space in the value would be taken as a
    // separator.
    EXPECT_EQ(opts.mon_glyph_overrides[1].glyph, ' ');
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(SecondBlockKeys, PickupRulesAppendPatternAndTake)
{
    option_set opts;
    apply(opts, "ban_pickup = Corpse, , scroll");
    // A leading "<" means take and ">" means leave, and the mark is cut off the pattern. An item
    // without a mark is left, like each item of "ban_pickup".
    apply(opts, "autopickup_exceptions = <potion, >dart, ring");
    apply(opts, "autopickup_exceptions -= <Potion"); // nothing is ever removed
    // A mark with nothing after it still makes a rule, here with an empty pattern. The blank item
    // in the "ban_pickup" line makes none.
    apply(opts, "autopickup_exceptions = >, <");
    // The order is the order of the lines. The "-=" line comes out as the sixth entry, "Potion"
    // with true, and the older "potion" stays where it was.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Corpse", false}, {"scroll", false}, {"potion", true}, {"dart", false},
        {"ring", false},   {"Potion", true},  {"", false},      {"", true}};
    ASSERT_EQ(opts.autopickup_rules.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(opts.autopickup_rules[i].first.tostring(), expected[i].first) << i;
        EXPECT_EQ(opts.autopickup_rules[i].second, expected[i].second) << i;
    }
    // The patterns are case-sensitive.
    EXPECT_TRUE(opts.autopickup_rules[0].first.matches("a Corpse"));
    EXPECT_FALSE(opts.autopickup_rules[0].first.matches("a corpse"));
}

TEST_F(SecondBlockKeys, NotesAndInscriptions)
{
    option_set opts;
    apply(opts, "note_items = Rune, , amulet of Yendor");
    apply(opts, "note_items += orb");
    // The first line gives two patterns, as its blank item is dropped, and "+=" adds the third.
    ASSERT_EQ(opts.note_items.size(), 3u);
    EXPECT_EQ(opts.note_items[0].tostring(), "Rune");
    EXPECT_EQ(opts.note_items[2].tostring(), "orb");
    EXPECT_FALSE(opts.note_items[0].matches("rune of Zot"));

    // The value is split at its colons, and whatever follows the second one is lost: the pattern
    // is "Potion", the inscription "Drink me", and "now" disappears. An inscription therefore
    // cannot contain a colon.
    apply(opts, "autoinscribe = Potion:Drink me:now");
    // The spaces around the colon are trimmed from both sides, so the pattern is "wand of digging"
    // without a trailing space.
    apply(opts, "autoinscribe = wand of digging : @z1");
    // Without both sides of the colon there is no inscription: ignored.
    for (const char* line : {"autoinscribe = no colon", "autoinscribe = :only",
                             "autoinscribe = only:", "autoinscribe ="})
        apply(opts, line);
    ASSERT_EQ(opts.autoinscribe.size(), 2u);
    EXPECT_EQ(opts.autoinscribe[0].first.tostring(), "Potion");
    EXPECT_EQ(opts.autoinscribe[0].second, "Drink me");
    EXPECT_FALSE(opts.autoinscribe[0].first.matches("potion"));
    EXPECT_EQ(opts.autoinscribe[1].first.tostring(), "wand of digging");
    EXPECT_EQ(opts.autoinscribe[1].second, "@z1");
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(SecondBlockKeys, StatusColourThresholds)
{
    using pairs = std::vector<std::pair<int, int>>;
    const struct
    {
        const char* line;
        // This is a pointer to member, so one table can drive three lists. The check below reads
        // the list that the row names through opts.*c.field.
        std::vector<std::pair<int, int>> option_set::*field;
        pairs expected;
        const char* report; // "" for none
    } cases[] = {
        {"hp_colour = lightgrey, 50:yellow, 25:red",
         &option_set::hp_colour,
         {{100, 7}, {50, 14}, {25, 4}},
         ""},
        {"hp_color = 30:red, 60:green", &option_set::hp_colour, {{30, 4}, {60, 2}}, ""},
        {"mp_colour = blue", &option_set::mp_colour, {{100, 1}}, ""},
        {"stat_colour = red", &option_set::stat_colour, {{1, 4}}, ""},
        {"stat_color = 2:12, 5 : 9x", &option_set::stat_colour, {{2, 12}, {5, 9}}, ""},
        {"hp_colour = 40:bogus", &option_set::hp_colour, {{40, -1}}, ""},
        {"hp_colour = 50:yellow, red",
         &option_set::hp_colour,
         {{50, 14}},
         "Bad hp_colour string: 50:yellow, red\n"},
        {"mp_colour = 1:2:3", &option_set::mp_colour, {}, "Bad mp_colour string: 1:2:3\n"},
        {"stat_colour = 3:red, :",
         &option_set::stat_colour,
         {{3, 4}},
         "Bad stat_colour string: 3:red, :\n"},
        {"mp_colour =", &option_set::mp_colour, {}, ""},
        {"hp_colour = 99999999999:red", &option_set::hp_colour, {{2147483647, 4}}, ""},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        yorel_state.startup_errors.clear();
        apply(opts, c.line);
        // After a bad item the good ones before it remain. For "50:yellow, red" the list holds the
        // pair of 50 and 14, and the report quotes the whole value.
        EXPECT_EQ(opts.*c.field, c.expected) << c.line;
        if (*c.report)
            EXPECT_EQ(yorel_state.startup_errors, std::vector<std::string>{c.report}) << c.line;
        else
            EXPECT_TRUE(yorel_state.startup_errors.empty()) << c.line;
    }
}

TEST_F(SecondBlockKeys, SkillLevelsToNoteKeepTheGoodOnes)
{
    option_set opts;
    // The accepted levels run from 1 to 27, so this line tries both ends and the first number past
    // each.
    apply(opts, "note_skill_levels = 1, 0, 27, 28");
    // A second "=" line adds to the list. "5x" is read as 5, and "-3" is read as a number and then
    // refused for its range.
    apply(opts, "note_skill_levels = 5x, -3");
    EXPECT_EQ(opts.note_skill_levels, (std::vector<int>{1, 27, 5}));
    EXPECT_EQ(yorel_state.startup_errors,
              (std::vector<std::string>{"Bad skill level to note -- 0\n",
                                        "Bad skill level to note -- 28\n",
                                        "Bad skill level to note -- -3\n"}));
}

TEST_F(SecondBlockKeys, FireOrderReplacesOrExtends)
{
    option_set opts;
    apply(opts, "fire_order = launcher");
    ASSERT_EQ(opts.fire_order.size(), 1u);
    // The entry's number is read back instead of written out, so the test does not depend on how
    // the fire kinds are coded.
    const int launcher = opts.fire_order[0];
    // Kinds joined by "/" share a single entry, so these three words lengthen the list by two.
    apply(opts, "fire_order += dart / stone, inscribed");
    ASSERT_EQ(opts.fire_order.size(), 3u);
    EXPECT_EQ(opts.fire_order[0], launcher);
    // "-=" does not take dart out of the list. It starts the list anew as "=" does, so one entry
    // is left. A real removal would have kept the launcher at the front, and the last check rules
    // that out.
    apply(opts, "fire_order -= dart");
    ASSERT_EQ(opts.fire_order.size(), 1u);
    EXPECT_NE(opts.fire_order[0], launcher);
}

TEST_F(SecondBlockKeys, BindkeyReportsOnTheErrorChannelAtOnce)
{
    // Many messages, read back from the history: no "--more--" waits for
    // a key.
    options.show_more_prompt = false;
    // shown_messages gives each message as its channel number, a colon, the text and a line break.
    // The expected strings are put together in the same form.
    const std::string error = std::to_string(MSGCH_ERROR) + ":";
    // The key stands between brackets and the command name is all the text after them, compared
    // with its case, so "CMD_SEARCH now" is one unknown name. A "[" can be a key itself, and no
    // space is needed after the closing bracket. The row with "%s%n" checks that typed text is
    // printed as data and not used as a format.
    const struct
    {
        const char* line;
        const char* shown; // "" when the binding is made
    } cases[] = {
        {"bindkey = [x]", "No command name for bindkey directive '[x]'"},
        {"bindkey = [x]   ", "No command name for bindkey directive '[x]'"},
        {"bindkey = x] CMD_X [", "Bad bindkey bracketing in 'x] CMD_X ['"},
        {"bindkey = [x CMD_X", "Bad bindkey bracketing in '[x CMD_X'"},
        {"bindkey = [] CMD_X", "No key in bindkey directive '[] CMD_X'"},
        {"bindkey = [ab] CMD_X", "Invalid key 'ab' in bindkey directive '[ab] CMD_X'"},
        {"bindkey = [x] cmd_search", "No command named 'cmd_search'"},
        {"bindkey = [x] CMD_SEARCH now", "No command named 'CMD_SEARCH now'"},
        {"bindkey = [%s%n] CMD_X", "Invalid key '%s%n' in bindkey directive '[%s%n] CMD_X'"},
        {"bindkey = [\xf6] CMD_SEARCH", "Cannot bind synthetic keys to a command."},
        {"bindkey = [^D] CMD_SEARCH", ""},
        {"bindkey = [q]CMD_GO_UPSTAIRS", ""},
        {"bindkey = [[] CMD_GO_DOWNSTAIRS", ""},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        apply(opts, c.line);
        EXPECT_EQ(shown_messages(), *c.shown ? error + c.shown + "\n" : "") << c.line;
        // These reports go out at once as messages. They do not wait in startup_errors, nor are
        // they written to stderr.
        EXPECT_TRUE(yorel_state.startup_errors.empty()) << c.line;
        EXPECT_EQ(err, "") << c.line;
    }
    // The lines bind in the maps the main loop reads, over the defaults.
    EXPECT_EQ(key_to_command(4, KMC_DEFAULT), CMD_SEARCH);
    // The option_set that read the line is already gone. The binding still holds because it lives
    // in keymap tables shared by the whole program.
    EXPECT_EQ(key_to_command('q', KMC_DEFAULT), CMD_GO_UPSTAIRS);
    EXPECT_EQ(key_to_command('[', KMC_DEFAULT), CMD_GO_DOWNSTAIRS);
    // Several of the failed lines named the key "x", and it still has its default command, so a
    // refused line binds nothing.
    EXPECT_EQ(key_to_command('x', KMC_DEFAULT), CMD_LOOK_AROUND);
    // Control-D has code 4. It was bound in the default map above, and the targeting map is left
    // alone.
    EXPECT_EQ(key_to_command(4, KMC_TARGETING), CMD_NO_CMD);
    // The new bindings would be seen by later tests, so the tables are emptied and then filled
    // with the defaults again.
    clear_keymap_tables();
    init_keymap_tables();
}

// What the player typed into an option line is shown as typed in the
// messages about it: a "<" in it is no colour mark-up.
TEST_F(SecondBlockKeys, TypedTextInTheReportsIsShownAsTyped)
{
    options.show_more_prompt = false;
    // Each row puts a "<" in another part of the line: the command, the key, and the texts quoted
    // by the bracket and missing-name reports. Each message must come out with it intact.
    const struct
    {
        const char* line;
        const char* shown;
    } cases[] = {
        {"bindkey = [x] <red>oops</red>", "No command named '<red>oops</red>'"},
        {"bindkey = [<w>] CMD_X", "Invalid key '<w>' in bindkey directive '[<w>] CMD_X'"},
        {"bindkey = [] <w>", "No key in bindkey directive '[] <w>'"},
        {"bindkey = <w>] [", "Bad bindkey bracketing in '<w>] ['"},
        {"bindkey = [<]", "No command name for bindkey directive '[<]'"},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        // The history is emptied first, so that reading from position 0 returns just what this one
        // line said.
        clear_message_history();
        int from = 0;
        apply(opts, c.line);
        // The last message may still be pending and not yet in the history. Without this step the
        // read below could miss it.
        flush_pending_message();
        std::string said;
        for (const std::string& line : get_recent_messages(from, false, nullptr))
            said += line;
        EXPECT_EQ(said, c.shown) << c.line;
    }
    clear_keymap_tables();
    init_keymap_tables();

    // The error of the script hook, and an option problem once a game runs.
    const auto shown_as = [](const std::function<void()>& act)
    {
        clear_message_history();
        int from = 0;
        act();
        flush_pending_message();
        std::string said;
        for (const std::string& line : get_recent_messages(from, false, nullptr))
            said += line;
        return said;
    };
    // The level 0 given to error() stops Lua from putting a file and line in front of the text, so
    // the message can be compared exactly.
    ASSERT_EQ(
        0, ylua.lua_execstring("c_process_lua_option = function() error('<red>bad</red>', 0) end"));
    option_set opts;
    // "foo" is no known key and the last argument is true, so the line is passed on to the hook,
    // which raises the error.
    EXPECT_EQ(shown_as([&] { apply(opts, "foo = bar", true); }), "Lua error: <red>bad</red>");
    const bool saved_need_save = yorel_state.need_save;
    // With need_save set, an option problem is shown as a warning message instead of being added
    // to startup_errors. It is a shared flag, so the old value is put back afterwards.
    yorel_state.need_save = true;
    EXPECT_EQ(shown_as([&] { opts.report_option_problem("Cannot find file \"<red>x</red>\"."); }),
              "Warning: Cannot find file \"<red>x</red>\".");
    yorel_state.need_save = saved_need_save;
    clear_message_history();
}

TEST_F(SecondBlockKeys, ConstantProtectsAVariable)
{
    option_set opts;
    apply(opts, "$dir := saves");
    apply(opts, "constant = Dir"); // lower-cased to "dir"
    EXPECT_EQ(opts.constants, (std::set<std::string>{"dir"}));
    // Assigning to a constant is ignored without a word: the value stays "saves", and the list of
    // reports further down has no entry for it.
    apply(opts, "$dir := other");
    EXPECT_EQ(opts.variables["dir"], "saves");
    // The variable is expanded inside the value of another option, so the protected value is also
    // the one in use.
    apply(opts, "save_dir = $dir");
    EXPECT_EQ(opts.save_dir, "saves");

    // Naming a constant twice is reported but does no further harm; the set still holds "dir"
    // once.
    apply(opts, "constant = dir");
    apply(opts, "constant = nosuch");
    // A capitalised variable cannot be made constant: the value is lower-cased.
    apply(opts, "$Big := 1");
    // The variable was stored as "Big", while the value here is looked up as "big", so it is not
    // found.
    apply(opts, "constant = Big");
    EXPECT_EQ(yorel_state.startup_errors,
              (std::vector<std::string>{"'dir' is already a constant",
                                        "No variable named 'nosuch' to make constant",
                                        "No variable named 'big' to make constant"}));
    EXPECT_EQ(opts.constants, (std::set<std::string>{"dir"}));

    // Once a game runs the same problems are warnings on the error channel.
    yorel_state.need_save = true;
    apply(opts, "constant = nosuch");
    EXPECT_EQ(shown_messages(), std::to_string(MSGCH_ERROR)
                                    + ":Warning: No variable named 'nosuch' to make constant\n");
    // The count has not moved from 3, so the warning was shown in place of a start-up report and
    // not in addition to one.
    EXPECT_EQ(yorel_state.startup_errors.size(), 3u);
}

namespace
{
// Script files where the user interpreter finds them: the data directory
// beside the test program.
class LuaFileKey : public OptionKeysTest
{
protected:
    void SetUp() override
    {
        OptionKeysTest::SetUp();
        char buf[4096];
        // readlink does not end the text with a zero byte, so the path is built from the returned
        // length. On failure that is -1, which the next check stops before it can be used as a
        // length.
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
        ASSERT_GT(n, 0);
        dir = fs::path(std::string(buf, n)).parent_path() / "dat" / "luatest";
        // This does nothing if the directory is already there, so runs after the first pass as
        // well.
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // With an error code remove does not throw, so a file that is already gone cannot stop the
        // clean-up. The base class is torn down last, in the reverse of SetUp.
        std::error_code ec;
        for (const std::string& name : written)
            fs::remove(dir / name, ec);
        OptionKeysTest::TearDown();
    }
    // This returns the name relative to the data directory, which is the form "lua_file" expects,
    // and not the full path on disk. The bare name is noted for TearDown.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name) << text;
        written.push_back(name);
        return "luatest/" + name;
    }
    static int lua_global_int(const char* name)
    {
        lua_State* ls = ylua.lua_state();
        lua_getglobal(ls, name);
        // lua_tonumber gives 0 for a value that is not a number, so an unset global reads as 0.
        // The pop afterwards leaves the shared Lua stack as it was.
        const int value = static_cast<int>(lua_tonumber(ls, -1));
        lua_pop(ls, 1);
        return value;
    }

    fs::path dir;
    std::vector<std::string> written;
};
} // namespace

TEST_F(LuaFileKey, RunsOnceAndOnlyWithScriptsEnabled)
{
    // A name of its own per run of the test, since the interpreter
    // remembers the files it has run for the whole process.
    const std::string stem = "option_key_" + std::to_string(getpid()) + "_"
                             + std::to_string(testing::UnitTest::GetInstance()->random_seed());
    // The script counts its own runs in a Lua global, which lets the test tell one run from two.
    const std::string script =
        write(stem + ".lua", "option_file_runs = (option_file_runs or 0) + 1\n");
    // The capital letter in the name matters: a key that lower-cased its value would look for
    // another file.
    const std::string broken = write(stem + "_Broken.lua", "error('script stopped', 0)\n");
    ASSERT_EQ(0, ylua.lua_execstring("option_file_runs = 0"));

    option_set opts;
    // A line read with scripts switched off must not mark the file as run, or the next line, which
    // has them switched on, would skip it and the count would stay at 0.
    apply(opts, "lua_file = " + script, false); // the first reading: no scripts
    EXPECT_EQ(lua_global_int("option_file_runs"), 0);
    apply(opts, "lua_file = " + script, true);
    apply(opts, "lua_file = " + script, true); // run once only
    EXPECT_EQ(lua_global_int("option_file_runs"), 1);
    EXPECT_EQ(shown_messages(), "");

    // The file name keeps its case; a failure is shown, once.
    apply(opts, "lua_file = " + broken, true);
    // The file counts as run even though it failed, so this second line does nothing and the
    // message below appears once.
    apply(opts, "lua_file = " + broken, true);
    EXPECT_EQ(shown_messages(), std::to_string(MSGCH_ERROR) + ":Lua error: script stopped\n");

    // The error text is shown as it is, never read as colour mark-up.
    const std::string marked = write(stem + "_Marked.lua", "error('<red>x</red>', 0)\n");
    // Reading from position 0 would also return the earlier "script stopped" message, so the
    // history is emptied before the next file is run.
    clear_message_history();
    int from = 0;
    apply(opts, "lua_file = " + marked, true);
    flush_pending_message();
    const std::vector<std::string> said = get_recent_messages(from, false, nullptr);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "Lua error: <red>x</red>");

    // Only the data directories are searched, and no path leaves them.
    apply(opts, "lua_file = ../" + script, true);
    // The refused name reaches the error channel as a Lua error. Just the start of the text is
    // looked for, since the rest of the message depends on the path.
    EXPECT_NE(shown_messages().find(":Lua error: invalid filename"), std::string::npos);
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    // The interpreter is shared by the tests of this program, so the counter is taken out of it
    // again.
    ylua.lua_execstring("option_file_runs = nil");
}
