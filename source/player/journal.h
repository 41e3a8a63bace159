// The notes journal as the records see it: the kinds of note, the switch
// that turns note taking on and off, and the call that takes a note. The
// journal itself (which notes are worth keeping, their texts, the ".nts"
// file) lies above the records, with the rules, and answers the call; it
// fills the table at start-up.
#pragma once

#include <string>

#include "foundation/installed_interface.h"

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

// The answer to a note taken (chronicle/notes.h); start-up installs it (see
// foundation/installed_interface.h). It is asked only while notes are
// taken.
class journal_interface
{
public:
    virtual void take_note(int type, int first, int second, const std::string& name,
                           const std::string& desc) = 0;

protected:
    ~journal_interface() = default;
};

extern installed_interface<journal_interface> journal;

// While notes are taken: a note of the kind with its numbers and texts,
// kept when the note options find it worth keeping.
void take_journal_note(int type, int first, int second = 0, const std::string& name = "",
                       const std::string& desc = "");
