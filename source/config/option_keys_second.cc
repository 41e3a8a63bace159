// The second block's option keys that take a sub-key, are known by a prefix,
// or whose values are lists or small syntaxes of their own: colour remapping,
// channel colours, flush switches, activity interrupts, character-set
// glyphs, feature and monster glyph overrides, pick-up rules, notes,
// automatic inscriptions, the status colour thresholds, the skill levels to
// note, the fire order, key bindings, constants and script files.
#include "config/option_keys_second.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/command.h"
#include "config/glyph_overrides.h"
#include "config/option_keys.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/command_type.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10494 $");

// The codes of the channel words beyond the colours.
static constexpr int CHANNEL_DEFAULT = 15;
static constexpr int CHANNEL_ALTERNATE = 16;
static constexpr int CHANNEL_MUTE = 17;
static constexpr int CHANNEL_PLAIN = 18;

// The highest skill level the journal can note.
static constexpr int MAX_NOTED_SKILL_LEVEL = 27;

// ---------------------------------------------------------------------------
// Sub-keys

// "colour.<colour> = <colour>": the sub-key names one of the 16 text colours
// (an element colour has no entry), the value the colour drawn for it.
static void remap_colour(option_set& opts, const option_line_parts& line)
{
    const int source = colour_from_name(line.subkey, -1, true);
    const int target = colour_from_name(line.value, -1, true);
    if (source >= 0 && source < 16 && target != -1)
        opts.colour[source] = target;
    else
        fprintf(stderr, "Bad colour -- %s=%d or %s=%d\n", line.subkey.c_str(), source,
                line.value.c_str(), target);
}

static int channel_colour_from_word(const std::string& value)
{
    const int colour = colour_from_name(value, -1, true);
    if (colour != -1)
        return colour;
    if (value == "mute")
        return CHANNEL_MUTE;
    if (value == "plain" || value == "off")
        return CHANNEL_PLAIN;
    if (value == "default" || value == "on")
        return CHANNEL_DEFAULT;
    if (value == "alternate")
        return CHANNEL_ALTERNATE;
    return -1;
}

static void set_channel_colour(option_set& opts, const option_line_parts& line)
{
    const int channel = channel_from_name(line.subkey);
    const int colour = channel_colour_from_word(line.value);
    if (channel != -1 && colour != -1)
        opts.channel[channel] = colour;
    else if (channel == -1)
        fprintf(stderr, "Bad channel -- %s\n", line.subkey.c_str());
    else
        fprintf(stderr, "Bad colour -- %s\n", line.value.c_str());
}

static void set_flush_switch(option_set& opts, const option_line_parts& line)
{
    static const struct
    {
        const char* word;
        int reason;
    } reasons[] = {{"failure", 0}, {"command", 1}, {"message", 2}, {"lua", 7}};
    for (const auto& r : reasons)
        if (line.subkey == r.word)
        {
            opts.flush[r.reason] = read_bool_option(line.value, opts.flush[r.reason]);
            return;
        }
}

// ---------------------------------------------------------------------------
// Prefixes

static bool has_prefix(const std::string& key, const std::string& prefix)
{
    return key.compare(0, prefix.size(), prefix) == 0;
}

// "cset", then an optional "_" and the set's name; any other name stands for
// every set.
static int char_set_from_key(const std::string& key)
{
    std::string rest = key.substr(4);
    if (!rest.empty() && rest[0] == '_')
        rest.erase(0, 1);
    if (rest == "ascii")
        return 0;
    if (rest == "ibm")
        return 1;
    if (rest == "dec")
        return 2;
    if (rest == "utf" || rest == "unicode")
        return 3;
    return ALL_CSETS;
}

// ---------------------------------------------------------------------------
// Pick-up rules, notes and inscriptions; every line appends.

static void add_pickup_rules(option_set& opts, const option_line_parts& line)
{
    const bool exceptions = line.key == "autopickup_exceptions";
    for (const std::string& item : split_string(",", line.value))
    {
        if (exceptions && (item[0] == '<' || item[0] == '>'))
            opts.autopickup_rules.emplace_back(basic_text_pattern(item.substr(1), false),
                                               item[0] == '<');
        else
            opts.autopickup_rules.emplace_back(basic_text_pattern(item, false), false);
    }
}

static void add_note_items(option_set& opts, const std::string& value)
{
    for (const std::string& item : split_string(",", value))
        opts.note_items.emplace_back(item, false);
}

// "pattern:inscription"; a line without both sides names no inscription and
// is dropped, and pieces after the second are ignored.
static void add_autoinscription(option_set& opts, const std::string& value)
{
    const std::vector<std::string> pieces = split_string(":", value);
    if (pieces.size() < 2)
        return;
    opts.autoinscribe.emplace_back(basic_text_pattern(pieces[0], false), pieces[1]);
}

// ---------------------------------------------------------------------------
// Status colours and skill levels

struct status_colour_key
{
    const char* name;
    const char* alias;
    std::vector<std::pair<int, int>> option_set::*field;
    const char* report_name;
    int lone_threshold; // the threshold of a first item that is a colour alone
};

static const status_colour_key status_colour_keys[] = {
    {"hp_colour", "hp_color", &option_set::hp_colour, "hp_colour", 100},
    {"mp_colour", "mp_color", &option_set::mp_colour, "mp_colour", 100},
    {"stat_colour", "stat_color", &option_set::stat_colour, "stat_colour", 1},
};

// Replaces the list; a bad item is reported and ends the line, keeping the
// pairs before it.
static void set_status_colours(option_set& opts, const option_line_parts& line,
                               const status_colour_key& k)
{
    std::vector<std::pair<int, int>>& pairs = opts.*k.field;
    pairs.clear();
    const std::vector<std::string> items = split_string(",", line.value);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const std::vector<std::string> pieces = split_string(":", items[i]);
        if (pieces.empty() || pieces.size() > 2 || (pieces.size() == 1 && i > 0))
        {
            yorel_state.add_startup_error(
                make_stringf("Bad %s string: %s\n", k.report_name, line.value.c_str()));
            return;
        }
        const bool lone = pieces.size() == 1;
        const int threshold = lone ? k.lone_threshold : read_option_int(pieces[0]);
        pairs.emplace_back(threshold, colour_from_name(pieces.back(), -1, true));
    }
}

static void add_note_skill_levels(option_set& opts, const std::string& value)
{
    for (const std::string& item : split_string(",", value))
    {
        const int level = read_option_int(item);
        if (level >= 1 && level <= MAX_NOTED_SKILL_LEVEL)
            opts.note_skill_levels.push_back(level);
        else
            yorel_state.add_startup_error(
                make_stringf("Bad skill level to note -- %s\n", item.c_str()));
    }
}

// ---------------------------------------------------------------------------
// Key bindings: "[key] command name", the key one character or "^" and one.
// Every report goes to the error channel at once, the typed text in it shown
// as typed.

static void bind_key_from_option(const std::string& value)
{
    const std::string::size_type open = value.find('[');
    const std::string::size_type close = value.rfind(']');
    if (open == std::string::npos || close == std::string::npos || open > close)
    {
        mpr_literal(format_whole("Bad bindkey bracketing in '%s'", value.c_str()), MSGCH_ERROR);
        return;
    }

    const std::string key_text = value.substr(open + 1, close - open - 1);
    int key = 0;
    if (key_text.empty())
    {
        mpr_literal(format_whole("No key in bindkey directive '%s'", value.c_str()), MSGCH_ERROR);
        return;
    }
    if (key_text.size() == 1)
        key = static_cast<signed char>(key_text[0]);
    else if (key_text.size() == 2 && key_text[0] == '^')
        key = static_cast<signed char>(key_text[1]) - 64;
    else
    {
        mpr_literal(format_whole("Invalid key '%s' in bindkey directive '%s'", key_text.c_str(),
                                 value.c_str()),
                    MSGCH_ERROR);
        return;
    }

    const std::string::size_type name_start = value.find_first_not_of(' ', close + 1);
    if (name_start == std::string::npos)
    {
        mpr_literal(format_whole("No command name for bindkey directive '%s'", value.c_str()),
                    MSGCH_ERROR);
        return;
    }
    const std::string name = value.substr(name_start);
    const command_type command = name_to_command(name);
    if (command == CMD_NO_CMD)
    {
        mpr_literal(format_whole("No command named '%s'", name.c_str()), MSGCH_ERROR);
        return;
    }
    bind_command_to_key(command, key);
}

// ---------------------------------------------------------------------------
// Constants and script files

static void make_constant(option_set& opts, const std::string& name)
{
    if (!opts.variables.count(name))
        opts.report_option_problem(
            make_stringf("No variable named '%s' to make constant", name.c_str()));
    else if (opts.constants.count(name))
        opts.report_option_problem(make_stringf("'%s' is already a constant", name.c_str()));
    else
        opts.constants.insert(name);
}

// Runs the file in the user-script interpreter, untrusted and never fatal;
// a file it ran before is not run again.
static void run_option_script(const std::string& file)
{
    // The error text of an earlier call must not pass for this file's.
    ylua.error.clear();
    ylua.lua_execfile(file.c_str(), false, false);
    if (!ylua.error.empty())
        mpr_literal(format_whole("Lua error: %s", ylua.error.c_str()), MSGCH_ERROR);
}

// ---------------------------------------------------------------------------

bool apply_second_block_list_key(option_set& opts, const option_line_parts& line)
{
    const std::string& key = line.key;
    const std::string& value = line.value;
    for (const status_colour_key& k : status_colour_keys)
        if (key == k.name || key == k.alias)
        {
            set_status_colours(opts, line, k);
            return true;
        }

    if (key == "colour" || key == "color")
        remap_colour(opts, line);
    else if (key == "channel")
        set_channel_colour(opts, line);
    else if (key == "flush")
        set_flush_switch(opts, line);
    else if (key == "feature" || key == "dungeon")
        apply_option_list(opts, value, ";", add_feature_override);
    else if (key == "mon_glyph")
        apply_option_list(opts, value, ",", add_mon_glyph_override);
    else if (key == "ban_pickup" || key == "autopickup_exceptions")
        add_pickup_rules(opts, line);
    else if (key == "note_items")
        add_note_items(opts, value);
    else if (key == "autoinscribe")
        add_autoinscription(opts, value);
    else if (key == "note_skill_levels")
        add_note_skill_levels(opts, value);
    else if (key == "fire_order")
        set_fire_order(opts, value, line.add);
    else if (key == "bindkey")
        bind_key_from_option(value);
    else if (key == "constant")
        make_constant(opts, value);
    else if (key == "lua_file")
    {
        if (line.runscript)
            run_option_script(value);
    }
    // The two prefixes: no exact key of either block begins with them.
    else if (has_prefix(key, interrupt_prefix))
        set_delay_interrupts(opts, key.substr(interrupt_prefix.size()), value, line.add,
                             line.remove);
    else if (has_prefix(key, "cset"))
        set_cset_symbols(opts, char_set_from_key(key), value);
    else
        return false;
    return true;
}

// Keep in step with the branches of apply_second_block_list_key (its two
// prefixes are `option_key_prefixes`): the options guide test reads this
// list.
static const char* const second_block_list_branch_keys[] = {
    "colour",     "color",        "channel",
    "flush",      "feature",      "dungeon",
    "mon_glyph",  "ban_pickup",   "autopickup_exceptions",
    "note_items", "autoinscribe", "note_skill_levels",
    "fire_order", "bindkey",      "constant",
    "lua_file",
};

void add_second_block_list_key_names(std::vector<std::string>& names)
{
    for (const status_colour_key& k : status_colour_keys)
    {
        names.push_back(k.name);
        names.push_back(k.alias);
    }
    for (const char* key : second_block_list_branch_keys)
        names.push_back(key);
}
