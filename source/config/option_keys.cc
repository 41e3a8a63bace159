// The option keys.
#include "config/option_keys.h"

#include "config/init_file.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

static void set_bool(bool& field, const option_line_parts& line)
{
    field = read_bool_option(line.value, field);
}

// A number with a smallest value: one below it is reported among the
// start-up errors and the smallest value is stored.
static void set_int_at_least(int& field, const option_line_parts& line, int minimum)
{
    const int value = read_option_int(line.value);
    if (value < minimum)
    {
        yorel_state.add_startup_error(
            make_stringf("Bad %s: %d < %d", line.key.c_str(), value, minimum));
        field = minimum;
    }
    else
        field = value;
}

static void set_int_clamped(int& field, const option_line_parts& line, int low, int high)
{
    const int value = read_option_int(line.value);
    field = value < low ? low : value > high ? high : value;
}

// The window's settings: its size, fonts, key repeat, tooltips and the
// layout limits. False when the key is none of them.
// Interim: part of the option keys that are still to come.
static bool set_window_option(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    struct int_key
    {
        const char* name;
        int option_set::*field;
        int minimum;
    };
    static const int_key at_least[] = {
        {"msg_max_height", &option_set::msg_max_height, 6},
        {"tile_update_rate", &option_set::tile_update_rate, 50},
        {"tile_key_repeat_delay", &option_set::tile_key_repeat_delay, 0},
        {"tile_tooltip_ms", &option_set::tile_tooltip_ms, 0},
        {"tile_window_width", &option_set::tile_window_width, 0},
        {"tile_window_height", &option_set::tile_window_height, 0},
        {"tile_map_pixels", &option_set::tile_map_pixels, 0},
        {"tile_font_crt_size", &option_set::tile_font_crt_size, 1},
        {"tile_font_msg_size", &option_set::tile_font_msg_size, 1},
        {"tile_font_stat_size", &option_set::tile_font_stat_size, 1},
        {"tile_font_tip_size", &option_set::tile_font_tip_size, 1},
        {"tile_font_lbl_size", &option_set::tile_font_lbl_size, 1},
    };
    for (const int_key& k : at_least)
        if (key == k.name)
        {
            set_int_at_least(opts.*k.field, line, k.minimum);
            return true;
        }

    struct file_key
    {
        const char* name;
        std::string option_set::*field;
    };
    static const file_key files[] = {
        {"tile_font_crt_file", &option_set::tile_font_crt_file},
        {"tile_font_msg_file", &option_set::tile_font_msg_file},
        {"tile_font_stat_file", &option_set::tile_font_stat_file},
        {"tile_font_tip_file", &option_set::tile_font_tip_file},
        {"tile_font_lbl_file", &option_set::tile_font_lbl_file},
    };
    for (const file_key& k : files)
        if (key == k.name)
        {
            opts.*k.field = line.raw_value;
            return true;
        }

    if (key == "view_max_width")
        set_int_clamped(opts.view_max_width, line, 17, 81);
    else if (key == "view_max_height")
        set_int_clamped(opts.view_max_height, line, 17, 71);
    else if (key == "tile_full_screen")
        opts.tile_full_screen = read_bool_option(line.value, opts.tile_full_screen != 0) ? 1 : 0;
    else if (key == "tile_title_screen")
        set_bool(opts.tile_title_screen, line);
    else if (key == "show_gold_turns")
        set_bool(opts.show_gold_turns, line);
    else if (key == "delay_message_clear")
        set_bool(opts.delay_message_clear, line);
    else
        return false;
    return true;
}

void dispatch_option_key(option_set& opts, option_line_parts& line)
{
    // Interim: see the header.
    const std::string& key = line.key;
    if (set_window_option(opts, line))
        return;
    if (key == "include")
        include_option_file(opts, line.value, true, line.runscript);
    else if (key.compare(0, interrupt_prefix.size(), interrupt_prefix) == 0)
        set_delay_interrupts(opts, key.substr(interrupt_prefix.size()), line.value, line.add,
                             line.remove);
    else if (key == "constant")
    {
        for (const std::string& name : split_string(",", line.value))
            opts.constants.insert(name);
    }
    else if (key == "sort_menus")
    {
        for (const std::string& item : split_string(";", line.value))
            add_menu_sort_condition(opts, item);
    }
    else if (key == "fire_order")
        set_fire_order(opts, line.value, line.add);
    else if (key == "message_colour" || key == "message_color")
    {
        if (!line.add)
            opts.message_colour.clear();
        add_message_colours(opts, line.value);
    }
    else if (key == "note_monsters")
    {
        for (const std::string& item : split_string(",", line.value))
            opts.note_monsters.emplace_back(item);
    }
    else if (key == "name")
    {
        if (!has_control_chars(line.value))
            opts.name = line.value;
    }
    else if (key == "save_dir")
        opts.save_dir = line.value;
    else if (key == "morgue_dir")
        opts.morgue_dir = line.value;
    else if (key == "random_pick")
        set_bool(opts.random_pick, line);
    else if (key == "good_random")
        set_bool(opts.good_random, line);
    else if (key == "menu_colour_shops" || key == "menu_color_shops")
        set_bool(opts.menu_colour_shops, line);
}
