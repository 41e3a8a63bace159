// Taking an option line apart and dispatching it.
#include "config/option_line.h"

#include <cstring>

#include "config/option_keys.h"
#include "config/option_variables.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

// Takes one option line to pieces, hands the parts to the key handlers and decides what happens to
// the line afterwards. apply_option_line reads the operator off the end of the key, resolves
// aliases, splits off the subkey and only then lower-cases, because both key tables hold
// lower-case names. A ":=" line leaves early and reaches no handler. The tables answer separate
// questions: the first whether a value keeps its case, the second whether the script hook and the
// named options still see the line.
REVISION("$Rev: 10446 $");

// Keys whose values keep their case. "save_dir" and "morgue_dir" are among
// them: paths are case-sensitive here.
static const char* const case_keeping_keys[] = {"name",
                                                "yorel_dir",
                                                "macro_dir",
                                                "species",
                                                "job",
                                                "ban_pickup",
                                                "autopickup_exceptions",
                                                "stop_travel",
                                                "sound",
                                                "travel_stop_message",
                                                "force_more_message",
                                                "drop_filter",
                                                "lua_file",
                                                "note_items",
                                                "autoinscribe",
                                                "note_monsters",
                                                "note_messages",
                                                "dungeon",
                                                "feature",
                                                "fire_items_start",
                                                "mon_glyph",
                                                "opt",
                                                "option",
                                                "menu_colour",
                                                "menu_color",
                                                "message_colour",
                                                "message_color",
                                                "levels",
                                                "level",
                                                "entries",
                                                "include",
                                                "bindkey",
                                                "save_dir",
                                                "morgue_dir",
                                                "tutorial_chat_channel",
                                                "tutorial_chat_host"};

// The last group of keys: a line with one of these ends after its handler.
static const char* const final_group_keys[] = {"menu_colour",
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
                                               "tile_show_items",
                                               "tile_title_screen",
                                               "tile_menu_icons",
                                               "tile_player_col",
                                               "tile_monster_col",
                                               "tile_neutral_col",
                                               "tile_friendly_col",
                                               "tile_plant_col",
                                               "tile_item_col",
                                               "tile_unseen_col",
                                               "tile_floor_col",
                                               "tile_wall_col",
                                               "tile_mapped_wall_col",
                                               "tile_door_col",
                                               "tile_downstairs_col",
                                               "tile_upstairs_col",
                                               "tile_feature_col",
                                               "tile_trap_col",
                                               "tile_water_col",
                                               "tile_lava_col",
                                               "tile_excluded_col",
                                               "tile_excl_centre_col",
                                               "tile_excl_center_col",
                                               "tile_window_col",
                                               "tile_font_crt_file",
                                               "tile_font_crt_size",
                                               "tile_font_msg_file",
                                               "tile_font_msg_size",
                                               "tile_font_stat_file",
                                               "tile_font_stat_size",
                                               "tile_font_tip_file",
                                               "tile_font_tip_size",
                                               "tile_font_lbl_file",
                                               "tile_font_lbl_size",
                                               "tile_key_repeat_delay",
                                               "tile_full_screen",
                                               "tile_window_width",
                                               "tile_window_height",
                                               "tile_map_pixels",
                                               "tile_tooltip_ms",
                                               "tile_update_rate",
                                               "tile_tag_pref",
                                               "bindkey",
                                               "constant",
                                               "arena_delay",
                                               "arena_dump_msgs",
                                               "arena_dump_msgs_all",
                                               "arena_list_eq"};

// Plain arrays, not sets: the built-in interrupt lines run while the global
// options are constructed, before other modules' objects may exist.
template <size_t N> static bool in_list(const char* const (&list)[N], const std::string& key)
{
    // Compares the text, not the pointers, since key is a std::string. The match is exact, so
    // "Name" finds nothing.
    for (const char* entry : list)
        if (key == entry)
            return true;
    return false;
}

// Expects the key already lower-cased and without its subkey, as apply_option_line passes it. Two
// patterns count besides the table: "cset" at the start and "font" anywhere, so
// "tile_font_crt_file" keeps its value's case without an entry there.
bool option_value_keeps_case(const std::string& key)
{
    return in_list(case_keeping_keys, key) || key.compare(0, 4, "cset") == 0
           || key.find("font") != std::string::npos;
}

// Only the key decides, not whether a handler accepted the value. With scripts enabled, a key
// missing from the table, such as "name", goes on to the hook after the dispatch.
bool is_final_option_key(const std::string& key) { return in_list(final_group_keys, key); }

// With no alias or variable involved, "Drop_Filter += Foo" runs like this: the key part
// "Drop_Filter +" gives up its "+" and sets add, the key becomes "drop_filter", and as that is in
// the case table, value stays "Foo".
void apply_option_line(option_set& opts, const std::string& line, bool runscript)
{
    // The first '=' divides the line, so later ones belong to the value: "a = b=c" gives "b=c".
    const std::string::size_type equals = line.find('=');
    if (equals == std::string::npos)
        return;

    option_line_parts parts;
    parts.runscript = runscript;
    // Only the value is expanded, and before any lower-casing, so the expansion sees the text in
    // the case it was typed.
    std::string value = expand_option_variables(opts, line.substr(equals + 1));
    std::string key_part = trimmed_string(line.substr(0, equals));

    // A line such as "= x" has an empty key part, for which size() - 1 would wrap round.
    if (!key_part.empty())
    {
        // Trimming has already removed blanks before the '=', so "key+=x" and "key + = x" read the
        // same.
        const char op = key_part[key_part.size() - 1];
        if (op == '+' || op == '-' || op == ':')
        {
            key_part.erase(key_part.size() - 1);
            trim_string(key_part);
        }
        if (op == '+')
            parts.add = true;
        else if (op == '-')
            parts.remove = true;
        else if (op == ':')
        {
            // A definition passes on name and value with their case kept, and skips aliases, the
            // split at the dot and the dispatch.
            add_option_definition(opts, key_part, trim_string(value));
            return;
        }
    }

    // The whole name is looked up, dot included, and before the split, so a replacement that
    // contains a dot still yields a key and a subkey.
    key_part = resolve_option_alias(opts, key_part);
    const std::string::size_type dot = key_part.find('.');
    // Without a dot, npos makes substr return the whole string. With several, the first one
    // splits: "a.b.c" gives "a" and "b.c".
    parts.key = key_part.substr(0, dot);
    if (dot != std::string::npos)
        parts.subkey = key_part.substr(dot + 1);
    // This has to come before the case rule below, which knows lower-case keys only.
    lowercase(trim_string(parts.key));
    lowercase(trim_string(parts.subkey));
    // trim_string also changes value itself, and the next statement relies on that.
    parts.raw_value = trim_string(value);
    parts.value = option_value_keeps_case(parts.key) ? value : lowercase_string(value);

    // Nothing here checks whether a handler knew the key; from now on only the key table and
    // runscript decide.
    dispatch_option_key(opts, parts);

    // With scripts off, the function ends before it touches ylua.
    if (is_final_option_key(parts.key) || !runscript)
        return;

    // The catch-all: the user's hook may claim the line, else it is kept.
    ylua.error.clear();
    // The hook receives the key without its subkey, and the value in its typed case even where the
    // handlers saw it lower-cased.
    if (ylua.lua_call_boolean(false, "c_process_lua_option", "ss", parts.key.c_str(),
                              parts.raw_value.c_str()))
        return;
    // An error is only reported; the line still falls through to the named options.
    if (!ylua.error.empty())
        mpr_literal("Lua error: " + ylua.error, MSGCH_ERROR);
    // Plain assignment: a later line with the same key replaces the earlier value, and "+=" does
    // not append here. The named_option functions in config/option_parsers.cc read the value back.
    opts.named_options[parts.key] = parts.raw_value;
}
