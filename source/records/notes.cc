#include "records/notes.h"

std::vector<journal_note> journal_notes;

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

void record_journal_note(const journal_note& note, bool)
{
    // Interim: see the header.
    journal_notes.push_back(note);
}
