// Tag 1: the player record.
#include "files/tags_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/ylua.h"
#include "files/item_tags.h"
#include "files/tag_file.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "levelgen/luadgn.h"
#include "player/play_time.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player_rules/skills.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10470 $");

// The jobs a character may have (0..28) besides JOB_UNKNOWN.
static constexpr int NUM_CHARACTER_JOBS = 29;

// Builds a fixed-width text: four digits of year, five two-digit fields and one letter, 15
// characters in all for a four-digit year. parse_save_date cuts the text at these same offsets, so
// a change of width or order here has to be made there too.
std::string format_save_date(time_t when)
{
    // Times of 0 or less and times that localtime_r cannot convert both give the empty text, which
    // reads back as 0.
    if (when <= 0)
        return "";
    struct tm parts;
    if (!localtime_r(&when, &parts))
        return "";
    char text[40];
    // The year is written in full but tm_mon goes out as it is, counted from 0, so March is
    // written as 02 and December as 11.
    snprintf(text, sizeof(text), "%4d%02d%02d%02d%02d%02d%s", parts.tm_year + 1900, parts.tm_mon,
             parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
             parts.tm_isdst > 0 ? "D" : "S");
    return text;
}

// Goes from left to right, multiplying by ten before each new character is added: "207" with n = 3
// gives 2, then 20, then 207. A character that is no digit still contributes its code minus 48, so
// a zero byte adds -48. The caller must make sure that n characters can be read.
int decimal_digits_value(const char* text, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i)
        value = value * 10 + (static_cast<unsigned char>(text[i]) - '0');
    return value;
}

// Undoes format_save_date field by field. The fields are local time, so the result depends on the
// time zone in force when the text is read.
time_t parse_save_date(const char* text)
{
    // A character born at time 0 or earlier is written as the empty text;
    // it reads back as 0 rather than as whatever the digits would make.
    if (!text[0])
        return 0;
    // Shorter texts are read as zero bytes past their end, never beyond
    // the 15 characters that the form has.
    char padded[16] = {};
    // At most 15 characters are copied, so the last of the 16 bytes stays zero and every offset
    // used below lies inside the array.
    strncpy(padded, text, 15);
    struct tm parts = {};
    // struct tm counts years from 1900, so the full year is brought back to that base; the month
    // is already counted from 0 and needs no change.
    parts.tm_year = decimal_digits_value(padded, 4) - 1900;
    parts.tm_mon = decimal_digits_value(padded + 4, 2);
    parts.tm_mday = decimal_digits_value(padded + 6, 2);
    parts.tm_hour = decimal_digits_value(padded + 8, 2);
    parts.tm_min = decimal_digits_value(padded + 10, 2);
    parts.tm_sec = decimal_digits_value(padded + 12, 2);
    // The letter stands at offset 14, after the 14 digits. Everything but 'D' counts as standard
    // time.
    parts.tm_isdst = padded[14] == 'D';
    // The daylight flag tells mktime which reading to take for an hour that occurs twice when the
    // clocks change.
    return mktime(&parts);
}

// The quiver's saved block, inside the player tag.
void quiver_state::save(tag_writer& th) const
{
    // The cookie opens the block so that load can tell at once whether the reader stands at the
    // right place.
    marshall_short(th, QUIVER_COOKIE);
    marshall_item(th, m_last_wielded);
    marshall_long(th, m_last_used_type);
    // The number of slots goes ahead of the items, which lets load accept a file with fewer
    // ammunition types than NUM_AMMO.
    marshall_long(th, NUM_AMMO);
    for (const item_record& item : m_last_used_of_type)
        marshall_item(th, item);
}

// Reads in the order that save writes. It fills the object as it goes, so after a false result
// some members may already hold new values. Slots beyond the stored count are not touched;
// read_player_tag therefore assigns a fresh quiver_state before calling this.
bool quiver_state::load(tag_reader& th)
{
    // The checks that play makes as assertions are a damaged file here.
    if (static_cast<uint16_t>(unmarshall_short(th)) != QUIVER_COOKIE || th.damaged())
    {
        th.mark_damaged();
        return false;
    }
    // The reason for a failure is left to unmarshall_item; here it only ends the load.
    if (!unmarshall_item(th, m_last_wielded))
        return false;
    // The value is checked as a plain integer first and cast to ammo_type only once it is known to
    // lie from AMMO_THROW to NUM_AMMO - 1.
    const int32_t type = unmarshall_long(th);
    if (th.damaged() || type < AMMO_THROW || type >= NUM_AMMO)
    {
        th.mark_damaged();
        return false;
    }
    m_last_used_type = static_cast<ammo_type>(type);
    // Taken as unsigned, a negative count becomes very large: -1 turns into 4294967295 and fails
    // the single upper check below.
    const uint32_t count = static_cast<uint32_t>(unmarshall_long(th));
    if (th.damaged() || count > NUM_AMMO)
    {
        th.mark_damaged();
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
        if (!unmarshall_item(th, m_last_used_of_type[i]))
            return false;
    return true;
}

// Runs one of the dungeon scripts' save hooks with the writer or reader as
// its one argument; a missing function is no error, a failing one is
// reported and the save or load goes on.
static void call_lua_persist_hook(const char* function, void* handle, const char* failure)
{
    // The interpreter has to be set up before the call, as a save or load may be the first thing
    // to need it.
    init_dungeon_lua();
    // A false result alone is not reported; there must be an error text as well, which is how a
    // hook that does not exist stays silent.
    if (!dungeon_lua.lua_call_signature(function, "u", handle) && !dungeon_lua.error.empty())
        mpr(failure + dungeon_lua.error, MSGCH_ERROR);
}

// The body carries no field names or field lengths, so the order and width of each write must
// match the reads in read_player_tag exactly. A field added on one side alone shifts everything
// behind it. A new field also needs a minor version test in the reader, as entered_zot has, if
// older files are still to load.
void write_player_tag(tag_writer& th)
{
    // strnlen keeps the copy inside the array even when the name fills it without a terminating
    // zero.
    marshall_string16(th, std::string(you.your_name, strnlen(you.your_name, PLAYER_NAME_SIZE)),
                      PLAYER_NAME_SIZE);
    marshall_byte(th, you.religion);
    marshall_byte(th, you.piety);
    marshall_byte(th, you.rotting);
    marshall_byte(th, you.glyph);
    marshall_byte(th, you.glyph_colour);
    marshall_short(th, you.pet_target);
    marshall_byte(th, you.max_experience_level);
    marshall_byte(th, you.branch);
    marshall_byte(th, you.game_direction);
    marshall_byte(th, you.entered_zot ? 1 : 0);
    marshall_byte(th, you.your_level);
    marshall_byte(th, you.is_undead);
    marshall_byte(th, you.wield_effect);
    marshall_byte(th, you.berserk_penalty);
    marshall_short(th, you.sage_skill);
    marshall_long(th, you.sage_bonus_percent);
    marshall_byte(th, you.level_type);
    marshall_string16(th, you.level_type_name);
    marshall_string16(th, you.level_type_name_abbrev);
    marshall_string16(th, you.level_type_origin);
    marshall_string16(th, you.level_type_tag);
    marshall_string16(th, you.level_type_ext);
    marshall_byte(th, you.entry_cause);
    marshall_byte(th, you.entry_cause_god);
    marshall_byte(th, you.periodic_countdown);
    marshall_byte(th, you.disease);
    marshall_byte(th, you.species);
    marshall_short(th, you.hp);
    marshall_short(th, you.nutrition);

    // Fixed arrays are preceded by their length, which the reader checks against its own array
    // size before it fills anything.
    marshall_byte(th, NUM_EQUIP);
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        marshall_byte(th, you.equip[eq]);

    marshall_byte(th, you.mp);
    marshall_byte(th, you.mp_max);
    marshall_byte(th, you.stat_str);
    marshall_byte(th, you.stat_int);
    marshall_byte(th, you.stat_dex);
    marshall_byte(th, you.hp_regen_fraction);
    marshall_byte(th, you.mp_regen_fraction);
    // The fraction is written twice, as the byte above and here times 100. The reader drops the
    // byte and divides this short by 100: 57 goes out as 5700 and comes back as 57. The largest
    // byte value, 255, gives 25500, which still fits a signed short.
    marshall_short(th, you.hp_regen_fraction * 100);
    marshall_long(th, static_cast<int32_t>(you.experience));
    marshall_long(th, you.gold);
    marshall_byte(th, you.job);
    marshall_byte(th, you.experience_level);
    marshall_long(th, you.exp_pool);
    marshall_byte(th, you.stat_str_max);
    marshall_byte(th, you.stat_int_max);
    marshall_byte(th, you.stat_dex_max);
    marshall_short(th, you.hp_rot_offset);
    marshall_short(th, you.hp_gain_offset);
    marshall_short(th, you.mp_drain_offset);
    marshall_short(th, you.mp_gain_offset);
    marshall_short(th, you.position.x);
    marshall_short(th, you.position.y);
    marshall_string16(th, std::string(you.class_name, strnlen(you.class_name, PLAYER_NAME_SIZE)),
                      PLAYER_NAME_SIZE);
    marshall_short(th, you.burden);

    marshall_byte(th, MAX_KNOWN_SPELLS);
    for (int i = 0; i < MAX_KNOWN_SPELLS; ++i)
        marshall_byte(th, you.spells[i]);
    marshall_byte(th, NUM_LETTER_SLOTS);
    for (int i = 0; i < NUM_LETTER_SLOTS; ++i)
        marshall_byte(th, you.spell_letter_slots[i]);
    marshall_byte(th, NUM_LETTER_SLOTS);
    for (int i = 0; i < NUM_LETTER_SLOTS; ++i)
        marshall_short(th, you.ability_slots[i]);

    // The four values of a skill are written together, skill by skill, and not as four separate
    // arrays; the reader's loop takes them in the same groups.
    marshall_byte(th, NUM_SKILLS);
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        marshall_byte(th, you.skills[sk]);
        marshall_byte(th, you.skill_training[sk] ? 1 : 0);
        marshall_long(th, you.skill_points[sk]);
        marshall_byte(th, you.skill_order[sk]);
    }

    marshall_byte(th, NUM_DURATIONS);
    for (int i = 0; i < NUM_DURATIONS; ++i)
        marshall_long(th, you.duration[i]);
    marshall_byte(th, NUM_ATTRIBUTES);
    for (int i = 0; i < NUM_ATTRIBUTES; ++i)
        marshall_long(th, you.attribute[i]);
    marshall_byte(th, 0); // a list that is always empty
    marshall_byte(th, NUM_SACRIFICE_CLASSES);
    for (int i = 0; i < NUM_SACRIFICE_CLASSES; ++i)
        marshall_long(th, you.sacrificed_by_class[i]);

    // This count is a short, unlike the byte counts of the other arrays, and is read back with
    // short_in.
    marshall_short(th, NUM_MUTATIONS);
    for (int i = 0; i < NUM_MUTATIONS; ++i)
    {
        marshall_byte(th, you.mutations[i]);
        marshall_byte(th, you.innate_levels[i]);
    }

    marshall_byte(th, MAX_NUM_GODS);
    for (int i = 0; i < MAX_NUM_GODS; ++i)
        marshall_byte(th, you.penance[i]);
    marshall_byte(th, MAX_NUM_GODS);
    for (int i = 0; i < MAX_NUM_GODS; ++i)
        marshall_byte(th, you.times_worshipped[i]);
    // The gifts have no count of their own; the reader uses the one written for times_worshipped,
    // so both arrays must keep the same length.
    for (int i = 0; i < MAX_NUM_GODS; ++i)
        marshall_short(th, you.num_gifts[i]);

    marshall_byte(th, you.gift_timeout);
    marshall_byte(th, you.base_view_radius);
    marshall_byte(th, you.view_radius);
    marshall_byte(th, you.hell_exit_depth);
    marshall_float(th, static_cast<float>(you.elapsed_time));
    marshall_byte(th, you.wizard ? 1 : 0);
    // The limit of 20 leaves room for the 15 characters of the date text and matches the 20-byte
    // buffer that the reader fills.
    marshall_string16(th, format_save_date(you.birth_time), 20);

    // Saving changes `you` here: the time played since play_start_time is added and the start is
    // moved to now, so a second save does not count the same stretch again. A real_time of -1 is
    // written unchanged.
    if (you.real_time != -1)
    {
        // One clock reading serves both the sum and the new start, so no time is lost or counted
        // twice between them.
        const long now = play_clock_now();
        you.real_time = static_cast<int>(kept_play_seconds(you, now));
        you.play_start_time = static_cast<int32_t>(now);
    }
    marshall_long(th, you.real_time);
    marshall_long(th, you.num_turns);
    marshall_short(th, you.contamination);
    marshall_short(th, you.entry_stair);
    marshall_byte(th, you.entering_level ? 1 : 0);

    // Each index is a short: monster indices go up to 349, which a signed
    // byte cannot hold.
    marshall_byte(th, static_cast<int>(std::min<size_t>(you.mesmerisers.size(), 255)));
    // The loop stops at the same 255 as the count byte: with 300 entries, 255 is written as the
    // count and the first 255 indices follow.
    for (size_t i = 0; i < you.mesmerisers.size() && i < 255; ++i)
        marshall_short(th, you.mesmerisers[i]);

    marshall_byte(th, you.piety_bank);
    // A quiver block is written even when the player has no quiver, because the reader expects its
    // cookie at this place every time.
    if (you.quiver)
        you.quiver->save(th);
    else
        quiver_state().save(th);
    marshall_byte(th, you.friendly_pickup);

    // The writer is made the active one only while the hook runs; putting the previous one back
    // keeps no pointer to this writer once the tag is done.
    tag_writer* previous = set_active_lua_writer(&th);
    call_lua_persist_hook("dgn_save_data", &th, "Failed to save Lua data: ");
    set_active_lua_writer(previous);

    // The build stamp comes after the scripts' data. The reader consumes both parts without using
    // them.
    marshall_string16(th, version_stamp_text());
    marshall_long(th, highest_revision());
}

namespace
{
// Reads the fields of one tag in order and stops at the first bad one: a
// field that fails its check marks the reader damaged, and every later
// read of a damaged reader gives nothing.
struct checked_reader
{
    tag_reader& th;

    bool ok() const { return !th.damaged(); }
    // The value when it lies in [low, high), else the reader is damaged.
    int ranged(int value, int low, int high)
    {
        // The bad value is still returned after the mark, so a caller must not use it as an index
        // or a loop bound without looking at ok() or checking it again.
        if (value < low || value >= high)
            th.mark_damaged();
        return value;
    }
    int byte_in(int low, int high) { return ranged(unmarshall_byte(th), low, high); }
    int short_in(int low, int high) { return ranged(unmarshall_short(th), low, high); }
    // A count in a byte (taken unsigned) that may not exceed the array.
    int count(int capacity) { return ranged(unmarshall_raw_byte(th), 0, capacity + 1); }
};
} // namespace

static bool valid_species(int species)
{
    // SP_UNKNOWN is named apart from the range 0 to NUM_SPECIES - 1, as a single range test would
    // not express both.
    return (species >= 0 && species < NUM_SPECIES) || species == SP_UNKNOWN;
}

static bool valid_job(int job)
{
    // Job 28 passes and job 29 fails, unless the number is JOB_UNKNOWN.
    return (job >= 0 && job < NUM_CHARACTER_JOBS) || job == JOB_UNKNOWN;
}

static bool valid_target_monster(int index)
{
    // Besides a monster's index, the two markers MHITNOT and MHITYOU are accepted.
    return (index >= 0 && index < MAX_MONSTERS) || index == MHITNOT || index == MHITYOU;
}

// Takes the fields in the order of write_player_tag and writes them straight into `you`. Damage is
// looked for at certain points and in each loop, not after every field, so a refused file leaves
// `you` partly overwritten and the caller has to test the reader before using the record.
void read_player_tag(tag_reader& th, int minor_version)
{
    checked_reader in{th};

    unmarshall_string16_buf(th, you.your_name, PLAYER_NAME_SIZE);
    you.religion = static_cast<god_type>(in.byte_in(GOD_NO_GOD, NUM_GODS));
    you.piety = unmarshall_raw_byte(th);
    you.rotting = unmarshall_byte(th);
    you.glyph = unmarshall_byte(th);
    you.glyph_colour = unmarshall_byte(th);
    const int pet_target = unmarshall_short(th);
    if (!valid_target_monster(pet_target))
        th.mark_damaged();
    you.pet_target = static_cast<int16_t>(pet_target);
    you.max_experience_level = unmarshall_byte(th);
    you.branch = static_cast<branch_type>(in.byte_in(BRANCH_MAIN_DUNGEON, NUM_BRANCHES));
    you.game_direction = in.byte_in(0, 3);
    // An older file has no byte here. Reading one anyway would take the level number for the flag
    // and shift all later fields by one byte. The flag keeps its earlier value in that case.
    if (minor_version >= 16)
        you.entered_zot = unmarshall_byte(th) != 0;
    // Depths 0 to 127 pass; a negative byte is refused.
    you.your_level = in.byte_in(0, 128);
    you.is_undead = static_cast<undead_kind>(in.byte_in(US_LIVING, US_SEMI_UNDEAD + 1));
    you.wield_effect = unmarshall_raw_byte(th);
    you.berserk_penalty = unmarshall_byte(th);
    you.sage_skill = static_cast<skill_type>(in.short_in(0, NUM_SKILLS));
    you.sage_bonus_percent = unmarshall_long(th);
    you.level_type = static_cast<level_kind_type>(in.byte_in(LEVEL_DUNGEON, NUM_LEVEL_AREA_TYPES));
    you.level_type_name = unmarshall_string16(th, 0x80000);
    you.level_type_name_abbrev = unmarshall_string16(th, 0x80000);
    you.level_type_origin = unmarshall_string16(th, 0x80000);
    you.level_type_tag = unmarshall_string16(th, 0x80000);
    you.level_type_ext = unmarshall_string16(th, 0x80000);
    you.entry_cause = in.byte_in(0, NUM_ENTRY_CAUSE_TYPES);
    you.entry_cause_god = static_cast<god_type>(in.byte_in(GOD_NO_GOD, NUM_GODS));
    you.periodic_countdown = unmarshall_raw_byte(th);
    you.disease = unmarshall_raw_byte(th);
    const int species = unmarshall_raw_byte(th);
    if (!valid_species(species))
        th.mark_damaged();
    you.species = static_cast<species_type>(species);
    you.hp = unmarshall_short(th);
    you.nutrition = unmarshall_short(th);
    // The arrays that follow are not started on a record that is already damaged.
    if (!in.ok())
        return;

    const int equip_count = in.count(NUM_EQUIP);
    // The bound from the file is used only while ok() holds, so a count above NUM_EQUIP never gets
    // as far as the first element. The other array loops below depend on the same test.
    for (int eq = 0; eq < equip_count && in.ok(); ++eq)
        you.equip[eq] = static_cast<int8_t>(in.byte_in(-1, ENDOFPACK));

    you.mp = unmarshall_byte(th);
    you.mp_max = unmarshall_byte(th);
    you.stat_str = unmarshall_byte(th);
    you.stat_int = unmarshall_byte(th);
    you.stat_dex = unmarshall_byte(th);
    unmarshall_byte(th); // the regeneration byte, which the short below overrides
    you.mp_regen_fraction = unmarshall_raw_byte(th);
    you.hp_regen_fraction = static_cast<uint8_t>(unmarshall_short(th) / 100);
    you.experience = static_cast<uint32_t>(unmarshall_long(th));
    you.gold = unmarshall_long(th);
    const int job = unmarshall_raw_byte(th);
    if (!valid_job(job))
        th.mark_damaged();
    you.job = static_cast<job_type>(job);
    you.experience_level = unmarshall_byte(th);
    you.exp_pool = unmarshall_long(th);
    you.stat_str_max = unmarshall_byte(th);
    you.stat_int_max = unmarshall_byte(th);
    you.stat_dex_max = unmarshall_byte(th);
    you.hp_rot_offset = unmarshall_short(th);
    you.hp_gain_offset = unmarshall_short(th);
    you.mp_drain_offset = unmarshall_short(th);
    you.mp_gain_offset = unmarshall_short(th);
    coord_def pos;
    pos.x = unmarshall_short(th);
    pos.y = unmarshall_short(th);
    // The cell is checked before the player is put on it: inside the map's
    // border, as the player's moves look at every neighbour.
    if (!in.ok() || !in_bounds(pos))
    {
        th.mark_damaged();
        return;
    }
    you.move_to_pos(pos);
    unmarshall_string16_buf(th, you.class_name, PLAYER_NAME_SIZE);
    you.burden = unmarshall_short(th);

    // The number of known spells is not stored; it is counted again from the slots as they are
    // read.
    you.spell_count = 0;
    const int spell_slots = in.count(MAX_KNOWN_SPELLS);
    for (int i = 0; i < spell_slots && in.ok(); ++i)
    {
        // ranged hands back a number that is too large, so the test below compares with NUM_SPELLS
        // again before is_valid_spell is asked about it.
        const int spell = in.ranged(unmarshall_raw_byte(th), 0, NUM_SPELLS);
        // The numbers without a row in the spell table name no spell.
        if (spell != SPELL_NO_SPELL && spell < NUM_SPELLS && !is_valid_spell(spell))
            th.mark_damaged();
        you.spells[i] = static_cast<spell_type>(spell);
        if (you.spells[i] != SPELL_NO_SPELL)
            ++you.spell_count;
    }
    const int spell_letters = in.count(NUM_LETTER_SLOTS);
    for (int i = 0; i < spell_letters && in.ok(); ++i)
        you.spell_letter_slots[i] = in.byte_in(-1, MAX_KNOWN_SPELLS);
    const int ability_letters = in.count(NUM_LETTER_SLOTS);
    // The upper limit is one past the largest signed short, so in effect only values below -1 are
    // refused.
    for (int i = 0; i < ability_letters && in.ok(); ++i)
        you.ability_slots[i] = in.short_in(-1, 32768);

    const int skills = in.count(NUM_SKILLS);
    for (int sk = 0; sk < skills && in.ok(); ++sk)
    {
        you.skills[sk] =
            static_cast<unsigned char>(in.ranged(unmarshall_raw_byte(th), 0, MAX_SKILL_LEVEL + 1));
        you.skill_training[sk] = unmarshall_byte(th) != 0;
        const int32_t points = unmarshall_long(th);
        // Negative points are refused here, before calc_total_skill_points works with the skills.
        if (points < 0)
            th.mark_damaged();
        you.skill_points[sk] = points;
        you.skill_order[sk] = unmarshall_raw_byte(th);
    }
    // The total is worked out only from skills that all passed their checks.
    if (!in.ok())
        return;
    calc_total_skill_points();

    const int durations = in.count(NUM_DURATIONS);
    for (int i = 0; i < durations && in.ok(); ++i)
        you.duration[i] = unmarshall_long(th);
    const int attributes = in.count(NUM_ATTRIBUTES);
    for (int i = 0; i < attributes && in.ok(); ++i)
        you.attribute[i] = unmarshall_long(th);
    // With a capacity of 0 the only accepted count is 0. The byte must still be read, or the count
    // of sacrifices behind it would be read from the wrong place.
    in.count(0); // the list that is always empty
    const int sacrifices = in.count(NUM_SACRIFICE_CLASSES);
    for (int i = 0; i < sacrifices && in.ok(); ++i)
        you.sacrificed_by_class[i] = unmarshall_long(th);

    // Read as a short to match the writer; 0 to NUM_MUTATIONS are good counts.
    const int mutations = in.short_in(0, NUM_MUTATIONS + 1);
    for (int i = 0; i < mutations && in.ok(); ++i)
    {
        // Every level must fit its row, so that no mutation text is ever
        // looked up past the row's last level.
        const int level = unmarshall_raw_byte(th);
        const int innate = unmarshall_raw_byte(th);
        // Both levels are checked together before either is stored, so a bad pair never reaches
        // the mutation arrays.
        if (!mutation_levels_valid(i, level, innate))
        {
            th.mark_damaged();
            break;
        }
        you.mutations[i] = static_cast<unsigned char>(level);
        you.innate_levels[i] = static_cast<unsigned char>(innate);
    }

    const int penance = in.count(MAX_NUM_GODS);
    for (int i = 0; i < penance && in.ok(); ++i)
        you.penance[i] = unmarshall_raw_byte(th);
    const int gods = in.count(MAX_NUM_GODS);
    for (int i = 0; i < gods && in.ok(); ++i)
        you.times_worshipped[i] = unmarshall_raw_byte(th);
    // Uses the count read for times_worshipped, since the file has no separate one for the gifts.
    for (int i = 0; i < gods && in.ok(); ++i)
        you.num_gifts[i] = unmarshall_short(th);
    if (!in.ok())
        return;

    you.gift_timeout = unmarshall_raw_byte(th);
    // LOS_RADIUS itself is a good radius, so the exclusive upper bound is one more.
    you.base_view_radius =
        static_cast<uint8_t>(in.ranged(unmarshall_raw_byte(th), 0, LOS_RADIUS + 1));
    you.view_radius = static_cast<uint8_t>(in.ranged(unmarshall_raw_byte(th), 0, LOS_RADIUS + 1));
    you.hell_exit_depth = unmarshall_raw_byte(th);
    you.elapsed_time = unmarshall_float(th);
    you.wizard = unmarshall_byte(th) != 0;
    // Zeroed first, so that the buffer holds the empty text if nothing is read into it;
    // parse_save_date then gives 0.
    char birth[20] = {};
    unmarshall_string16_buf(th, birth, sizeof(birth));
    you.birth_time = static_cast<int32_t>(parse_save_date(birth));
    you.real_time = unmarshall_long(th);
    you.num_turns = unmarshall_long(th);
    you.contamination = static_cast<uint8_t>(unmarshall_short(th));
    you.entry_stair = static_cast<dungeon_feature_type>(in.short_in(0, NUM_FEATURES));
    you.entering_level = unmarshall_byte(th) != 0;
    // The counts of lava and deep water in sight are stale after a load.
    you.lava_in_sight = -1;
    you.water_in_sight = -1;

    // Entries are appended below, so those of an earlier character have to go first.
    you.mesmerisers.clear();
    const int mesmerisers = unmarshall_raw_byte(th);
    for (int i = 0; i < mesmerisers && in.ok(); ++i)
        you.mesmerisers.push_back(in.short_in(0, MAX_MONSTERS));

    you.piety_bank = unmarshall_raw_byte(th);
    if (!in.ok())
        return;
    // An existing quiver object is kept and reset, and a new one is made only when there is none.
    // The reset clears the slots that a shorter stored list would leave alone.
    if (!you.quiver)
        you.quiver = new quiver_state;
    *you.quiver = quiver_state();
    if (!you.quiver->load(th))
        return;
    // The modes 0 to 3 are accepted.
    you.friendly_pickup = in.byte_in(0, 4);
    if (!in.ok())
        return;

    // A save summary (the saved-games list) stops before the dungeon
    // scripts' data: reading it must not hand another game's data to them.
    if (file_kind_being_read == TAGTYPE_PLAYER_NAME)
        return;
    // The hook reads from the active reader, at the point where the quiver and pickup fields
    // ended; the earlier reader is put back afterwards.
    tag_reader* previous = set_active_lua_reader(&th);
    call_lua_persist_hook("dgn_load_data", &th, "Failed to load Lua persist table: ");
    set_active_lua_reader(previous);

    // The version text and the revision number are read only to move past them, and their values
    // are dropped.
    unmarshall_string16(th, 1000);
    unmarshall_long(th);
}

bool player_place_is_sound()
{
    // Levels of other kinds are not measured against a branch's depth and pass at once.
    if (you.level_type != LEVEL_DUNGEON)
        return true;
    // Both ends are included: in a branch of 5 levels, depths 1 to 5 are sound while 0 and 6 are
    // not.
    const int depth = player_branch_depth();
    return depth >= 1 && depth <= branches[you.branch].depth;
}

// Couples writer and reader under one tag number, so the two are installed together or not at all.
void register_player_tag() { set_tag_handlers(TAG_PLAYER, write_player_tag, read_player_tag); }
