/*
 * Turns ghost records into tag data and back, checks them, and words a one-line description of a
 * ghost. The list ghost_records is the shared state: write_ghost_tag stores it, read_ghost_tag
 * appends to it, and ghosts_are_valid judges it. Reading tests each record with
 * ghost_record_is_sound, which admits unknown species and jobs; ghost_is_valid holds narrower
 * limits for bones ghosts and is a separate step that reading does not run. The tag code reaches
 * the writer and reader only once register_ghost_tag has been called.
 */
#include "files/ghost.h"

#include "config/files.h"
#include "files/ghost_make.h"
#include "files/tag_file.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "player/gods.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"

REVISION("$Rev: 10491 $");

// The twelve values of the resistance record in their order: eight levels,
// the sticky-flame flag and the three spare levels.
static void marshall_resists(tag_writer& th, const monster_resist_def& r)
{
    const int levels[] = {r.elec, r.poison, r.fire, r.steam, r.cold, r.hellfire, r.rot, r.acid};
    for (const int level : levels)
        marshall_byte(th, level);
    marshall_byte(th, r.sticky_flame);
    for (const int16_t level : r.extra_levels)
        marshall_byte(th, level);
}

// The bytes carry no labels, so the pointer table must list the fields in the very order
// marshall_resists writes them.
static monster_resist_def unmarshall_resists(tag_reader& th)
{
    monster_resist_def r;
    int16_t* levels[] = {&r.elec, &r.poison,   &r.fire, &r.steam,
                         &r.cold, &r.hellfire, &r.rot,  &r.acid};
    for (int16_t* level : levels)
        *level = unmarshall_byte(th);
    r.sticky_flame = unmarshall_byte(th) != 0;
    for (int16_t& level : r.extra_levels)
        level = unmarshall_byte(th);
    return r;
}

// No slot count is stored: both directions run over NUM_GHOST_SPELL_SLOTS entries, so a change to
// that constant changes the length of a record and makes earlier data read out of step.
void marshall_spells(tag_writer& th, const FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells)
{
    for (const int spell : spells)
        marshall_short(th, spell);
}

void unmarshall_spells(tag_reader& th, FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells)
{
    for (int& spell : spells)
        spell = unmarshall_short(th);
}

// The order and width of the fields are the format itself. A field added, moved or resized here
// needs the same change in unmarshall_ghost, and GHOST_RECORD_MIN_BYTES has to follow any change
// of size.
void marshall_ghost(tag_writer& th, const ghost_record& ghost)
{
    marshall_string16(th, ghost.name, GHOST_NAME_LIMIT);
    marshall_short(th, ghost.species);
    marshall_short(th, ghost.job);
    marshall_byte(th, ghost.religion);
    marshall_short(th, ghost.top_skill);
    marshall_short(th, ghost.top_skill_level);
    marshall_short(th, ghost.experience_level);
    marshall_short(th, ghost.max_hit_points);
    marshall_short(th, ghost.evasion);
    marshall_short(th, ghost.armour_class);
    marshall_short(th, ghost.damage);
    marshall_short(th, ghost.speed);
    marshall_byte(th, ghost.sees_invisible);
    marshall_short(th, ghost.brand);
    marshall_resists(th, ghost.resistances);
    marshall_byte(th, ghost.casts_spells);
    marshall_byte(th, ghost.shifting_colour);
    marshall_short(th, ghost.flight);
    marshall_spells(th, ghost.spells);
}

// The unnamed argument is the minor version, which is ignored: data of whatever minor version is
// read by this one layout. Nothing is checked here, so the caller must look at th.damaged() and
// the field ranges before using the record.
ghost_record unmarshall_ghost(tag_reader& th, int)
{
    ghost_record ghost;
    ghost.name = unmarshall_string16(th, GHOST_NAME_LIMIT);
    ghost.species = unmarshall_short(th);
    ghost.job = unmarshall_short(th);
    ghost.religion = unmarshall_byte(th);
    ghost.top_skill = unmarshall_short(th);
    ghost.top_skill_level = unmarshall_short(th);
    ghost.experience_level = unmarshall_short(th);
    ghost.max_hit_points = unmarshall_short(th);
    ghost.evasion = unmarshall_short(th);
    ghost.armour_class = unmarshall_short(th);
    ghost.damage = unmarshall_short(th);
    ghost.speed = unmarshall_short(th);
    ghost.sees_invisible = unmarshall_byte(th) != 0;
    ghost.brand = unmarshall_short(th);
    ghost.resistances = unmarshall_resists(th);
    ghost.casts_spells = unmarshall_byte(th) != 0;
    ghost.shifting_colour = unmarshall_byte(th) != 0;
    ghost.flight = unmarshall_short(th);
    unmarshall_spells(th, ghost.spells);
    return ghost;
}

// Reading appends without emptying the list first, so records already held count towards
// MAX_GHOSTS.
std::vector<ghost_record> ghost_records;

// A bones file holds at most this many records.
static constexpr int MAX_GHOSTS = 10;
// The bytes of a record with an empty name.
static constexpr size_t GHOST_RECORD_MIN_BYTES = 54;

// An empty list is written as a count of 0, which read_ghost_tag takes as no ghosts rather than as
// damage.
void write_ghost_tag(tag_writer& th)
{
    marshall_short(th, static_cast<int>(ghost_records.size()));
    for (const ghost_record& ghost : ghost_records)
        marshall_ghost(th, ghost);
}

// Species and jobs run 1..37 and 0..28; 100 stands for unknown, which a
// Pandemonium lord keeps.
static bool sound_species(int species) { return (species >= 1 && species <= 37) || species == 100; }
static bool sound_job(int job) { return (job >= 0 && job <= 28) || job == 100; }

// Tests what any stored ghost must satisfy, so it passes the unknown value 100 and zero hit
// points, both of which ghost_is_valid refuses. Name, damage, evasion, armour class and
// resistances are not looked at.
bool ghost_record_is_sound(const ghost_record& ghost)
{
    if (!sound_species(ghost.species) || !sound_job(ghost.job) || ghost.religion < 0
        || ghost.religion >= NUM_GODS || ghost.top_skill < 0 || ghost.top_skill > 39
        || ghost.top_skill_level < 0 || ghost.top_skill_level > 27 || ghost.experience_level < 0
        || ghost.experience_level > 27 || ghost.max_hit_points < 0 || ghost.speed < 0
        || ghost.brand < 0 || ghost.brand > SPWPN_SHADOW || ghost.flight < 0 || ghost.flight > 2)
    {
        return false;
    }
    for (const int spell : ghost.spells)
        if (!ghost_may_cast(spell))
            return false;
    return true;
}

void read_ghost_tag(tag_reader& th, int minor_version)
{
    const int count = unmarshall_short(th);
    // A count outside 1 to 10 adds nothing and does not mark the reader damaged.
    if (th.damaged() || count < 1 || count > MAX_GHOSTS)
        return;
    // A file never holds more ghosts than a level takes, however many ghost
    // tags it repeats.
    if (ghost_records.size() + static_cast<size_t>(count) > static_cast<size_t>(MAX_GHOSTS))
    {
        // With 6 records held and 5 announced the total would be 11, so the tag is refused before
        // any of its records is read.
        th.mark_damaged();
        return;
    }
    // Rejects a count the remaining bytes cannot hold, before any record is parsed. With 107 bytes
    // left, 107 / 54 gives 1, so a count of 2 is refused.
    if (static_cast<size_t>(count) > th.remaining() / GHOST_RECORD_MIN_BYTES)
    {
        th.mark_damaged();
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        ghost_record ghost = unmarshall_ghost(th, minor_version);
        // Damage is tested first, since a record cut short holds fields that mean nothing. If the
        // third record fails, the first two stay in ghost_records, so the damage mark and not the
        // list tells whether the read succeeded.
        if (th.damaged() || !ghost_record_is_sound(ghost))
        {
            th.mark_damaged();
            return;
        }
        ghost_records.push_back(ghost);
    }
}

void register_ghost_tag() { set_tag_handlers(TAG_GHOST, write_ghost_tag, read_ghost_tag); }

// The longest name a bones ghost may have.
static constexpr size_t MAX_GHOST_NAME = 29;

// Species and job 100 fail here, so a record with unknown ones can be read from a tag and still
// not count as a valid bones ghost.
static bool ghost_is_valid(const ghost_record& g)
{
    if (g.damage < 0 || g.damage > 50 || g.max_hit_points < 1 || g.max_hit_points > 400
        || g.experience_level < 1 || g.experience_level > 27 || g.evasion > 60 || g.speed < 6
        || g.speed > 13)
    {
        return false;
    }
    const monster_resist_def& r = g.resistances;
    if (r.fire < -3 || r.fire > 3 || r.cold < -3 || r.cold > 3 || r.elec < 0)
        return false;
    if (g.brand < 0 || g.brand > 19 || g.brand == 3)
        return false;
    if (g.species < 1 || g.species > 37 || g.job < 0 || g.job > 28 || g.top_skill < 0
        || g.top_skill > 39 || g.top_skill_level < 0 || g.top_skill_level > 27)
    {
        return false;
    }
    if (g.religion < 0 || g.religion >= NUM_GODS || god_is_good(g.religion) || g.shifting_colour)
        return false;
    // Comparing the name with its trimmed form refuses blanks at either end instead of removing
    // them. A name of 29 bytes passes, one of 30 does not.
    if (g.name.empty() || g.name.size() > MAX_GHOST_NAME || g.name != trimmed_string(g.name)
        || !name_has_valid_characters(g.name, false))
    {
        return false;
    }
    // Only the number range is tested; whether a ghost may cast the spell is settled by
    // ghost_may_cast in ghost_record_is_sound.
    for (const int spell : g.spells)
        if (spell < 0 || spell > 197)
            return false;
    return true;
}

// One bad record fails the whole list, and an empty list counts as valid.
bool ghosts_are_valid()
{
    for (const ghost_record& ghost : ghost_records)
        if (!ghost_is_valid(ghost))
            return false;
    return true;
}

std::string ghost_character_line(const ghost_record& ghost, bool concise)
{

    // The title is worked out from the strength of a typical character of
    // the dead one's species; dexterity counts as average.
    int strength = 5;
    // Species not listed, the unknown value 100 among them, keep the strength of 5.
    switch (ghost.species)
    {
    case SP_MOUNTAIN_DWARF:
    case SP_HILL_ORC:
    case SP_MUMMY:
    case SP_NAGA:
    case SP_OGRE:
    case SP_TROLL:
    case SP_CENTAUR:
    case SP_MINOTAUR:
    case SP_GHOUL:
    case SP_DEEP_DWARF:
        strength = 15;
        break;
    case SP_HUMAN:
    case SP_DEMIGOD:
    case SP_DEMONSPAWN:
        strength = 10;
        break;
    default:
        break;
    }
    // The narrowing casts lose nothing for a record that passed ghost_record_is_sound, which
    // limits the skill to 39 and its level to 27.
    const std::string title = skill_title(static_cast<uint8_t>(ghost.top_skill),
                                          static_cast<uint8_t>(ghost.top_skill_level),
                                          ghost.species, strength, 10, ghost.religion);

    // The text stops at the article "a", and the rank words below complete it: those starting with
    // "n" make it "an". Level 5 gives "an average", level 12 "a powerful".
    std::string text = ghost.name + " the " + title + ", a";
    const int level = ghost.experience_level;
    if (level <= 3)
        text += " weakling";
    else if (level <= 6)
        text += "n average";
    else if (level <= 10)
        text += "n experienced";
    else if (level <= 15)
        text += " powerful";
    else if (level <= 21)
        text += " mighty";
    else if (level <= 25)
        text += " great";
    else if (level == 26)
        text += "n awesomely powerful";
    else
        text += " legendary";
    text += " ";

    // A record may leave the species and the job unknown (a Pandemonium
    // lord's does): those words are left out rather than looked up.
    const bool species_known = ghost.species >= 1 && ghost.species < NUM_SPECIES;
    const bool job_known = ghost.job >= 0 && ghost.job < NUM_JOBS;
    if (concise)
    {
        // The two abbreviations are joined with no space between them, unlike the full names
        // below.
        if (species_known)
            text += species_abbreviation(ghost.species);
        if (job_known)
            text += job_abbreviation(ghost.job);
    }
    else
    {
        if (species_known)
            text += species_display_name(ghost.species, ghost.experience_level, false, false);
        text += " ";
        if (job_known)
            text += job_display_name(ghost.job);
    }

    if (ghost.religion != GOD_NO_GOD)
        text += " of " + god_display_name(ghost.religion, false);
    return text;
}
