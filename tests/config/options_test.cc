// The options record: its defaults, the built-in interrupt rows and a reset
// between two reads of the init file.
#include <gtest/gtest.h>

#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/state.h"

// Checks what a new option_set holds, and what set_default_options and reset_startup_options
// restore or leave alone in a used one. The built-in interrupt rows come from option lines, so
// rows copied from each other and leftover aliases matter to the result. This helper lists the
// kinds switched on for one delay in ascending order, so expected rows must be written in the
// order of the interrupt constants. Arena mode and the startup errors live in the global
// yorel_state, outside the record under test.
static std::vector<int> interrupt_row(const option_set& opts, int delay)
{
    std::vector<int> kinds;
    for (int k = 0; k < NUM_AINTERRUPTS; ++k)
        if (opts.activity_interrupts[delay][k])
            kinds.push_back(k);
    return kinds;
}

TEST(OptionDefaults, FreshRecord)
{
    const option_set opts;
    EXPECT_EQ(opts.save_dir, "saves/");
    EXPECT_EQ(opts.macro_dir, "settings/");
    EXPECT_EQ(opts.morgue_dir, "morgue/");
    EXPECT_EQ(opts.view_max_width, 33);
    EXPECT_EQ(opts.msg_max_height, 10);
    EXPECT_EQ(opts.autopickup, 0x85d8);
    EXPECT_EQ(opts.explore_stop, 0xf5);
    // For the weapon 1000 means that nothing is chosen, whereas the species uses 0;
    // reset_startup_options restores the same two values.
    EXPECT_EQ(opts.weapon, 1000);
    EXPECT_EQ(opts.species, 0);
    EXPECT_TRUE(opts.good_random);
    EXPECT_EQ(opts.friend_brand, 519);
    EXPECT_EQ(opts.neutral_brand, 1799);
    EXPECT_EQ(opts.stab_brand, 263);
    EXPECT_EQ(opts.may_stab_brand, 3591);
    EXPECT_EQ(opts.heap_brand, 5);
    EXPECT_EQ(opts.dump_item_origins, 33);
    EXPECT_EQ(opts.evil_colour, -1);
    EXPECT_EQ(opts.score_list_count, 0);
    EXPECT_EQ(opts.score_list_format, -1);
    EXPECT_STREQ(opts.tile_show_items, "!?/%=([)x}+\\_.");
    EXPECT_EQ(opts.tile_tag_pref, 3);

    // Mini-map colours index the 24 map colour names.
    EXPECT_EQ(opts.tile_player_col, 4);
    EXPECT_EQ(opts.tile_monster_col, 14);
    EXPECT_EQ(opts.tile_door_col, 23);
    EXPECT_EQ(opts.tile_water_col, 2);
    EXPECT_EQ(opts.tile_excl_centre_col, 7);

    for (int ch = 0; ch < NUM_MESSAGE_CHANNELS; ++ch)
        EXPECT_EQ(opts.channel[ch], MSGCOL_DEFAULT);
    // Each of the 16 colours starts out mapped to itself.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(opts.colour[c], c);
    EXPECT_TRUE(opts.flush[0]);
    EXPECT_FALSE(opts.flush[1]);
    EXPECT_FALSE(opts.flush[2]);
    EXPECT_TRUE(opts.flush[7]);
    EXPECT_EQ(opts.kill_map[0], 0);
    EXPECT_EQ(opts.kill_map[2], 2);
    EXPECT_EQ(opts.hp_colour, (std::vector<std::pair<int, int>>{{50, 14}, {25, 4}}));
    EXPECT_EQ(opts.stat_colour, (std::vector<std::pair<int, int>>{{1, 12}, {3, 4}}));
}

TEST(OptionDefaults, ListsFromTheirDefaultTexts)
{
    const option_set opts;
    // The third entry is one group, not a list: 0x3fe has bits 1 to 9 set, so nine alternatives
    // share that place in the order.
    EXPECT_EQ(opts.fire_order, (std::vector<int>{0x001, 0x400, 0x3fe, 0x800}));
    ASSERT_EQ(opts.dump_order.size(), 14u);
    EXPECT_EQ(opts.dump_order.front(), "header");
    EXPECT_EQ(opts.dump_order.back(), "notes");

    ASSERT_EQ(opts.sort_menus.size(), 1u);
    EXPECT_EQ(opts.sort_menus[0].menu_kind, 2);
    EXPECT_EQ(opts.sort_menus[0].min_items, 0);
    EXPECT_EQ(opts.sort_menus[0].keys.size(), 5u);
}

TEST(OptionDefaults, BuiltInInterruptRows)
{
    const option_set opts;
    // Rows no built-in line names keep every switch.
    EXPECT_EQ(interrupt_row(opts, DELAY_NOT_DELAYED).size(), size_t(NUM_AINTERRUPTS));
    EXPECT_EQ(interrupt_row(opts, DELAY_EAT).size(), size_t(NUM_AINTERRUPTS));

    EXPECT_EQ(interrupt_row(opts, DELAY_ARMOUR_ON),
              (std::vector<int>{AI_FORCE_INTERRUPT, AI_HP_LOSS, AI_MONSTER_ATTACKS}));
    EXPECT_EQ(interrupt_row(opts, DELAY_ASCENDING_STAIRS),
              (std::vector<int>{AI_FORCE_INTERRUPT, AI_TELEPORT}));
    EXPECT_EQ(interrupt_row(opts, DELAY_UNINTERRUPTIBLE), (std::vector<int>{AI_FORCE_INTERRUPT}));
    EXPECT_EQ(interrupt_row(opts, DELAY_WEAPON_SWAP), (std::vector<int>{AI_FORCE_INTERRUPT}));

    // "rest" gathers the chain butcher -> travel -> run -> rest: all but keypress.
    std::vector<int> rest;
    for (int k = 0; k < NUM_AINTERRUPTS; ++k)
        if (k != AI_KEYPRESS)
            rest.push_back(k);
    // A copy takes the other row as it stands. A row whose own line has not run yet still holds
    // every switch, so keypress would turn up here if the lines of the chain ran in the wrong
    // order.
    EXPECT_EQ(interrupt_row(opts, DELAY_REST), rest);
    EXPECT_EQ(interrupt_row(opts, DELAY_MACRO), interrupt_row(opts, DELAY_MULTIDROP));
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST(OptionDefaults, ArenaModeTagsNamedMonsters)
{
    // The flag has to be set before the record is built, because the default is chosen at that
    // moment. Clearing it changes nothing in the existing record until set_default_options reads
    // it again, and it also keeps arena mode out of later tests.
    yorel_state.arena = true;
    option_set opts;
    EXPECT_EQ(opts.tile_tag_pref, 2);
    yorel_state.arena = false;
    set_default_options(opts);
    EXPECT_EQ(opts.tile_tag_pref, 3);
}

TEST(OptionDefaults, SecondReadForgetsTheFirst)
{
    option_set opts;
    // With ":=" a name after "$" becomes a variable and a bare name becomes an alias, while "="
    // sets an option. Together these lines leave something in each table for the reset to empty.
    apply_option_line(opts, "$v := 1", false);
    apply_option_line(opts, "k := random_pick", false);
    apply_option_line(opts, "random_pick = yes", false);
    apply_option_line(opts, "save_dir = elsewhere/", false);
    apply_option_line(opts, "interrupt_rest = hp_loss", false);
    apply_option_line(opts, "fire_order = dart", false);
    opts.named_options["foo"] = "bar";
    opts.included_files.insert("x.txt");
    // Added after the "$v" line on purpose: a name listed as a constant can no longer be defined
    // as a variable.
    opts.constants.insert("v");
    // A new record has -1 here, yet the reset keeps the 4, so this starting value does not come
    // from set_default_options.
    opts.evil_colour = 4;
    opts.shown_range = 6;
    opts.last_name = "Bob";
    opts.last_species = 'c';
    opts.last_job = '*';
    opts.last_chaos_knight = opts.last_death_knight = opts.last_priest = 5;
    opts.last_weapon = 3;
    opts.last_book = opts.last_wand = 2;
    opts.last_random_pick = true;
    opts.show_more_prompt = false;
    opts.include_depth = 3;
    opts.expanded_bytes = 77;
    opts.expansion_exhausted = true;
    opts.init_file_name = "init.txt";

    set_default_options(opts);
    // The previous game's choices but its name, and the more-prompt switch.
    EXPECT_EQ(opts.last_species, 0);
    EXPECT_EQ(opts.last_job, 0);
    EXPECT_EQ(opts.last_chaos_knight + opts.last_death_knight + opts.last_priest, 0);
    EXPECT_EQ(opts.last_weapon, 1000);
    EXPECT_EQ(opts.last_book + opts.last_wand, 0);
    EXPECT_FALSE(opts.last_random_pick);
    EXPECT_TRUE(opts.show_more_prompt);
    EXPECT_EQ(opts.include_depth, 0);
    EXPECT_EQ(opts.expanded_bytes, 0);
    EXPECT_FALSE(opts.expansion_exhausted);
    EXPECT_FALSE(opts.random_pick);
    EXPECT_EQ(opts.save_dir, "saves/");
    EXPECT_EQ(opts.fire_order.size(), 4u);
    // The user's line had cut the rest row down to hp_loss, so this switch is on only if the
    // built-in lines ran again.
    EXPECT_TRUE(opts.activity_interrupts[DELAY_REST][AI_FULL_MP]);
    EXPECT_TRUE(opts.variables.empty());
    EXPECT_TRUE(opts.aliases.empty());
    EXPECT_TRUE(opts.constants.empty());
    EXPECT_TRUE(opts.included_files.empty());
    EXPECT_TRUE(opts.named_options.empty());

    // What the reset leaves alone.
    EXPECT_EQ(opts.evil_colour, 4);
    EXPECT_EQ(opts.shown_range, 6);
    EXPECT_EQ(opts.last_name, "Bob");
    EXPECT_EQ(opts.init_file_name, "init.txt");
}

TEST(OptionDefaults, AnAliasOfTheLastReadCannotRedirectTheBuiltInLines)
{
    option_set opts;
    // The aliases must be emptied before the built-in lines run. Otherwise the built-in line for
    // rest would land in the eat row, which no built-in line names: eat would lose keypress and
    // rest would keep it.
    apply_option_line(opts, "interrupt_rest := interrupt_eat", false);
    set_default_options(opts);
    EXPECT_TRUE(opts.activity_interrupts[DELAY_EAT][AI_KEYPRESS]);
    EXPECT_FALSE(opts.activity_interrupts[DELAY_REST][AI_KEYPRESS]);
}

// Each field gets a value other than its reset value first, so an untouched one shows. The
// character's name is no startup choice here and survives.
TEST(ResetStartupOptions, ChoicesBackToNone)
{
    option_set opts;
    opts.weapon = 3;
    opts.book = 2;
    opts.priest = 100;
    opts.species = 'a';
    opts.job = '*';
    opts.random_pick = true;
    opts.good_random = false;
    opts.name = "Kept";
    reset_startup_options(opts);
    EXPECT_EQ(opts.weapon, 1000);
    EXPECT_EQ(opts.book, 0);
    EXPECT_EQ(opts.priest, 0);
    EXPECT_EQ(opts.species, 0);
    EXPECT_EQ(opts.job, 0);
    EXPECT_FALSE(opts.random_pick);
    EXPECT_TRUE(opts.good_random);
    EXPECT_EQ(opts.name, "Kept");
}
