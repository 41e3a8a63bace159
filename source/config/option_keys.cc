// The option keys.
#include "config/option_keys.h"

#include "config/init_file.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/string_utils.h"

static void set_bool(bool& field, const option_line_parts& line)
{
    field = read_bool_option(line.value, field);
}

void dispatch_option_key(option_set& opts, option_line_parts& line)
{
    // Interim: see the header.
    const std::string& key = line.key;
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
