/*
 * Turns a score entry into text by joining four pieces in a fixed order: heading, cause of death,
 * place and playing time. Each piece picks its wording by form, and the last two come back empty
 * where they have nothing to say. The cause takes two steps: kind_text gives the opening words and
 * leaves flags in a death_marks, then describe_death reads those flags to add follow-up lines and
 * the damage. The pieces are joined without separators, so each brings its own leading blank or
 * closing line break, and a change to the end of one shows at the start of the next.
 */
#include "chronicle/death_text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "monsters/species.h"
#include "player/death_cause.h"
#include "player/gods.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "world/place.h"

REVISION("$Rev: 10544 $");

// Pieces formatted from a pattern are cut at these lengths.
static constexpr size_t PIECE_LIMIT = 199;
static constexpr size_t DAMAGE_LIMIT = 49;
static constexpr size_t HEADING_LIMIT = 799;
static constexpr size_t SHORT_LINE_LIMIT = 399;

static std::string bounded_format(size_t limit, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Formats into a buffer of fixed size, so an overlong name or aux text is cut at `limit`
// characters instead of growing the line without bound.
static std::string bounded_format(size_t limit, const char* format, ...)
{
    // One character more than the limit, because vsnprintf also writes a closing null.
    std::string text(limit + 1, '\0');
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(&text[0], text.size(), format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had, which can exceed the buffer,
    // hence the min. With limit 49 and a 60-character result the text keeps 49. A negative return
    // is a format error and gives an empty text.
    text.resize(written < 0 ? 0 : std::min<size_t>(written, limit));
    return text;
}

static bool starts_with(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares unequal, so no length check is needed first.
    return text.compare(0, strlen(prefix), prefix) == 0;
}

const std::string& continuation_break()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::string text = "\n" + std::string(13, ' ');
    return text;
}

// Numbers read from a score line index the tables only inside their ranges.
static bool valid_species(int species) { return species > 0 && species < NUM_SPECIES; }
// Job 0 is a valid index, unlike species 0, which valid_species turns down.
static bool valid_job(int job) { return job >= 0 && job < NUM_JOBS; }

static std::string species_text(const score_entry& entry)
{
    return valid_species(entry.species) ? species_display_name(entry.species, entry.xl) : "Unknown";
}

static std::string job_text(const score_entry& entry)
{
    return valid_job(entry.job) ? job_display_name(entry.job) : "Unknown";
}

// ---------------------------------------------------------------------------
// Small texts.

std::string killer_text(const score_entry& entry)
{
    // Only these two kinds name a killer here. For the others the result is empty even if the
    // entry has a killer stored.
    if (entry.death_kind != DEATH_MON && entry.death_kind != DEATH_BEAM)
        return "";
    // The stored name wins over the monster type, which serves only as a fallback and is
    // range-checked before the lookup.
    if (!entry.killer.empty())
        return entry.killer;
    const int type = entry.killer_monster_type;
    return type >= 0 && type < NUM_MONSTERS ? monster_type_name(type, DESC_NOCAP_A) : "";
}

std::string damage_text(const score_entry& entry, bool terse)
{
    // A last damage of 7 gives "(7)" when terse and "(7 damage)" otherwise. The callers add the
    // blank before it and skip amounts of zero or less.
    return bounded_format(DAMAGE_LIMIT, "(%d%s)", entry.last_damage, terse ? "" : " damage");
}

std::string damage_verb(const score_entry& entry)
{
    // The further the final hit points lie below zero, the stronger the verb: -5 is still "Slain",
    // -6 to -13 "Mangled", -14 to -21 "Demolished", and -22 or lower "Annihilated".
    if (entry.hp >= -5)
        return "Slain";
    if (entry.hp >= -13)
        return "Mangled";
    if (entry.hp >= -21)
        return "Demolished";
    return "Annihilated";
}

bool same_local_day(time_t a, time_t b)
{
    struct tm first = {}, second = {};
    // A time that cannot be converted counts as a different day, so callers that leave out the
    // date on equal days will go on to write it.
    if (!localtime_r(&a, &first) || !localtime_r(&b, &second))
        return false;
    // The day of the month alone is not enough: the same day number in another month or year must
    // differ.
    return first.tm_mday == second.tm_mday && first.tm_mon == second.tm_mon
           && first.tm_year == second.tm_year;
}

std::string short_date_text(time_t when)
{
    static const char* const months[12] = {"Jan",  "Feb", "Mar",  "Apr", "May", "June",
                                           "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
    struct tm date = {};
    // The month indexes the table below, so it is checked along with the conversion. Failure gives
    // an empty text, not a placeholder.
    if (!localtime_r(&when, &date) || date.tm_mon < 0 || date.tm_mon > 11)
        return "";
    // tm_year counts from 1900, so 109 prints as 2009.
    return bounded_format(PIECE_LIMIT, "%s %d, %d", months[date.tm_mon], date.tm_mday,
                          date.tm_year + 1900);
}

std::string strip_article(const std::string& text)
{
    // Only a lower-case "a " or "an " goes, and only once; "the " and capitalised articles stay.
    if (starts_with(text, "a "))
        return text.substr(2);
    if (starts_with(text, "an "))
        return text.substr(3);
    return text;
}

std::string aux_without_by(const score_entry& entry)
{
    const std::string& aux = entry.kill_aux;
    // Both spellings are three characters long with their blank, so one substr serves for both.
    return starts_with(aux, "by ") || starts_with(aux, "By ") ? aux.substr(3) : aux;
}

std::string missile_from_aux(const score_entry& entry)
{
    // The openings stop at "a" without a blank so that they match "an" as well. Each is paired
    // with the words that stand between the missile and the shooter.
    static const std::pair<const char*, const char*> pairs[] = {{"Shot with a", " by "},
                                                                {"Hit by a", " thrown by "}};
    const std::string& aux = entry.kill_aux;
    std::string missile;
    for (const auto& [opening, closing] : pairs)
    {
        if (!starts_with(aux, opening))
            continue;
        // The last match is taken, so a missile whose own name contains the closing words is kept
        // whole.
        const size_t end = aux.rfind(closing);
        const size_t start = strlen(opening);
        // Without this check `end - start` could wrap round, as both are unsigned.
        if (end == std::string::npos || end < start)
            continue;
        missile = aux.substr(start, end - start);
        // What remains of "an" after the opening was cut off. "Shot with an arrow by an orc" first
        // yields "n arrow", then "arrow".
        if (starts_with(missile, "n "))
            missile = missile.substr(2);
    }
    return missile;
}

std::string terse_shooter_text(const score_entry& entry)
{
    // Searches from the end, because "Hit by a ... thrown by ..." contains " by " twice and the
    // shooter follows the last one.
    const size_t by = entry.kill_aux.rfind(" by ");
    if (by == std::string::npos)
        return "???";
    // Skips the four characters of " by ". "Shot with an arrow by an orc" becomes "orc" here and
    // "orc/arrow" once the missile is added.
    std::string text = strip_article(entry.kill_aux.substr(by + 4));
    const std::string missile = missile_from_aux(entry);
    if (!missile.empty())
        text += "/" + missile;
    return text;
}

std::string terse_trap_text(const score_entry& entry)
{
    std::string text = entry.kill_aux.empty() ? "trap" : entry.kill_aux + " trap";
    // A stored trap name can start with the tail of "an": "n arrow" becomes "n arrow trap" and
    // then "arrow trap".
    if (starts_with(text, "n "))
        text = text.substr(2);
    return trim_string(text);
}

// ---------------------------------------------------------------------------
// The cause of death.

namespace
{
// Notes passed from kind_text and beam_text to describe_death. damage_wanted says an amount is
// still due, the two follow-up flags choose the second line of the text, and damage_shown stops
// the amount from being printed twice.
struct death_marks
{
    bool damage_wanted = false;
    bool missile_follow_up = false;
    bool invoker_follow_up = false;
    bool damage_shown = false;
};
} // namespace

// The text of a beam or missile kill.
static std::string beam_text(const score_entry& entry, int form, death_marks& marks)
{
    const std::string& aux = entry.kill_aux;
    // The one-line form returns before any mark is set, since describe_death adds neither damage
    // nor a follow-up line to it.
    if (form == DEATH_TEXT_ONE_LINE)
    {
        const char* verb = "blasted";
        if (starts_with(aux, "Shot "))
            verb = "shot";
        else if (aux.empty() || starts_with(aux, "Hit ") || starts_with(aux, "volley "))
            verb = "hit from afar";
        return std::string(verb) + " by " + killer_text(entry);
    }
    marks.damage_wanted = true;
    // A capital first letter means the aux text is already a full sentence naming the shooter, so
    // it is used as it stands; only the terse form takes it apart.
    if (!aux.empty() && isupper(static_cast<unsigned char>(aux[0])))
        return form == DEATH_TEXT_TERSE ? terse_shooter_text(entry) : aux;
    if (form == DEATH_TEXT_VERBOSE && starts_with(aux, "by "))
    {
        // The amount is held back here so that it lands after the "... invoked by" line, where
        // describe_death sets the mark again.
        marks.damage_wanted = false;
        marks.invoker_follow_up = true;
        return "Killed " + aux;
    }
    // A lower-case aux names the missile. The terse form appends it after a slash and the verbose
    // form on a second line; the normal form leaves it out.
    marks.missile_follow_up = !aux.empty();
    return (form == DEATH_TEXT_TERSE ? "" : "Killed from afar by ") + killer_text(entry);
}

// The death kind's own words; sets the marks the kind calls for.
static std::string kind_text(const score_entry& entry, int form, death_marks& marks)
{
    const bool terse = form == DEATH_TEXT_TERSE;
    const std::string& aux = entry.kill_aux;
    const bool mummy = entry.species == SP_MUMMY;
    const bool undead = species_is_undead(entry.species);
    // Uses the aux text where there is one and the fixed words otherwise. The result is a
    // std::string in both cases, so it can be joined to a literal with +.
    const auto or_else = [&](const char* fallback) { return aux.empty() ? fallback : aux; };

    switch (entry.death_kind)
    {
    case DEATH_MON:
        // With a weapon in the aux the damage waits: describe_death names the weapon first and
        // then asks for the amount.
        marks.damage_wanted = aux.empty();
        if (terse)
            return killer_text(entry);
        if (form == DEATH_TEXT_ONE_LINE)
            return "slain by " + killer_text(entry);
        return damage_verb(entry) + " by " + killer_text(entry);
    case DEATH_POIS:
        return terse ? "poison" : "Succumbed to poison";
    case DEATH_CLOUD:
        marks.damage_wanted = true;
        if (aux.empty())
            return terse ? "cloud" : "Engulfed by a cloud";
        // The aux is only the cloud's substance here, such as "poison", giving "Engulfed by a
        // cloud of poison".
        return bounded_format(PIECE_LIMIT, "%scloud of %s", terse ? "" : "Engulfed by a ",
                              aux.c_str());
    case DEATH_BEAM:
        return beam_text(entry, form, marks);
    case DEATH_LAVA:
        if (terse)
            return "lava";
        return mummy ? "Turned to ash by lava" : "Took a swim in molten lava";
    case DEATH_WATER:
        if (terse)
            return mummy ? "fell apart" : "drowned";
        return mummy ? "Soaked and fell apart" : "Drowned";
    case DEATH_STUPIDITY:
        if (terse)
            return "stupidity";
        return undead ? "Forgot to exist" : "Forgot to breathe";
    case DEATH_WEAKNESS:
        return terse ? "collapsed " : "Collapsed under their own weight";
    case DEATH_CLUMSINESS:
        return terse ? "clumsiness" : "Slipped on a banana peel";
    case DEATH_TRAP:
        marks.damage_wanted = true;
        if (terse)
            return terse_trap_text(entry);
        return "Killed by triggering a" + std::string(aux.empty() ? "" : " ") + aux + " trap";
    case DEATH_LEAVING:
        if (terse)
            return "left";
        // With runes the sentence stays open, because the verbose form goes on with "... with 3
        // runes" from runes_text.
        if (entry.rune_count > 0)
            return "Got out of the dungeon";
        return undead ? "Safely got out of the dungeon" : "Got out of the dungeon alive";
    case DEATH_WINNING:
        return terse ? "escaped" : "Escaped with the Orb";
    case DEATH_QUITTING:
        return terse ? "quit" : "Quit the game";
    case DEATH_DRAINING:
        return terse ? "drained" : "Was drained of all life";
    case DEATH_STARVATION:
        return terse ? "starvation" : "Starved to death";
    case DEATH_FREEZING:
        marks.damage_wanted = true;
        return terse ? "frozen" : "Froze to death";
    case DEATH_BURNING:
        marks.damage_wanted = true;
        return terse ? "burnt" : "Burnt to a crisp";
    case DEATH_WILD_MAGIC:
        marks.damage_wanted = true;
        if (aux.empty())
            return terse ? "wild magic" : "Killed by wild magic";
        if (terse)
            return aux_without_by(entry);
        // Adds "by" only when the aux does not bring its own, so it cannot appear twice.
        return "Killed " + std::string(starts_with(aux, "by ") ? "" : "by ") + aux;
    case DEATH_XOM:
        marks.damage_wanted = true;
        return terse ? "xom" : or_else("Killed for Xom's enjoyment");
    case DEATH_STATUE:
        marks.damage_wanted = true;
        return terse ? "statue" : "Killed by a statue";
    case DEATH_ROTTING:
        return terse ? "rotting" : "Rotted away";
    case DEATH_TARGETING:
        marks.damage_wanted = true;
        return terse ? "shot self" : "Killed themselves with bad targeting";
    case DEATH_SPORE:
    {
        marks.damage_wanted = true;
        if (!terse)
            return "Killed by an exploding "
                   + (entry.killer.empty() ? std::string("spore") : entry.killer);
        if (entry.killer.empty())
            return "spore";
        // The lookup may find no row, or a row without a name; both fall back to "spore".
        const monster_species_def* row = species_row(entry.killer_monster_type);
        return row && row->name ? row->name : "spore";
    }
    case DEATH_TSO_SMITING:
        marks.damage_wanted = true;
        return terse ? "smote by Shining One" : "Smote by the Shining One";
    case DEATH_PETRIFICATION:
        return terse ? "petrified" : "Turned to stone";
    case DEATH_SOMETHING:
        marks.damage_wanted = true;
        return or_else(terse ? "died" : "Died");
    case DEATH_FALLING_DOWN_STAIRS:
        marks.damage_wanted = true;
        return terse ? "fell downstairs" : "Fell down a flight of stairs";
    case DEATH_ACID:
        marks.damage_wanted = true;
        return terse ? "acid" : "Splashed by acid";
    case DEATH_CURARE:
        return terse ? "asphyx" : "Asphyxiated";
    case DEATH_MELTING:
        return terse ? "melted" : " melted into a puddle";
    case DEATH_BLEEDING:
        return terse ? "bleeding" : " bled to death";
    case DEATH_BEOGH_SMITING:
        marks.damage_wanted = true;
        return terse ? "smote by Beogh" : "Smote by Beogh";
    case DEATH_DIVINE_WRATH:
        marks.damage_wanted = true;
        return terse ? "divine wrath" : or_else("Divine wrath");
    case DEATH_BOUNCE:
        marks.damage_wanted = true;
        return terse ? "bounced beam" : "Killed themselves with a bounced " + or_else("beam");
    case DEATH_REFLECT:
    {
        marks.damage_wanted = true;
        if (terse)
            return "reflected bolt";
        std::string text = "Killed by a reflected " + or_else("bolt");
        // Naming the reflector needs a second line, which a one-line list has no room for. Once it
        // is named, the damage mark is cleared and no amount follows.
        if (!entry.killer.empty() && form != DEATH_TEXT_ONE_LINE)
        {
            text += continuation_break() + "... reflected by " + entry.killer;
            marks.damage_wanted = false;
        }
        return text;
    }
    case DEATH_SELF_AIMED:
        marks.damage_wanted = true;
        return terse ? "suicidal targeting" : "Shot themselves with a " + or_else("beam");
    default:
        return terse ? "program bug" : "Nibbled to death by software bugs";
    }
}

// The runes line of a verbose winner or leaver.
static std::string runes_text(const score_entry& entry)
{
    if (entry.rune_count <= 0)
        return ".";
    // A winner with 3 runes of 2 kinds who ended on a later day than the start gets "... and 3
    // runes (of 2 types) on July 30, 2009!". One who left gets "with" instead of "and".
    std::string text = continuation_break()
                       + bounded_format(PIECE_LIMIT, "... %s %d rune%s",
                                        entry.death_kind == DEATH_WINNING ? "and" : "with",
                                        entry.rune_count, entry.rune_count > 1 ? "s" : "");
    if (entry.rune_kinds > 1)
        text += bounded_format(PIECE_LIMIT, " (of %d types)", entry.rune_kinds);
    // The date is written only when the game ended on another day than it began; an end time of
    // zero means none is known.
    if (entry.end_time > 0 && !same_local_day(entry.start_time, entry.end_time))
        text += " on " + short_date_text(entry.end_time);
    return text + "!" + continuation_break();
}

// Takes the kind's own words first, then adds cause, weapon, missile, invoker and damage as the
// form allows. The steps depend on their order, as later ones read and change the marks set by
// earlier ones.
std::string describe_death(const score_entry& entry, int form)
{
    death_marks marks;
    const int kind = entry.death_kind;
    const bool terse = form == DEATH_TEXT_TERSE;
    const bool verbose = form == DEATH_TEXT_VERBOSE;
    const bool ends_game_alive = kind == DEATH_LEAVING || kind == DEATH_WINNING;

    // The blank separates the phrase from the score line before it, and puts the phrase's first
    // letter at index 1, where it is lowered further down.
    std::string text = form == DEATH_TEXT_ONE_LINE ? " " : "";
    text += kind_text(entry, form, marks);
    if (kind == DEATH_WINNING && entry.rune_count <= 0)
        text += "!";

    // kind_text does not use the aux for these three kinds, so the cause is added here.
    if (kind == DEATH_STUPIDITY || kind == DEATH_WEAKNESS || kind == DEATH_CLUMSINESS)
    {
        if (terse)
            text += " (" + entry.kill_aux + ")";
        else
            text += continuation_break() + "... caused by " + entry.kill_aux;
    }

    if (form == DEATH_TEXT_ONE_LINE && text.size() > 2)
        text[1] = static_cast<char>(tolower(static_cast<unsigned char>(text[1])));

    if (terse)
    {
        if (kind == DEATH_MON && !entry.kill_aux.empty())
        {
            // With killer "an orc", aux "a +0 long sword" and damage 7, the text grows to "an
            // orc/+0 long sword (7)"; the article in front goes at the end of the function.
            text += "/" + strip_article(entry.kill_aux);
            marks.damage_wanted = true;
        }
        else if (marks.missile_follow_up)
            text += "/" + aux_without_by(entry);
        if (marks.damage_wanted && entry.last_damage > 0)
            text += " " + damage_text(entry, true);
    }

    if (verbose)
    {
        // First chance for the amount, directly after the opening words. Clearing the mark lets
        // the follow-up branches below set it anew, while damage_shown remembers that the amount
        // is out.
        if (marks.damage_wanted && entry.last_damage > 0)
        {
            text += " " + damage_text(entry, false);
            marks.damage_wanted = false;
            marks.damage_shown = true;
        }
        if (ends_game_alive)
            text += runes_text(entry);
        else if (kind != DEATH_QUITTING)
        {
            // The place text follows on a new line. Quitting gets no break, so its place continues
            // the same sentence.
            text += continuation_break();
            if (kind == DEATH_MON && !entry.kill_aux.empty())
            {
                text += "... wielding " + entry.kill_aux;
                marks.damage_wanted = true;
            }
            else if (marks.missile_follow_up)
            {
                const bool vowel = !entry.kill_aux.empty()
                                   && is_vowel(static_cast<unsigned char>(entry.kill_aux[0]));
                text += (vowel ? "... with an " : "... with a ") + entry.kill_aux;
                marks.damage_wanted = true;
            }
            else if (marks.invoker_follow_up)
            {
                text += "... invoked by " + entry.killer;
                marks.damage_wanted = true;
            }
            // For an armed monster this is where the amount appears: "... wielding a +0 long sword
            // (7 damage)". For a missile it usually stands on the first line already, and the mark
            // then only brings the closing break.
            if (marks.damage_wanted)
            {
                if (!marks.damage_shown && entry.last_damage > 0)
                    text += " " + damage_text(entry, false);
                text += continuation_break();
            }
        }
    }

    if (ends_game_alive && form != DEATH_TEXT_ONE_LINE)
    {
        if (form == DEATH_TEXT_NORMAL)
            text += entry.rune_count > 0 ? "!" : ".";
        text += continuation_break();
    }

    if (kind == DEATH_SPORE && !terse && !entry.kill_aux.empty())
        text += "... " + entry.kill_aux + continuation_break();

    if (terse)
    {
        trim_string(text);
        // Done last, because the killer's article is at the very front only after the whole text
        // is put together.
        text = strip_article(text);
    }
    return text;
}

// ---------------------------------------------------------------------------
// The whole entry.

static const char* piety_title(int piety)
{
    // This bound is exclusive while the others are inclusive: 160 is still "a High Priest" and 161
    // "the Champion". Anything under 30, negative values included, is "an Initiate".
    if (piety > 160)
        return "the Champion";
    if (piety >= 120)
        return "a High Priest";
    if (piety >= 100)
        return "an Elder";
    if (piety >= 75)
        return "a Priest";
    if (piety >= 50)
        return "a Believer";
    if (piety >= 30)
        return "a Follower";
    return "an Initiate";
}

std::string short_score_line(const score_entry& entry)
{
    std::string code = entry.char_override;
    if (code.empty())
        code =
            std::string(valid_species(entry.species) ? species_abbreviation(entry.species) : "??")
            + (valid_job(entry.job) ? job_abbreviation(entry.job) : "??");
    // The name is both cut and padded to 10 characters to keep the columns aligned, and the level
    // has at least two digits, so 3 shows as "03".
    return bounded_format(SHORT_LINE_LIMIT, "%8ld %-10s %s-%02d%s", static_cast<long>(entry.score),
                          entry.name.substr(0, 10).c_str(), code.c_str(), entry.xl,
                          entry.wizard == 1 ? "W" : "");
}

std::string score_entry_heading(const score_entry& entry, int form)
{
    // Both short forms share the single score line, which has no line break, so the death phrase
    // continues on it.
    if (form == DEATH_TEXT_TERSE || form == DEATH_TEXT_ONE_LINE)
        return short_score_line(entry);

    const bool verbose = form == DEATH_TEXT_VERBOSE;
    // Fetched before the forms part: the normal heading names species and job at once, the verbose
    // one shows a title there and uses them in "Began as".
    const std::string species = species_text(entry);
    const std::string job = job_text(entry);
    std::string text;
    if (verbose)
    {
        // A title takes its species words from a species that has them.
        const int title_species = entry.species > 0 && entry.species <= SP_DEEP_DWARF
                                      ? entry.species
                                      : static_cast<int>(SP_HUMAN);
        const std::string title = skill_title(entry.top_skill, entry.top_skill_level, title_species,
                                              entry.strength, entry.dexterity, entry.god);
        text = bounded_format(HEADING_LIMIT, "%8ld %s the %s (level %d",
                              static_cast<long>(entry.score), entry.name.c_str(), title.c_str(),
                              entry.xl);
    }
    else
        text = bounded_format(HEADING_LIMIT, "%8ld %s the %s %s (level %d",
                              static_cast<long>(entry.score), entry.name.c_str(), species.c_str(),
                              job.c_str(), entry.xl);

    // Without a positive unreduced maximum the hit points are left out altogether. With -3 hit
    // points, a maximum of 40 and an unreduced one of 45 this adds ", -3/40 (45) HPs".
    if (entry.unrotted_max_hp > 0)
    {
        text += bounded_format(PIECE_LIMIT, ", %d/%d", entry.hp, entry.max_hp);
        if (entry.max_hp < entry.unrotted_max_hp)
            text += bounded_format(PIECE_LIMIT, " (%d)", entry.unrotted_max_hp);
        text += " HPs";
    }
    // Closes the parenthesis opened by "(level" above, so it is needed with or without hit points.
    text += entry.wizard ? ") *WIZ*" : ")";
    text += continuation_break();

    if (!verbose)
        return text;

    const bool vowel = !species.empty() && is_vowel(static_cast<unsigned char>(species[0]));
    text += bounded_format(PIECE_LIMIT, "Began as a%s %s %s", vowel ? "n" : "", species.c_str(),
                           job.c_str());
    if (entry.start_time > 0)
        text += " on " + short_date_text(entry.start_time);
    text += "." + continuation_break();

    // Demigods get no line about a god, nor does an entry whose god is -1.
    if (entry.species != SP_DEMIGOD && entry.god != -1)
    {
        // Xom comes first because his line ignores piety and penance; from level 20 on it says
        // "Favourite". Other gods are range-checked before their name is looked up, and having no
        // god writes nothing.
        if (entry.god == GOD_XOM)
            text += bounded_format(PIECE_LIMIT, "Was a %sPlaything of Xom.",
                                   entry.xl > 19 ? "Favourite " : "")
                    + continuation_break();
        else if (entry.god > GOD_NO_GOD && entry.god < NUM_GODS)
            text += bounded_format(PIECE_LIMIT, "Was %s of %s%s", piety_title(entry.piety),
                                   god_display_name(entry.god, false).c_str(),
                                   entry.penance > 0 ? " (penitent)." : ".")
                    + continuation_break();
    }
    return text;
}

std::string death_place_text(const score_entry& entry, int form)
{
    // These two kinds end outside the dungeon, so there is no place to name. Their end date, if
    // any, comes from runes_text.
    if (entry.death_kind == DEATH_LEAVING || entry.death_kind == DEATH_WINNING)
        return "";
    const packed_place place = get_packed_place(entry.branch, entry.depth, entry.level_type);
    if (form == DEATH_TEXT_TERSE || form == DEATH_TEXT_ONE_LINE)
        return bounded_format(PIECE_LIMIT, " (%s)", place_name(place, false, true).c_str());

    const bool verbose = form == DEATH_TEXT_VERBOSE;
    // The dots open the new line that describe_death began. After quitting there is no such line,
    // so the text runs on as "Quit the game on ...".
    std::string text = verbose && entry.death_kind != DEATH_QUITTING ? "..." : "";
    const std::string long_name = place_name(place, true, true);
    // Names that begin with "Level" take "on", all others "in".
    text += (starts_with(long_name, "Level") ? " on " : " in ") + long_name;
    if (verbose && entry.end_time != 0 && !same_local_day(entry.start_time, entry.end_time))
        text += " on " + short_date_text(entry.end_time);
    // The cut comes before the full stop and the break are added, so even an overlong place name
    // ends properly.
    return text.substr(0, PIECE_LIMIT) + "." + continuation_break();
}

std::string game_duration_text(const score_entry& entry, int form)
{
    // An unknown or zero playing time gives no line at all.
    if (form != DEATH_TEXT_VERBOSE || entry.play_seconds <= 0)
        return "";
    return bounded_format(PIECE_LIMIT, "%s game lasted %s (%ld turns).", "The",
                          make_time_string(entry.play_seconds, false).c_str(),
                          static_cast<long>(entry.turns))
           + continuation_break();
}

std::string score_entry_text(const score_entry& entry, int form)
{
    // In the one-line form this makes the score line, a blank and the phrase, then the place in
    // parentheses, with no duration.
    return score_entry_heading(entry, form) + describe_death(entry, form)
           + death_place_text(entry, form) + game_duration_text(entry, form);
}

std::string score_entry_full_text(const score_entry& entry, bool verbose)
{
    return score_entry_text(entry, verbose ? DEATH_TEXT_VERBOSE : DEATH_TEXT_NORMAL);
}

std::string score_entry_one_line(const score_entry& entry)
{
    return score_entry_text(entry, DEATH_TEXT_ONE_LINE);
}
