// The one way the game opens files that come from outside it and the one
// way it writes a file. Readers take regular files only, open them without
// blocking and read no more than a bound, so that a FIFO, a device or a
// giant sparse file planted where a score file, an init file or a side file
// should be is refused by name instead of hanging the game. Writers make a
// fresh temporary in the target's directory (mkstemp: O_EXCL, so no planted
// link is followed), write, flush and fsync it, and rename it over the
// target, so that a kill leaves the old file or the new one and a link at
// the target's name is never written through.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class tag_buffer;
struct stat;

enum class safe_read_status
{
    ok,
    missing,     // no file at the path (a dangling link included)
    not_regular, // a FIFO, a device, a directory or a socket
    too_large,   // larger than the reader's bound
    failed       // could not be opened or read
};

// The outcome of opening or reading outside input. `error` names the file
// and says why it was refused ("saves/logfile is a FIFO, not a regular
// file"); it is empty when the read succeeded.
struct safe_read_result
{
    safe_read_status status = safe_read_status::failed;
    std::string error;

    bool ok() const { return status == safe_read_status::ok; }
};

// Reads the whole regular file at `path` when it holds at most `max_bytes`.
safe_read_result read_file_safely(const std::string& path, uintmax_t max_bytes,
                                  std::string& content);
safe_read_result read_file_safely(const std::string& path, uintmax_t max_bytes,
                                  std::vector<unsigned char>& content);
// The same into a buffer, whose room is never cleared: the file's bytes go
// straight into it, and it grows only past its room (see
// kept_file_block, foundation/tags.h).
safe_read_result read_file_safely(const std::string& path, uintmax_t max_bytes,
                                  tag_buffer& content);

// When the thread's last read_file_safely read the file at `path` (by that
// very name) whole, fills `st` with what the descriptor read showed of it
// as it was opened (its device, inode, size and change time among them)
// and returns true: the identity of the bytes read, which a look at the
// name now could not give, as the file may have been replaced since. False
// after any other read, a refused or failed one included, and once this
// has answered true for that read.
bool take_last_whole_read(const std::string& path, struct stat& st);
// Makes the thread's last read the whole read of `path` that another thread
// made for it (a file read ahead), which showed `st` (nullptr when that read
// was refused or failed): take_last_whole_read then answers for it here.
void adopt_whole_read(const std::string& path, const struct stat* st);

// A buffer for a file read whole and parsed at once (a save's side file, a
// level): its room is kept for the next such read on the thread, so that a
// restore reading one file after another makes its room once. Room past
// 1 MiB is let go of when the buffer is done with. A buffer made while
// another is in use has room of its own. A kept buffer may start with the
// bytes of the file read before: read a file into it before anything else.
class kept_file_buffer
{
public:
    kept_file_buffer();
    ~kept_file_buffer();
    kept_file_buffer(const kept_file_buffer&) = delete;
    kept_file_buffer& operator=(const kept_file_buffer&) = delete;

    std::vector<unsigned char> bytes;

private:
    bool kept = false;
};

// Opens the regular file at `path` for a reader that streams, when it holds
// at most `max_bytes`; the stream also ends after `max_bytes` should the
// file grow while it is read. Returns nullptr (and fills `result`, when
// given) on refusal; close the stream with fclose.
FILE* open_file_safely(const std::string& path, uintmax_t max_bytes,
                       safe_read_result* result = nullptr);

// Writes `text` to `path` through a fresh temporary renamed over it. False
// when anything failed (the old file, if any, is then untouched); `error`,
// when given, names the file and the cause. A name that holds something
// other than a regular file (a link, a FIFO, a directory) is refused.
bool write_file_safely(const std::string& path, const std::string& text,
                       std::string* error = nullptr);

// Writes `text` to `path` for another program that reads it while the game
// runs (the input report, the screen text a test reads): a reader finds the
// old text or the new, never part of either, but nothing is synced, so a
// crash may lose the file. False when it could not be written; a name that
// holds something other than a regular file is refused.
bool write_file_for_reader(const std::string& path, const std::string& text);

// Opens `path` for appending, made when missing: never through a link or
// a second name of another file (a hard link), never a FIFO, a device or a
// directory (nothing blocks). For a log the game adds lines to in place
// (wizard mode's statistics). Returns nullptr on refusal, `error` naming
// the file and why; close the stream with fclose.
FILE* append_file_safely(const std::string& path, std::string* error = nullptr);

// The streaming form for writers that print: write through file(), then
// commit(). A writer destroyed (or abandoned) without a commit removes its
// temporary and leaves the target as it was.
class SafeFileWriter
{
public:
    explicit SafeFileWriter(const std::string& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // The stream to write to; nullptr when the temporary could not be made.
    FILE* file() const { return _file; }
    bool is_open() const { return _file != nullptr; }

    // Flushes, fsyncs and closes the temporary, then renames it over the
    // target. False (the temporary removed) when any step failed, the
    // stream included.
    bool commit();
    // The same without the fsyncs, for a file that is rebuilt when it is
    // found damaged (a cache): a reader still meets the old file or the
    // whole new one, but a crash may leave it empty or lose it.
    bool commit_unsynced();
    // As commit(), but the temporary takes the target's name only while
    // nothing stands there (a link included): nothing is ever replaced.
    bool commit_as_new();
    void abandon();

    // Renames the temporary over the target at once, for a file that is
    // read while it grows (the arena's results); commit() then flushes and
    // syncs it, and an abandoned or killed writer leaves what was written.
    // False (nothing renamed) when the rename failed.
    bool publish();

    const std::string& path() const { return _path; }
    // Names the file and the cause of the last failure; empty if none.
    const std::string& error() const { return _error; }

private:
    bool finish(bool synced, bool replace);

    std::string _path;
    std::string _temp;
    std::string _error;
    FILE* _file = nullptr;
    bool _published = false;
};
