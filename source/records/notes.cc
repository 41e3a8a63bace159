#include "records/notes.h"

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

std::vector<journal_note> note_list;

static bool notes_on = false;

bool notes_active() { return notes_on; }

void set_notes_active(bool on) { notes_on = on; }

journal_note make_journal_note(int type, int first, int second, const std::string& name,
                               const std::string& desc)
{
    // Interim: no turn or place stamp yet.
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
    // Interim: every note is kept; the per-type filter is still to come.
    if (notes_on)
        note_list.push_back(note);
}

void make_user_note() { note_interim_call("make_user_note()"); }

void save_notes(tag_writer&)
{
    // Interim: see the header.
}

void load_notes(tag_reader&)
{
    // Interim: see the header.
}
