// The option keys with a single value: the first block's flags, bounded
// numbers with their reports, choices, names, paths and colours, and which
// keys end before the catch-all step.
#include "config/option_keys.h"

#include <gtest/gtest.h>

#include "config/command_line.h"
#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/state.h"

// ---------------------------------------------------------------------------
// The first block's keys with a single value.

namespace
{
// Keeps the start-up errors, the base directory and the script hook of the
// process as they were, and starts each test with no errors and no hook.
class FirstBlockKeys : public ::testing::Test
{
protected:
    // The old values are copied before anything is cleared, so TearDown has them to put back. A
    // fatal failure here skips the test body, yet googletest still runs TearDown.
    void SetUp() override
    {
        // The list belongs to the process, not to an option_set. Errors left by earlier code would
        // otherwise break the checks that it is empty or holds exactly one report.
        saved_errors = yorel_state.startup_errors;
        yorel_state.startup_errors.clear();
        // The "yorel_dir" key writes to the process-wide system_environment, so a fresh option_set
        // per test is not enough to undo it.
        saved_yorel_dir = system_environment.yorel_dir;
        // The hook is parked in a Lua global because its value lives inside the interpreter. If no
        // hook was set, nil is saved and nil is restored later. With the hook gone, a line that
        // gets as far as the catch-all with scripts on lands in named_options, which the last test
        // relies on.
        ASSERT_EQ(0, ylua.lua_execstring("saved_option_hook = c_process_lua_option\n"
                                         "c_process_lua_option = nil"));
    }
    void TearDown() override
    {
        yorel_state.startup_errors = saved_errors;
        system_environment.yorel_dir = saved_yorel_dir;
        // The hook goes back first and only then is the parking global cleared. The other way
        // round, the saved function would be lost and the hook would stay nil.
        ylua.lua_execstring("c_process_lua_option = saved_option_hook\n"
                            "saved_option_hook = nil");
    }

    // Applies the line with scripts off; what it wrote to the standard error
    // stream is kept in `err`.
    void apply(option_set& opts, const std::string& line, bool runscript = false)
    {
        // googletest allows one capture of this stream at a time, so it must be ended by
        // GetCapturedStderr before the next call to apply. Nothing between the two may return
        // early.
        testing::internal::CaptureStderr();
        apply_option_line(opts, line, runscript);
        // Assigned, not appended: each call replaces what the previous line wrote, so a check of
        // `err` must follow the apply it is about.
        err = testing::internal::GetCapturedStderr();
    }

    std::vector<std::string> saved_errors;
    std::string saved_yorel_dir;
    std::string err;
};
} // namespace

// Runs one script of six lines over each key. The flag starts from whatever its default is, so the
// order matters: the steps bring it to true and to false in turn, and the unknown word "maybe" is
// tried in both states.
TEST_F(FirstBlockKeys, EveryFlagReadsItsWords)
{
    // Pairs each key with a pointer to the member it sets, so that one loop can serve them all.
    // Alternative spellings share a member: "colour_map" and "color_map" both lead to colour_map,
    // and "easy_quit_item_lists" sets easy_quit_item_prompts.
    const struct
    {
        const char* key;
        bool option_set::*field;
    } flags[] = {
        {"use_old_selection_order", &option_set::use_old_selection_order},
        {"show_inventory_weights", &option_set::show_inventory_weights},
        {"suppress_startup_errors", &option_set::suppress_startup_errors},
        {"clean_map", &option_set::clean_map},
        {"colour_map", &option_set::colour_map},
        {"color_map", &option_set::colour_map},
        {"easy_quit_item_prompts", &option_set::easy_quit_item_prompts},
        {"easy_quit_item_lists", &option_set::easy_quit_item_prompts},
        {"random_pick", &option_set::random_pick},
        {"good_random", &option_set::good_random},
        {"remember_name", &option_set::remember_name},
        {"show_gold_turns", &option_set::show_gold_turns},
        {"auto_list", &option_set::auto_list},
        {"autopickup_no_burden", &option_set::autopickup_no_burden},
        {"mouse_input", &option_set::mouse_input},
        {"pickup_thrown", &option_set::pickup_thrown},
        {"pickup_dropped", &option_set::pickup_dropped},
        {"use_fake_cursor", &option_set::use_fake_cursor},
        {"macro_meta_entry", &option_set::macro_meta_entry},
        {"classic_item_colours", &option_set::classic_item_colours},
        {"item_colour", &option_set::item_colour},
        {"item_color", &option_set::item_colour},
        {"easy_exit_menu", &option_set::easy_exit_menu},
        {"dos_use_background_intensity", &option_set::dos_use_background_intensity},
        {"trap_prompt", &option_set::trap_prompt},
        {"menu_colour_prefix_class", &option_set::menu_colour_prefix_class},
        {"menu_color_prefix_class", &option_set::menu_colour_prefix_class},
        {"menu_colour_shops", &option_set::menu_colour_shops},
        {"menu_color_shops", &option_set::menu_colour_shops},
        {"rest_wait_both", &option_set::rest_wait_both},
        {"zap_evoke_reminder", &option_set::zap_evoke_reminder},
        {"dump_book_spells", &option_set::dump_book_spells},
        {"level_map_title", &option_set::level_map_title},
        {"target_zero_exp", &option_set::target_zero_exp},
        {"target_oos", &option_set::target_oos},
        {"target_los_first", &option_set::target_los_first},
    };
    for (const auto& f : flags)
    {
        const std::string key = f.key;
        // Made anew for each key, but kept through its six lines, since the later checks depend on
        // the state the earlier lines left.
        option_set opts;
        apply(opts, key + " = Yes");
        EXPECT_TRUE(opts.*f.field) << key;
        apply(opts, key + " = maybe"); // not a flag word: kept
        EXPECT_TRUE(opts.*f.field) << key;
        apply(opts, key + " -= 0"); // operators are ignored
        EXPECT_FALSE(opts.*f.field) << key;
        // The same word as before, now with the flag false. Together the two checks tell "keeps
        // the old value" from "counts as true" and "counts as false".
        apply(opts, key + " = maybe");
        EXPECT_FALSE(opts.*f.field) << key;
        // Here the flag is known to be false, so a flag that is true by default also has to read a
        // true word to pass. The capitals show that case does not matter.
        apply(opts, key + " = TRUE");
        EXPECT_TRUE(opts.*f.field) << key;
        apply(opts, key + " = no");
        EXPECT_FALSE(opts.*f.field) << key;
    }
    // Checked once for the whole table, as nothing clears the list in the loop: even the "maybe"
    // lines must leave no start-up error.
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

// The first part uses one option_set throughout, so each step starts from the result of the one
// before. Setting either targeting flag to true switches the other off, while setting one to false
// or to an unknown word does not touch the other.
TEST_F(FirstBlockKeys, FlagsWithRulesOfTheirOwn)
{
    option_set opts;
    apply(opts, "target_unshifted_dirs = yes");
    EXPECT_TRUE(opts.target_unshifted_dirs);
    EXPECT_FALSE(opts.default_target);
    apply(opts, "default_target = yes");
    EXPECT_TRUE(opts.default_target);
    EXPECT_FALSE(opts.target_unshifted_dirs);
    apply(opts, "target_unshifted_dirs = yes");
    apply(opts, "default_target = no"); // false leaves the other alone
    EXPECT_FALSE(opts.default_target);
    EXPECT_TRUE(opts.target_unshifted_dirs);
    // The flag is true at this point, so the unknown word is seen to keep it, as with the plain
    // flags.
    apply(opts, "target_unshifted_dirs = maybe");
    EXPECT_TRUE(opts.target_unshifted_dirs);

    // Anything but a false word switches automatic pick-up on.
    for (const char* line :
         {"default_autopickup = no", "default_autopickup = 0", "default_autopickup = False"})
    {
        // Both fields start at the opposite of the wanted result, so a line that changed only one
        // of them, or neither, would fail.
        opts.default_autopickup = opts.autopickup_on = 1;
        apply(opts, line);
        EXPECT_EQ(opts.default_autopickup, 0) << line;
        EXPECT_EQ(opts.autopickup_on, 0) << line;
    }
    // Unlike the plain flags, an unknown word does not keep the old value here: "maybe" turns 0
    // into 1, and so does an empty value.
    for (const char* line :
         {"default_autopickup = maybe", "default_autopickup = yes", "default_autopickup ="})
    {
        opts.default_autopickup = opts.autopickup_on = 0;
        apply(opts, line);
        EXPECT_EQ(opts.default_autopickup, 1) << line;
        EXPECT_EQ(opts.autopickup_on, 1) << line;
    }
}

// Numbers out of range are treated in two ways. The percentages drop to 0, so 150 gives 0 and not
// 100, with a line on the standard error stream. The others move to the nearest bound, so 600
// gives 500; some of them add a start-up error and some say nothing.
TEST_F(FirstBlockKeys, NumbersKeepToTheirBoundsWithTheirReports)
{
    const struct
    {
        // Text that is no number reads as 0 and is then bounded like other values: "abc" gives
        // view_max_width 0, which is raised to 17. In "+12x" the reading stops at the x and gives
        // 12.
        const char* line;
        int option_set::*field;
        // The value left after bounding. The lowest int is written as -2147483647 - 1 because
        // 2147483648 does not fit an int, so the minus sign would be applied to a wider type.
        int value;
        // The report shows the number after it was clamped to int: 99999999999 appears as
        // 2147483647. The percentage lines differ and show 4000000000 unchanged.
        const char* report; // start-up error, "" for none
        const char* err;    // standard error stream, "" for none
    } cases[] = {
        // The percentages: 0..100 as unsigned numbers, else 0 and a line.
        {"hp_warning = 150", &option_set::hp_warning, 0, "", "Bad HP warning percentage -- 150\n"},
        {"hp_warning = -5", &option_set::hp_warning, 0, "", "Bad HP warning percentage -- -5\n"},
        {"hp_warning = 100", &option_set::hp_warning, 100, "", ""},
        {"hp_warning = 0", &option_set::hp_warning, 0, "", ""},
        {"mp_warning = 101", &option_set::mp_warning, 0, "", "Bad MP warning percentage -- 101\n"},
        {"mp_warning = 25", &option_set::mp_warning, 25, "", ""},
        {"note_hp_percent = 4000000000", &option_set::note_hp_percent, 0, "",
         "Bad HP note percentage -- 4000000000\n"},
        {"note_hp_percent = 40%", &option_set::note_hp_percent, 40, "", ""},
        // Reported bounds.
        {"ood_interesting = 600", &option_set::ood_interesting, 500,
         "Bad ood_interesting: 600 > 500", ""},
        {"ood_interesting = -1", &option_set::ood_interesting, 0, "Bad ood_interesting: -1 < 0",
         ""},
        {"ood_interesting = 500", &option_set::ood_interesting, 500, "", ""},
        {"rare_interesting = 100", &option_set::rare_interesting, 99,
         "Bad rare_interesting: 100 > 99", ""},
        {"rare_interesting = 0", &option_set::rare_interesting, 0, "", ""},
        {"mlist_min_height = 5000", &option_set::mlist_min_height, 5000, "", ""},
        {"mlist_min_height = -3", &option_set::mlist_min_height, 0, "Bad mlist_min_height: -3 < 0",
         ""},
        // Numbers past the int range are clamped to it before the check.
        {"ood_interesting = 99999999999", &option_set::ood_interesting, 500,
         "Bad ood_interesting: 2147483647 > 500", ""},
        {"mlist_min_height = 99999999999", &option_set::mlist_min_height, 2147483647, "", ""},
        // Silent bounds.
        {"view_max_width = 3", &option_set::view_max_width, 17, "", ""},
        {"view_max_width = 200", &option_set::view_max_width, 81, "", ""},
        {"view_max_width = abc", &option_set::view_max_width, 17, "", ""},
        {"view_max_height = 100", &option_set::view_max_height, 71, "", ""},
        {"view_max_height = 30", &option_set::view_max_height, 30, "", ""},
        {"travel_delay = -20", &option_set::travel_delay, -1, "", ""},
        {"travel_delay = 2001", &option_set::travel_delay, 2000, "", ""},
        {"travel_delay = 0", &option_set::travel_delay, 0, "", ""},
        {"level_map_cursor_step = 0", &option_set::level_map_cursor_step, 1, "", ""},
        {"level_map_cursor_step = 51", &option_set::level_map_cursor_step, 50, "", ""},
        {"explore_item_greed = -5000", &option_set::explore_item_greed, -1000, "", ""},
        {"explore_item_greed = 1001", &option_set::explore_item_greed, 1000, "", ""},
        {"explore_item_greed = -7", &option_set::explore_item_greed, -7, "", ""},
        {"fsim_rounds = 10", &option_set::fsim_rounds, 1000, "", ""},
        {"fsim_rounds = 9999999", &option_set::fsim_rounds, 500000, "", ""},
        {"fsim_rounds = 123456", &option_set::fsim_rounds, 123456, "", ""},
        {"dump_item_origin_price = -9", &option_set::dump_item_origin_price, -1, "", ""},
        {"dump_item_origin_price = 2000000", &option_set::dump_item_origin_price, 2000000, "", ""},
        // Any number, read as atoi reads it.
        {"fsim_str = -4", &option_set::fsim_str, -4, "", ""},
        {"fsim_int = +12x", &option_set::fsim_int, 12, "", ""},
        {"fsim_dex = 30", &option_set::fsim_dex, 30, "", ""},
        {"fsim_xl = 27", &option_set::fsim_xl, 27, "", ""},
        {"item_stack_summary_minimum = 0", &option_set::item_stack_summary_minimum, 0, "", ""},
        {"dump_message_count += -3000000000", &option_set::dump_message_count, -2147483647 - 1, "",
         ""},
    };
    for (const auto& c : cases)
    {
        // A new option_set per case, because many cases share a field and must not see the value
        // left by the one before.
        option_set opts;
        // SetUp clears the list only once per test. Without this, the report for 600 would still
        // be there when the next case is compared.
        yorel_state.startup_errors.clear();
        apply(opts, c.line);
        EXPECT_EQ(opts.*c.field, c.value) << c.line;
        // Compared in full, with the newline, so an empty string in the table demands that the
        // line wrote nothing.
        EXPECT_EQ(err, c.err) << c.line;
        // Looks at the first character, which is the terminating zero for "". Otherwise the list
        // must hold exactly this one report, so a second error would fail too.
        if (*c.report)
            EXPECT_EQ(yorel_state.startup_errors, std::vector<std::string>{c.report}) << c.line;
        else
            EXPECT_TRUE(yorel_state.startup_errors.empty()) << c.line;
    }
}

// What an unknown word does depends on the key. default_friendly_pickup, allow_self_target and
// pickup_mode keep their value; dump_kill_places goes to 1, the same as "single", and drop_mode
// goes to 0, also the same as "single".
TEST_F(FirstBlockKeys, ChoicesTakeWholeWords)
{
    const struct
    {
        const char* line;
        int option_set::*field;
        // Set directly on the field before the line is applied, so the case does not hang on the
        // default. For a word that must change the field it differs from `after`; for a word that
        // must leave it alone the two are equal, as with 7 and 7 for "pickup_mode = bogus".
        int before;
        // For pickup_mode, "single" and "no" give -1, "multiple" and "yes" give 0, and "auto:5"
        // gives the number after the colon. With nothing after the colon the number is 0.
        int after;
    } cases[] = {
        {"default_friendly_pickup = none", &option_set::default_friendly_pickup, 1, 0},
        {"default_friendly_pickup = Friend", &option_set::default_friendly_pickup, 0, 1},
        {"default_friendly_pickup = player", &option_set::default_friendly_pickup, 0, 2},
        {"default_friendly_pickup = all", &option_set::default_friendly_pickup, 0, 3},
        {"default_friendly_pickup = everyone", &option_set::default_friendly_pickup, 2, 2},
        {"easy_confirm = none", &option_set::easy_confirm, 1, 0},
        {"easy_confirm = SAFE", &option_set::easy_confirm, 0, 1},
        {"easy_confirm = all", &option_set::easy_confirm, 0, 0},
        {"allow_self_target = no", &option_set::allow_self_target, 1, 0},
        {"allow_self_target = prompt", &option_set::allow_self_target, 0, 1},
        {"allow_self_target = yes", &option_set::allow_self_target, 0, 2},
        {"allow_self_target = maybe", &option_set::allow_self_target, 2, 2},
        {"dump_kill_places = none", &option_set::dump_kill_places, 1, 0},
        {"dump_kill_places = all", &option_set::dump_kill_places, 1, 2},
        {"dump_kill_places = single", &option_set::dump_kill_places, 2, 1},
        {"dump_kill_places = bogus", &option_set::dump_kill_places, 0, 1},
        {"drop_mode = multi", &option_set::drop_mode, 0, 1},
        {"drop_mode = Multiple", &option_set::drop_mode, 0, 1},
        {"drop_mode = single", &option_set::drop_mode, 1, 0},
        {"drop_mode = anything", &option_set::drop_mode, 1, 0},
        {"pickup_mode = auto:5", &option_set::pickup_mode, -1, 5},
        {"pickup_mode = auto:", &option_set::pickup_mode, -1, 0},
        {"pickup_mode = multiple", &option_set::pickup_mode, -1, 0},
        {"pickup_mode = single", &option_set::pickup_mode, 0, -1},
        {"pickup_mode = yes", &option_set::pickup_mode, -1, 0},
        {"pickup_mode = no", &option_set::pickup_mode, 0, -1},
        {"pickup_mode = bogus", &option_set::pickup_mode, 7, 7},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        opts.*c.field = c.before;
        apply(opts, c.line);
        EXPECT_EQ(opts.*c.field, c.after) << c.line;
    }
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST_F(FirstBlockKeys, WordsNamesAndPaths)
{
    option_set opts;
    apply(opts, "name = Mixed Case");
    EXPECT_EQ(opts.name, "Mixed Case");
    // A value with a control character is refused whole, not stripped: the name set above must
    // survive. Take care when adding strings, as a \x escape swallows all hex digits after it, so
    // a letter from a to f straight after \x01 would become part of the escape.
    for (const char* bad :
         {"name = Bad\x01Name", "name = Esc\x1b[2J", "name = Tab\tName", "name = Del\x7f"})
    {
        apply(opts, bad);
        EXPECT_EQ(opts.name, "Mixed Case") << bad;
    }

    apply(opts, "save_dir = Saves/Here");
    apply(opts, "morgue_dir = Dumps/Here");
    apply(opts, "macro_dir = My Macros");
    // The one path here that is stored outside opts, in system_environment; TearDown puts the old
    // directory back.
    apply(opts, "yorel_dir = /Opt/Yorel/");
    apply(opts, "fsim_mons = Orc Warrior");
    EXPECT_EQ(opts.save_dir, "Saves/Here");
    EXPECT_EQ(opts.morgue_dir, "Dumps/Here");
    EXPECT_EQ(opts.macro_dir, "My Macros");
    EXPECT_EQ(system_environment.yorel_dir, "/Opt/Yorel/");
    // The monster name is lower-cased, while the paths, the channel and the host keep their case.
    EXPECT_EQ(opts.fsim_mons, "orc warrior");
    apply(opts, "tutorial_chat_channel = #Yorel");
    apply(opts, "tutorial_chat_host = Chat.Example.Net");
    EXPECT_EQ(opts.tutorial_chat_channel, "#Yorel");
    EXPECT_EQ(opts.tutorial_chat_host, "Chat.Example.Net");
}

// The field is a fixed character array, so a long value is cut, not refused: of the 26 letters, a
// to r remain, followed by zeros.
TEST_F(FirstBlockKeys, TileShowItemsKeepsEighteenCharacters)
{
    option_set opts;
    apply(opts, "tile_show_items = abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(opts.tile_show_items, "abcdefghijklmnopqr");
    EXPECT_EQ(opts.tile_show_items[18], '\0');
    // EXPECT_STREQ stops at the first zero and cannot see this character, so it is checked by
    // itself.
    EXPECT_EQ(opts.tile_show_items[19], '\0');

    // A shorter value leaves nothing of the longer one behind.
    apply(opts, "tile_show_items = !?/X");
    // The capital X comes out small, so this value is lower-cased as well.
    EXPECT_STREQ(opts.tile_show_items, "!?/x");
    // Starts at 4, just after the four characters of "!?/x". The longer value had 'e' there, which
    // a copy that wrote only the new text and one zero would leave further on. The sizeof covers
    // the whole field because it is an array, not a pointer.
    for (size_t i = 4; i < sizeof opts.tile_show_items; ++i)
        EXPECT_EQ(opts.tile_show_items[i], '\0') << i;
    apply(opts, "tile_show_items =");
    EXPECT_STREQ(opts.tile_show_items, "");
}

// Colours may be given as numbers or names and end up as the same kind of number: "12" gives 12
// and "Yellow" gives 14.
TEST_F(FirstBlockKeys, TravelColoursSpeciesAndJob)
{
    option_set opts;
    apply(opts, "tc_dangerous = 12");
    EXPECT_EQ(opts.tc_dangerous, 12);
    // One past the highest colour number, 15: the line is refused and the 12 from before stays.
    apply(opts, "tc_dangerous = 16");
    EXPECT_EQ(opts.tc_dangerous, 12);
    apply(opts, "tc_dangerous = LightBlue"); // lower-cased first
    EXPECT_EQ(opts.tc_dangerous, 9);
    apply(opts, "tc_reachable = Yellow");
    apply(opts, "tc_excluded = green");
    apply(opts, "tc_exclude_circle = 0");
    apply(opts, "tc_disconnected = nocolour");
    EXPECT_EQ(opts.tc_reachable, 14);
    EXPECT_EQ(opts.tc_excluded, 2);
    EXPECT_EQ(opts.tc_exclude_circle, 0);
    EXPECT_EQ(opts.tc_disconnected, 8);

    // "species" and "job" keep their case, "race" and "class" do not.
    apply(opts, "species = X");
    EXPECT_EQ(opts.species, 'X');
    apply(opts, "race = X");
    EXPECT_EQ(opts.species, 'x');
    // Lower-cased to "random" before it is looked up, so it matches and gives '*'.
    apply(opts, "class = Random");
    EXPECT_EQ(opts.job, '*');
    // The same word with its capital kept does not match. The job becomes 0 and does not keep the
    // '*' set just above.
    apply(opts, "job = Random");
    EXPECT_EQ(opts.job, 0);
    // Holds the output of the "job" line alone, so this check has to stay directly behind that
    // apply.
    EXPECT_EQ(err, "Unknown job choice: Random\n");
}

// Uses named_options as the probe. Scripts are on and SetUp removed the hook, so a line that
// reaches the catch-all leaves its key and value there, and a line that ended earlier leaves the
// map empty.
TEST_F(FirstBlockKeys, OnlyTheLastGroupEndsBeforeTheCatchAll)
{
    // The first block's keys of the last group: their lines never reach the
    // script hook or the named options.
    const char* const last_group[] = {"menu_colour",
                                      "menu_color",
                                      "menu_colour_prefix_class",
                                      "menu_color_prefix_class",
                                      "menu_colour_shops",
                                      "menu_color_shops",
                                      "message_colour",
                                      "message_color",
                                      "dump_order",
                                      "dump_kill_places",
                                      "kill_map",
                                      "rest_wait_both",
                                      "zap_evoke_reminder",
                                      "dump_message_count",
                                      "dump_item_origins",
                                      "dump_item_origin_price",
                                      "dump_book_spells",
                                      "level_map_title",
                                      "target_zero_exp",
                                      "target_oos",
                                      "target_los_first",
                                      "target_unshifted_dirs",
                                      "drop_mode",
                                      "pickup_mode",
                                      "additional_macro_file",
                                      "tile_show_items"};
    // These keys are handled and their lines still go on to the catch-all. They are written in
    // lower case because that is how the catch-all stores them, and the loop below compares the
    // stored key with this text.
    const char* const earlier_groups[] = {"include",
                                          "opt",
                                          "option",
                                          "random_pick",
                                          "good_random",
                                          "default_target",
                                          "default_autopickup",
                                          "hp_warning",
                                          "ood_interesting",
                                          "rare_interesting",
                                          "view_max_width",
                                          "fsim_rounds",
                                          "name",
                                          "save_dir",
                                          "yorel_dir",
                                          "fsim_mons",
                                          "species",
                                          "race",
                                          "job",
                                          "class",
                                          "tc_dangerous",
                                          "default_friendly_pickup",
                                          "easy_confirm",
                                          "allow_self_target",
                                          "pickup_thrown",
                                          "trap_prompt",
                                          "note_monsters",
                                          "note_messages",
                                          "drop_filter",
                                          "auto_exclude",
                                          "fsim_kit",
                                          "travel_avoid_terrain",
                                          "stash_filter",
                                          "sort_menus",
                                          "stop_travel",
                                          "travel_stop_message",
                                          "force_more_message",
                                          "sound",
                                          "autopickup",
                                          "explore_stop",
                                          "explore_stop_prompt"};

    for (const char* key : last_group)
    {
        option_set opts;
        // The third argument turns scripts on. With them off the catch-all drops the line, and the
        // map would be empty whichever group the key belonged to.
        apply(opts, std::string(key) + " = Zz", true);
        EXPECT_TRUE(opts.named_options.empty()) << key;
    }
    for (const char* key : earlier_groups)
    {
        // Renewed for each key, since the comparison is with a map of exactly one entry and
        // earlier keys would add theirs.
        option_set opts;
        apply(opts, std::string(key) + " = Zz", true);
        // The value is expected as "Zz" even for "race" and "class", whose own handling
        // lower-cases it: the catch-all receives the text as written. The parentheses around the
        // map keep the preprocessor from splitting the macro argument at the commas.
        EXPECT_EQ(opts.named_options, (std::map<std::string, std::string>{{key, "Zz"}})) << key;
    }
}
