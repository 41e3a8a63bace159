// The notes journal: what happened when and where in the game.
#pragma once

#include <string>
#include <vector>

// Kinds of journal note; the numbers are saved in the ".nts" file.
enum note_type
{
    NOTE_HP_CHANGE = 0,   // hit points lost: hit points and maximum
    NOTE_MAX_HP = 1,      // maximum hit points changed: the new maximum
    NOTE_MP = 2,          // magic points changed: magic points and maximum
    NOTE_MAX_MP = 3,      // maximum magic points changed: the new maximum
    NOTE_XP_LEVEL = 4,    // an experience level reached
    NOTE_LEARN_SPELL = 6, // a spell memorised: the spell
    NOTE_GOD_GIFT = 8,    // a gift or blessing from a god: the god
    // a god's power gained: the god and the power index
    NOTE_GET_GOD_POWER = 9,
    NOTE_ID_ITEM = 12,    // an item identified
    NOTE_GET_ITEM = 13,   // an item picked up
    NOTE_GAIN_SKILL = 14, // a skill level reached: the skill and its new level
    NOTE_SEEN_MONS = 15,  // a noteworthy monster first seen: its type and name
    NOTE_MESSAGE = 19,    // a message the player asked to keep
    // placed under penance by the god, and forgiven by it
    NOTE_PENANCE = 21,
    NOTE_MOLLIFY_GOD = 22,
    NOTE_DEATH = 23,    // the character died: hit points and maximum
    NOTE_SEEN_FEAT = 26 // a notable feature first known: "Found " and its name
};

struct journal_note
{
    int type = 0;
    int first = 0;
    int second = 0;
    std::string name;
    std::string desc;
};

// Interim: the journal keeps its notes in memory only, without the turn and
// place stamps, the per-type filter, the screen or the ".nts" file.
extern std::vector<journal_note> note_list;

bool notes_active();
void set_notes_active(bool on);
journal_note make_journal_note(int type, int first, int second, const std::string& name,
                               const std::string& desc);
void record_journal_note(const journal_note& note, bool flag = false);

// Asks for a note and keeps it in the journal.
// Interim: the prompt is still to come; the call is only noted in the
// interim call log.
void make_user_note();

class tag_writer;
class tag_reader;
// The side file of the save family that holds the notes journal.
// Interim: its content is still to come; the writer writes nothing and the
// reader reads nothing.
void save_notes(tag_writer& th);
void load_notes(tag_reader& th);
