// The first block's option keys with lists, patterns and compound values:
// lists that append on every line, message filters, sounds, menu colours,
// the autopickup classes, masks and the dump order under their operators,
// the dump and kill settings, "opt" lists, and the files that "include" and
// "additional_macro_file" find.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "config/colours.h"
#include "config/command_line.h"
#include "config/menu_sort_rule.h"
#include "config/option_keys.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/stash_filters.h"
#include "config/ylua.h"
#include "foundation/state.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel/travel_terrain.h"
#include "world/terrain.h"
#include "world/travel_terrain_table.h"
#include "temp_files.h"

namespace
{
// Keeps the start-up errors, the -rcdir list, the stash filters, the
// forbidden travel terrain and the script hook as they were, and starts each
// test with none of them.
class ListOptionKeys : public ::testing::Test
{
protected:
    // These globals outlive a test, so each is copied first and emptied afterwards. The option
    // lines under test write to the same globals, and a leftover entry from another test would
    // break the exact comparisons of whole lists below.
    void SetUp() override
    {
        saved_errors = yorel_state.startup_errors;
        yorel_state.startup_errors.clear();
        saved_rc_dirs = system_environment.rc_dirs;
        system_environment.rc_dirs.clear();
        saved_filters = stash_filters;
        stash_filters.clear();
        // The terrain table is not copied as the others are. It is rebuilt here and again in
        // TearDown, which drops any terrain that "travel_avoid_terrain" forbade.
        init_travel_terrain();
        // The hook is parked in a global of the interpreter itself, so no C++ handle to it is
        // needed. TearDown must run the mirror of this chunk, or the hook would stay nil for later
        // tests.
        ASSERT_EQ(0, ylua.lua_execstring("saved_option_hook = c_process_lua_option\n"
                                         "c_process_lua_option = nil"));
    }
    void TearDown() override
    {
        yorel_state.startup_errors = saved_errors;
        system_environment.rc_dirs = saved_rc_dirs;
        stash_filters = saved_filters;
        init_travel_terrain();
        ylua.lua_execstring("c_process_lua_option = saved_option_hook\n"
                            "saved_option_hook = nil");
        // The removal goes backwards because make_dir records a directory before write_file
        // records the files in it, and remove() fails on a directory that still has entries.
        for (auto it = made_files.rbegin(); it != made_files.rend(); ++it)
            remove(it->c_str());
    }

    // A fresh directory under the tests' temporary base.
    std::string make_dir()
    {
        std::string name = test_temp_base() + "yorel_option_keys_XXXXXX";
        // mkdtemp overwrites the six X's in the string's own buffer, so from here on name holds
        // the path that was really created.
        EXPECT_TRUE(mkdtemp(name.data()));
        note_suite_temp_path(name);
        made_files.push_back(name);
        return name;
    }
    // Call this after make_dir has made the directory, since the order of the calls is also the
    // order in made_files that TearDown relies on.
    void write_file(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before an option line can open the file.
        std::ofstream(path) << text;
        made_files.push_back(path);
    }

    std::vector<std::string> saved_errors;
    std::vector<std::string> saved_rc_dirs;
    std::vector<item_record> saved_filters;
    std::vector<std::string> made_files;
    // The framework builds a new fixture object for each test, so every test starts from the
    // default options. Within one test the lines add up.
    option_set opts;
};

std::vector<std::string> pattern_texts(const std::vector<basic_text_pattern>& list)
{
    std::vector<std::string> texts;
    for (const basic_text_pattern& p : list)
        texts.push_back(p.tostring());
    return texts;
}
} // namespace

TEST_F(ListOptionKeys, PatternAndWordListsAppendOnEveryLine)
{
    using texts = std::vector<std::string>;
    // Items are split at commas and trimmed, and the blank one between the two commas is dropped,
    // so this line adds two patterns and not three.
    apply_option_line(opts, "note_monsters = Orc, , ogre", false);
    apply_option_line(opts, "note_monsters = troll", false);
    apply_option_line(opts, "note_monsters -= troll", false); // no operator empties a list
    EXPECT_EQ(pattern_texts(opts.note_monsters), (texts{"Orc", "ogre", "troll", "troll"}));
    // The patterns match case-sensitively.
    EXPECT_TRUE(opts.note_monsters[0].matches("an Orc warrior"));
    // A pattern is searched for inside the text, so "Orc" is found in the middle of "an Orc
    // warrior", but the lower-case "orc" here does not count.
    EXPECT_FALSE(opts.note_monsters[0].matches("an orc warrior"));

    // The tab after the comma is trimmed like a space, and the inner space and the capitals of
    // "You Feel" are kept.
    apply_option_line(opts, "note_messages = You Feel,\tGods", false);
    apply_option_line(opts, "drop_filter += Useless", false);
    // This key and "fsim_kit" lower-case their values, while "note_messages" and "drop_filter"
    // above keep the case. The expected lists below differ for that reason.
    apply_option_line(opts, "auto_exclude = Oklob Plant, Statue", false);
    apply_option_line(opts, "fsim_kit = Long Sword, Ring Mail", false);
    apply_option_line(opts, "fsim_kit = dagger", false);
    EXPECT_EQ(pattern_texts(opts.note_messages), (texts{"You Feel", "Gods"}));
    EXPECT_EQ(pattern_texts(opts.drop_filter), (texts{"Useless"}));
    EXPECT_EQ(pattern_texts(opts.auto_exclude), (texts{"oklob plant", "statue"}));
    EXPECT_EQ(opts.fsim_kit, (texts{"long sword", "ring mail", "dagger"}));

    // A pattern that does not compile is kept, and never matches.
    apply_option_line(opts, "drop_filter = ((", false);
    ASSERT_EQ(opts.drop_filter.size(), 2u);
    EXPECT_EQ(opts.drop_filter[1].tostring(), "((");
    // The text does not even match itself, which shows that a broken expression is not searched
    // for as plain text instead.
    EXPECT_FALSE(opts.drop_filter[1].matches("(("));

    // Message colours add to the list too, whatever the operator.
    apply_option_line(opts, "message_colour = yellow:Gold", false);
    apply_option_line(opts, "message_color = lightred:danger:You Die", false);
    ASSERT_EQ(opts.message_colour.size(), 2u);
    EXPECT_EQ(opts.message_colour[0].colour, 14);
    // With three parts the order is colour, channel, pattern. In "lightred:danger:You Die" the
    // middle part sets the channel, and the pattern keeps its capitals.
    EXPECT_EQ(opts.message_colour[1].message.pattern.tostring(), "You Die");
    EXPECT_EQ(opts.message_colour[1].message.channel, channel_from_name("danger"));
}

TEST_F(ListOptionKeys, MessageFiltersTakeAnOptionalChannel)
{
    // The part before the colon is cut off when it names a channel. "any" is cut off as well and
    // gives -1, which stands for no particular channel.
    apply_option_line(opts, "force_more_message = danger:You feel, any:You die", false);
    // "foo" and the empty text before ":x" name no channel, so the colon belongs to the pattern
    // and the whole item is kept with channel -1.
    apply_option_line(opts, "force_more_message = foo:bar, :x", false);
    const struct
    {
        int channel;
        const char* pattern;
    } expected[] = {
        {channel_from_name("danger"), "You feel"}, {-1, "You die"}, {-1, "foo:bar"}, {-1, ":x"}};
    ASSERT_EQ(opts.force_more_message.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(opts.force_more_message[i].channel, expected[i].channel) << i;
        EXPECT_EQ(opts.force_more_message[i].pattern.tostring(), expected[i].pattern) << i;
    }
    // Without this check the first row could pass for nothing: if "danger" were unknown, both
    // sides of the comparison would be -1.
    EXPECT_NE(channel_from_name("danger"), -1);

    // Both keys of the travel stops fill one list.
    apply_option_line(opts, "stop_travel = Found", false);
    apply_option_line(opts, "travel_stop_message = warning:Careful", false);
    ASSERT_EQ(opts.stop_travel.size(), 2u);
    EXPECT_EQ(opts.stop_travel[0].pattern.tostring(), "Found");
    EXPECT_EQ(opts.stop_travel[1].channel, channel_from_name("warning"));
}

TEST_F(ListOptionKeys, SoundsRecordAPatternAndAFile)
{
    // The item is split at its first colon, so the colon after the drive letter stays in the file
    // name. "ding.wav" has no colon and is dropped, which leaves two of the three items.
    apply_option_line(opts, "sound = You hear:C:\\snd\\Ding.wav, ding.wav, :empty.wav", false);
    ASSERT_EQ(opts.sound.size(), 2u);
    EXPECT_EQ(opts.sound[0].pattern.tostring(), "You hear");
    EXPECT_EQ(opts.sound[0].soundfile, "C:\\snd\\Ding.wav");
    EXPECT_EQ(opts.sound[1].pattern.tostring(), "");
    EXPECT_EQ(opts.sound[1].soundfile, "empty.wav");
    // An empty pattern is stored but matches no text, so the ":empty.wav" entry does not answer to
    // every message.
    EXPECT_FALSE(opts.sound[1].pattern.matches("anything"));
}

TEST_F(ListOptionKeys, MenuColoursAreTagPatternAndColour)
{
    // Four of these seven items are kept. "purple" gives no colour here, "lightred" alone has no
    // pattern, and "lightred : amulet" is lost though "lightred:potion" is accepted, so spaces
    // around the colon matter. In "inventory:yellow:Scroll:extra" the fourth part is ignored, and
    // the doubled colon in "lightred::ring" does no harm.
    apply_option_line(opts,
                      "menu_colour = lightred:potion, inventory:yellow:Scroll:extra, "
                      "purple:potion, 12:wand, lightred, lightred::ring, lightred : amulet",
                      false);
    apply_option_line(opts, "menu_color = pickup:green:gold", false);
    const struct
    {
        const char* tag;
        const char* pattern;
        int colour;
    } expected[] = {{"", "potion", 12},
                    {"inventory", "Scroll", 14},
                    {"", "wand", 12},
                    {"", "ring", 12},
                    {"pickup", "gold", 2}};
    ASSERT_EQ(opts.menu_colour.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(opts.menu_colour[i].tag, expected[i].tag) << i;
        EXPECT_EQ(opts.menu_colour[i].pattern.tostring(), expected[i].pattern) << i;
        EXPECT_EQ(opts.menu_colour[i].colour, expected[i].colour) << i;
    }
    // The dropped items leave no report behind; a bad menu colour is skipped in silence.
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(ListOptionKeys, AutopickupClassSymbols)
{
    // Each symbol sets one bit, and some share a bit: "x", "X" and "&" all lead to bit 14. The row
    // of seven symbols gives 0x301f, which is bits 0 to 4, 12 and 13. A bad symbol, the inner
    // space included, is reported and the symbols after it still count, so "q!" yields bit 8.
    const struct
    {
        const char* line;
        int mask;
        const char* report; // "" for none
    } cases[] = {
        {"autopickup = $?!", (1 << 15) | (1 << 6) | (1 << 8), ""},
        {"autopickup = $ ?", (1 << 15) | (1 << 6), "Bad object type ' ' for autopickup.\n"},
        {"autopickup = x", 1 << 14, ""},
        {"autopickup = X&", 1 << 14, ""},
        {"autopickup = :+", 1 << 10, ""},
        {"autopickup = \"=", 1 << 7, ""},
        {"autopickup = |\\", 1 << 11, ""},
        {"autopickup = .", 1 << 5, ""}, // the second "." never counts
        {"autopickup = )([/%0}", 0x301f, ""},
        {"autopickup = q!", 1 << 8, "Bad object type 'q' for autopickup.\n"},
        {"autopickup =", 0, ""},
    };
    for (const auto& c : cases)
    {
        yorel_state.startup_errors.clear();
        // The field starts with several bits set, so a line that added to the mask instead of
        // replacing it would be caught. The empty value has to bring it down to 0.
        opts.autopickup = 0x85d8;
        apply_option_line(opts, c.line, false);
        EXPECT_EQ(opts.autopickup, c.mask) << c.line;
        if (*c.report)
            EXPECT_EQ(yorel_state.startup_errors, std::vector<std::string>{c.report}) << c.line;
        else
            EXPECT_TRUE(yorel_state.startup_errors.empty()) << c.line;
    }
}

TEST_F(ListOptionKeys, MasksAndTheDumpOrderFollowTheirOperators)
{
    apply_option_line(opts, "explore_stop = stairs", false);
    // A plain "=" starts from an empty mask, so the stairs bit of the line before is gone and
    // 0x001 alone remains.
    apply_option_line(opts, "explore_stop = items", false);
    EXPECT_EQ(opts.explore_stop, 0x001);
    // "+=" keeps the 0x001 that was there and adds one bit for each of its two words: 0x001 +
    // 0x010 + 0x020 = 0x031.
    apply_option_line(opts, "explore_stop += stairs, shops", false);
    EXPECT_EQ(opts.explore_stop, 0x031);
    apply_option_line(opts, "explore_stop -= items", false);
    EXPECT_EQ(opts.explore_stop, 0x030);
    // The unknown word adds no bit, but the "=" has already emptied the mask, so the result is 0
    // and not the old 0x030.
    apply_option_line(opts, "explore_stop = nonsense", false);
    EXPECT_EQ(opts.explore_stop, 0);

    apply_option_line(opts, "explore_stop_prompt += altars", false);
    EXPECT_EQ(opts.explore_stop_prompt, 0x040);
    // The runes bit was not set beforehand. Taking it away must leave it clear, so "-=" clears
    // bits and does not flip them.
    apply_option_line(opts, "explore_stop_prompt -= altars, runes", false);
    EXPECT_EQ(opts.explore_stop_prompt, 0);

    using texts = std::vector<std::string>;
    apply_option_line(opts, "dump_order = header, stats", false);
    EXPECT_EQ(opts.dump_order, (texts{"header", "stats"}));
    // "+=" does not look for duplicates, so "stats" now stands in the list twice, which the next
    // step needs.
    apply_option_line(opts, "dump_order += notes, stats", false);
    EXPECT_EQ(opts.dump_order, (texts{"header", "stats", "notes", "stats"}));
    // One "-=" removes the first match alone: the "stats" in second place goes and the last one
    // stays.
    apply_option_line(opts, "dump_order -= stats", false);
    EXPECT_EQ(opts.dump_order, (texts{"header", "notes", "stats"}));
    apply_option_line(opts, "dump_order -= Missing", false);
    EXPECT_EQ(opts.dump_order, (texts{"header", "notes", "stats"}));
    // The value is lower-cased before it is stored, so "Kills" becomes "kills", and "=" discards
    // the three older entries.
    apply_option_line(opts, "dump_order = Kills", false);
    EXPECT_EQ(opts.dump_order, (texts{"kills"}));
}

TEST_F(ListOptionKeys, DumpOriginsAndTheKillMap)
{
    // The mask is the sum of the bits of the known words, so "rods, books" is 128 + 32 = 160.
    // "all" and "everything" give 255 wherever they stand in the list. Case does not matter, both
    // "ego armour" and "ego_weapons" are accepted, and unknown words add nothing.
    const struct
    {
        const char* value;
        int mask;
    } origins[] = {
        {"rods, books", 160},
        {"all, rods", 255},
        {"rods, everything", 255},
        {"Artifact, ego armour, ego_weapons", 7},
        {"jewelry, runes, staves", 88},
        {"nothing, ego", 0},
        {"", 0},
    };
    for (const auto& o : origins)
    {
        // 33 is a value that no row expects, so a row passes only if its line replaced the field.
        opts.dump_item_origins = 33;
        apply_option_line(opts, std::string("dump_item_origins = ") + o.value, false);
        EXPECT_EQ(opts.dump_item_origins, o.mask) << o.value;
    }

    // An entry's index is the group being mapped and its value is the group it is counted with.
    // Here entries 1 and 2, for friend and other, are both sent to 0, for you.
    apply_option_line(opts, "kill_map = friend:you, other:you", false);
    EXPECT_EQ(opts.kill_map[0], 0);
    EXPECT_EQ(opts.kill_map[1], 0);
    EXPECT_EQ(opts.kill_map[2], 0);
    // Just the last item takes effect. "nobody" is no group, "you : friend" has spaces around its
    // colon and "other" has no target, so entries 0 and 1 keep their 0.
    apply_option_line(opts, "kill_map = friend:nobody, you : friend, other, Other:Friend", false);
    EXPECT_EQ(opts.kill_map[0], 0);
    EXPECT_EQ(opts.kill_map[1], 0);
    EXPECT_EQ(opts.kill_map[2], 1); // lower-cased first
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(ListOptionKeys, OptionListsApplyEachItemWithoutTheCatchAll)
{
    // The flag is set by hand so that "!trap_prompt" has something to switch off.
    opts.trap_prompt = true;
    // Three forms of item appear here: a bare key means true, a leading "!" means false, and
    // "key:value" stands for "key = value".
    apply_option_line(opts, "option = autopickup_no_burden, !trap_prompt, travel_delay:20", true);
    EXPECT_TRUE(opts.autopickup_no_burden);
    EXPECT_FALSE(opts.trap_prompt);
    EXPECT_EQ(opts.travel_delay, 20);
    // Only the "option" line itself reaches the catch-all.
    EXPECT_EQ(opts.named_options,
              (std::map<std::string, std::string>{
                  {"option", "autopickup_no_burden, !trap_prompt, travel_delay:20"}}));

    // Each item's value follows its own key's case rule.
    apply_option_line(opts, "opt = name:Mixed Case, fsim_mons:Big Rat, unknown_key", false);
    EXPECT_EQ(opts.name, "Mixed Case");
    EXPECT_EQ(opts.fsim_mons, "big rat");

    // Lists inside lists stop at a depth.
    std::string line = "opt = ";
    // The outer "opt =" and these 20 inner ones, with the limit at 16, make a chain of 21 lists,
    // so "random_pick" lies beyond the limit and is not applied.
    for (int i = 0; i < MAX_OPTION_LIST_DEPTH + 4; ++i)
        line += "opt:";
    line += "random_pick";
    opts.random_pick = false;
    apply_option_line(opts, line, false);
    EXPECT_FALSE(opts.random_pick);
    EXPECT_EQ(yorel_state.startup_errors,
              std::vector<std::string>{"Skipping option list nested more than 16 deep."});

    line = "opt = ";
    // One inner list fewer than the limit, plus the outer one, makes exactly 16, the deepest
    // nesting that still works.
    for (int i = 0; i < MAX_OPTION_LIST_DEPTH - 1; ++i)
        line += "opt:";
    apply_option_line(opts, line + "random_pick", false);
    EXPECT_TRUE(opts.random_pick);
    // The count is still the one report from the longer chain, so this line added none.
    EXPECT_EQ(yorel_state.startup_errors.size(), 1u);
}

TEST_F(ListOptionKeys, IncludedFilesObeyEveryRuleAndAreReadOnce)
{
    const std::string dir = make_dir();
    const std::string rc_dir = make_dir();
    // The file goes through the same rules as a single line: an "opt" list, a value out of range,
    // a list key and a further "include". That last line leads on to Second.txt.
    write_file(dir + "/Extra.txt", "opt = !good_random\n"
                                   "hp_warning = 150\n"
                                   "note_monsters = Orc\n"
                                   "include = Second.txt\n");
    // Second.txt lies in an -rcdir directory and reaches Extra.txt again
    // by its full name.
    write_file(rc_dir + "/Second.txt", "note_monsters = Ogre\n"
                                       "include = "
                                           + dir + "/Extra.txt\n");
    system_environment.rc_dirs = {rc_dir};
    // No init.txt is created. Its path just tells the search which directory to look in, and that
    // is how the bare name "Extra.txt" is found.
    opts.init_file_name = dir + "/init.txt";

    testing::internal::CaptureStderr();
    apply_option_line(opts, "include = Extra.txt", false);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(opts.good_random);
    EXPECT_EQ(opts.hp_warning, 0);
    // The bad percentage is reported on stderr, while the skipped file below goes to
    // startup_errors. The two kinds of report have to be checked in different places.
    EXPECT_EQ(err, "Bad HP warning percentage -- 150\n");
    // Each pattern is there once. Had the second "include" of Extra.txt been read, "Orc" would
    // show up again after "Ogre".
    EXPECT_EQ(pattern_texts(opts.note_monsters), (std::vector<std::string>{"Orc", "Ogre"}));
    EXPECT_EQ(
        yorel_state.startup_errors,
        std::vector<std::string>{"Skipping previously included file: \"" + dir + "/Extra.txt\"."});

    yorel_state.startup_errors.clear();
    apply_option_line(opts, "include = Missing.txt", false);
    EXPECT_EQ(yorel_state.startup_errors,
              std::vector<std::string>{"Cannot find file \"Missing.txt\"."});
}

TEST_F(ListOptionKeys, MacroFilesAreFoundByTheirRawNames)
{
    const std::string dir = make_dir();
    const std::string rc_dir = make_dir();
    write_file(dir + "/Macros.txt", "");
    write_file(rc_dir + "/More.txt", "");
    system_environment.rc_dirs = {rc_dir};
    opts.init_file_name = dir + "/init.txt";

    // The search covers the same two places as for "include": beside the init file, then the
    // -rcdir list. What is stored is the full path that was found, with its case kept.
    apply_option_line(opts, "additional_macro_file = Macros.txt", false);
    apply_option_line(opts, "additional_macro_file += More.txt", false);
    // Even with "=" the two earlier entries survive, and a file that is not found adds a report
    // instead of an entry.
    apply_option_line(opts, "additional_macro_file = Nope.txt", false);
    EXPECT_EQ(opts.additional_macro_file,
              (std::vector<std::string>{dir + "/Macros.txt", rc_dir + "/More.txt"}));
    EXPECT_EQ(yorel_state.startup_errors,
              std::vector<std::string>{"Cannot find macro file \"Nope.txt\"."});
}

TEST_F(ListOptionKeys, KeysThatHandTheirItemsOn)
{
    apply_option_line(opts, "travel_avoid_terrain = Deep Water, lava", false);
    EXPECT_TRUE(travel_terrain[DNGN_DEEP_WATER] == TRAVEL_FORBIDDEN);
    // "Deep Water" is matched without regard to case, yet it forbids that one terrain and not the
    // other kind of water. The check relies on the table SetUp rebuilt.
    EXPECT_FALSE(travel_terrain[DNGN_SHALLOW_WATER] == TRAVEL_FORBIDDEN);
    apply_option_line(opts, "travel_avoid_terrain = shallow water", false);
    EXPECT_TRUE(travel_terrain[DNGN_SHALLOW_WATER] == TRAVEL_FORBIDDEN);

    // A number picks the item class, and a second one after the colon picks the sub-type. Without
    // it the sub-type is 255. Other text is looked up as a name, lower-cased first, as the report
    // below shows.
    apply_option_line(opts, "stash_filter = 4, 4:21, 0:300, No Such Thing", false);
    ASSERT_EQ(stash_filters.size(), 3u);
    EXPECT_EQ(stash_filters[0].base_type, OBJ_FOOD);
    EXPECT_EQ(stash_filters[0].sub_type, 255);
    EXPECT_EQ(stash_filters[1].sub_type, 21);
    EXPECT_EQ(stash_filters[2].base_type, OBJ_WEAPONS);
    // The sub-type is kept in eight bits, so 300 is stored as 300 - 256 = 44 and no report is
    // made.
    EXPECT_EQ(stash_filters[2].sub_type, 300 & 0xff);
    EXPECT_EQ(yorel_state.startup_errors,
              std::vector<std::string>{"Invalid stash filter 'no such thing'"});

    // Sort rules are split at ";"; a rule for any menu replaces the others.
    apply_option_line(opts, "sort_menus = inv: true : basename; drop:auto:5", false);
    // A new option_set already holds one rule, so the two added here stand at indexes 1 and 2.
    ASSERT_EQ(opts.sort_menus.size(), 3u);
    EXPECT_EQ(opts.sort_menus[1].menu_kind, 0);
    EXPECT_EQ(opts.sort_menus[2].menu_kind, 1);
    EXPECT_EQ(opts.sort_menus[2].min_items, 5);
    apply_option_line(opts, "sort_menus = true", false);
    ASSERT_EQ(opts.sort_menus.size(), 1u);
    // A rule without a menu name gets kind -1, for any menu, and it is now the sole entry.
    EXPECT_EQ(opts.sort_menus[0].menu_kind, -1);
}
