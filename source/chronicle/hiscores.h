// The score file (the best 100 games, best first) and the log file (every
// game, oldest first), their reading and rewriting, and the listings of
// their entries on the end-of-game screen and on standard output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/safe_file.h"
#include "chronicle/score_entry.h"

// The longest score line read; a longer one is skipped with a warning.
constexpr size_t MAX_SCORE_LINE_LENGTH = 65536;
// The most entries the score file keeps.
constexpr int SCORE_FILE_ENTRIES = 100;
// The largest score file read: far more than its entries fill; a larger
// file (or a device, a FIFO) is refused by name.
constexpr uintmax_t MAX_SCORE_FILE_BYTES = 16 * 1024 * 1024;
// The largest log file read to append to it, as for the score file.
constexpr uintmax_t MAX_LOG_FILE_BYTES = 256 * 1024 * 1024;

// The slot the last added entry took in the score file; -1 before any, and
// unchanged when an entry did not rank.
extern int newest_score_index;

// "-scorefile" when given, else "scores" in the save directory.
std::string score_file_path();
// "logfile" in the save directory.
std::string log_file_path();

// Standard input for "-", else the regular file of at most
// MAX_SCORE_FILE_BYTES opened for reading; null (and `result` filled, when
// given) when it is missing, refused or cannot be opened.
FILE* open_score_file(const std::string& path, safe_read_result* result = nullptr);
void close_score_file(FILE* file);

// The next whole line of the file without its line feed; a line longer
// than MAX_SCORE_LINE_LENGTH is skipped with a warning naming `path`.
// False at the end of the file, or once one line has run past
// MAX_SCORE_FILE_BYTES (endless input on standard input).
bool read_score_line(FILE* file, std::string& line, const std::string& path);
// The next line into the entry; a line in the old ":" format ends the
// program. False at the end of the file.
bool read_score_entry(FILE* file, score_entry& entry, const std::string& path);

// How long a game waits for another to let go of the score lock, in
// milliseconds (tests shorten it).
extern int score_lock_wait_ms;

// While one is alive in this process, no other process updates the score
// and log files: an advisory lock on a file beside the score file, taken
// once however many are nested. The lock file is opened without following
// a link and must be a regular file; a lock another game holds longer than
// score_lock_wait_ms is given up. Either refusal is said on the error
// stream, and the score and log are then left as they are.
class score_update_lock
{
public:
    score_update_lock();
    ~score_update_lock();
    score_update_lock(const score_update_lock&) = delete;
    score_update_lock& operator=(const score_update_lock&) = delete;

    // False when the lock was refused: the files must not be updated.
    bool held() const;
};

// Puts the entry into the score file at its rank and rewrites the file
// whole. An unreadable or unwritable file is reported on the error stream
// and left as it was.
void add_hiscore_entry(const score_entry& entry);
// Appends the entry's line to the log file, rewriting it whole; a failure
// is reported on the error stream and leaves the old file.
void add_logfile_entry(const score_entry& entry);

// The slots [first, last) of a file of `entries` that a window of `count`
// lines around the newest entry shows.
std::pair<int, int> nearby_score_range(int count, int entries, int newest);
// Shows up to `count` entries around the newest one in the text window:
// form 0 one line each, 1 the normal and 2 the verbose text.
void show_nearby_scores(int count, int form);

// Prints up to `count` entries (all when 0 or less) of the score file to
// standard output: forms 0 to 2 as above, -1 the score line; "No scores."
// when the file cannot be opened (and the refusal on the error stream).
// Control characters in the file are printed as '?', so that a shared
// score file cannot drive the terminal.
void list_scores(int count, int form);

// The text with every control character (C0, DEL, C1) and every byte that
// is not part of a valid UTF-8 sequence replaced by '?'; line feeds kept.
std::string printable_score_text(const std::string& text);
