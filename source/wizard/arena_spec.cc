/*
 * Parsing works by subtraction on one local copy of the argument: each switch or prefixed value is
 * cut out as it is recognised, and what is left has to be the two sides. The results go into the
 * variables of namespace arena and two fields of options. The sides must therefore be split last,
 * since an option still in the text would be read as part of a monster entry. Errors leave as
 * std::string, and settings already stored by then stay stored.
 */
#include "wizard/arena_spec.h"

#include "config/command_line.h"
#include "config/options.h"
#include "foundation/version.h"
#include "world/branch.h"

#include <climits>
#include <cstring>
#include <vector>

REVISION("$Rev: 10492 $");

namespace arena
{
arena_faction faction_a(true);
arena_faction faction_b(false);

// The initial values from here on are repeated in reset_spec_state, so a changed default has to be
// changed in both places.
level_id arena_place{BRANCH_MAIN_DUNGEON, 20, LEVEL_DUNGEON};
std::string arena_map_name = "default";
bool allow_chain_summons = true;
bool allow_summons = true;
bool allow_animate = true;
bool allow_immobile = true;
bool allow_bands = true;
bool allow_zero_xp = false;
bool real_summons = false;
bool move_summons = false;
bool miscasts = false;
int summon_throttle = INT_MAX;
bool cycle_random = false;
bool random_names = false;
bool random_uniques = false;
int rounds_total = 0;
bool banned_glyphs[256] = {};

// Parsing alone does not restore everything: the place, the round count and the banned glyphs
// carry over from an earlier parse unless they are reset here. The fields of options that parsing
// sets are left as they are.
void reset_spec_state()
{
    faction_a = arena_faction(true);
    faction_b = arena_faction(false);
    arena_place = level_id{BRANCH_MAIN_DUNGEON, 20, LEVEL_DUNGEON};
    arena_map_name = "default";
    allow_chain_summons = allow_summons = allow_animate = allow_immobile = allow_bands = true;
    allow_zero_xp = real_summons = move_summons = miscasts = false;
    summon_throttle = INT_MAX;
    cycle_random = random_names = random_uniques = false;
    rounds_total = 0;
    std::memset(banned_glyphs, 0, sizeof(banned_glyphs));
}

namespace
{
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && is_blank(text[first]))
        ++first;
    while (last > first && is_blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Cuts the whole word out of the text; whether it was there.
bool take_switch(std::string& text, const std::string& word)
{
    if (text == word)
    {
        text.clear();
        return true;
    }
    const size_t inner = text.find(" " + word + " ");
    // The space after the word stays behind as the separator: "orc miscasts v rat" becomes "orc v
    // rat". One occurrence is cut per call.
    if (inner != std::string::npos)
        text.erase(inner, word.size() + 1);
    else if (text.compare(0, word.size() + 1, word + " ") == 0)
        text.erase(0, word.size() + 1);
    else if (text.size() > word.size()
             && text.compare(text.size() - word.size() - 1, std::string::npos, " " + word) == 0)
        text.erase(text.size() - word.size() - 1);
    else
        return false;
    text = trimmed(text);
    return true;
}

// Cuts the prefix and its value out of the text; the value, or "" when the
// prefix is not there.
std::string take_value(std::string& text, const std::string& prefix)
{
    // A match counts only at the start of a word, so "t:" is not found inside a longer word that
    // happens to end in "t:".
    size_t pos = text.find(prefix);
    while (pos != std::string::npos && pos > 0 && !is_blank(text[pos - 1]))
        pos = text.find(prefix, pos + 1);
    if (pos == std::string::npos)
        return "";
    const size_t start = pos + prefix.size();
    size_t end = text.find(' ', start);
    if (end == std::string::npos)
        end = text.size();
    const std::string value = text.substr(start, end - start);
    // One following space goes too. With "t:", the text "t:5 orc v rat" gives "5" and leaves "orc
    // v rat".
    text.erase(pos, (end < text.size() ? end + 1 : end) - pos);
    text = trimmed(text);
    return value;
}

// A number from its leading sign and digits (none reads as 0), saturated to
// the int range; `present` is false for an empty value.
int number_value(const std::string& value, bool& present)
{
    present = !value.empty();
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    long long n = 0;
    // Once n exceeds INT_MAX, further digits are skipped without being added, so n cannot overflow
    // however long the number is. Reading stops at the first non-digit: "12x" gives 12.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        if (n <= INT_MAX)
            n = n * 10 + (value[i] - '0');
    if (n > INT_MAX)
        n = INT_MAX;
    return static_cast<int>(negative ? -n : n);
}

std::vector<std::string> split_trimmed(const std::string& text, const std::string& sep)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(sep, start);
        const std::string piece =
            trimmed(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Empty pieces are dropped, so "orc,,rat" split at "," gives two pieces and a blank text
        // gives none.
        if (!piece.empty())
            pieces.push_back(piece);
        if (end == std::string::npos)
            break;
        start = end + sep.size();
    }
    return pieces;
}
} // namespace
} // namespace arena

void arena_faction::init(const std::string& text)
{
    description = text;
    member_specs.clear();
    alive_count = 0;
    won = false;
    // A bad entry stops the loop by throwing, with the description and the earlier entries already
    // stored.
    for (const std::string& piece : arena::split_trimmed(text, ","))
    {
        const std::string error = member_specs.add_mons(piece, false);
        if (!error.empty())
            throw error;
    }
}

std::string arena_spec_text()
{
    if (system_environment.arena_teams.empty())
        throw std::string("No monsters specified for the arena.");
    return system_environment.arena_teams;
}

void parse_arena_spec()
{
    using namespace arena;
    std::string spec = arena_spec_text();

    // With neither word present, the option keeps the value it had before.
    if (take_switch(spec, "force_ai"))
        options.arena_force_ai = true;
    else if (take_switch(spec, "no_force_ai"))
        options.arena_force_ai = false;

    allow_chain_summons = !take_switch(spec, "no_chain_summons");
    allow_summons = !take_switch(spec, "no_summons");
    allow_animate = !take_switch(spec, "no_animate");
    allow_immobile = !take_switch(spec, "no_immobile");
    allow_bands = !take_switch(spec, "no_bands");
    allow_zero_xp = take_switch(spec, "allow_zero_xp");
    real_summons = take_switch(spec, "real_summons");
    move_summons = take_switch(spec, "move_summons");
    miscasts = take_switch(spec, "miscasts");

    bool present = false;
    const int throttle = number_value(take_value(spec, "summon_throttle:"), present);
    // A missing value, or one below 1, means INT_MAX: "summon_throttle:0" sets no lower limit.
    summon_throttle = present && throttle >= 1 ? throttle : INT_MAX;

    cycle_random = take_switch(spec, "cycle_random");
    random_names = take_switch(spec, "names");
    random_uniques = take_switch(spec, "random_uniques");

    const int rounds = number_value(take_value(spec, "t:"), present);
    // A count outside 1 to 99 is ignored though its text is still cut out, and a count that is
    // already set is not replaced.
    if (present && rounds >= 1 && rounds <= 99 && rounds_total == 0)
        rounds_total = rounds;

    arena_map_name = take_value(spec, "arena:");
    if (arena_map_name.empty())
        arena_map_name = "default";

    const int delay = number_value(take_value(spec, "delay:"), present);
    if (present && delay >= 0 && delay < 2000)
        options.arena_delay = delay;

    const std::string place = take_value(spec, "arena_place:");
    if (!place.empty())
    {
        level_id id;
        try
        {
            id = parse_level_id(place);
        }
        catch (const std::string& error)
        {
            throw "Bad place '" + place + "': " + error;
        }
        if (id.level_type == LEVEL_LABYRINTH)
            throw std::string("Can't set arena place to the labyrinth.");
        if (id.level_type == LEVEL_PORTAL_VAULT)
            throw std::string("Can't set arena place to a portal vault.");
        // Reached only after both refusals above, so a rejected place leaves the former one
        // standing.
        arena_place = id;
    }

    for (const char c : take_value(spec, "ban_glyphs:"))
        banned_glyphs[static_cast<unsigned char>(c)] = true;

    std::vector<std::string> sides = split_trimmed(spec, " v ");
    // " v " does not match inside " vs ", so "orc vs rat" comes back whole from the first split
    // and is divided here. Three sides, as in "a v b v c", are refused below.
    if (sides.size() == 1)
        sides = split_trimmed(spec, " vs ");
    if (sides.size() != 2)
        throw "Expected arena monster spec \"xxx v yyy\", but got \"" + spec + "\"";

    try
    {
        faction_a.init(sides[0]);
        faction_b.init(sides[1]);
    }
    catch (const std::string& error)
    {
        throw "Bad monster spec \"" + spec + "\": " + error;
    }
    // Done after init, so the suffix changes only the description and never reaches the monster
    // reader: "orc v orc" becomes "orc (A)" and "orc (B)".
    if (faction_a.description == faction_b.description)
    {
        faction_a.description += " (A)";
        faction_b.description += " (B)";
    }
}
