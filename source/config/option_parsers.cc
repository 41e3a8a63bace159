// The value parsers that the option keys share.
#include "config/option_parsers.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "config/options.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/gods.h"
#include "player/species_job.h"

// Turns option texts into numbers, menu letters, bit masks and sort rules, either returned or
// written straight into the option_set. Lists are split and their pieces matched exactly against
// small word tables. Unknown sort keys, stop words and fire words are dropped silently, unknown
// species and jobs are printed to stderr, and unknown delays and interrupts become startup errors.
// The named_option functions read what apply_option_line stored in named_options, with a default
// for a missing key.
REVISION("$Rev: 10443 $");

// Text that does not start with a number gives 0, and "12abc" gives 12. Values outside int are
// clamped, so "99999999999" gives INT_MAX; where long is no wider than int, strtol has already
// clamped.
int read_option_int(const std::string& text)
{
    errno = 0;
    const long n = strtol(text.c_str(), nullptr, 10);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

bool has_control_chars(const std::string& text)
{
    // The unsigned type matters: as signed char, bytes from 128 up, as in UTF-8 text, would be
    // negative and count as below 32.
    for (unsigned char c : text)
        if (c < 32 || c == 127)
            return true;
    return false;
}

// Case counts: "Yes" matches neither list and gives the default.
bool read_bool_option(const std::string& text, bool default_value)
{
    if (text == "true" || text == "1" || text == "yes")
        return true;
    if (text == "false" || text == "0" || text == "no")
        return false;
    return default_value;
}

// Folds three kinds of answer into one int: with the prefix "auto:", "auto:5" gives 5, a yes word
// gives 0 and a no word -1. An empty prefix matches every text, so the words are then never
// compared.
int read_bool_or_number(const std::string& text, int default_value, const std::string& prefix)
{
    if (text.compare(0, prefix.size(), prefix) == 0)
        return read_option_int(text.substr(prefix.size()));
    if (text == "true" || text == "1" || text == "yes")
        return 0;
    if (text == "false" || text == "0" || text == "no")
        return -1;
    return default_value;
}

// A new-game choice: random, a menu letter, an abbreviation, then a name.
static char parse_choice(const std::string& text, int (*by_abbrev)(const std::string&),
                         int (*by_name)(const std::string&), const char* what)
{
    if (text == "random")
        return '*';
    if (text.size() == 1)
        return text[0];
    // Two-character text is tried as an abbreviation first; -1 leads on to the name lookup, so a
    // two-letter name still gets its chance.
    int pos = text.size() == 2 ? by_abbrev(text) : -1;
    if (pos == -1)
        pos = by_name(text);
    if (pos != -1)
        return index_to_letter(pos);
    fprintf(stderr, "Unknown %s choice: %s\n", what, text.c_str());
    return 0;
}

char parse_species_choice(const std::string& text)
{
    return parse_choice(text, species_menu_position_by_code, species_menu_position_by_name,
                        "species");
}

char parse_job_choice(const std::string& text)
{
    return parse_choice(text, job_menu_position_by_code, job_menu_position_by_name, "job");
}

// Lower-cases the caller's string in place. Empty and unknown names both give GOD_NO_GOD, so the
// result does not tell them apart.
int god_from_name(std::string& name)
{
    if (name.empty())
        return GOD_NO_GOD;
    lowercase(name);
    if (name == "random")
        return GOD_RANDOM;
    for (int god = 0; god < NUM_GODS; ++god)
        if (lowercase_string(god_display_name(god, false)) == name)
            return god;
    return GOD_NO_GOD;
}

int kill_category_from_name(const std::string& name)
{
    if (name == "you")
        return 0;
    if (name == "friend")
        return 1;
    if (name == "other")
        return 2;
    return -1;
}

// Both names must be known, otherwise the map stays unchanged. "friend" to "you" sets kill_map[1]
// to 0.
void set_kill_map_entry(option_set& opts, const std::string& from, const std::string& to)
{
    const int f = kill_category_from_name(from);
    const int t = kill_category_from_name(to);
    if (f != -1 && t != -1)
        opts.kill_map[f] = t;
}

struct word_bit
{
    const char* word;
    int bit;
};

// Combines the bits of the words it finds; unknown words add nothing. With stop_words, "shop" and
// "runes" give 0x020 | 0x400 = 0x420.
static int bits_of_words(const std::vector<std::string>& words, const word_bit* table, int size)
{
    int bits = 0;
    for (const std::string& word : words)
        for (int i = 0; i < size; ++i)
            if (word == table[i].word)
                bits |= table[i].bit;
    return bits;
}

static const word_bit stop_words[] = {
    {"item", 0x001},          {"items", 0x001},         {"pickup", 0x002},
    {"greedy_pickup", 0x004}, {"greedy pickup", 0x004}, {"greedy_item", 0x008},
    {"greedy_items", 0x008},  {"stair", 0x010},         {"stairs", 0x010},
    {"shop", 0x020},          {"shops", 0x020},         {"altar", 0x040},
    {"altars", 0x040},        {"glowing", 0x100},       {"glowing_item", 0x100},
    {"glowing_items", 0x100}, {"artefact", 0x200},      {"artefacts", 0x200},
    {"artifact", 0x200},      {"artifacts", 0x200},     {"rune", 0x400},
    {"runes", 0x400}};

int parse_stop_conditions(option_set&, const std::string& text)
{
    return bits_of_words(split_string(",", text), stop_words,
                         sizeof stop_words / sizeof stop_words[0]);
}

static const word_bit fire_words[] = {
    {"launcher", 0x001}, {"dart", 0x002},      {"stone", 0x004},    {"dagger", 0x008},
    {"javelin", 0x010},  {"spear", 0x020},     {"hand axe", 0x040}, {"handaxe", 0x040},
    {"axe", 0x040},      {"club", 0x080},      {"rock", 0x100},     {"net", 0x200},
    {"return", 0x400},   {"returning", 0x400}, {"inscribed", 0x800}};

// One group makes one entry: "dart/stone" gives 0x002 | 0x004 = 0x006. A group without a known
// word adds none, so no zero mask is stored here.
void parse_fire_order(option_set& opts, const std::string& group)
{
    const int bits = bits_of_words(split_string("/", group), fire_words,
                                   sizeof fire_words / sizeof fire_words[0]);
    if (bits)
        opts.fire_order.push_back(bits);
}

void set_fire_order(option_set& opts, const std::string& text, bool add)
{
    if (!add)
        opts.fire_order.clear();
    for (const std::string& group : split_string(",", text))
        parse_fire_order(opts, group);
}

// Without add the pieces are removed, not set as the new order. Each piece takes out its first
// match only, so a name listed twice stays once.
void change_dump_order(option_set& opts, const std::string& text, bool add)
{
    const std::vector<std::string> pieces = split_string(",", text, true, true);
    if (add)
    {
        opts.dump_order.insert(opts.dump_order.end(), pieces.begin(), pieces.end());
        return;
    }
    for (const std::string& piece : pieces)
        for (auto it = opts.dump_order.begin(); it != opts.dump_order.end(); ++it)
            if (*it == piece)
            {
                opts.dump_order.erase(it);
                break;
            }
}

// Only ever sets flags, so the caller decides what a set flag means: an interrupt switched on, or
// one marked for removal. Unknown names leave flags untouched.
void parse_delay_interrupt(option_set& opts, FixedVector<bool, NUM_AINTERRUPTS>& flags,
                           const std::string& word)
{
    if (word.compare(0, interrupt_prefix.size(), interrupt_prefix) == 0)
    {
        const std::string name = word.substr(interrupt_prefix.size());
        const delay_type other = delay_type_by_name(name);
        if (other == NUM_DELAYS)
        {
            yorel_state.add_startup_error(make_stringf("Unknown delay: %s\n", name.c_str()));
            return;
        }
        // Copies the other delay's row as it stands now; later changes there do not follow. If a
        // plain "=" names its own delay, that row has already been cleared.
        for (int i = 0; i < NUM_AINTERRUPTS; ++i)
            if (opts.activity_interrupts[other][i])
                flags[i] = true;
        return;
    }

    const interrupt_kind kind = interrupt_kind_by_name(word);
    if (kind == NUM_AINTERRUPTS)
    {
        yorel_state.add_startup_error(
            make_stringf("Delay interrupt name \"%s\" not recognised.\n", word.c_str()));
        return;
    }
    flags[kind] = true;
}

void set_delay_interrupts(option_set& opts, const std::string& delay, const std::string& text,
                          bool add, bool remove)
{
    const delay_type d = delay_type_by_name(delay);
    if (d == NUM_DELAYS)
    {
        yorel_state.add_startup_error(make_stringf("Unknown delay: %s\n", delay.c_str()));
        return;
    }

    const std::vector<std::string> words = split_string(",", text);
    FixedVector<bool, NUM_AINTERRUPTS>& row = opts.activity_interrupts[d];
    if (remove)
    {
        // The words can only set flags, so removal collects them in a scratch row first. A word
        // naming another delay thus removes everything set for that delay.
        FixedVector<bool, NUM_AINTERRUPTS> scratch(false);
        for (const std::string& word : words)
            parse_delay_interrupt(opts, scratch, word);
        for (int i = 0; i < NUM_AINTERRUPTS; ++i)
            if (scratch[i])
                row[i] = false;
    }
    else
    {
        if (!add)
            row.init(false);
        for (const std::string& word : words)
            parse_delay_interrupt(opts, row, word);
    }
    // Done last, so that neither "=" nor "-=" can switch it off for a known delay.
    row[AI_FORCE_INTERRUPT] = true;
}

// Each step cuts its part off the front of rest, so their order is fixed. "inv:auto:5:>qty" gives
// menu_kind 0 and leaves "auto:5:>qty", then min_items 5 and leaves ">qty", then the single key 10
// in reverse.
menu_sort_rule read_menu_sort_rule(const std::string& text)
{
    menu_sort_rule rule;
    std::string rest = text;
    set_sort_menu_type(rule, rest);
    set_sort_threshold(rule, rest);
    parse_sort_keys(rule, rest);
    return rule;
}

void set_sort_menu_type(menu_sort_rule& rule, std::string& text)
{
    static const char* const prefixes[] = {"any:", "inv:", "drop:", "pickup:"};
    for (int i = 0; i < 4; ++i)
    {
        const std::string prefix = prefixes[i];
        if (text.compare(0, prefix.size(), prefix) == 0)
        {
            text.erase(0, prefix.size());
            // The position less one is the kind: "any:" is -1, "inv:" 0, "drop:" 1, "pickup:" 2.
            // Without a prefix the rule keeps its initial kind.
            rule.menu_kind = i - 1;
            return;
        }
    }
}

void set_sort_threshold(menu_sort_rule& rule, std::string& text)
{
    std::string::size_type colon = text.find(':');
    // "auto:" has a colon of its own, so in "auto:5:qty" the search moves on from 4 to 6.
    if (text.compare(0, 5, "auto:") == 0)
        colon = text.find(':', colon + 1);
    const std::string part =
        trimmed_string(colon == std::string::npos ? text : text.substr(0, colon));
    rule.min_items = read_bool_or_number(part, rule.min_items, "auto:");
    // Without a colon the whole text was the threshold, and the empty rest makes parse_sort_keys
    // use its default list.
    text = colon == std::string::npos ? "" : text.substr(colon + 1);
}

// The position is the key's value, so the order must follow the SORT_KEY_ values; the assertion
// below checks the number only.
static const char* const sort_key_names[] = {
    "basename", "qualname",   "fullname", "curse", "glowing", "ego",       "art",
    "equipped", "identified", "charged",  "qty",   "slot",    "freshness",
};
static_assert(sizeof sort_key_names / sizeof sort_key_names[0] == NUM_SORT_KEYS,
              "one name per sort key");

int sort_key_named(const std::string& name)
{
    for (int kind = 0; kind < NUM_SORT_KEYS; ++kind)
        if (name == sort_key_names[kind])
            return kind;
    return -1;
}

void fill_sort_keys(menu_sort_rule& rule, const std::string& text)
{
    rule.keys.clear();
    for (std::string piece : split_string(",", text))
    {
        // '>' reverses a key, while '<' is accepted and changes nothing. For an empty piece,
        // piece[0] is the terminating zero, and the name lookup then fails.
        const bool reverse = piece[0] == '>';
        if (piece[0] == '<' || piece[0] == '>')
            piece.erase(0, 1);
        const int kind = sort_key_named(piece);
        if (kind >= 0)
            rule.keys.push_back({kind, reverse});
    }
    if (rule.keys.empty())
        rule.keys.push_back({SORT_KEY_FULLNAME, false});
}

void parse_sort_keys(menu_sort_rule& rule, std::string& text)
{
    if (text.empty())
        text = "equipped, basename, qualname, curse, qty";
    fill_sort_keys(rule, text);
}

void add_menu_sort_rule(option_set& opts, const std::string& text)
{
    if (text.empty())
        return;
    const menu_sort_rule rule = read_menu_sort_rule(text);
    // An "any" rule drops all earlier ones, so the loop finds nothing and the rule is appended.
    // Other kinds replace only the entry of their own kind.
    if (rule.menu_kind == -1)
        opts.sort_menus.clear();
    for (menu_sort_rule& old : opts.sort_menus)
        if (old.menu_kind == rule.menu_kind)
        {
            old.min_items = rule.min_items;
            old.keys = rule.keys;
            return;
        }
    opts.sort_menus.push_back(rule);
}

void apply_option_list(option_set& opts, const std::string& text, const std::string& separator,
                       void (*apply)(option_set&, const std::string&))
{
    for (const std::string& piece : split_string(separator, text))
        apply(opts, piece);
}

// Null means the key is missing; an empty value is still found. The pointer leads into the map and
// lasts only as long as the entry.
static const std::string* named_option(const option_set& opts, const std::string& key)
{
    const auto it = opts.named_options.find(key);
    return it == opts.named_options.end() ? nullptr : &it->second;
}

std::string named_option_string(const option_set& opts, const std::string& key,
                                const char* default_value)
{
    if (const std::string* value = named_option(opts, key))
        return *value;
    return default_value ? default_value : "";
}

int named_option_colour(const option_set& opts, const std::string& key, int default_value)
{
    const std::string* value = named_option(opts, key);
    if (!value)
        return default_value;
    // Stored values keep their typed case, so it is lowered here. -1 marks an unknown name.
    const int colour = colour_from_name(lowercase_string(trimmed_string(*value)), -1, true);
    return colour == -1 ? default_value : colour;
}

bool named_option_bool(const option_set& opts, const std::string& key, bool default_value)
{
    const std::string* value = named_option(opts, key);
    return value ? read_bool_option(*value, default_value) : default_value;
}

int named_option_int(const option_set& opts, const std::string& key, int default_value)
{
    const std::string* value = named_option(opts, key);
    if (!value)
        return default_value;
    char* end = nullptr;
    const long n = strtol(value->c_str(), &end, 10);
    // No digits were read, so the default applies, where named_option_atoi would give 0 for the
    // same text.
    if (end == value->c_str())
        return default_value;
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

int named_option_atoi(const option_set& opts, const std::string& key, int default_value)
{
    const std::string* value = named_option(opts, key);
    return value ? read_option_int(*value) : default_value;
}

// The position is the mode. A mode added without a name here would leave a null pointer, which the
// comparison below cannot take.
static const char* const tag_mode_names[TAG_MODE_MAX] = {"none", "tutorial", "named", "enemy"};

int tag_mode_from_name(const std::string& name)
{
    const std::string word = lowercase_string(name);
    for (int mode = 0; mode < TAG_MODE_MAX; ++mode)
        if (word == tag_mode_names[mode])
            return mode;
    return TAG_MODE_ENEMY;
}

std::string tag_mode_name(int mode)
{
    return mode >= 0 && mode < TAG_MODE_MAX ? tag_mode_names[mode] : "";
}
