// The second block's option keys with a single value: convenience flags,
// layout and front-end numbers with their lower bounds, the new character's
// choices, texts and fonts, colours, highlights and the mini-map colours.
#include "config/option_keys_settings.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "config/colours.h"
#include "config/option_key_tables.h"
#include "config/option_keys.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/gods.h"

// Stores one value per line in the option_set. apply_second_block_value_key looks the key up among
// the flags and the bounded numbers, handles scroll_margin, then offers the line to
// set_special_flag, set_choice and set_text_or_colour until one answers true. A table row pairs a
// key's name with a pointer to member, so one loop serves all keys of a kind and two spellings can
// share a member. True means that the key was recognised, even when its value was refused. The
// line's add and remove flags are not read here, so every operator acts as a plain assignment.
REVISION("$Rev: 10495 $");

// ---------------------------------------------------------------------------
// Flags

static const flag_key flag_keys[] = {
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

// "view_lock" locks both axes for every value but the three false words;
// "tile_full_screen" stores 1 or 0, reading a member of 2 as on.
static bool set_special_flag(option_set& opts, const option_line_parts& line)
{
    // read_bool_option gives back its second argument for a word it does not know. Passing true
    // makes such a word lock both axes, whereas the separate view_lock_x and view_lock_y keep
    // their present value. For tile_full_screen the number is first turned into a bool, so a
    // member of 2 and an unknown word store 1.
    if (line.key == "view_lock")
        opts.view_lock_x = opts.view_lock_y = read_bool_option(line.value, true);
    else if (line.key == "tile_full_screen")
        opts.tile_full_screen = read_bool_option(line.value, opts.tile_full_screen != 0) ? 1 : 0;
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Numbers with a lower bound

namespace
{
// The unnamed namespace keeps this type private to the file, so a number_key with other members
// elsewhere in the program cannot clash with it.
struct number_key
{
    const char* name;
    int option_set::*field;
    // The smallest value that is stored; no upper bound is applied here.
    int low;
    bool reported; // a value below the bound is named among the start-up errors
};
} // namespace

// The bound is also what a smaller value turns into, so it has to be a usable setting in itself.
// The two scroll margins are the only silent rows.
static const number_key number_keys[] = {
    {"msg_max_height", &option_set::msg_max_height, 6, true},
    {"tile_font_crt_size", &option_set::tile_font_crt_size, 1, true},
    {"tile_font_msg_size", &option_set::tile_font_msg_size, 1, true},
    {"tile_font_stat_size", &option_set::tile_font_stat_size, 1, true},
    {"tile_font_tip_size", &option_set::tile_font_tip_size, 1, true},
    {"tile_font_lbl_size", &option_set::tile_font_lbl_size, 1, true},
    {"tile_key_repeat_delay", &option_set::tile_key_repeat_delay, 0, true},
    {"tile_window_width", &option_set::tile_window_width, 0, true},
    {"tile_window_height", &option_set::tile_window_height, 0, true},
    {"tile_map_pixels", &option_set::tile_map_pixels, 1, true},
    {"tile_tooltip_ms", &option_set::tile_tooltip_ms, 0, true},
    {"tile_update_rate", &option_set::tile_update_rate, 50, true},
    {"arena_delay", &option_set::arena_delay, 0, true},
    {"scroll_margin_x", &option_set::scroll_margin_x, 0, false},
    {"scroll_margin_y", &option_set::scroll_margin_y, 0, false},
};

// Reads the number and raises it to low when it is smaller. A msg_max_height of 4 stores 6 and
// reports "Bad msg_max_height: 4 < 6"; a scroll_margin_x of -3 stores 0 in silence. A value equal
// to low passes unchanged.
static int bounded_number(const option_line_parts& line, int low, bool reported)
{
    const int value = read_option_int(line.value);
    if (value >= low)
        return value;
    if (reported)
        yorel_state.add_startup_error(
            make_stringf("Bad %s: %d < %d", line.key.c_str(), value, low));
    // The bound is returned, not the former setting, so a line with too small a number still
    // changes the option.
    return low;
}

// ---------------------------------------------------------------------------
// Choices

// Each word here reads back the value that the new-game preferences file
// writes it for.
static bool set_choice(option_set& opts, const option_line_parts& line)
{
    // choose returns the number paired with the word, or its last argument when no word matches,
    // and that argument decides what a bad word does. The member's present value leaves the choice
    // alone (assign_item_slot, chaos_knight, death_knight); a fixed number overwrites it (weapon
    // 1000, book and wand 0). The numbers hold only within their own key: "fire" is 1 for book but
    // 5 for wand.
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (key == "wiz_mode")
    {
        // -1 is none of the three modes, so it can mark an unknown word; the mode then stays as it
        // was and the word is reported.
        const int mode = choose(value, {{"never", 0}, {"no", 1}, {"yes", 2}}, -1);
        if (mode != -1)
            opts.wiz_mode = mode;
        else
            yorel_state.add_startup_error(
                make_stringf("Unknown wiz_mode option: %s\n", value.c_str()));
    }
    else if (key == "assign_item_slot")
        opts.assign_item_slot =
            choose(value, {{"forward", 0}, {"backward", 1}}, opts.assign_item_slot);
    else if (key == "weapon")
        opts.weapon = choose(value,
                             {{"shortsword", 12},
                              {"short sword", 12},
                              {"mace", 3},
                              {"ankus", 33},
                              {"spear", 23},
                              {"trident", 24},
                              {"hand axe", 18},
                              {"handaxe", 18},
                              {"unarmed", 500},
                              {"claws", 500},
                              {"random", 1001}},
                             1000);
    else if (key == "book")
        opts.book = choose(value,
                           {{"flame", 1},
                            {"fire", 1},
                            {"frost", 2},
                            {"cold", 2},
                            {"ice", 2},
                            {"summ", 3},
                            {"summoning", 3},
                            {"random", 4}},
                           0);
    else if (key == "wand")
        opts.wand = choose(value,
                           {{"enslavement", 1},
                            {"confusion", 2},
                            {"magic darts", 3},
                            {"magicdarts", 3},
                            {"frost", 4},
                            {"cold", 4},
                            {"ice", 4},
                            {"flame", 5},
                            {"fire", 5},
                            {"striking", 6},
                            {"random", 7}},
                           0);
    else if (key == "chaos_knight")
        opts.chaos_knight =
            choose(value, {{"xom", 5}, {"makhleb", 8}, {"lugonu", 13}, {"random", 100}},
                   opts.chaos_knight);
    else if (key == "death_knight")
        opts.death_knight = choose(value, {{"necromancy", 1}, {"deroverided", 2}, {"random", 3}},
                                   opts.death_knight);
    else if (key == "priest")
    {
        // Only the gods a priest may serve; "random", nothing and every other
        // name pick at random.
        std::string name = value;
        // The result is tested before it is stored, so a god that fails is_priest_god does not
        // reach the member. A refused name still overwrites the god of an earlier line, with
        // GOD_RANDOM.
        const int god = god_from_name(name);
        opts.priest = is_priest_god(god) ? god : GOD_RANDOM;
    }
    else if (key == "tile_tag_pref")
        opts.tile_tag_pref = tag_mode_from_name(value);
    else if (key == "fire_items_start")
    {
        // Only the first character counts, so "carrot" acts as "c". An empty value gives 0, which
        // lies outside both letter ranges and so ends in the message.
        const char first = value.empty() ? 0 : value[0];
        // letter_to_index is called for plain letters alone, and anything else leaves the member
        // unchanged. The complaint goes straight to stderr, not to the start-up errors that
        // wiz_mode uses.
        if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))
            opts.fire_items_start = letter_to_index(first);
        else
            fprintf(stderr, "Bad fire item start index: %s\n", value.c_str());
    }
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Texts, colours, highlights and the mini-map colours

// The font files keep their case (their keys contain "font"); the others are
// lower-cased. A value with a control character is refused.
static const text_key text_keys[] = {
    {"user_note_prefix", &option_set::user_note_prefix},
    {"map_file_name", &option_set::map_file_name},
    {"pizza", &option_set::pizza},
    {"tile_font_crt_file", &option_set::tile_font_crt_file},
    {"tile_font_msg_file", &option_set::tile_font_msg_file},
    {"tile_font_stat_file", &option_set::tile_font_stat_file},
    {"tile_font_tip_file", &option_set::tile_font_tip_file},
    {"tile_font_lbl_file", &option_set::tile_font_lbl_file},
};

// Plain colour names. An unknown one is refused and reported by set_text_or_colour, a check it
// does not make for the two tables that follow.
static const int_key int_keys[] = {
    {"background", &option_set::background},
    {"detected_item_colour", &option_set::detected_item_colour},
    {"detected_monster_colour", &option_set::detected_monster_colour},
    {"status_caption_colour", &option_set::status_caption_colour},
};

// A table apart from int_keys though the row type is the same, because these values go through
// parse_highlight. Moving a row from one table to the other would change the syntax that its key
// accepts.
static const int_key highlight_keys[] = {
    {"friend_brand", &option_set::friend_brand},
    {"neutral_brand", &option_set::neutral_brand},
    {"stab_brand", &option_set::stab_brand},
    {"may_stab_brand", &option_set::may_stab_brand},
    {"feature_item_brand", &option_set::feature_item_brand},
    {"trap_item_brand", &option_set::trap_item_brand},
    {"heap_brand", &option_set::heap_brand},
};

// A pointer to member must match the member's type exactly, so the one-byte tile colours need a
// row type of their own.
struct tile_int_key
{
    const char* name;
    unsigned char option_set::*field;
};

// tile_excl_centre_col and tile_excl_center_col are two spellings for one member, so the later
// line wins.
static const tile_int_key tile_int_keys[] = {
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

// Searches the four tables in turn and returns at the matching row. No name stands in two of them,
// so their order does not affect the result; what differs is how each kind treats a bad value.
static bool set_text_or_colour(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    for (const text_key& k : text_keys)
        if (key == k.name)
        {
            // A refused text leaves the member as it was, without a report, and the key still
            // counts as handled. An empty text holds no control character, so it clears the
            // member.
            if (!has_control_chars(line.value))
                opts.*k.field = line.value;
            return true;
        }
    for (const int_key& k : int_keys)
        if (key == k.name)
        {
            // The fallback -1 keeps colour 0 a valid choice. If "nosuch" is no colour, background
            // = nosuch reports "Bad background -- nosuch" and the former colour stays.
            const int colour = colour_from_name(line.value, -1, true);
            if (colour != -1)
                opts.*k.field = colour;
            else
                yorel_state.add_startup_error(
                    make_stringf("Bad %s -- %s\n", key.c_str(), line.value.c_str()));
            return true;
        }
    for (const int_key& k : highlight_keys)
        if (key == k.name)
        {
            // The result is stored as it comes, so what an unknown word turns into is decided by
            // parse_highlight alone.
            opts.*k.field = parse_highlight(line.value);
            return true;
        }
    for (const tile_int_key& k : tile_int_keys)
        if (key == k.name)
        {
            std::string name = line.value;
            // The cast narrows the result to the member's single byte, so only numbers from 0 to
            // 255 come through unchanged.
            opts.*k.field = static_cast<unsigned char>(tile_colour_from_name(name));
            return true;
        }
    // The last helper to be tried, so this false becomes the answer of
    // apply_second_block_value_key: the key is none of those handled here.
    return false;
}

// ---------------------------------------------------------------------------

bool apply_second_block_value_key(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    // Names are compared whole, so view_lock is not caught by the rows for view_lock_x and
    // view_lock_y and goes on to set_special_flag.
    for (const flag_key& k : flag_keys)
        if (key == k.name)
        {
            // The present value is the fallback, so a word that read_bool_option does not know
            // leaves the flag unchanged.
            opts.*k.field = read_bool_option(line.value, opts.*k.field);
            return true;
        }
    for (const number_key& k : number_keys)
        if (key == k.name)
        {
            opts.*k.field = bounded_number(line, k.low, k.reported);
            return true;
        }
    if (key == "scroll_margin")
    {
        // One number sets both margins, with the same bound and silence as the rows for the single
        // axes. A later line for one axis can still change that axis alone.
        opts.scroll_margin_x = opts.scroll_margin_y = bounded_number(line, 0, false);
        return true;
    }
    // The chain stops at the first helper that answers true. A helper must therefore change opts
    // only for a key that it then claims, or a later one would act on a line already applied.
    return set_special_flag(opts, line) || set_choice(opts, line) || set_text_or_colour(opts, line);
}

// Keep in step with the branches of apply_second_block_value_key,
// set_special_flag and set_choice: the options guide test reads this list.
static const char* const second_block_value_branch_keys[] = {
    "scroll_margin",
    "view_lock",
    "tile_full_screen",
    "wiz_mode",
    "assign_item_slot",
    "weapon",
    "book",
    "wand",
    "chaos_knight",
    "death_knight",
    "priest",
    "tile_tag_pref",
    "fire_items_start",
};

// Each table searched above is walked here too, or its keys would be absent from the names. Rows
// need no further entry, while keys with a branch of their own come from the list kept by hand.
// Other spellings, such as easy_armor, count as names in their own right.
void add_second_block_value_key_names(std::vector<std::string>& names)
{
    add_table_key_names(names, flag_keys);
    add_table_key_names(names, number_keys);
    add_table_key_names(names, text_keys);
    add_table_key_names(names, int_keys);
    add_table_key_names(names, highlight_keys);
    add_table_key_names(names, tile_int_keys);
    for (const char* key : second_block_value_branch_keys)
        names.push_back(key);
}
