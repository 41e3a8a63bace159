/*
 * Turns the record of one game into a line of colon-separated key=value fields and back. On the
 * way out, the entry's members are put into a fresh score_fields list, which cuts long values,
 * doubles colons and joins the pieces. On the way in, the line is split and unescaped into such a
 * list, and the members are then filled by key, a missing key giving empty text or zero. Key names
 * are the contract between add_player_fields and load_from_fields, so a key changed in one must
 * change in the other.
 */
#include "chronicle/score_entry.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "config/option_parsers.h"
#include "files/tags_player.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/death_cause.h"
#include "player/gods.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10531 $");

// Written under "lv". load_from_fields does not look at that key, so a new value here does not
// alter how lines are read.
const char* const SCORE_LINE_VERSION = "0.1";

// The most of a value that a line keeps.
static constexpr size_t MAX_FIELD_LENGTH = 499;

// ---------------------------------------------------------------------------
// The fields of a line.

void score_fields::add_field(const std::string& key, const std::string& value)
{
    // The cut comes before escaping, so a value of 499 colons still takes 998 characters in the
    // line.
    const std::string kept = value.substr(0, MAX_FIELD_LENGTH);
    entries.emplace_back(key, kept);
    // A key added twice stays twice in `entries`, and so in the joined line, while lookups see
    // only the later value.
    lookup[key] = kept;
}

void score_fields::add_field(const std::string& key, long value)
{
    // Zero becomes "0", which is not empty, so join keeps it; a caller that wants a zero left out
    // has to skip the call.
    add_field(key, std::to_string(value));
}

std::string score_fields::escape_field(const std::string& text)
{
    // Doubling lets a value hold the separator: "a:b" is written as "a::b". Keys are not escaped,
    // so they must hold neither ":" nor "=".
    return replace_all(text, ":", "::");
}

std::string score_fields::unescape_field(const std::string& text)
{
    return replace_all(text, "::", ":");
}

std::string score_fields::join() const
{
    std::string line;
    for (const auto& [key, value] : entries)
    {
        // An empty value needs no place in the line, since text_of gives empty text for a missing
        // key as well.
        if (value.empty())
            continue;
        if (!line.empty())
            line += ":";
        line += key + "=" + escape_field(value);
    }
    return line;
}

// The next ":" at or after `from` that is not half of a doubled one; the
// line's last character always separates. npos when none is left.
static size_t next_field_separator(const std::string& line, size_t from)
{
    for (;;)
    {
        const size_t at = line.find(':', from);
        if (at == std::string::npos || at + 1 == line.size())
            return at;
        if (line[at + 1] != ':')
            return at;
        // Steps over both halves of a pair, so a value ending in a colon still splits rightly. In
        // "k=a:::b=1" the colons at 3 and 4 are a pair, the search resumes at 5, and that colon,
        // followed by "b", separates.
        from = at + 2;
    }
}

std::vector<std::string> score_fields::split_line(const std::string& line)
{
    std::vector<std::string> pieces;
    size_t at = 0;
    for (size_t sep = next_field_separator(line, at); sep != std::string::npos;
         sep = next_field_separator(line, at))
    {
        pieces.push_back(line.substr(at, sep - at));
        at = sep + 1;
    }
    // A line that ends in a separator leaves `at` at its size, and no empty last piece is made.
    if (at < line.size())
        pieces.push_back(line.substr(at));
    return pieces;
}

void score_fields::parse(const std::string& line)
{
    for (const std::string& piece : split_line(line))
    {
        // The first "=" ends the key, so a value may hold more of them: "killer=a=b" gives "a=b".
        // A piece with none is dropped.
        const size_t equals = piece.find('=');
        if (equals == std::string::npos)
            continue;
        entries.emplace_back(piece.substr(0, equals), unescape_field(piece.substr(equals + 1)));
    }
    // parse fills only `entries`; without this step text_of and long_of would not find the new
    // fields. Of a repeated key the last value wins, as in add_field.
    rebuild_lookup();
}

void score_fields::rebuild_lookup()
{
    lookup.clear();
    for (const auto& [key, value] : entries)
        lookup[key] = value;
}

std::string score_fields::text_of(const std::string& key) const
{
    const auto found = lookup.find(key);
    return found == lookup.end() ? std::string() : found->second;
}

int32_t score_fields::long_of(const std::string& key) const
{
    // Score lines come from a shared file: a number outside 32 bits is held
    // at the nearest end of the range.
    const std::string text = text_of(key);
    errno = 0;
    // strtoll stops at its own 64-bit limits, so even a longer run of digits reaches the clamps
    // below. Empty or non-numeric text gives 0.
    const long long value = strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// ---------------------------------------------------------------------------
// Construction and copying.

score_entry::score_entry(const score_entry& other) : score_entry_data(other) {}

score_entry& score_entry::operator=(const score_entry& other)
{
    // Only the data part is taken over; the field list is not. line_text builds the list anew, so
    // a line written afterwards shows the assigned data.
    score_entry_data::operator=(other);
    return *this;
}

void score_entry::reset() { score_entry_data::operator=(score_entry_data()); }

// ---------------------------------------------------------------------------
// Names of the numbered fields. A field read from a line may hold a number
// that no table has a row for; such a number is written as the empty text,
// or "Unknown" for a job, and never indexes a table.

static bool valid_species(int species) { return species > 0 && species < NUM_SPECIES; }
// Job 0 is a real job, unlike species 0, and the -1 of an unreadable job name fails here.
static bool valid_job(int job) { return job >= 0 && job < NUM_JOBS; }

static std::string species_name_of(const score_entry& entry)
{
    return valid_species(entry.species) ? species_display_name(entry.species, entry.xl) : "";
}

static std::string job_name_of(int job)
{
    return valid_job(job) ? job_display_name(job) : "Unknown";
}

static std::string char_code_of(const score_entry& entry)
{
    return std::string(valid_species(entry.species) ? species_abbreviation(entry.species) : "??")
           + (valid_job(entry.job) ? job_abbreviation(entry.job) : "??");
}

static std::string skill_name_of(int skill)
{
    const char* label = skill_label(skill);
    return label ? label : "";
}

static std::string branch_name_of(int branch)
{
    return branch >= 0 && branch < NUM_BRANCHES ? branches[branch].abbreviation : "";
}

static std::string god_name_of(int god) { return god == GOD_NO_GOD ? "" : god_display_name(god); }

static std::string killer_name_of(const score_entry& entry)
{
    if (entry.death_kind != DEATH_MON && entry.death_kind != DEATH_BEAM)
        return "";
    // A stored name goes before the monster type. load_from_fields restores the name but not the
    // type, so an entry read from a line is written again from the name.
    if (!entry.killer.empty())
        return entry.killer;
    const int type = entry.killer_monster_type;
    return type >= 0 && type < NUM_MONSTERS ? monster_type_name(type, DESC_NOCAP_A) : "";
}

// ---------------------------------------------------------------------------
// Writing a line.

void score_entry::make_fields()
{
    // Starting from a new list keeps a second call from adding each field twice, since
    // add_player_fields appends to a list that exists.
    field_list = std::make_unique<score_fields>();
    add_player_fields();
}

void score_entry::add_player_fields()
{
    if (!field_list)
        field_list = std::make_unique<score_fields>();
    score_fields& f = *field_list;

    // An entry read from a line keeps the version it came with; only one without a version gets
    // the running game's.
    f.add_field("v", version.empty() ? std::string(GAME_VERSION_TEXT) : version);
    f.add_field("lv", SCORE_LINE_VERSION);
    f.add_field("name", name);
    f.add_field("uid", uid);
    f.add_field("race", species_name_of(*this));
    f.add_field("cls", job_name_of(job));
    f.add_field("char", char_code_of(*this));
    f.add_field("xl", xl);
    f.add_field("sk", skill_name_of(top_skill));
    f.add_field("sklev", top_skill_level);
    // A title takes its species words from a real species.
    f.add_field("title", skill_title(top_skill, top_skill_level,
                                     valid_species(species) ? species : static_cast<int>(SP_HUMAN),
                                     strength, dexterity, god));
    // A text for readers of the line: loading takes the place from "br", "lvl" and "ltyp" instead,
    // just as it passes over "char" and "title".
    f.add_field("place", place_name(get_packed_place(branch, depth, level_type), false, true));
    f.add_field("br", branch_name_of(branch));
    f.add_field("lvl", depth);
    f.add_field("ltyp", level_area_type_name(static_cast<unsigned>(level_type)));
    f.add_field("hp", hp);
    f.add_field("mhp", max_hp);
    f.add_field("mmhp", unrotted_max_hp);
    f.add_field("str", strength);
    f.add_field("int", intelligence);
    f.add_field("dex", dexterity);
    if (god != -1)
        f.add_field("god", god_name_of(god));
    if (wizard)
        f.add_field("wiz", 1);
    f.add_field("start", format_save_date(start_time));
    f.add_field("dur", play_seconds);
    f.add_field("turn", turns);
    // Zero counts are left out here and read back as zero from the missing key.
    if (rune_kinds)
        f.add_field("urune", rune_kinds);
    if (rune_count)
        f.add_field("nrune", rune_count);
    f.add_field("kills", kills);
    if (!skills_at_max.empty())
        f.add_field("maxskills", skills_at_max);
    f.add_field("gold", gold);
    f.add_field("goldfound", gold_collected);
    f.add_field("goldspent", gold_shop_spent);
    f.add_field("sc", score);
    f.add_field("ktyp", death_kind_name(death_kind));
    f.add_field("killer", killer_name_of(*this));
    f.add_field("dam", last_damage);
    f.add_field("kaux", kill_aux);
    if (piety > 0)
        f.add_field("piety", piety);
    if (penance > 0)
        f.add_field("pen", penance);
    f.add_field("end", format_save_date(end_time));
}

std::string score_entry::line_text()
{
    // Built anew at each call, so the line follows the members as they are now. Fields of a parsed
    // line that add_player_fields does not write are lost.
    make_fields();
    return field_list->join();
}

void write_score_line(FILE* file, score_entry& entry)
{
    const std::string line = entry.line_text() + "\n";
    fwrite(line.data(), 1, line.size(), file);
}

// ---------------------------------------------------------------------------
// Reading a line.

bool score_entry::parse_line(const std::string& line)
{
    // A line made by join begins with a key, never with a colon, so a leading colon can mark the
    // older format.
    if (!line.empty() && line[0] == ':')
        end_program(EXIT_DATA_ERROR, false, "Cannot read 4.0-style scorefiles");
    field_list = std::make_unique<score_fields>(line);
    load_from_fields();
    return true;
}

// An 8-bit field keeps the number read within its range.
static int8_t small_field(int32_t value)
{
    // Clamping keeps the sign and order of large numbers: 200 becomes 127, where a bare cast would
    // wrap it to -56.
    return static_cast<int8_t>(std::clamp<int32_t>(value, INT8_MIN, INT8_MAX));
}

void score_entry::load_from_fields()
{
    // With no list, an empty one stands in and the members get the values of missing keys.
    if (!field_list)
        field_list = std::make_unique<score_fields>();
    const score_fields& f = *field_list;

    version = f.text_of("v");
    score = f.long_of("sc");
    name = f.text_of("name");
    uid = f.int_of("uid");
    species = small_field(species_by_name(f.text_of("race")));
    // A text that names no job reads as -1.
    job = small_field(job_by_name(f.text_of("cls")));
    xl = small_field(f.int_of("xl"));
    top_skill = small_field(skill_from_name(f.text_of("sk")));
    top_skill_level = small_field(f.int_of("sklev"));
    death_kind = death_kind_from_name(f.text_of("ktyp"));
    killer = f.text_of("killer");
    kill_aux = f.text_of("kaux");
    branch = branch_by_name(f.text_of("br"), BRANCH_MAIN_DUNGEON);
    depth = small_field(f.int_of("lvl"));
    level_type = str_to_level_area_type(f.text_of("ltyp"));
    hp = f.int_of("hp");
    max_hp = f.int_of("mhp");
    unrotted_max_hp = f.int_of("mmhp");
    last_damage = f.int_of("dam");
    strength = f.int_of("str");
    intelligence = f.int_of("int");
    dexterity = f.int_of("dex");
    std::string god_text = f.text_of("god");
    god = god_from_name(god_text);
    piety = f.int_of("piety");
    penance = f.int_of("pen");
    wizard = static_cast<uint8_t>(f.int_of("wiz") & 0xFF);
    start_time = parse_score_date(f.text_of("start"));
    end_time = parse_score_date(f.text_of("end"));
    play_seconds = f.long_of("dur");
    turns = f.long_of("turn");
    rune_kinds = f.int_of("urune");
    rune_count = f.int_of("nrune");
    kills = f.long_of("kills");
    skills_at_max = f.text_of("maxskills");
    gold = f.int_of("gold");
    gold_collected = f.int_of("goldfound");
    gold_shop_spent = f.int_of("goldspent");
}

time_t parse_score_date(const std::string& text)
{
    // The text is fourteen digits, year to seconds, and a letter at index 14; the length test
    // covers every index read below. A missing date gives 0.
    if (text.size() < 15)
        return 0;
    // Each character counts as its code less that of '0', unchecked: a
    // damaged date gives some time, never a failure.
    const auto digits = [&](size_t at, size_t n)
    {
        int value = 0;
        // The cast keeps bytes above 127 positive. "2024" builds up as 2, 20, 202, 2024.
        for (size_t i = 0; i < n; ++i)
            value = value * 10 + (static_cast<unsigned char>(text[at + i]) - '0');
        return value;
    };
    struct tm date = {};
    date.tm_year = digits(0, 4) - 1900;
    // tm_mon counts from 0 and the digits go in unchanged, so "00" is January and "11" December.
    date.tm_mon = digits(4, 2);
    date.tm_mday = digits(6, 2);
    date.tm_hour = digits(8, 2);
    date.tm_min = digits(10, 2);
    date.tm_sec = digits(12, 2);
    date.tm_isdst = text[14] == 'D' ? 1 : 0;
    // mktime reads the fields as local time and carries values outside their range into the next
    // larger field.
    return mktime(&date);
}
