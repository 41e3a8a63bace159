// The glyph and feature display overrides of the options.
#include "config/glyph_overrides.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "config/textpattern.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "monsters/species.h"
#include "world/feature_glyphs.h"
#include "world/feature_names.h"

// Turns option text into display override records inside the option_set that each function is
// handed. Every parser cuts its item at fixed separators and reads symbols through read_symbol;
// monster and feature items also look up colour names. Character set symbols overwrite a slot in a
// table, while monster and feature overrides are appended to lists, so a repeated item adds
// records and leaves the earlier ones in place. Malformed items are dropped without a message; an
// unmatched monster word is reported as a start-up error.
REVISION("$Rev: 10491 $");

// The glyph kind number that names no kind.
static constexpr int NO_GLYPH_KIND = NUM_DCHAR_TYPES;
// The fields between a feature override's braces.
static constexpr int FEATURE_OVERRIDE_FIELDS = 7;

// Leading digits of the base, clamped to the int range; 0 without digits.
static int read_symbol_number(const std::string& text, int base)
{
    errno = 0;
    // strtol stops at the first character that is no digit of the base, so "12ab" in base 10 gives
    // 12.
    const long n = strtol(text.c_str(), nullptr, base);
    // Matters where long is wider than int: the cast below would otherwise lose the high bits.
    // Where they are equally wide, strtol has already clamped.
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

int read_symbol(std::string& text)
{
    if (text.empty())
        return 0;
    // A lone backslash is kept as a symbol. Dropping it from "\x41" leaves "x41", which is then
    // read as hexadecimal: 65.
    if (text.size() > 1 && text[0] == '\\')
        text.erase(0, 1);
    // A single digit is a character too: "9" gives 57, its ASCII code, while "09" gives the number
    // 9.
    if (text.size() == 1)
        return static_cast<signed char>(text[0]);
    if (text[0] == 'x')
    {
        // The caller's string loses its "x" here, so a second read of the same string would take
        // "41" as decimal.
        text.erase(0, 1);
        return read_symbol_number(text, 16);
    }
    return read_symbol_number(text, 10);
}

// ---------------------------------------------------------------------------
// Character sets

void set_cset_override(option_set& opts, int char_set, int glyph_kind, int symbol)
{
    // ALL_CSETS equals NUM_CSET and is rejected here, so callers must expand it into single sets
    // first.
    if (char_set < 0 || char_set >= NUM_CSET || glyph_kind < 0 || glyph_kind >= NUM_DCHAR_TYPES)
        return;
    opts.cset_override[char_set][glyph_kind] = symbol;
}

void clear_cset_overrides(option_set& opts)
{
    opts.cset_override.init(FixedVector<int, NUM_DCHAR_TYPES>(0));
}

void set_cset_symbols(option_set& opts, int char_set, const std::string& value)
{
    if (char_set < 0 || char_set > ALL_CSETS)
        return;
    // The split comes before any symbol is read, so a comma as symbol has to be written by its
    // code, 44 or x2c.
    for (const std::string& item : split_string(",", value))
    {
        std::vector<std::string> parts = split_string(":", item);
        if (parts.size() != 2)
            continue;
        const int kind = dchar_by_name(parts[0]);
        if (kind == NO_GLYPH_KIND)
            continue;
        // Read once, ahead of the loop over the sets, because the call alters parts[1].
        const int symbol = read_symbol(parts[1]);
        if (char_set == ALL_CSETS)
            for (int set = 0; set < NUM_CSET; ++set)
                set_cset_override(opts, set, kind, symbol);
        else
            set_cset_override(opts, char_set, kind, symbol);
    }
}

// ---------------------------------------------------------------------------
// Monster glyphs

void push_mon_glyph(option_set& opts, const mon_glyph_entry& entry)
{
    opts.mon_glyph_overrides.push_back(entry);
}

mon_glyph_entry parse_mon_glyph_spec(const std::string& spec)
{
    mon_glyph_entry record;
    record.type = MONS_PROGRAM_BUG;
    for (std::string& word : split_string(" ", spec))
    {
        // Numbers are symbols here, never colours.
        const int colour = colour_from_name(word, -1, false);
        if (colour != -1)
            record.colour = colour;
        else
            record.glyph = word == "_" ? ' ' : read_symbol(word);
    }
    return record;
}

void monster_from_option_name(option_set& opts, const std::string& word,
                              const mon_glyph_entry& record)
{
    const bool by_glyph = word.size() == 1;
    const char glyph = word == "_" ? ' ' : by_glyph ? word[0] : 0;

    // The rows themselves are walked, so the answer does not wait for the
    // type index; the types are then taken in increasing order.
    std::vector<int> types;
    for (const monster_species_def& row : monster_species_table)
    {
        if (row.type == MONS_PROGRAM_BUG)
            continue;
        // One test for both ways of matching, so a row that fits by glyph and by name is still
        // taken once.
        if ((by_glyph && row.glyph == glyph) || (row.name && word == row.name))
            types.push_back(row.type);
    }
    std::sort(types.begin(), types.end());

    for (int type : types)
    {
        mon_glyph_entry entry = record;
        entry.type = type;
        push_mon_glyph(opts, entry);
    }
    if (types.empty())
        yorel_state.add_startup_error(make_stringf("Unknown monster: \"%s\"", word.c_str()));
}

void add_mon_glyph_override(option_set& opts, const std::string& item)
{
    const std::vector<std::string> parts = split_string(":", item);
    if (parts.size() != 2)
        return;
    const mon_glyph_entry record = parse_mon_glyph_spec(parts[1]);
    // Checked before the lookup, so a spec that sets nothing gives no "Unknown monster" error even
    // for a bad name.
    if (record.glyph || record.colour)
        monster_from_option_name(opts, parts[0], record);
}

// ---------------------------------------------------------------------------
// Features

// The fields between the braces, each trimmed, empty ones kept (a trailing
// one too); none when there is nothing but blanks between the braces.
static std::vector<std::string> feature_override_fields(const std::string& text)
{
    std::vector<std::string> fields;
    // Without this test the loop would return one empty field for "{ }", and the caller's check
    // for no fields would not catch it.
    if (trimmed_string(text).empty())
        return fields;
    std::string::size_type start = 0;
    while (true)
    {
        const std::string::size_type comma = text.find(',', start);
        // For the last field comma is npos, and the huge length that results is cut by substr to
        // the end of the text. "a,,b," gives "a", "", "b" and "".
        fields.push_back(trimmed_string(text.substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

void add_feature_override(option_set& opts, const std::string& item)
{
    const std::string::size_type close = item.rfind('}');
    if (close == std::string::npos)
        return;
    // With close at 0, close - 1 would wrap to npos and search the whole item. Otherwise open lies
    // before close, which keeps the length taken below from going negative.
    const std::string::size_type open = close == 0 ? std::string::npos : item.rfind('{', close - 1);
    if (open == std::string::npos)
        return;

    std::vector<std::string> fields =
        feature_override_fields(item.substr(open + 1, close - open - 1));
    if (fields.empty() || fields.size() > FEATURE_OVERRIDE_FIELDS)
        return;
    // Pads with empty strings so that f[0] to f[6] exist below; an empty symbol field reads as 0.
    // The size check has to come first, since resize would silently cut surplus fields.
    fields.resize(FEATURE_OVERRIDE_FIELDS);

    const basic_text_pattern pattern(trimmed_string(item.substr(0, open)), false);
    for (int feature : features_matching_pattern(pattern))
    {
        // Each feature reads the fields afresh: read_symbol changes its text.
        std::vector<std::string> f = fields;
        feature_override over;
        over.feature = feature;
        over.symbol = read_symbol(f[0]);
        over.magic_symbol = read_symbol(f[1]);
        // The fallback is 0, not the -1 used for monsters, because -1 would turn into a large
        // positive colour in an unsigned short.
        over.colour = static_cast<unsigned short>(colour_from_name(f[2], 0, true));
        over.map_colour = static_cast<unsigned short>(colour_from_name(f[3], 0, true));
        over.seen_colour = static_cast<unsigned short>(colour_from_name(f[4], 0, true));
        over.em_colour = static_cast<unsigned short>(colour_from_name(f[5], 0, true));
        over.seen_em_colour = static_cast<unsigned short>(colour_from_name(f[6], 0, true));
        opts.feature_overrides.push_back(over);
    }
}

void clear_feature_overrides(option_set& opts) { opts.feature_overrides.clear(); }
