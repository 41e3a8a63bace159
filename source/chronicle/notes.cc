#include "chronicle/notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "config/console_input.h"
#include "config/options.h"
#include "foundation/change_stamp.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "religion/god_texts.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10562 $");

journal_store journal_notes;

// A note record's five numbers in the file.
static constexpr size_t NOTE_NUMBER_BYTES = 4 + 4 + 2 + 4 + 4;
// A note record without its three texts' bytes: five numbers and three
// lengths.
static constexpr size_t NOTE_RECORD_BYTES = NOTE_NUMBER_BYTES + journal_store::TEXT_LENGTH_BYTES;
// The version and the count.
static constexpr uintmax_t NOTES_FILE_HEADER_BYTES = 8;

journal_note::journal_note() : turn(you.num_turns), packed_place(current_packed_place())
{
    if (you.level_type == LEVEL_PORTAL_VAULT)
        place_text = you.level_type_name_abbrev;
}

journal_note::journal_note(const note_view& kept)
    : type(kept.type), first(kept.first), second(kept.second), turn(kept.turn),
      packed_place(kept.packed_place), place_text(kept.place_text), name(kept.name),
      desc(kept.desc)
{
}

// ---------------------------------------------------------------------------
// The store.

note_view journal_store::operator[](size_t i) const
{
    const record& kept = _records[i];
    note_view note;
    note.type = kept.type;
    note.first = kept.first;
    note.second = kept.second;
    note.turn = kept.turn;
    note.packed_place = kept.packed_place;
    const char* text = _texts.data() + kept.text_at + 4;
    note.name = std::string_view(text, kept.name_size);
    text += kept.name_size + 4;
    note.place_text = std::string_view(text, kept.place_size);
    text += kept.place_size + 4;
    note.desc = std::string_view(text, kept.desc_size);
    return note;
}

void journal_store::reserve(size_t notes, size_t text_bytes)
{
    _records.reserve(_records.size() + notes);
    _texts.reserve(_texts.size() + text_bytes);
}

void journal_store::push_back(const note_view& note)
{
    _changes.touch();
    _records.push_back(record{note.type, note.first, note.second, note.turn, note.packed_place,
                              static_cast<uint32_t>(_texts.size()),
                              static_cast<uint32_t>(note.name.size()),
                              static_cast<uint32_t>(note.place_text.size()),
                              static_cast<uint32_t>(note.desc.size())});
    for (const std::string_view text : {note.name, note.place_text, note.desc})
    {
        char size[4];
        store_big_endian32(reinterpret_cast<unsigned char*>(size),
                           static_cast<uint32_t>(text.size()));
        _texts.insert(_texts.end(), size, size + 4);
        _texts.insert(_texts.end(), text.begin(), text.end());
    }
}

void journal_store::push_back_run(const note_view& note, const unsigned char* texts)
{
    _changes.touch();
    _records.push_back(record{note.type, note.first, note.second, note.turn, note.packed_place,
                              static_cast<uint32_t>(_texts.size()),
                              static_cast<uint32_t>(note.name.size()),
                              static_cast<uint32_t>(note.place_text.size()),
                              static_cast<uint32_t>(note.desc.size())});
    const char* run = reinterpret_cast<const char*>(texts);
    _texts.insert(_texts.end(), run,
                  run + 12 + note.name.size() + note.place_text.size() + note.desc.size());
}

void journal_store::push_back_runs(const std::vector<note_view>& notes,
                                   const std::vector<const unsigned char*>& runs)
{
    _changes.touch();
    const auto run_size = [](const note_view& note)
    { return 12 + note.name.size() + note.place_text.size() + note.desc.size(); };
    size_t bytes = 0;
    for (const note_view& note : notes)
        bytes += run_size(note);
    _records.reserve(_records.size() + notes.size());
    size_t at = _texts.size();
    _texts.resize(at + bytes);
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const note_view& note = notes[i];
        _records.push_back(record{note.type, note.first, note.second, note.turn,
                                  note.packed_place, static_cast<uint32_t>(at),
                                  static_cast<uint32_t>(note.name.size()),
                                  static_cast<uint32_t>(note.place_text.size()),
                                  static_cast<uint32_t>(note.desc.size())});
        const size_t size = run_size(note);
        std::memcpy(_texts.data() + at, runs[i], size);
        at += size;
    }
}

void journal_store::resize(size_t count)
{
    if (count >= _records.size())
        return;
    _changes.touch();
    _texts.resize(_records[count].text_at);
    _records.resize(count);
}

void journal_store::clear()
{
    _changes.touch();
    _records.clear();
    _texts.clear();
}

void journal_store::append(journal_store&& other)
{
    _changes.touch();
    if (_records.empty())
    {
        _records.swap(other._records);
        _texts.swap(other._texts);
    }
    else
    {
        const uint32_t shift = static_cast<uint32_t>(_texts.size());
        _texts.insert(_texts.end(), other._texts.begin(), other._texts.end());
        for (record kept : other._records)
        {
            kept.text_at += shift;
            _records.push_back(kept);
        }
    }
    other.clear();
}

journal_note make_journal_note(int type, int first, int second, const std::string& name,
                               const std::string& desc)
{
    journal_note note;
    note.type = type;
    note.first = first;
    note.second = second;
    note.name = name;
    note.desc = desc;
    return note;
}

int god_power_ordinal(int god, int power)
{
    if (god_power_text(god, power).empty())
        return -1;
    int ordinal = 0;
    for (int i = 0; i < power; ++i)
        if (!god_power_text(god, i).empty())
            ++ordinal;
    return ordinal;
}

// The spell's level and name; a number that names no spell (a damaged
// notes file) reads as level 0 and no name.
static int note_spell_level(int spell) { return is_valid_spell(spell) ? spell_level_of(spell) : 0; }

static std::string note_spell_name(int spell)
{
    return is_valid_spell(spell) ? spell_name_of(spell) : "an unknown spell";
}

static std::string note_mutation_text(int mutation, int level)
{
    if (mutation < 0 || mutation >= NUM_MUTATIONS)
        return "an unknown mutation";
    if (!is_stat_mutation(mutation))
        level = std::max(1, std::min(level, 3));
    return describe_mutation(mutation, level, false);
}

// ---------------------------------------------------------------------------
// Which notes are worth keeping.

// The levels whose first entry is noted: the fifth levels of the Dungeon,
// the first levels of the other branches, the bottom of every branch, and
// the level areas.
static bool level_worth_noting(uint16_t place)
{
    const int depth = place & 0xff;
    const int area = place >> 8;
    if (depth == 255)
        return true;
    if (area >= 0 && area < NUM_BRANCHES && depth == branches[area].depth)
        return true;
    if (area == BRANCH_MAIN_DUNGEON)
        return depth % 5 == 0;
    return depth == 1;
}

// The skill is strictly higher than every other one.
static bool skill_is_highest(int skill)
{
    if (skill < 0 || skill >= NUM_SKILLS)
        return false;
    for (int other = 0; other < 40 && other < NUM_SKILLS; ++other)
        if (other != skill && you.skills[other] >= you.skills[skill])
            return false;
    return true;
}

static bool skill_level_worth_noting(const journal_note& note)
{
    if (options.note_all_skill_levels)
        return true;
    for (const int level : options.note_skill_levels)
        if (level == note.second)
            return true;
    return options.note_skill_max && skill_is_highest(note.first);
}

// True when an older note of the same kind makes the new one a repeat.
static bool repeats_older_note(const journal_note& note)
{
    for (const note_view old : journal_notes)
    {
        if (old.type != note.type)
            continue;
        switch (note.type)
        {
        case NOTE_HP:
            if (note.turn - old.turn <= 4 && note.first * 2 >= old.first)
                return true;
            break;
        case NOTE_ENTER_LEVEL:
            if (old.packed_place == note.packed_place)
                return true;
            break;
        case NOTE_LEARN_SPELL:
            if (note_spell_level(old.first) >= note_spell_level(note.first))
                return true;
            break;
        case NOTE_GOD_POWER:
            if (old.first == note.first && old.second == note.second)
                return true;
            break;
        default:
            mpr("Buggy note passed: unknown note type");
            return false;
        }
    }
    return false;
}

static bool note_worth_keeping(const journal_note& note)
{
    switch (note.type)
    {
    case NOTE_XP_LEVEL:
    case NOTE_WORSHIP:
    case NOTE_GOD_GIFT:
    case NOTE_GAIN_MUTATION:
    case NOTE_LOSE_MUTATION:
    case NOTE_IDENTIFY:
    case NOTE_GET_ITEM:
    case NOTE_NOTICE_MONSTER:
    case NOTE_DEFEAT_MONSTER:
    case NOTE_MONSTER_CHANGED:
    case NOTE_USER:
    case NOTE_MESSAGE:
    case NOTE_LEAVE_GOD:
    case NOTE_PENANCE:
    case NOTE_FORGIVEN:
    case NOTE_DEATH:
    case NOTE_BUY_ITEM:
    case NOTE_DONATE_GOLD:
    case NOTE_FOUND_FEATURE:
        return true;
    case NOTE_MAX_HP:
    case NOTE_MP:
    case NOTE_MAX_MP:
        return false;
    case NOTE_XOM:
        return options.note_xom_effects;
    case NOTE_GOD_POWER:
        return god_power_ordinal(note.first, note.second) != -1 && !repeats_older_note(note);
    case NOTE_HP:
        // Integer division, as the option's percentage always was.
        return note.first > 0 && options.note_hp_percent != 0
               && note.second * options.note_hp_percent / 100 >= note.first
               && !repeats_older_note(note);
    case NOTE_SKILL_LEVEL:
        return skill_level_worth_noting(note);
    case NOTE_ENTER_LEVEL:
    {
        if (!level_worth_noting(note.packed_place))
            return false;
        const int area = note.packed_place >> 8;
        const bool lab_or_vault = (note.packed_place & 0xff) == 255
                                  && (area == LEVEL_LABYRINTH || area == LEVEL_PORTAL_VAULT);
        return lab_or_vault || !repeats_older_note(note);
    }
    case NOTE_LEARN_SPELL:
        return options.note_all_spells || !repeats_older_note(note);
    default:
        return !repeats_older_note(note);
    }
}

static uintmax_t note_file_bytes(const note_view& note)
{
    return NOTE_RECORD_BYTES + note.name.size() + note.place_text.size() + note.desc.size();
}

// The bytes of the ".nts" file that the journal fills: the store's texts
// already lie with their lengths as the file holds them.
static uintmax_t current_journal_file_bytes()
{
    return NOTES_FILE_HEADER_BYTES + journal_notes.size() * NOTE_NUMBER_BYTES
           + journal_notes.text_bytes();
}

uintmax_t journal_note_memory_bytes(const note_view& note)
{
    return journal_store::RECORD_BYTES + note.name.size() + note.place_text.size()
           + note.desc.size();
}

uintmax_t journal_memory_bytes()
{
    // The texts' lengths are in `text_bytes` already.
    return journal_notes.size() * (journal_store::RECORD_BYTES - journal_store::TEXT_LENGTH_BYTES)
           + journal_notes.text_bytes();
}

uint64_t journal_notes_stamp() { return journal_notes.stamp(); }

void record_journal_note(const journal_note& note, bool force)
{
    if (!notes_enabled)
        return;
    if (!force && !note_worth_keeping(note))
        return;
    // The journal is held to what its file may hold, a note past which
    // would never be saved, and to its memory bound, so that a script adding
    // notes without end cannot fill the memory. Later notes are dropped.
    const uintmax_t bytes = current_journal_file_bytes() + note_file_bytes(note);
    const uintmax_t memory = journal_memory_bytes() + journal_note_memory_bytes(note);
    if (bytes > MAX_NOTES_FILE_BYTES || memory > MAX_NOTES_MEMORY_BYTES)
        return;
    journal_notes.push_back(note);
}

void notes_journal::take_note(int type, int first, int second, const std::string& name,
                              const std::string& desc)
{
    record_journal_note(make_journal_note(type, first, second, name, desc));
}

// ---------------------------------------------------------------------------
// Texts.

static const char* ordinal_word(int ordinal)
{
    static const char* const words[] = {"first", "second", "third", "fourth", "fifth"};
    if (ordinal <= 0)
        return "[unknown ordinal (too small)]";
    if (ordinal > 5)
        return "[unknown ordinal (too big)]";
    return words[ordinal - 1];
}

static std::string gold_pieces(int amount)
{
    return std::to_string(amount) + " gold piece" + (amount == 1 ? "" : "s");
}

static std::string note_text(const note_view& kept)
{
    const std::string first = std::to_string(kept.first);
    const std::string second = std::to_string(kept.second);
    // A copy with texts of its own, for the sums below.
    const journal_note note(kept);
    std::string text;
    switch (note.type)
    {
    case NOTE_HP:
        text = "HP: " + first + "/" + second + " [" + note.name + "]";
        break;
    case NOTE_MAX_HP:
        text = "Reached " + first + " max hit points";
        break;
    case NOTE_MP:
        text = "Mana: " + first + "/" + second;
        break;
    case NOTE_MAX_MP:
        text = "Reached " + first + " max mana";
        break;
    case NOTE_XP_LEVEL:
        text = "Reached XP level " + first + ". " + note.name;
        break;
    case NOTE_ENTER_LEVEL:
        text =
            !note.desc.empty() ? note.desc : "Entered " + place_name(note.packed_place, true, true);
        break;
    case NOTE_LEARN_SPELL:
        text = "Learned a level " + std::to_string(note_spell_level(note.first))
               + " spell: " + note_spell_name(note.first);
        break;
    case NOTE_WORSHIP:
        text = "Became a worshipper of " + god_display_name(note.first, true);
        break;
    case NOTE_GOD_GIFT:
        text = "Received a gift from " + god_display_name(note.first);
        break;
    case NOTE_GOD_POWER:
        text = "Acquired " + god_display_name(note.first) + "'s "
               + ordinal_word(god_power_ordinal(note.first, note.second) + 1) + " power";
        break;
    case NOTE_GAIN_MUTATION:
        text = "Gained mutation: "
               + note_mutation_text(note.first, note.second == 0 ? 1 : note.second);
        break;
    case NOTE_LOSE_MUTATION:
        text = "Lost mutation: "
               + note_mutation_text(note.first, note.second == 3 ? 3 : note.second + 1);
        break;
    case NOTE_IDENTIFY:
        text = "Identified " + note.name;
        if (!note.desc.empty())
            text += " (" + note.desc + ")";
        break;
    case NOTE_GET_ITEM:
        text = "Got " + note.name;
        break;
    case NOTE_SKILL_LEVEL:
    {
        const char* skill = skill_label(note.first);
        text = "Reached skill " + second + " in " + (skill ? skill : "an unknown skill");
        break;
    }
    case NOTE_NOTICE_MONSTER:
        text = "Noticed " + note.name;
        break;
    case NOTE_DEFEAT_MONSTER:
        text = note.second == 0 ? "Defeated " + note.name : note.name + " (ally) was defeated";
        break;
    case NOTE_MONSTER_CHANGED:
        text = note.name + " changed into " + note.desc;
        break;
    case NOTE_USER:
        text = options.user_note_prefix + note.name;
        break;
    case NOTE_MESSAGE:
    case NOTE_DEATH:
        text = note.name;
        break;
    case NOTE_LEAVE_GOD:
        text = "Fell from the grace of " + god_display_name(note.first);
        break;
    case NOTE_PENANCE:
        text = "Was placed under penance by " + god_display_name(note.first);
        break;
    case NOTE_FORGIVEN:
        text = "Was forgiven by " + god_display_name(note.first);
        break;
    case NOTE_BUY_ITEM:
        text = "Bought " + note.name + " for " + gold_pieces(note.first);
        break;
    case NOTE_DONATE_GOLD:
        text = "Donated " + gold_pieces(note.first) + " to Zin";
        break;
    case NOTE_FOUND_FEATURE:
        text = "Found " + note.name;
        break;
    case NOTE_XOM:
        text = "XOM: " + note.name;
        break;
    default:
        text = "Buggy note description: unknown note type";
        break;
    }
    if ((note.type == NOTE_NOTICE_MONSTER || note.type == NOTE_DEFEAT_MONSTER)
        && note.first == MONS_PANDEMONIUM_LORD)
    {
        text += " the pandemonium lord";
    }
    return text;
}

std::string describe_note(const note_view& note, bool when, bool where, bool what)
{
    std::string result;
    if (when)
    {
        char column[32];
        snprintf(column, sizeof column, "%6d ", note.turn);
        result += column;
    }
    if (where)
    {
        std::string place = !note.place_text.empty() ? std::string(note.place_text)
                                                     : short_place_name(note.packed_place);
        if (place.size() < 7)
            place.resize(7, ' ');
        result += "| " + place + " | ";
    }
    if (what)
        result += note_text(note);
    return result;
}

// ---------------------------------------------------------------------------
// The note command.

// The longest note the prompt takes, with room for the terminator.
static constexpr int USER_NOTE_BUFFER = 400;

void make_user_note()
{
    mpr("Enter note: ", MSGCH_PROMPT);
    std::string line;
    if (read_line_with_prompt(line, USER_NOTE_BUFFER, screen_columns()) != 0)
    {
        // Escape: the question is answered, not left on the screen.
        stock_message(STOCK_OK_THEN);
        return;
    }
    if (line.empty())
        return;
    record_journal_note(make_journal_note(NOTE_USER, 0, 0, line, ""));
}

// ---------------------------------------------------------------------------
// The ".nts" file.

static constexpr int32_t NOTES_VERSION = 1002;

void save_notes(tag_writer& th)
{
    // The journal written is the one the reader takes: the notes that fit
    // within MAX_NOTES_FILE_BYTES, oldest first (a longer file would be
    // refused whole).
    size_t count = journal_notes.size();
    uintmax_t bytes = current_journal_file_bytes();
    if (bytes > MAX_NOTES_FILE_BYTES)
    {
        count = 0;
        bytes = NOTES_FILE_HEADER_BYTES;
        for (const note_view note : journal_notes)
        {
            if (bytes + note_file_bytes(note) > MAX_NOTES_FILE_BYTES)
                break;
            bytes += note_file_bytes(note);
            ++count;
        }
    }
    marshall_long(th, NOTES_VERSION);
    marshall_long(th, static_cast<int32_t>(count));
    // A buffer writer takes the notes' room at once, and each note is
    // packed straight into it as the marshall_* calls would write it: its
    // numbers, then the run of its texts as the journal holds them. Else
    // each goes through a block appended at once, or, too long for the
    // block, in two writes.
    unsigned char* room = th.room(static_cast<size_t>(bytes - NOTES_FILE_HEADER_BYTES));
    unsigned char block[512];
    for (size_t i = 0; i < count; ++i)
    {
        const note_view note = journal_notes[i];
        const size_t run = journal_notes.text_run_size(i);
        unsigned char* const out = room ? room : block;
        byte_packer pack(out);
        pack.long32(note.type);
        pack.long32(note.turn);
        pack.short16(note.packed_place);
        pack.long32(note.first);
        pack.long32(note.second);
        const size_t numbers = pack.size();
        const auto* texts = reinterpret_cast<const unsigned char*>(journal_notes.text_run(i));
        if (room)
        {
            memcpy(out + numbers, texts, run);
            room += numbers + run;
        }
        else if (numbers + run <= sizeof block)
        {
            memcpy(out + numbers, texts, run);
            th.write_bytes(block, numbers + run);
        }
        else
        {
            th.write_bytes(block, numbers);
            th.write_bytes(texts, run);
        }
    }
}

// A text of a note: its 32-bit length, then its bytes, which the reader
// holds in memory; a file reader's are read into `kept`. The reader is
// marked damaged for a length past the bytes left.
static std::string_view read_note_text(tag_reader& th, std::string& kept)
{
    const unsigned char* length = th.take(4);
    const int32_t size =
        length ? static_cast<int32_t>(load_big_endian32(length)) : unmarshall_long(th);
    if (th.damaged() || size < 0 || static_cast<size_t>(size) > th.remaining())
    {
        th.mark_damaged();
        return std::string_view();
    }
    if (size == 0)
        return std::string_view();
    if (const unsigned char* whole = th.take(size))
        return std::string_view(reinterpret_cast<const char*>(whole), size);
    kept.assign(size, '\0');
    th.read_bytes(reinterpret_cast<unsigned char*>(&kept[0]), size);
    return kept;
}

// The note's three texts, each after its length, where a reader holds them
// in memory and all their bytes are left; false, with nothing read, when
// not (the texts are then read one by one, which marks the damage).
static inline bool read_note_texts_in_memory(tag_reader& th, note_view& note)
{
    const unsigned char* const start = th.take(0);
    if (!start)
        return false;
    const size_t left = th.remaining();
    size_t used = 0;
    std::string_view* const texts[] = {&note.name, &note.place_text, &note.desc};
    for (std::string_view* text : texts)
    {
        if (left - used < 4)
            return false;
        const uint32_t size = load_big_endian32(start + used);
        used += 4;
        if (size > left - used)
            return false;
        *text = std::string_view(reinterpret_cast<const char*>(start + used), size);
        used += size;
    }
    th.take(used);
    return true;
}

// Reads notes from a reader's bytes held in memory into `read`, straight
// from the bytes, for as long as each next note lies whole in them; the
// number read, the reader left after the last. A note whose bytes are cut
// short or whose lengths run past them is left to the readers one number at
// a time, which find and mark the damage.
static int32_t read_whole_notes_in_memory(tag_reader& th, int32_t count, uintmax_t& memory,
                                          journal_store& read)
{
    const unsigned char* const start = th.take(0);
    if (!start)
        return 0;
    const size_t size = th.remaining();
    size_t at = 0;
    int32_t i = 0;
    // The notes kept and their runs, stored a batch at a time: a batch of
    // a few hundred takes a small block, used again for the next.
    constexpr size_t BATCH = 256;
    std::vector<note_view> notes;
    std::vector<const unsigned char*> runs;
    notes.reserve(BATCH);
    runs.reserve(BATCH);
    for (; i < count; ++i)
    {
        if (notes.size() == BATCH)
        {
            read.push_back_runs(notes, runs);
            notes.clear();
            runs.clear();
        }
        if (size - at < NOTE_RECORD_BYTES)
            break;
        const unsigned char* const numbers = start + at;
        const unsigned char* const run = numbers + NOTE_NUMBER_BYTES;
        const size_t left = size - at - NOTE_NUMBER_BYTES;
        const uint32_t name_size = load_big_endian32(run);
        if (name_size > left - 12)
            break;
        const uint32_t place_size = load_big_endian32(run + 4 + name_size);
        if (place_size > left - 12 - name_size)
            break;
        const uint32_t desc_size = load_big_endian32(run + 8 + name_size + place_size);
        const size_t texts = size_t(name_size) + place_size;
        if (desc_size > left - 12 - texts)
            break;
        at += NOTE_RECORD_BYTES + texts + desc_size;
        memory += journal_store::RECORD_BYTES + texts + desc_size;
        if (memory > MAX_NOTES_MEMORY_BYTES)
            continue;
        note_view note;
        note.type = static_cast<int32_t>(load_big_endian32(numbers));
        note.turn = static_cast<int32_t>(load_big_endian32(numbers + 4));
        note.packed_place = load_big_endian16(numbers + 8);
        note.first = static_cast<int32_t>(load_big_endian32(numbers + 10));
        note.second = static_cast<int32_t>(load_big_endian32(numbers + 14));
        const char* const text = reinterpret_cast<const char*>(run);
        note.name = std::string_view(text + 4, name_size);
        note.place_text = std::string_view(text + 8 + name_size, place_size);
        note.desc = std::string_view(text + 12 + texts, desc_size);
        notes.push_back(note);
        runs.push_back(run);
    }
    read.push_back_runs(notes, runs);
    th.take(at);
    return i;
}

void load_notes(tag_reader& th)
{
    if (unmarshall_long(th) != NOTES_VERSION || th.damaged())
        return;
    const int32_t count = unmarshall_long(th);
    // A count the bytes left cannot hold damages the reader before anything
    // is allocated (a file reader cannot tell, and reads on until its bytes
    // run out); the texts' lengths are checked against the bytes left.
    if (count < 0 || static_cast<size_t>(count) > th.remaining() / NOTE_RECORD_BYTES)
    {
        th.mark_damaged();
        return;
    }
    // Read aside, so that a damaged file leaves the journal as it was; the
    // texts with their lengths take at most the bytes left past the
    // records' numbers, and no more than the journal's memory bound.
    journal_store read;
    const size_t text_room = th.remaining() - static_cast<size_t>(count) * NOTE_NUMBER_BYTES;
    read.reserve(count, std::min<size_t>(text_room, MAX_NOTES_MEMORY_BYTES));
    // The notes past the journal's memory bound are read and dropped.
    uintmax_t memory = journal_memory_bytes();
    int32_t i = read_whole_notes_in_memory(th, count, memory, read);
    std::string name_kept, place_kept, desc_kept;
    for (; i < count && !th.damaged(); ++i)
    {
        note_view note;
        // The five numbers in place when the bytes are there; else the
        // readers, which find and mark the end.
        if (const unsigned char* numbers = th.take(18))
        {
            note.type = static_cast<int32_t>(load_big_endian32(numbers));
            note.turn = static_cast<int32_t>(load_big_endian32(numbers + 4));
            note.packed_place = load_big_endian16(numbers + 8);
            note.first = static_cast<int32_t>(load_big_endian32(numbers + 10));
            note.second = static_cast<int32_t>(load_big_endian32(numbers + 14));
        }
        else
        {
            note.type = unmarshall_long(th);
            note.turn = unmarshall_long(th);
            note.packed_place = static_cast<uint16_t>(unmarshall_short(th));
            note.first = unmarshall_long(th);
            note.second = unmarshall_long(th);
        }
        // The texts with their lengths lie as one run in a reader's bytes
        // held in memory, and are kept as that run.
        const unsigned char* run = th.take(0);
        if (!read_note_texts_in_memory(th, note))
        {
            note.name = read_note_text(th, name_kept);
            note.place_text = read_note_text(th, place_kept);
            note.desc = read_note_text(th, desc_kept);
        }
        if (th.damaged())
            break;
        memory += journal_note_memory_bytes(note);
        if (memory > MAX_NOTES_MEMORY_BYTES)
            continue;
        if (th.in_memory())
            read.push_back_run(note, run);
        else
            read.push_back(note);
    }
    if (th.damaged())
        return;
    journal_notes.append(std::move(read));
}

bool load_notes_file(const std::string& path)
{
    kept_file_buffer buffer;
    std::vector<unsigned char>& content = buffer.bytes;
    const whole_file_read got = read_whole_file(path, MAX_NOTES_FILE_BYTES, content);
    if (got == whole_file_read::missing)
        return true;
    bool ok = got == whole_file_read::read;
    if (ok)
    {
        tag_reader th(&content);
        load_notes(th);
        ok = !th.damaged();
    }
    if (!ok)
        yorel_state.add_startup_error("The notes in \"" + path
                                      + "\" are damaged and were not restored.");
    return ok;
}
