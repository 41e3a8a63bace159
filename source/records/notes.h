// The notes journal: notes stamped with the turn and the place.
#pragma once

#include <string>
#include <vector>

enum note_type
{
    NOTE_ID_ITEM = 12,
    NOTE_GET_ITEM = 13,
    NOTE_MESSAGE = 19
};

// Interim: the kind, its two numbers and its two texts; the turn and place
// stamps, the wanted-kinds filter and the journal file are still to come.
struct journal_note
{
    int type = 0;
    int first = 0;
    int second = 0;
    std::string name;
    std::string desc;
};

journal_note make_journal_note(int type, int first, int second, const std::string& name,
                               const std::string& desc = "");
// Interim: every note is kept, in order, in journal_notes.
void record_journal_note(const journal_note& note, bool force = false);

extern std::vector<journal_note> journal_notes;
