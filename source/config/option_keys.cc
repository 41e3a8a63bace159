// The option keys: the dispatch over the blocks, and the first block's keys
// with a single value: flags, bounded numbers, choices, words, names, paths
// and the travel colours.
#include "config/option_keys.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "config/command_line.h"
#include "config/option_key_tables.h"
#include "config/option_keys_lists.h"
#include "config/option_keys_second.h"
#include "config/option_keys_settings.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

// Matches one option key against tables and branches and stores its value in the option record.
// Dispatch offers the line to four handlers in turn and stops at the first that answers true. In
// this block most keys are plain table rows that pair a name with a pointer to a member of the
// record, while keys with a rule of their own fall through to the branch functions. An answer of
// true means that the key was recognised, even if its value was refused or replaced. The name list
// that the options guide is held against comes from the same tables, plus a hand-kept list for the
// branches.
REVISION("$Rev: 10451 $");

// ---------------------------------------------------------------------------
// Flags

// Where two keys share a row of the record, both are listed.
static const flag_key flag_keys[] = {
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

// The flags with a rule of their own: "default_target" and
// "target_unshifted_dirs" switch each other off, and "default_autopickup"
// is on for every value but the three false words.
static bool set_special_flag(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    if (key == "default_target")
    {
        opts.default_target = read_bool_option(line.value, opts.default_target);
        // Only a flag that ends up on clears the other one. Setting this key to false leaves
        // "target_unshifted_dirs" alone, so both may be off, but neither key's branch ever leaves
        // both on. When a file sets both to true, the later line wins.
        if (opts.default_target)
            opts.target_unshifted_dirs = false;
    }
    else if (key == "target_unshifted_dirs")
    {
        opts.target_unshifted_dirs = read_bool_option(line.value, opts.target_unshifted_dirs);
        if (opts.target_unshifted_dirs)
            opts.default_target = false;
    }
    else if (key == "default_autopickup")
    {
        // The option gives the switch its value from start-up on.
        opts.default_autopickup = read_bool_option(line.value, true) ? 1 : 0;
        // Copied from the field just stored and not read again, so both hold the same 0 or 1 after
        // this key.
        opts.autopickup_on = opts.default_autopickup;
    }
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Numbers

enum number_bounds
{
    NUMBER_ANY,      // stored as read
    NUMBER_SILENT,   // brought to the nearest bound without a word
    NUMBER_REPORTED, // brought to the nearest bound, with a start-up error
};

namespace
{
struct number_key
{
    const char* name;
    // A pointer to member names the field but not the record, so one constant table serves
    // whichever option_set the caller passes in.
    int option_set::*field;
    number_bounds bounds;
    // Both bounds are themselves allowed values. They are ignored in a row marked NUMBER_ANY,
    // where the table fills them with 0.
    int low;
    int high; // INT_MAX: no upper bound
};
} // namespace

static const number_key number_keys[] = {
    {"ood_interesting", &option_set::ood_interesting, NUMBER_REPORTED, 0, 500},
    {"rare_interesting", &option_set::rare_interesting, NUMBER_REPORTED, 0, 99},
    {"mlist_min_height", &option_set::mlist_min_height, NUMBER_REPORTED, 0, INT_MAX},
    {"view_max_width", &option_set::view_max_width, NUMBER_SILENT, 17, 81},
    {"view_max_height", &option_set::view_max_height, NUMBER_SILENT, 17, 71},
    {"travel_delay", &option_set::travel_delay, NUMBER_SILENT, -1, 2000},
    {"level_map_cursor_step", &option_set::level_map_cursor_step, NUMBER_SILENT, 1, 50},
    {"explore_item_greed", &option_set::explore_item_greed, NUMBER_SILENT, -1000, 1000},
    {"fsim_rounds", &option_set::fsim_rounds, NUMBER_SILENT, 1000, 500000},
    {"dump_item_origin_price", &option_set::dump_item_origin_price, NUMBER_SILENT, -1, INT_MAX},
    {"fsim_str", &option_set::fsim_str, NUMBER_ANY, 0, 0},
    {"fsim_int", &option_set::fsim_int, NUMBER_ANY, 0, 0},
    {"fsim_dex", &option_set::fsim_dex, NUMBER_ANY, 0, 0},
    {"fsim_xl", &option_set::fsim_xl, NUMBER_ANY, 0, 0},
    {"item_stack_summary_minimum", &option_set::item_stack_summary_minimum, NUMBER_ANY, 0, 0},
    {"dump_message_count", &option_set::dump_message_count, NUMBER_ANY, 0, 0},
};

// Stores the number, moved to the nearest bound where the row has bounds. "view_max_width" at 200
// is stored as 81 without a word; "ood_interesting" at 600 is stored as 500 and adds the start-up
// error "Bad ood_interesting: 600 > 500".
static void set_number(option_set& opts, const option_line_parts& line, const number_key& k)
{
    const int value = read_option_int(line.value);
    const bool report = k.bounds == NUMBER_REPORTED;
    int stored = value;
    // The test for NUMBER_ANY must come with each comparison: those rows have 0 for both bounds,
    // so without it every value other than 0 would be forced to 0.
    if (k.bounds != NUMBER_ANY && value < k.low)
    {
        stored = k.low;
        if (report)
            yorel_state.add_startup_error(
                make_stringf("Bad %s: %d < %d", line.key.c_str(), value, k.low));
    }
    else if (k.bounds != NUMBER_ANY && value > k.high)
    {
        // A row whose high bound is INT_MAX never gets here, since no int is greater.
        stored = k.high;
        if (report)
            yorel_state.add_startup_error(
                make_stringf("Bad %s: %d > %d", line.key.c_str(), value, k.high));
    }
    opts.*k.field = stored;
}

// The warning percentages: any value outside 0..100 (a negative one too)
// stores 0 and is named on the standard error stream.
struct percent_key
{
    const char* name;
    int option_set::*field;
    // Used only in the error text: a "hp_warning" of 150 prints "Bad HP warning percentage --
    // 150".
    const char* what;
};

static const percent_key percent_keys[] = {
    {"hp_warning", &option_set::hp_warning, "HP warning"},
    {"mp_warning", &option_set::mp_warning, "MP warning"},
    {"note_hp_percent", &option_set::note_hp_percent, "HP note"},
};

static void set_percent(option_set& opts, const option_line_parts& line, const percent_key& k)
{
    const int value = read_option_int(line.value);
    // The cast folds both range checks into one: a negative number turns into a huge unsigned one,
    // so -1 becomes 4294967295 with a 32-bit int and fails like 101 does. 0 and 100 themselves
    // pass.
    if (static_cast<unsigned>(value) > 100u)
    {
        // Prints the text as it stood in the option line, not the number read from it.
        fprintf(stderr, "Bad %s percentage -- %s\n", k.what, line.value.c_str());
        opts.*k.field = 0;
    }
    else
        opts.*k.field = value;
}

// ---------------------------------------------------------------------------
// Choices

static bool set_choice(option_set& opts, const option_line_parts& line)
{
    // A word that is not in the list normally keeps the present setting, because the field itself
    // is passed as the fallback. "dump_kill_places" differs: its fallback is 1, so any word but
    // "none" and "all" selects 1 whatever was set before. "drop_mode" has no fallback either: a
    // value without "multi" in it gives 0.
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (key == "default_friendly_pickup")
        opts.default_friendly_pickup =
            choose(value, {{"none", 0}, {"friend", 1}, {"player", 2}, {"all", 3}},
                   opts.default_friendly_pickup);
    else if (key == "easy_confirm")
        opts.easy_confirm = choose(value, {{"none", 0}, {"safe", 1}}, opts.easy_confirm);
    else if (key == "allow_self_target")
        opts.allow_self_target =
            choose(value, {{"no", 0}, {"prompt", 1}, {"yes", 2}}, opts.allow_self_target);
    else if (key == "dump_kill_places")
        opts.dump_kill_places = choose(value, {{"none", 0}, {"all", 2}}, 1);
    else if (key == "drop_mode")
        opts.drop_mode = value.find("multi") != std::string::npos ? 1 : 0;
    else if (key == "pickup_mode")
    {
        // The words are searched for anywhere in the value, and "multi" is tried first, so a value
        // holding both words gives 0. Only a value with neither word is read as a flag or number,
        // with the present mode as the fallback.
        if (value.find("multi") != std::string::npos)
            opts.pickup_mode = 0;
        else if (value.find("single") != std::string::npos)
            opts.pickup_mode = -1;
        else
            opts.pickup_mode = read_bool_or_number(value, opts.pickup_mode, "auto:");
    }
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Words, names and paths

// "save_dir" and "morgue_dir" keep their case like the other paths (the line
// parser leaves their values as written); "fsim_mons" is lower-cased.
static const text_key text_keys[] = {
    {"save_dir", &option_set::save_dir},
    {"morgue_dir", &option_set::morgue_dir},
    {"macro_dir", &option_set::macro_dir},
    {"fsim_mons", &option_set::fsim_mons},
    {"tutorial_chat_channel", &option_set::tutorial_chat_channel},
    {"tutorial_chat_host", &option_set::tutorial_chat_host},
};

// Copies at most 18 characters and fills the rest with terminators, so the
// last two of the 20 are always terminators.
static void set_tile_show_items(option_set& opts, const std::string& value)
{
    constexpr size_t limit = sizeof opts.tile_show_items - 2;
    // Clearing the whole array first keeps the tail of a longer earlier value from showing behind
    // a shorter new one. It also supplies the terminator, which std::string::copy does not write:
    // "abc" leaves three characters and 17 zero bytes.
    memset(opts.tile_show_items, 0, sizeof opts.tile_show_items);
    value.copy(opts.tile_show_items, limit);
}

// Takes the keys whose value is kept as text or parsed into a species or job. A name refused for
// its control characters still answers true, so no other handler is offered the line. "yorel_dir"
// goes to the global system_environment and not to the record passed in, so it takes effect
// whichever record is being filled.
static bool set_text(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    for (const text_key& k : text_keys)
        if (key == k.name)
        {
            opts.*k.field = line.value;
            return true;
        }
    if (key == "name")
    {
        // A character name never holds a control character; the old name stays.
        if (!has_control_chars(line.value))
            opts.name = line.value;
    }
    else if (key == "yorel_dir")
        system_environment.yorel_dir = line.value;
    else if (key == "tile_show_items")
        set_tile_show_items(opts, line.value);
    else if (key == "species" || key == "race")
        opts.species = parse_species_choice(line.value);
    else if (key == "job" || key == "class")
        opts.job = parse_job_choice(line.value);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Travel colours

static const int_key int_keys[] = {
    {"tc_reachable", &option_set::tc_reachable},
    {"tc_excluded", &option_set::tc_excluded},
    {"tc_exclude_circle", &option_set::tc_exclude_circle},
    {"tc_dangerous", &option_set::tc_dangerous},
    {"tc_disconnected", &option_set::tc_disconnected},
};

// ---------------------------------------------------------------------------

bool apply_first_block_value_key(option_set& opts, const option_line_parts& line)
{
    // Names are compared exactly, case included. The tables are searched before the branches, so a
    // key added to both would be handled by its table row and its branch would never run.
    const std::string& key = line.key;
    for (const flag_key& k : flag_keys)
        if (key == k.name)
        {
            // The present value is handed over as the fallback. Two spellings of a key, such as
            // "colour_map" and "color_map", point to the same field, so the later line in a file
            // decides.
            opts.*k.field = read_bool_option(line.value, opts.*k.field);
            return true;
        }
    for (const number_key& k : number_keys)
        if (key == k.name)
        {
            set_number(opts, line, k);
            return true;
        }
    for (const percent_key& k : percent_keys)
        if (key == k.name)
        {
            set_percent(opts, line, k);
            return true;
        }
    for (const int_key& k : int_keys)
        if (key == k.name)
        {
            // The colour already in the field is passed along as the fallback for the name lookup.
            opts.*k.field = colour_from_name(line.value, opts.*k.field, true);
            return true;
        }
    // The three functions run only until one answers true, and false from all of them tells the
    // dispatcher to try the next block.
    return set_special_flag(opts, line) || set_choice(opts, line) || set_text(opts, line);
}

// Keep in step with the branches of set_special_flag, set_choice and
// set_text: the options guide test reads this list.
static const char* const first_block_value_branch_keys[] = {
    "default_target",
    "target_unshifted_dirs",
    "default_autopickup",
    "default_friendly_pickup",
    "easy_confirm",
    "allow_self_target",
    "dump_kill_places",
    "drop_mode",
    "pickup_mode",
    "name",
    "yorel_dir",
    "tile_show_items",
    "species",
    "race",
    "job",
    "class",
};

// A new table row shows up here by itself, but a new branch key must also be added to the
// hand-kept list. A whole new table needs its own call here.
void add_first_block_value_key_names(std::vector<std::string>& names)
{
    add_table_key_names(names, flag_keys);
    add_table_key_names(names, number_keys);
    add_table_key_names(names, percent_keys);
    add_table_key_names(names, text_keys);
    add_table_key_names(names, int_keys);
    for (const char* key : first_block_value_branch_keys)
        names.push_back(key);
}

// Builds a fresh list on each call, with the four groups in the order in which dispatch tries
// them.
std::vector<std::string> option_key_names()
{
    std::vector<std::string> names;
    add_first_block_value_key_names(names);
    add_first_block_list_key_names(names);
    add_second_block_list_key_names(names);
    add_second_block_value_key_names(names);
    return names;
}

std::vector<std::string> option_key_prefixes() { return {interrupt_prefix, "cset"}; }

// ---------------------------------------------------------------------------

void dispatch_option_key(option_set& opts, option_line_parts& line)
{
    // This handler takes the line as const, so the later ones receive it unchanged; they must run
    // only when it answers false.
    if (apply_first_block_value_key(opts, line))
        return;
    if (apply_first_block_list_key(opts, line))
        return;
    if (apply_second_block_list_key(opts, line))
        return;
    // The answer of the last handler is not used, so this function gives its caller no sign of a
    // key that nobody took.
    apply_second_block_value_key(opts, line);
}
