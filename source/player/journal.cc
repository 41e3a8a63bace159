/*
 * Hands notes to the installed journal while the switch is on; otherwise they are dropped, not
 * kept for later.
 */
#include "player/journal.h"

#include "foundation/version.h"

REVISION("$Rev: 10802 $");

installed_interface<journal_interface> journal("journal");

bool notes_enabled = false;

bool notes_active() { return notes_enabled; }

void set_notes_active(bool on) { notes_enabled = on; }

void take_journal_note(int type, int first, int second, const std::string& name,
                       const std::string& desc)
{
    // Tested first, so the journal is not touched while notes are off.
    if (!notes_enabled)
        return;
    journal->take_note(type, first, second, name, desc);
}
