// The notes journal: what happened when and where in the game. Many
// subsystems report events through make_journal_note and
// record_journal_note; the character dump, the notes screen and the ".nts"
// side file of a save read the journal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/journal.h"

struct journal_note
{
    // Stamps the note with the turn and the place of the moment, as
    // make_journal_note does, and leaves everything else empty.
    journal_note();
    // A note with every field empty, for a reader to fill.
    struct unstamped
    {
    };
    explicit journal_note(unstamped) {}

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

// The most bytes of a ".nts" file, far more than any game's journal fills.
// The journal holds no more notes than such a file takes: a note that would
// pass it is dropped.
constexpr uintmax_t MAX_NOTES_FILE_BYTES = 64 * 1024 * 1024;
// The most memory the journal's notes hold, each counted by its record and
// the blocks of its texts (`journal_note_memory_bytes`), far more than any
// game's journal fills: a note that would pass it is dropped, whether a
// hook takes it in play or a restore reads it.
constexpr uintmax_t MAX_NOTES_MEMORY_BYTES = 4 * 1024 * 1024;
uintmax_t journal_note_memory_bytes(const journal_note& note);
// The memory the journal's notes hold now.
uintmax_t journal_memory_bytes();

// The journal in the order the notes were taken; only a restore adds notes
// in another way.
extern std::vector<journal_note> journal_notes;
// A value that changes whenever the journal does (foundation/change_stamp.h):
// with every note recorded and every restore, and when the list is found of
// another length or in other storage than at the last call.
uint64_t journal_notes_stamp();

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

// The journal as the records ask for it (player/journal.h): a note worth
// keeping is kept; start-up installs it.
class notes_journal : public journal_interface
{
public:
    void take_note(int type, int first, int second, const std::string& name,
                   const std::string& desc) override;
};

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
