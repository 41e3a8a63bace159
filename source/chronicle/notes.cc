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
static constexpr size_t NOTE_NUMBER_BYTES = journal_store::NUMBER_BYTES;
// A note record without its three texts' bytes: five numbers and three
// lengths.
static constexpr size_t NOTE_RECORD_BYTES = NOTE_NUMBER_BYTES + journal_store::TEXT_LENGTH_BYTES;
// The version and the count.
static constexpr uintmax_t NOTES_FILE_HEADER_BYTES = journal_store::HEAD_BYTES;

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
    const unsigned char* const at = _bytes.data() + _starts[i];
    note_view note;
    note.type = static_cast<int32_t>(load_big_endian32(at));
    note.turn = static_cast<int32_t>(load_big_endian32(at + 4));
    note.packed_place = load_big_endian16(at + 8);
    note.first = static_cast<int32_t>(load_big_endian32(at + 10));
    note.second = static_cast<int32_t>(load_big_endian32(at + 14));
    const char* text = reinterpret_cast<const char*>(at + NUMBER_BYTES);
    const uint32_t name_size = load_big_endian32(at + NUMBER_BYTES);
    note.name = std::string_view(text + 4, name_size);
    text += 4 + name_size;
    const uint32_t place_size = load_big_endian32(reinterpret_cast<const unsigned char*>(text));
    note.place_text = std::string_view(text + 4, place_size);
    text += 4 + place_size;
    const uint32_t desc_size = load_big_endian32(reinterpret_cast<const unsigned char*>(text));
    note.desc = std::string_view(text + 4, desc_size);
    return note;
}

template <typename Fill> void journal_store::extend(size_t count, Fill fill)
{
    const size_t end = _size + count;
    if (end <= _bytes.size())
    {
        fill(_bytes.data() + _size);
        _size = end;
        return;
    }
    std::vector<unsigned char> grown(std::max(end, 2 * _bytes.size()));
    if (_size)
        memcpy(grown.data(), _bytes.data(), _size);
    fill(grown.data() + _size);
    _bytes.swap(grown);
    _size = end;
}

void journal_store::push_back(const note_view& note)
{
    _changes.touch();
    if (_size == 0)
        extend(HEAD_BYTES, [](unsigned char* head) { memset(head, 0, HEAD_BYTES); });
    _starts.push_back(static_cast<uint32_t>(_size));
    const size_t bytes = NUMBER_BYTES + TEXT_LENGTH_BYTES + note.name.size()
                         + note.place_text.size() + note.desc.size();
    extend(bytes,
           [&note](unsigned char* at)
           {
               byte_packer pack(at);
               pack.long32(note.type);
               pack.long32(note.turn);
               pack.short16(note.packed_place);
               pack.long32(note.first);
               pack.long32(note.second);
               unsigned char* out = at + pack.size();
               for (const std::string_view text : {note.name, note.place_text, note.desc})
               {
                   store_big_endian32(out, static_cast<uint32_t>(text.size()));
                   if (!text.empty())
                       memcpy(out + 4, text.data(), text.size());
                   out += 4 + text.size();
               }
           });
}

void journal_store::resize(size_t count)
{
    if (count >= _starts.size())
        return;
    _changes.touch();
    _size = count == 0 ? 0 : _starts[count];
    _starts.resize(count);
}

void journal_store::clear()
{
    _changes.touch();
    _starts.clear();
    _size = 0;
}

void journal_store::append(journal_store&& other)
{
    _changes.touch();
    if (_starts.empty())
    {
        _starts.swap(other._starts);
        _bytes.swap(other._bytes);
        std::swap(_size, other._size);
    }
    else if (!other._starts.empty())
    {
        const uint32_t shift = static_cast<uint32_t>(_size - HEAD_BYTES);
        const size_t bytes = other._size - HEAD_BYTES;
        extend(bytes, [&other, bytes](unsigned char* at)
               { memcpy(at, other._bytes.data() + HEAD_BYTES, bytes); });
        _starts.reserve(_starts.size() + other._starts.size());
        for (const uint32_t start : other._starts)
            _starts.push_back(start + shift);
    }
    other.clear();
}

std::vector<unsigned char> journal_store::take_room()
{
    // An empty store handing over its room is no change.
    if (!_starts.empty())
        _changes.touch();
    _starts.clear();
    _size = 0;
    std::vector<unsigned char> room;
    room.swap(_bytes);
    return room;
}

void journal_store::assign(std::vector<unsigned char>&& bytes, size_t size, start_list&& starts)
{
    _changes.touch();
    _bytes = std::move(bytes);
    _starts = std::move(starts);
    _size = _starts.empty() ? 0 : size;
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
    // The journal holds its notes as the file does: one run of bytes.
    if (count > 0)
        th.write_bytes(journal_notes.note_bytes(), journal_notes.note_bytes_size(count));
}

// A text of a note: its 32-bit length, then its bytes, read into `kept`.
// The reader is marked damaged for a length past the bytes left.
static std::string_view read_note_text(tag_reader& th, std::string& kept)
{
    const int32_t size = unmarshall_long(th);
    if (th.damaged() || size < 0 || static_cast<size_t>(size) > th.remaining())
    {
        th.mark_damaged();
        return std::string_view();
    }
    if (size == 0)
        return std::string_view();
    kept.assign(size, '\0');
    th.read_bytes(reinterpret_cast<unsigned char*>(&kept[0]), size);
    return kept;
}

namespace
{
// Where the notes lying whole at the front of some bytes start.
struct notes_index
{
    // The start of each note kept, counted from the bytes' start plus the
    // store's head.
    journal_store::start_list starts;
    // The notes found whole, and the bytes they take.
    int32_t whole = 0;
    size_t whole_bytes = 0;
    // The bytes the notes kept take.
    size_t kept_bytes = 0;
};
} // namespace

// The bytes the note at `at` takes, when it lies whole within the `left`
// bytes from there, which hold at least its numbers and its texts' lengths;
// else 0.
static inline size_t whole_note_bytes(const unsigned char* at, size_t left)
{
    // The lengths are 32-bit, so none of the sums below wraps.
    const size_t room = left - NOTE_RECORD_BYTES;
    const unsigned char* const text = at + NOTE_NUMBER_BYTES;
    // A name is shorter than 256 bytes but for a user's note: then its
    // length is its last byte alone, which one byte load gives, so that the
    // next note's start waits on that load and an add, not on the whole
    // number's load and turning round.
    size_t name;
    if (__builtin_expect((text[0] | text[1] | text[2]) == 0, 1))
        name = text[3];
    else
        name = load_big_endian32(text);
    if (name > room)
        return 0;
    // Most notes have a name and neither a place text nor a description:
    // then both lengths lie right after the name, within the bytes, and are
    // both 0. Telling that case by a branch, rather than summing the
    // lengths, leaves the next note's start waiting on the name's length
    // alone, so that a walk over many notes is not a chain of three loads a
    // note.
    const uint32_t place_then = load_big_endian32(text + 4 + name);
    const uint32_t desc_then = load_big_endian32(text + 8 + name);
    if (__builtin_expect((place_then | desc_then) == 0, 1))
        return NOTE_RECORD_BYTES + name;
    const size_t name_place = name + load_big_endian32(text + 4 + name);
    if (name_place > room)
        return 0;
    const size_t texts = name_place + load_big_endian32(text + 8 + name_place);
    if (texts > room)
        return 0;
    return NOTE_RECORD_BYTES + texts;
}

// Finds up to `count` notes lying whole, one after another, at the front of
// the `size` bytes at `start`, which the caller found to be within the
// journal's memory bound however they lie, and writes where each starts
// (counted from the store's head) into `starts`: the number found; `bytes`
// is what they take. The walk moves a pointer, so that each note's start is
// the last one's plus its bytes, with nothing more between.
static int32_t find_whole_notes(const unsigned char* start, size_t size, int32_t count,
                                uint32_t* starts, size_t& bytes)
{
    const unsigned char* at = start;
    const unsigned char* const end = start + size;
    int32_t i = 0;
    for (; i < count; ++i)
    {
        const size_t left = static_cast<size_t>(end - at);
        if (left < NOTE_RECORD_BYTES)
            break;
        const size_t note = whole_note_bytes(at, left);
        if (note == 0)
            break;
        starts[i] = static_cast<uint32_t>(journal_store::HEAD_BYTES + (at - start));
        at += note;
    }
    bytes = static_cast<size_t>(at - start);
    return i;
}

// Finds up to `count` notes lying whole, one after another, at the front of
// the `size` bytes at `start`, stopping before the first whose bytes are
// cut short or whose lengths run past them (the readers one number at a
// time find and mark that damage). `memory` counts each note's memory; the
// notes past the journal's memory bound are found and not kept.
static notes_index index_whole_notes(const unsigned char* start, size_t size, int32_t count,
                                     uintmax_t& memory)
{
    notes_index index;
    // Notes that take no more than all the bytes are within the memory
    // bound: then each note is only found.
    const uintmax_t most = memory + uintmax_t(count) * journal_store::RECORD_BYTES + size;
    if (most <= MAX_NOTES_MEMORY_BYTES)
    {
        index.starts.resize(static_cast<size_t>(count));
        size_t bytes = 0;
        index.whole = find_whole_notes(start, size, count, index.starts.data(), bytes);
        index.starts.resize(static_cast<size_t>(index.whole));
        index.whole_bytes = index.kept_bytes = bytes;
        // What the notes found take: their records and their texts with
        // their lengths.
        memory +=
            uintmax_t(index.whole) * (journal_store::RECORD_BYTES - NOTE_RECORD_BYTES) + bytes;
        return index;
    }
    index.starts.reserve(static_cast<size_t>(count));
    size_t at = 0;
    int32_t i = 0;
    for (; i < count && size - at >= NOTE_RECORD_BYTES; ++i)
    {
        const size_t bytes = whole_note_bytes(start + at, size - at);
        if (bytes == 0)
            break;
        memory += journal_store::RECORD_BYTES + bytes - NOTE_RECORD_BYTES;
        if (memory <= MAX_NOTES_MEMORY_BYTES)
        {
            index.starts.push_back(static_cast<uint32_t>(journal_store::HEAD_BYTES + at));
            index.kept_bytes = at + bytes;
        }
        at += bytes;
    }
    index.whole = i;
    index.whole_bytes = at;
    return index;
}

// Reads the notes' version and count and the notes into `read`, which is
// empty. A reader over bytes in memory has the notes that lie whole indexed
// in place and copied as one run, or, when `whole_file` holds those bytes as
// a ".nts" file's whole content, kept as they are; the rest, and a file
// reader's, are read one number at a time. True when the notes are to be
// taken; false for another version (quietly) and for damage (the reader
// marked).
static bool read_notes(tag_reader& th, journal_store& read, std::vector<unsigned char>* whole_file)
{
    if (unmarshall_long(th) != NOTES_VERSION || th.damaged())
        return false;
    const int32_t count = unmarshall_long(th);
    // A count the bytes left cannot hold damages the reader before anything
    // is allocated (a file reader cannot tell, and reads on until its bytes
    // run out); the texts' lengths are checked against the bytes left.
    if (count < 0 || static_cast<size_t>(count) > th.remaining() / NOTE_RECORD_BYTES)
    {
        th.mark_damaged();
        return false;
    }
    // The notes past the journal's memory bound are read and dropped.
    uintmax_t memory = journal_memory_bytes();
    int32_t i = 0;
    if (const unsigned char* const start = th.take(0))
    {
        notes_index index = index_whole_notes(start, th.remaining(), count, memory);
        th.take(index.whole_bytes);
        i = index.whole;
        const bool in_file = whole_file && whole_file->data() + NOTES_FILE_HEADER_BYTES == start;
        // The file's bytes are kept when the notes kept take half of them or
        // more, else the notes kept are copied out.
        if (in_file && i == count
            && index.kept_bytes >= (whole_file->size() - NOTES_FILE_HEADER_BYTES) / 2)
        {
            read.assign(std::move(*whole_file), NOTES_FILE_HEADER_BYTES + index.kept_bytes,
                        std::move(index.starts));
            return true;
        }
        if (!index.starts.empty())
        {
            const size_t size = NOTES_FILE_HEADER_BYTES + index.kept_bytes;
            std::vector<unsigned char> bytes;
            bytes.reserve(size);
            bytes.resize(NOTES_FILE_HEADER_BYTES);
            bytes.insert(bytes.end(), start, start + index.kept_bytes);
            read.assign(std::move(bytes), size, std::move(index.starts));
        }
    }
    std::string name_kept, place_kept, desc_kept;
    for (; i < count && !th.damaged(); ++i)
    {
        note_view note;
        note.type = unmarshall_long(th);
        note.turn = unmarshall_long(th);
        note.packed_place = static_cast<uint16_t>(unmarshall_short(th));
        note.first = unmarshall_long(th);
        note.second = unmarshall_long(th);
        note.name = read_note_text(th, name_kept);
        note.place_text = read_note_text(th, place_kept);
        note.desc = read_note_text(th, desc_kept);
        if (th.damaged())
            break;
        memory += journal_note_memory_bytes(note);
        if (memory > MAX_NOTES_MEMORY_BYTES)
            continue;
        read.push_back(note);
    }
    return !th.damaged();
}

void load_notes(tag_reader& th)
{
    // Read aside, so that a damaged file leaves the journal as it was.
    journal_store read;
    if (read_notes(th, read, nullptr))
        journal_notes.append(std::move(read));
}

bool load_notes_file(const std::string& path)
{
    // Read into a buffer of its own, which the journal keeps: an empty
    // journal's room when it has some.
    std::vector<unsigned char> content;
    if (journal_notes.empty())
        content = journal_notes.take_room();
    const whole_file_read got = read_whole_file(path, MAX_NOTES_FILE_BYTES, content);
    return load_notes_bytes(path, got, content);
}

bool load_notes_bytes(const std::string& path, whole_file_read got,
                      std::vector<unsigned char>& content)
{
    if (got == whole_file_read::missing)
        return true;
    bool ok = got == whole_file_read::read;
    if (ok)
    {
        journal_store read;
        tag_reader th(&content);
        if (read_notes(th, read, &content))
            journal_notes.append(std::move(read));
        ok = !th.damaged();
    }
    if (!ok)
        yorel_state.add_startup_error("The notes in \"" + path
                                      + "\" are damaged and were not restored.");
    return ok;
}
