// The second block's keys with a single value: flags, bounded numbers,
// choices, texts and fonts, colours, highlights and mini-map colours, the
// words of the new-game preferences file read back, and which of the keys
// end before the catch-all step.
#include "config/option_keys.h"

#include "config/colours.h"
#include "config/option_patterns.h"
#include "foundation/string_utils.h"
#include "option_keys_fixture.h"
#include "religion/religion.h"

using SecondBlockSettings = OptionKeysTest;

// Drives each plain flag key through one fixed sequence of lines on a fresh option_set, reading
// the field back through a member pointer after each line. The sequence meets a non-flag word once
// while the flag is on and once while it is off, which separates "the old value is kept" from "an
// unknown word means true" or "means false". A new flag key needs just one more row in the table.
TEST_F(SecondBlockSettings, EveryFlagReadsItsWords)
{
    const struct
    {
        const char* key;
        // A pointer to member lets one loop check different fields. It also lets several spellings
        // share a target: easy_unequip, easy_armour and easy_armor must all land in the same bool.
        bool option_set::*field;
    } flags[] = {
        {"easy_open", &option_set::easy_open},
        {"easy_unequip", &option_set::easy_unequip},
        {"easy_armour", &option_set::easy_unequip},
        {"easy_armor", &option_set::easy_unequip},
        {"equip_unequip", &option_set::equip_unequip},
        {"easy_butcher", &option_set::easy_butcher},
        {"always_confirm_butcher", &option_set::always_confirm_butcher},
        {"chunks_autopickup", &option_set::chunks_autopickup},
        {"prompt_for_swap", &option_set::prompt_for_swap},
        {"list_rotten", &option_set::list_rotten},
        {"prefer_safe_chunks", &option_set::prefer_safe_chunks},
        {"easy_eat_chunks", &option_set::easy_eat_chunks},
        {"easy_eat_gourmand", &option_set::easy_eat_gourmand},
        {"easy_eat_contaminated", &option_set::easy_eat_contaminated},
        {"mlist_allow_alternate_layout", &option_set::mlist_allow_alternate_layout},
        {"classic_hud", &option_set::classic_hud},
        {"msg_condense_repeats", &option_set::msg_condense_repeats},
        {"view_lock_x", &option_set::view_lock_x},
        {"view_lock_y", &option_set::view_lock_y},
        {"center_on_scroll", &option_set::center_on_scroll},
        {"symmetric_scroll", &option_set::symmetric_scroll},
        {"verbose_monster_pane", &option_set::verbose_monster_pane},
        {"note_all_skill_levels", &option_set::note_all_skill_levels},
        {"note_skill_max", &option_set::note_skill_max},
        {"note_all_spells", &option_set::note_all_spells},
        {"note_xom_effects", &option_set::note_xom_effects},
        {"delay_message_clear", &option_set::delay_message_clear},
        {"no_dark_brand", &option_set::no_dark_brand},
        {"autoinscribe_randarts", &option_set::autoinscribe_randarts},
        {"explore_greedy", &option_set::explore_greedy},
        {"explore_improved", &option_set::explore_improved},
        {"tile_title_screen", &option_set::tile_title_screen},
        {"tile_menu_icons", &option_set::tile_menu_icons},
        {"arena_dump_msgs", &option_set::arena_dump_msgs},
        {"arena_dump_msgs_all", &option_set::arena_dump_msgs_all},
        {"arena_list_eq", &option_set::arena_list_eq},
    };
    for (const auto& f : flags)
    {
        const std::string key = f.key;
        option_set opts;
        apply(opts, key + " = Yes");
        EXPECT_TRUE(opts.*f.field) << key;
        apply(opts, key + " = maybe"); // not a flag word: kept
        EXPECT_TRUE(opts.*f.field) << key;
        // The flag is on here, so reading 0 as false shows that += acts like a plain assignment
        // and that digits count as flag words.
        apply(opts, key + " += 0"); // operators are ignored
        EXPECT_FALSE(opts.*f.field) << key;
        // Second half of the keep check: with the flag now off, the same unknown word must not
        // turn it on.
        apply(opts, key + " = maybe");
        EXPECT_FALSE(opts.*f.field) << key;
        apply(opts, key + " = 1");
        EXPECT_TRUE(opts.*f.field) << key;
        apply(opts, key + " = false");
        EXPECT_FALSE(opts.*f.field) << key;
    }
    // Startup errors pile up across calls to apply, so one check after the loop covers all the
    // keys, including the unknown words, which are dropped without a report.
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    EXPECT_EQ(err, "");
}

// Covers two keys that treat an unknown word differently from the plain flags: view_lock takes it
// as true and writes two fields, while tile_full_screen is an int whose result depends on its
// earlier value.
TEST_F(SecondBlockSettings, ViewLockAndFullScreen)
{
    option_set opts;
    // Both locks start off, so the next line can pass only if the unknown word really sets them.
    // An ordinary flag would have stayed false here.
    opts.view_lock_x = opts.view_lock_y = false;
    apply(opts, "view_lock = maybe"); // anything but a false word locks both
    EXPECT_TRUE(opts.view_lock_x);
    EXPECT_TRUE(opts.view_lock_y);
    apply(opts, "view_lock = no");
    EXPECT_FALSE(opts.view_lock_x);
    EXPECT_FALSE(opts.view_lock_y);

    // Each row gives the value before, the word applied and the value after. A known word gives 1
    // or 0 whatever came before. An unknown word keeps only whether the old value was nonzero, so
    // 2 becomes 1, while 1 and 0 stay as they are.
    const struct
    {
        int before;
        const char* value;
        int after;
    } screens[] = {{2, "maybe", 1}, {1, "maybe", 1}, {0, "maybe", 0},
                   {2, "no", 0},    {0, "yes", 1},   {2, "true", 1}};
    for (const auto& s : screens)
    {
        // The option_set is shared by all rows, so the starting value has to be set again for each
        // one.
        opts.tile_full_screen = s.before;
        apply(opts, std::string("tile_full_screen = ") + s.value);
        EXPECT_EQ(opts.tile_full_screen, s.after) << s.before << " " << s.value;
    }
}

// Checks the clamping of bounded integers together with the exact report it makes. Every row
// starts from a fresh option_set, so a value that does not come from the line under test is the
// default, as with the 2 expected for scroll_margin_y when only scroll_margin_x is given.
TEST_F(SecondBlockSettings, NumbersKeepToTheirLowerBounds)
{
    // Text becomes a number before the bound is applied, and reports show that converted number.
    // So "big" reads as 0 and is reported as 0 < 1, "9pt" reads as 9, and -99999999999 saturates
    // to -2147483648 before it is raised to 0. Too large a value saturates at 2147483647 without a
    // report. The scroll margins are the exception among the bounded keys: -1 and -3 become 0
    // silently. A row checks one field, so scroll_margin, which sets both, appears twice per
    // value.
    const struct
    {
        const char* line;
        int option_set::*field;
        int value;
        const char* report; // "" for none
    } cases[] = {
        {"msg_max_height = 3", &option_set::msg_max_height, 6, "Bad msg_max_height: 3 < 6"},
        {"msg_max_height = 100", &option_set::msg_max_height, 100, ""},
        {"tile_update_rate = 10", &option_set::tile_update_rate, 50,
         "Bad tile_update_rate: 10 < 50"},
        {"tile_update_rate = 99999999999", &option_set::tile_update_rate, 2147483647, ""},
        {"tile_font_crt_size = 0", &option_set::tile_font_crt_size, 1,
         "Bad tile_font_crt_size: 0 < 1"},
        {"tile_font_msg_size = 0", &option_set::tile_font_msg_size, 1,
         "Bad tile_font_msg_size: 0 < 1"},
        {"tile_font_msg_size = big", &option_set::tile_font_msg_size, 1,
         "Bad tile_font_msg_size: 0 < 1"},
        {"tile_font_stat_size = 14", &option_set::tile_font_stat_size, 14, ""},
        {"tile_font_tip_size = -2", &option_set::tile_font_tip_size, 1,
         "Bad tile_font_tip_size: -2 < 1"},
        {"tile_font_lbl_size = 9pt", &option_set::tile_font_lbl_size, 9, ""},
        {"tile_key_repeat_delay = -1", &option_set::tile_key_repeat_delay, 0,
         "Bad tile_key_repeat_delay: -1 < 0"},
        {"tile_key_repeat_delay = 120", &option_set::tile_key_repeat_delay, 120, ""},
        {"tile_window_width = -5", &option_set::tile_window_width, 0,
         "Bad tile_window_width: -5 < 0"},
        {"tile_window_height = 768", &option_set::tile_window_height, 768, ""},
        {"tile_map_pixels = 0", &option_set::tile_map_pixels, 1, "Bad tile_map_pixels: 0 < 1"},
        {"tile_map_pixels = 2", &option_set::tile_map_pixels, 2, ""},
        {"tile_tooltip_ms = 0", &option_set::tile_tooltip_ms, 0, ""},
        {"tile_tooltip_ms = -99999999999", &option_set::tile_tooltip_ms, 0,
         "Bad tile_tooltip_ms: -2147483648 < 0"},
        {"arena_delay = -1", &option_set::arena_delay, 0, "Bad arena_delay: -1 < 0"},
        {"arena_delay = 50", &option_set::arena_delay, 50, ""},
        {"scroll_margin_x = 4", &option_set::scroll_margin_x, 4, ""},
        {"scroll_margin_x = 4", &option_set::scroll_margin_y, 2, ""}, // the other one stays
        {"scroll_margin_y = -1", &option_set::scroll_margin_y, 0, ""},
        {"scroll_margin = -3", &option_set::scroll_margin_x, 0, ""},
        {"scroll_margin = -3", &option_set::scroll_margin_y, 0, ""},
        {"scroll_margin = 7", &option_set::scroll_margin_x, 7, ""},
        {"scroll_margin = 7", &option_set::scroll_margin_y, 7, ""},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        // Reports from earlier rows would otherwise still be in the list and break both the
        // one-element comparison and the check for an empty list.
        yorel_state.startup_errors.clear();
        apply(opts, c.line);
        EXPECT_EQ(opts.*c.field, c.value) << c.line;
        // Looks at the first character of the expected report; an empty string means the row must
        // leave no startup error at all.
        if (*c.report)
            EXPECT_EQ(yorel_state.startup_errors, std::vector<std::string>{c.report}) << c.line;
        else
            EXPECT_TRUE(yorel_state.startup_errors.empty()) << c.line;
    }
}

// Checks the keys that turn a word into a number, first with lines that must stay silent, then
// with the two keys that complain about a bad value, each in its own place: wiz_mode in the
// startup errors and fire_items_start in err.
TEST_F(SecondBlockSettings, ChoicesTakeWholeWords)
{
    // The starting value differs from the expected one except in the three rows that show an
    // unknown word being ignored: assign_item_slot, chaos_knight and death_knight keep what they
    // had. Other keys fall back instead: an unknown wand goes from 6 to 0 and an unknown priest
    // from 14 to 100, as does an empty one from 1. Slot letters count a to z as 0 to 25 and A to Z
    // as 26 to 51, using the first letter only, so C is 26 + 2 = 28 and Zebra is 51.
    const struct
    {
        const char* line;
        int option_set::*field;
        int before;
        int after;
    } cases[] = {
        {"wiz_mode = never", &option_set::wiz_mode, 1, 0},
        {"wiz_mode = No", &option_set::wiz_mode, 0, 1},
        {"wiz_mode = yes", &option_set::wiz_mode, 1, 2},
        {"assign_item_slot = backward", &option_set::assign_item_slot, 0, 1},
        {"assign_item_slot = forward", &option_set::assign_item_slot, 1, 0},
        {"assign_item_slot = sideways", &option_set::assign_item_slot, 1, 1},
        {"weapon = Short Sword", &option_set::weapon, 1000, 12},
        {"weapon = shortsword", &option_set::weapon, 1000, 12},
        {"weapon = handaxe", &option_set::weapon, 1000, 18},
        {"weapon = unarmed", &option_set::weapon, 1000, 500},
        {"weapon = claws", &option_set::weapon, 1000, 500},
        {"weapon = club", &option_set::weapon, 12, 1000},
        {"book = ice", &option_set::book, 0, 2},
        {"book = flame", &option_set::book, 0, 1},
        {"book = summoning", &option_set::book, 0, 3},
        {"book = necromancy", &option_set::book, 3, 0},
        {"wand = magicdarts", &option_set::wand, 0, 3},
        {"wand = ice", &option_set::wand, 0, 4},
        {"wand = fire", &option_set::wand, 0, 5},
        {"wand = bogus", &option_set::wand, 6, 0},
        {"chaos_knight = zin", &option_set::chaos_knight, 8, 8},
        {"chaos_knight = Makhleb", &option_set::chaos_knight, 0, 8},
        {"death_knight = random", &option_set::death_knight, 0, 3},
        {"death_knight = bogus", &option_set::death_knight, 2, 2},
        {"priest = beogh", &option_set::priest, 0, 14},
        {"priest = Zin", &option_set::priest, 0, 1},
        {"priest = xom", &option_set::priest, 0, 100},
        {"priest = no god", &option_set::priest, 1, 100},
        {"priest =", &option_set::priest, 1, 100},
        {"priest = bogus", &option_set::priest, 14, 100},
        {"tile_tag_pref = Named", &option_set::tile_tag_pref, 3, 2},
        {"tile_tag_pref = none", &option_set::tile_tag_pref, 3, 0},
        {"tile_tag_pref = tutorial", &option_set::tile_tag_pref, 3, 1},
        {"tile_tag_pref = all", &option_set::tile_tag_pref, 0, 3},
        {"fire_items_start = C", &option_set::fire_items_start, 0, 28},
        {"fire_items_start = c", &option_set::fire_items_start, 0, 2},
        {"fire_items_start = Zebra", &option_set::fire_items_start, 0, 51},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        // Overrides the default, so that a line which is wrongly ignored shows up as the old
        // number rather than passing by chance.
        opts.*c.field = c.before;
        apply(opts, c.line);
        EXPECT_EQ(opts.*c.field, c.after) << c.line;
        // Checked inside the loop because err holds just the message of the latest line, as the
        // exact comparisons for fire_items_start below rely on.
        EXPECT_EQ(err, "") << c.line;
    }
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    option_set opts;
    apply(opts, "wiz_mode = maybe");
    EXPECT_EQ(opts.wiz_mode, 1);
    // The whole list is compared, so the unknown word must add exactly one entry, ending in a
    // newline. The bounded-number reports have no such newline.
    EXPECT_EQ(yorel_state.startup_errors,
              std::vector<std::string>{"Unknown wiz_mode option: maybe\n"});
    opts.fire_items_start = 5;
    // None of these values begins with a letter, so all three are refused and the 5 set above
    // survives, which is why one option_set can serve the whole loop. The "%s" must come back
    // literally, so the value may not be used as a format string when the message is built. The
    // empty value leaves nothing between the colon with its space and the newline.
    for (const char* value : {"3", "%s", ""})
    {
        apply(opts, std::string("fire_items_start = ") + value);
        EXPECT_EQ(opts.fire_items_start, 5) << value;
        EXPECT_EQ(err, std::string("Bad fire item start index: ") + value + "\n");
    }
}

// Each word that the new-game preferences file writes, applied through its
// key, gives back the value that wrote it.
TEST_F(SecondBlockSettings, PreferencesFileWordsReadBack)
{
    // The words are listed by hand and the code that writes the file is not called, so a word
    // added or changed there needs a matching change here. The number for "random" belongs to its
    // key: 1001 for weapon, 100 for chaos_knight, 3 for death_knight, 4 for book and 7 for wand.
    const struct
    {
        const char* key;
        int option_set::*field;
        std::vector<std::pair<const char*, int>> words;
    } tables[] = {
        {"weapon",
         &option_set::weapon,
         {{"mace", 3},
          {"short sword", 12},
          {"hand axe", 18},
          {"spear", 23},
          {"trident", 24},
          {"ankus", 33},
          {"claws", 500},
          {"random", 1001}}},
        {"chaos_knight",
         &option_set::chaos_knight,
         {{"xom", 5}, {"makhleb", 8}, {"lugonu", 13}, {"random", 100}}},
        {"death_knight",
         &option_set::death_knight,
         {{"necromancy", 1}, {"deroverided", 2}, {"random", 3}}},
        {"book", &option_set::book, {{"fire", 1}, {"cold", 2}, {"summ", 3}, {"random", 4}}},
        {"wand",
         &option_set::wand,
         {{"enslavement", 1},
          {"confusion", 2},
          {"magic darts", 3},
          {"frost", 4},
          {"flame", 5},
          {"striking", 6},
          {"random", 7}}},
    };
    for (const auto& t : tables)
        for (const auto& w : t.words)
        {
            // A new option_set for each word keeps the result of the previous word from hiding one
            // that is not recognised.
            option_set opts;
            apply(opts, std::string(t.key) + " = " + w.first);
            EXPECT_EQ(opts.*t.field, w.second) << t.key << " = " << w.first;
        }

    // The priest's gods are written by their short names, lower-cased.
    for (int god : {1, 4, 14, 100})
    {
        option_set opts;
        // Here the word is taken from god_display_name at run time, unlike the tables above, so a
        // renamed god is tested under its new name without an edit.
        apply(opts, "priest = " + lowercase_string(god_display_name(god)));
        EXPECT_EQ(opts.priest, god) << god;
    }
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    EXPECT_EQ(err, "");
}

// Separates two kinds of text value: general texts are lower-cased, while font file names keep
// their case, which matters on file systems that tell "MyFont.TTF" from "myfont.ttf".
TEST_F(SecondBlockSettings, TextsAndFonts)
{
    option_set opts;
    // The value itself starts with >>, which must survive as text and not be taken for part of the
    // assignment.
    apply(opts, "user_note_prefix = >> Note:");
    apply(opts, "map_file_name = My.Map");
    // Percent signs must pass through untouched, so this text may never be treated as a format
    // string on its way into the field.
    apply(opts, "pizza = Anchovy %s%n");
    apply(opts, "tile_font_crt_file = MyFont.TTF");
    apply(opts, "tile_font_msg_file = Mono.ttf");
    apply(opts, "tile_font_stat_file = Stat.ttf");
    apply(opts, "tile_font_tip_file = Tip.ttf");
    apply(opts, "tile_font_lbl_file = Label.TTF");
    EXPECT_EQ(opts.user_note_prefix, ">> note:");
    EXPECT_EQ(opts.map_file_name, "my.map");
    EXPECT_EQ(opts.pizza, "anchovy %s%n");
    EXPECT_EQ(opts.tile_font_crt_file, "MyFont.TTF");
    EXPECT_EQ(opts.tile_font_msg_file, "Mono.ttf");
    EXPECT_EQ(opts.tile_font_stat_file, "Stat.ttf");
    EXPECT_EQ(opts.tile_font_tip_file, "Tip.ttf");
    EXPECT_EQ(opts.tile_font_lbl_file, "Label.TTF");

    // Control characters are refused; the old text stays.
    apply(opts, "pizza = Esc\x1b[2J");
    // A tab is a control character too, so the refusal covers font file names as well as the
    // general texts, and it is not limited to escape sequences.
    apply(opts, "tile_font_crt_file = a\tb.ttf");
    EXPECT_EQ(opts.pizza, "anchovy %s%n");
    EXPECT_EQ(opts.tile_font_crt_file, "MyFont.TTF");
    // An empty value is accepted, unlike one with control characters: it replaces the earlier ">>
    // note:" with nothing, which is how a user clears the text.
    apply(opts, "user_note_prefix =");
    EXPECT_EQ(opts.user_note_prefix, "");
}

// Runs through three separate colour notations that handle an unknown word differently. Plain
// colours keep their value and report, highlights become none and report, and tile colours become
// 0 without a report. The single option_set is shared throughout, so the startup errors are
// emptied between the sections.
TEST_F(SecondBlockSettings, ColoursHighlightsAndTileColours)
{
    option_set opts;
    apply(opts, "detected_item_colour = 12");
    EXPECT_EQ(opts.detected_item_colour, 12);
    apply(opts, "detected_monster_colour = LightCyan");
    EXPECT_EQ(opts.detected_monster_colour, 11);
    // A name can give a number above 15, here 63, although the bare number 16 is refused further
    // down. The limit applies to digits, not to names.
    apply(opts, "background = mist");
    EXPECT_EQ(opts.background, 63);
    apply(opts, "status_caption_colour = bogus");
    EXPECT_EQ(opts.status_caption_colour, 6);
    apply(opts, "status_caption_colour = 16");
    EXPECT_EQ(opts.status_caption_colour, 6);
    // Both refusals are listed in order, which shows that errors accumulate. The extra parentheses
    // keep the preprocessor from splitting the braced list at its comma into separate macro
    // arguments.
    EXPECT_EQ(yorel_state.startup_errors,
              (std::vector<std::string>{"Bad status_caption_colour -- bogus\n",
                                        "Bad status_caption_colour -- 16\n"}));
    yorel_state.startup_errors.clear();

    const struct
    {
        const char* key;
        int option_set::*field;
    } highlights[] = {
        {"friend_brand", &option_set::friend_brand},
        {"neutral_brand", &option_set::neutral_brand},
        {"stab_brand", &option_set::stab_brand},
        {"may_stab_brand", &option_set::may_stab_brand},
        {"feature_item_brand", &option_set::feature_item_brand},
        {"trap_item_brand", &option_set::trap_item_brand},
        {"heap_brand", &option_set::heap_brand},
    };
    for (const auto& h : highlights)
    {
        apply(opts, std::string(h.key) + " = hi:Red");
        // A highlight packs the colour above the low byte that holds the attribute: red is 4, so
        // the expected value is 1024 + CHATTR_HILITE.
        EXPECT_EQ(opts.*h.field, 4 * 256 + CHATTR_HILITE) << h.key;
        apply(opts, std::string(h.key) + " = underline");
        // Equality with the bare attribute also proves that the red from the previous line is
        // gone: the new value replaces the whole number rather than just its low byte.
        EXPECT_EQ(opts.*h.field, CHATTR_UNDERLINE) << h.key;
        apply(opts, std::string(h.key) + " = none");
        EXPECT_EQ(opts.*h.field, CHATTR_NORMAL) << h.key;
    }
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    apply(opts, "heap_brand = sparkly"); // the parser names it and gives none
    EXPECT_EQ(opts.heap_brand, CHATTR_NORMAL);
    // Only the count is checked, so the parser's wording can change without breaking this test.
    EXPECT_EQ(yorel_state.startup_errors.size(), 1u);
    yorel_state.startup_errors.clear();

    const struct
    {
        const char* key;
        // These fields are unsigned char, and a pointer to an int member cannot refer to them,
        // hence a table separate from the highlights. The centre and center spellings share one
        // field.
        unsigned char option_set::*field;
    } tile_colours[] = {
        {"tile_player_col", &option_set::tile_player_col},
        {"tile_monster_col", &option_set::tile_monster_col},
        {"tile_neutral_col", &option_set::tile_neutral_col},
        {"tile_friendly_col", &option_set::tile_friendly_col},
        {"tile_plant_col", &option_set::tile_plant_col},
        {"tile_item_col", &option_set::tile_item_col},
        {"tile_unseen_col", &option_set::tile_unseen_col},
        {"tile_floor_col", &option_set::tile_floor_col},
        {"tile_wall_col", &option_set::tile_wall_col},
        {"tile_mapped_wall_col", &option_set::tile_mapped_wall_col},
        {"tile_door_col", &option_set::tile_door_col},
        {"tile_downstairs_col", &option_set::tile_downstairs_col},
        {"tile_upstairs_col", &option_set::tile_upstairs_col},
        {"tile_feature_col", &option_set::tile_feature_col},
        {"tile_trap_col", &option_set::tile_trap_col},
        {"tile_water_col", &option_set::tile_water_col},
        {"tile_lava_col", &option_set::tile_lava_col},
        {"tile_excluded_col", &option_set::tile_excluded_col},
        {"tile_excl_centre_col", &option_set::tile_excl_centre_col},
        {"tile_excl_center_col", &option_set::tile_excl_centre_col},
        {"tile_window_col", &option_set::tile_window_col},
    };
    for (const auto& t : tile_colours)
    {
        apply(opts, std::string(t.key) + " = gray");
        EXPECT_EQ(opts.*t.field, 2) << t.key;
        apply(opts, std::string(t.key) + " = Brown");
        EXPECT_EQ(opts.*t.field, 23) << t.key;
        // Brown has just left 23 in the field, so the 0 expected next shows that an unknown name
        // overwrites the old colour instead of keeping it.
        apply(opts, std::string(t.key) + " = bogus");
        EXPECT_EQ(opts.*t.field, 0) << t.key;
    }
    // The list was emptied after the highlight section, so this shows that the unknown tile
    // colours above added nothing to it.
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    EXPECT_EQ(err, "");
}

// Tells the two groups apart by their side effect on named_options, using a value that is nonsense
// for most of the keys. What each key does with "Zz" is not examined, and any complaint it causes
// is ignored.
TEST_F(SecondBlockSettings, WhichKeysEndBeforeTheCatchAll)
{
    // The second block's keys of the last group never reach the script hook
    // or the named options; every other key of the block does.
    const char* const last_group[] = {
        "tile_title_screen", "tile_menu_icons",    "tile_player_col",    "tile_excl_center_col",
        "tile_window_col",   "tile_font_crt_file", "tile_font_lbl_size", "tile_key_repeat_delay",
        "tile_full_screen",  "tile_window_width",  "tile_window_height", "tile_map_pixels",
        "tile_tooltip_ms",   "tile_update_rate",   "tile_tag_pref",      "bindkey",
        "constant",          "arena_delay",        "arena_dump_msgs",    "arena_dump_msgs_all",
        "arena_list_eq"};
    // The kind of value does not decide the group: tile_title_screen and msg_condense_repeats are
    // both plain flags, yet they stand in different arrays. A key moved from one group to the
    // other has to change arrays here too.
    const char* const earlier_groups[] = {"colour",
                                          "color",
                                          "channel",
                                          "flush",
                                          "interrupt_rest",
                                          "cset",
                                          "cset_ibm",
                                          "feature",
                                          "dungeon",
                                          "mon_glyph",
                                          "ban_pickup",
                                          "autopickup_exceptions",
                                          "note_items",
                                          "autoinscribe",
                                          "hp_colour",
                                          "stat_color",
                                          "note_skill_levels",
                                          "fire_order",
                                          "lua_file",
                                          "easy_open",
                                          "easy_armor",
                                          "view_lock",
                                          "scroll_margin",
                                          "msg_max_height",
                                          "wiz_mode",
                                          "weapon",
                                          "priest",
                                          "fire_items_start",
                                          "user_note_prefix",
                                          "pizza",
                                          "background",
                                          "friend_brand",
                                          "msg_condense_repeats"};
    for (const char* key : last_group)
    {
        option_set opts;
        // The other tests leave out the third argument. Passing true here lets a line go on to the
        // named options, without which an empty map would prove nothing.
        apply(opts, std::string(key) + " = Zz", true);
        EXPECT_TRUE(opts.named_options.empty()) << key;
    }
    for (const char* key : earlier_groups)
    {
        option_set opts;
        apply(opts, std::string(key) + " = Zz", true);
        // The map must hold exactly one entry, under the key as it was typed, so easy_armor is not
        // stored as easy_armour. The value keeps its capital Z even for keys such as pizza that
        // lower-case their own text. The parentheses again protect commas inside a macro argument.
        EXPECT_EQ(opts.named_options, (std::map<std::string, std::string>{{key, "Zz"}})) << key;
    }
    // The message history outlives the option_set objects, so it is emptied last to keep anything
    // these lines left there out of later tests.
    clear_message_history();
}
