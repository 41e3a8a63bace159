// The first block's option keys whose values are lists, patterns, sets of
// item classes or small syntaxes of their own: note and drop patterns,
// message filters, sounds, menu colours, the autopickup classes, explore's
// stop conditions, the character dump's settings, the kill map, and the keys
// that read further option lists and files.
#include "config/option_keys_lists.h"

#include <cstring>
#include <string>
#include <vector>

#include "config/colours.h"
#include "config/init_file.h"
#include "config/option_key_tables.h"
#include "config/option_keys.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/stash_filters.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "world/travel_terrain_table.h"

// Applies one parsed option line to the option_set when its key is known here.
// apply_first_block_list_key asks set_list first, whose table rows append to vectors, and then
// tries its own branches, where explore_stop, explore_stop_prompt and dump_order heed the line's
// add and remove flags. True means that the key was recognised, even if every item of the value
// was dropped; false leaves the options as they were. An "opt" line sends its items back through
// the option-line code, so one line may be applied while another is in progress, and
// option_list_depth bounds that nesting.
REVISION("$Rev: 10452 $");

// ---------------------------------------------------------------------------
// Patterns and words: every line appends, whatever its operator.

struct pattern_list_key
{
    const char* name;
    // A pointer to member, so that one loop in set_list can append to whichever vector the
    // matching row names.
    std::vector<basic_text_pattern> option_set::*field;
};

static const pattern_list_key pattern_list_keys[] = {
    {"note_monsters", &option_set::note_monsters},
    {"note_messages", &option_set::note_messages},
    {"drop_filter", &option_set::drop_filter},
    {"auto_exclude", &option_set::auto_exclude},
};

// Apart from pattern_list_key because the element type differs: set_list builds these with
// parse_channel_filter, not from the bare text.
struct filter_list_key
{
    const char* name;
    std::vector<channel_filter> option_set::*field;
};

// stop_travel and travel_stop_message fill the same vector, so lines under either name add up.
static const filter_list_key filter_list_keys[] = {
    {"stop_travel", &option_set::stop_travel},
    {"travel_stop_message", &option_set::stop_travel},
    {"force_more_message", &option_set::force_more_message},
};

// "pattern:file"; the file's name may hold further colons. An item without a
// colon names no sound.
static void add_sounds(option_set& opts, const std::string& value)
{
    for (const std::string& item : split_string(",", value))
    {
        // The first colon divides the item: "door:snd:a.wav" gives the pattern "door" and the file
        // "snd:a.wav".
        const std::string::size_type colon = item.find(':');
        if (colon == std::string::npos)
            continue;
        sound_mapping mapping;
        mapping.pattern = basic_text_pattern(item.substr(0, colon));
        mapping.soundfile = item.substr(colon + 1);
        opts.sound.push_back(mapping);
    }
}

// "colour:pattern" or "tag:colour:pattern". The parts are not trimmed, and
// runs of colons count as one. An unknown colour drops the item.
static void add_menu_colours(option_set& opts, const std::string& value)
{
    for (const std::string& item : split_string(",", value))
    {
        const std::vector<std::string> parts = split_string(":", item, false, false);
        if (parts.size() < 2)
            continue;
        // From three parts on, the first is the tag, and parts after the third are ignored.
        // "inventory:red:cursed" has the tag "inventory", "red:cursed" an empty one. An untagged
        // pattern with a colon in it is therefore misread: in "red:a:b" the colour word is "a".
        const bool tagged = parts.size() >= 3;
        const std::string& colour_word = parts[tagged ? 1 : 0];
        // The fallback -1 tells an unknown word from colour 0.
        const int colour = colour_from_name(colour_word, -1, true);
        if (colour == -1)
            continue;
        menu_colour_mapping mapping;
        mapping.tag = tagged ? parts[0] : "";
        mapping.pattern = basic_text_pattern(parts[tagged ? 2 : 1]);
        mapping.colour = colour;
        opts.menu_colour.push_back(mapping);
    }
}

// ---------------------------------------------------------------------------
// Item classes of the automatic pick-up

// The class symbols by class number. "." stands at 5 and at 9, so bit 9 is
// never set: the search stops at the first.
static const char autopickup_symbols[] = ")([/%.?=!.+\\0}X$";

// Replaces the whole mask, whatever the line's operator. A symbol's index in the table is its bit
// number: "$?!" sets bits 15, 6 and 8, which is 32768 + 64 + 256 = 33088.
static void set_autopickup_classes(option_set& opts, const std::string& value)
{
    opts.autopickup = 0;
    for (char c : value)
    {
        // Folds other spellings into the symbol that the table holds. Every replacement is in the
        // table, so the error below shows the character as it was typed.
        switch (c)
        {
        case ':':
            c = '+';
            break;
        case '"':
            c = '=';
            break;
        case '&':
        case 'x':
            c = 'X';
            break;
        case '|':
            c = '\\';
            break;
        default:
            break;
        }
        // strchr also finds the terminating zero, so a zero character is kept from it; it would
        // otherwise set bit 16, one past "$". The doubled backslash in the table is one character,
        // at 11, and the 0 after it is the digit, at 12.
        const char* found = c ? strchr(autopickup_symbols, c) : nullptr;
        if (found)
            opts.autopickup |= 1 << (found - autopickup_symbols);
        else
            yorel_state.add_startup_error(
                make_stringf("Bad object type '%c' for autopickup.\n", c));
    }
}

// ---------------------------------------------------------------------------
// The character dump and the kill records

struct origin_word
{
    const char* word;
    int bits;
};

static const origin_word origin_words[] = {
    {"artefacts", 1},  {"artifacts", 1},  {"artefact", 1},    {"artifact", 1},
    {"ego_arm", 2},    {"ego armour", 2}, {"ego_armour", 2},  {"ego_weap", 4},
    {"ego weapon", 4}, {"ego_weapon", 4}, {"ego weapons", 4}, {"ego_weapons", 4},
    {"jewellery", 8},  {"jewelry", 8},    {"runes", 16},      {"rods", 32},
    {"staves", 64},    {"books", 128},    {"all", 255},       {"everything", 255},
};

// Starts again from 0, so the last such line decides alone. "artefacts,books" gives 1 + 128 = 129.
// A word missing from the table is passed over without a report, and an empty value leaves 0.
static void set_dump_item_origins(option_set& opts, const std::string& value)
{
    opts.dump_item_origins = 0;
    for (const std::string& item : split_string(",", value))
        for (const origin_word& w : origin_words)
            if (item == w.word)
            {
                // 255 is the eight single bits together, so words after "all" add nothing more.
                if (w.bits == 255)
                    opts.dump_item_origins = 255;
                else
                    opts.dump_item_origins |= w.bits;
                break;
            }
}

// "from:to" pairs of kill categories, neither side trimmed.
static void set_kill_map(option_set& opts, const std::string& value)
{
    for (const std::string& item : split_string(",", value))
    {
        // An item without a colon is skipped; colons after the first stay in the second part.
        const std::string::size_type colon = item.find(':');
        if (colon != std::string::npos)
            set_kill_map_entry(opts, item.substr(0, colon), item.substr(colon + 1));
    }
}

// ---------------------------------------------------------------------------
// Further option lists and files

// How deeply "opt" lists are nested in the line now being applied: an item
// of one may itself be an "opt" line.
static int option_list_depth = 0;

static void apply_option_items(option_set& opts, const std::string& value)
{
    // Tested before the count goes up, so a refused list leaves the count balanced. The outermost
    // list sees 0, so exactly MAX_OPTION_LIST_DEPTH levels are applied and the next one inside is
    // skipped whole.
    if (option_list_depth >= MAX_OPTION_LIST_DEPTH)
    {
        opts.report_option_problem(
            make_stringf("Skipping option list nested more than %d deep.", MAX_OPTION_LIST_DEPTH));
        return;
    }
    // The count stays raised while the items are applied. Without the decrement afterwards, "opt"
    // lines that merely follow each other would use up the depth as if they were nested.
    ++option_list_depth;
    apply_option_list(opts, value, ",", apply_option_list_item);
    --option_list_depth;
}

// The name comes from the line's raw_value, where the other keys here take value. An empty path
// from resolve_include_file means that there is nothing to add.
static void add_macro_file(option_set& opts, const std::string& name)
{
    const std::string path = opts.resolve_include_file(name, "macro ");
    if (!path.empty())
        opts.additional_macro_file.push_back(path);
}

// ---------------------------------------------------------------------------

static bool set_list(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    for (const pattern_list_key& k : pattern_list_keys)
        if (key == k.name)
        {
            for (const std::string& item : split_string(",", value))
                (opts.*k.field).emplace_back(item);
            return true;
        }
    for (const filter_list_key& k : filter_list_keys)
        if (key == k.name)
        {
            for (const std::string& item : split_string(",", value))
                (opts.*k.field).push_back(parse_channel_filter(item));
            return true;
        }

    if (key == "fsim_kit")
    {
        for (const std::string& item : split_string(",", value))
            opts.fsim_kit.push_back(item);
    }
    else if (key == "travel_avoid_terrain")
    {
        for (const std::string& item : split_string(",", value))
            forbid_travel_feature(item);
    }
    else if (key == "stash_filter")
    {
        for (const std::string& item : split_string(",", value))
            parse_stash_filter(item);
    }
    else if (key == "sort_menus")
    {
        // Rules are parted by semicolons, which leaves commas free for use inside a rule.
        for (const std::string& item : split_string(";", value))
            add_menu_sort_rule(opts, item);
    }
    else if (key == "message_colour" || key == "message_color")
        add_message_colours(opts, value);
    else if (key == "sound")
        add_sounds(opts, value);
    else if (key == "menu_colour" || key == "menu_color")
        add_menu_colours(opts, value);
    else
        return false;
    return true;
}

bool apply_first_block_list_key(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (set_list(opts, line))
        return true;

    if (key == "autopickup")
        set_autopickup_classes(opts, value);
    else if (key == "explore_stop" || key == "explore_stop_prompt")
    {
        int& mask = key == "explore_stop" ? opts.explore_stop : opts.explore_stop_prompt;
        const int bits = parse_stop_conditions(opts, value);
        if (line.add)
            mask |= bits;
        else if (line.remove)
            mask &= ~bits;
        else
            mask = bits;
    }
    else if (key == "dump_order")
    {
        // A plain line builds the order afresh; adding and removing lines need the present order
        // to work on, so it is kept for them.
        if (!line.add && !line.remove)
            opts.dump_order.clear();
        change_dump_order(opts, value, !line.remove);
    }
    else if (key == "dump_item_origins")
        set_dump_item_origins(opts, value);
    else if (key == "kill_map")
        set_kill_map(opts, value);
    else if (key == "opt" || key == "option")
        apply_option_items(opts, value);
    else if (key == "include")
        include_option_file(opts, value, true, line.runscript);
    else if (key == "additional_macro_file")
        add_macro_file(opts, line.raw_value);
    else
        return false;
    return true;
}

// Keep in step with the branches of set_list and apply_first_block_list_key:
// the options guide test reads this list.
static const char* const first_block_list_branch_keys[] = {
    "fsim_kit",
    "travel_avoid_terrain",
    "stash_filter",
    "sort_menus",
    "message_colour",
    "message_color",
    "sound",
    "menu_colour",
    "menu_color",
    "autopickup",
    "explore_stop",
    "explore_stop_prompt",
    "dump_order",
    "dump_item_origins",
    "kill_map",
    "opt",
    "option",
    "include",
    "additional_macro_file",
};

// A new table row is picked up here by itself, while a new branch key must also be entered in the
// list above.
void add_first_block_list_key_names(std::vector<std::string>& names)
{
    add_table_key_names(names, pattern_list_keys);
    add_table_key_names(names, filter_list_keys);
    for (const char* key : first_block_list_branch_keys)
        names.push_back(key);
}
