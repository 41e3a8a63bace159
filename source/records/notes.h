// The notes journal: what happened when and where in the game. Many
// subsystems report events through make_journal_note and
// record_journal_note; the character dump, the notes screen and the ".nts"
// side file of a save read the journal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Kinds of journal note; the numbers are saved in the ".nts" file.
enum note_type
{
    NOTE_HP = 0,               // hit points lost: hit points, maximum, the cause
    NOTE_MAX_HP = 1,           // maximum hit points changed: the new maximum
    NOTE_MP = 2,               // magic points changed: magic points and maximum
    NOTE_MAX_MP = 3,           // maximum magic points changed: the new maximum
    NOTE_XP_LEVEL = 4,         // an experience level reached, with a summary
    NOTE_ENTER_LEVEL = 5,      // a level entered: a ready text for portal vaults
    NOTE_LEARN_SPELL = 6,      // a spell memorised: the spell
    NOTE_WORSHIP = 7,          // became a worshipper of the god
    NOTE_GOD_GIFT = 8,         // a gift or blessing from a god: the god
    NOTE_GOD_POWER = 9,        // a god's power gained: the god and the power index
    NOTE_GAIN_MUTATION = 10,   // a mutation gained: the mutation and its new level
    NOTE_LOSE_MUTATION = 11,   // a mutation lost: the mutation and its level after
    NOTE_IDENTIFY = 12,        // an item identified, with an optional detail
    NOTE_GET_ITEM = 13,        // an item picked up
    NOTE_SKILL_LEVEL = 14,     // a skill level reached: the skill and its new level
    NOTE_NOTICE_MONSTER = 15,  // a noteworthy monster first seen: its type and name
    NOTE_DEFEAT_MONSTER = 16,  // a noteworthy monster killed; second 1 for an ally
    NOTE_MONSTER_CHANGED = 17, // a monster changed shape: the old and new names
    NOTE_USER = 18,            // the player's own note
    NOTE_MESSAGE = 19,         // a ready text: a kept message, a script's note
    NOTE_LEAVE_GOD = 20,       // abandoned by, or abandoned, the god
    NOTE_PENANCE = 21,         // placed under penance by the god
    NOTE_FORGIVEN = 22,        // forgiven by the god
    NOTE_DEATH = 23,           // the character died: hit points, maximum, the text
    NOTE_BUY_ITEM = 24,        // an item bought: the price and the name
    NOTE_DONATE_GOLD = 25,     // gold given to Zin: the amount
    NOTE_FOUND_FEATURE = 26,   // a notable feature first known: its description
    NOTE_XOM = 27,             // an act of Xom: the mood, the act's number, its text
    NUM_NOTE_TYPES = 28
};

struct journal_note
{
    // Stamps the note with the turn and the place of the moment, as
    // make_journal_note does, and leaves everything else empty.
    journal_note();

    int type = 0;
    int first = 0;
    int second = 0;
    int turn = 0;
    uint16_t packed_place = 0;
    // The abbreviated name of the portal vault the note was made in.
    std::string place_text;
    std::string name;
    std::string desc;
};

// The journal in the order the notes were taken; only a restore adds notes
// in another way.
extern std::vector<journal_note> journal_notes;
// Whether notes are taken at all: off at program start, on from the end of
// start-up to the death, off around level generation and other long
// internal work.
extern bool notes_enabled;

bool notes_active();
void set_notes_active(bool on);

// Turns note taking off for its lifetime and puts the switch back after.
class notes_paused
{
public:
    notes_paused() : kept(notes_enabled) { notes_enabled = false; }
    ~notes_paused() { notes_enabled = kept; }
    notes_paused(const notes_paused&) = delete;
    notes_paused& operator=(const notes_paused&) = delete;

private:
    bool kept;
};

// A note of the kind with its numbers and texts, stamped with the turn, the
// place and, in a portal vault, its abbreviation.
journal_note make_journal_note(int type, int first, int second, const std::string& name,
                               const std::string& desc);
// Keeps a copy of the note while notes are taken and the note is worth
// keeping under the note options (or `force` is set).
void record_journal_note(const journal_note& note, bool force = false);

// The note as text: the turn column, the place column and the note's own
// text, each when asked for, in that order.
std::string describe_note(const journal_note& note, bool when = true, bool where = true,
                          bool what = true);

// -1 when the god's power has no text; else how many of the god's powers
// below it have one.
int god_power_ordinal(int god, int power);

// Asks for a note and keeps it in the journal (the note command).
void make_user_note();

class tag_writer;
class tag_reader;
// The ".nts" side file of a save: a version, a count and the notes. The
// reader appends what it reads to the journal; a file of another version is
// left unread.
void save_notes(tag_writer& th);
void load_notes(tag_reader& th);
// Reads a ".nts" file whole; a missing file reads nothing. A damaged file
// (counts or lengths past its end) leaves the journal as it was before the
// call, with a start-up warning, and gives false.
bool load_notes_file(const std::string& path);
