/*
 * Keeps the high-score list and the logfile as text, one entry per line, and prints the list.
 * Adding an entry reads the whole file under a lock, changes it in memory and renames a new file
 * over the old one. The showing functions take no lock: the rename leaves them either the old list
 * or the whole new one. The rank of an added score is remembered so that the nearby listing can
 * centre on it and colour it.
 */
#include "records/hiscores.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "config/command_line.h"
#include "config/options.h"
#include "files/files.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "records/death_text.h"

REVISION("$Rev: 10545 $");

// Position, counted from 0, of the last score this process added; -1 before that. A score that was
// refused or not written leaves it unchanged.
int newest_score_index = -1;

namespace
{
// Sets the run state's flag for the life of the object and puts the old
// value back.
class updating_scores_flag
{
public:
    updating_scores_flag() : saved(yorel_state.updating_scores)
    {
        yorel_state.updating_scores = true;
    }
    // Restoring the saved value rather than false lets an inner flag end without clearing an outer
    // one.
    ~updating_scores_flag() { yorel_state.updating_scores = saved; }

private:
    bool saved;
};

// What reading a whole score file found.
enum class score_file_state
{
    READ,       // the entries, none when the file is missing
    UNREADABLE, // it exists but cannot be opened
    OLD_FORMAT, // a line in the old ":" format
};
} // namespace

std::string score_file_path()
{
    if (!system_environment.score_file.empty())
        return system_environment.score_file;
    // The directory is joined without a separator, so save_dir has to end in one.
    return options.save_dir + "scores";
}

std::string log_file_path() { return options.save_dir + "logfile"; }

FILE* open_score_file(const char* mode, const std::string& path)
{
    // The path "-" stands for standard input, whatever the mode.
    if (path == "-")
        return stdin;
    return open_file(mode, path);
}

void close_score_file(FILE* file) { fclose_unless_std(file); }

bool read_score_line(FILE* file, std::string& line, const std::string& path)
{
    if (!file)
        return false;
    for (;;)
    {
        line.clear();
        bool too_long = false;
        // An int, because EOF must stay distinct from a byte of value 255.
        int c = 0;
        bool any = false;
        while ((c = getc(file)) != EOF)
        {
            any = true;
            if (c == '\n')
                break;
            // Characters past the limit are dropped but still read up to the newline, so the next
            // line starts in the right place.
            if (line.size() < MAX_SCORE_LINE_LENGTH)
                line += static_cast<char>(c);
            else
                too_long = true;
        }
        // An empty line has set `any` through its newline and counts as a line; end of file before
        // the first character does not.
        if (!any)
            return false;
        if (!too_long)
            return true;
        fprintf(stderr, "Skipped a score line longer than %zu characters in %s.\n",
                MAX_SCORE_LINE_LENGTH, path.c_str());
        if (c == EOF)
            return false;
    }
}

bool read_score_entry(FILE* file, score_entry& entry, const std::string& path)
{
    if (!file || feof(file))
        return false;
    entry.reset();
    std::string line;
    if (!read_score_line(file, line, path))
        return false;
    return entry.parse_line(line);
}

// Reads the whole score file (its first SCORE_FILE_ENTRIES lines) without
// ending the program on an old-format line.
static score_file_state read_score_file(const std::string& path, std::vector<score_entry>& entries)
{
    entries.clear();
    FILE* file = open_score_file("r", path);
    // A missing file is an empty list, which lets the first score create it. No call may come
    // between the open and this test, as errno would change; the adding code prints it as well.
    if (!file)
        return errno == ENOENT ? score_file_state::READ : score_file_state::UNREADABLE;
    std::string line;
    score_file_state state = score_file_state::READ;
    while (static_cast<int>(entries.size()) < SCORE_FILE_ENTRIES
           && read_score_line(file, line, path))
    {
        if (!line.empty() && line[0] == ':')
        {
            // Entries read before this line stay in the vector, so callers must look at the state
            // first.
            state = score_file_state::OLD_FORMAT;
            break;
        }
        entries.emplace_back();
        entries.back().parse_line(line);
    }
    close_score_file(file);
    return state;
}

// Writes the text to a new file beside `path` and renames it over `path`;
// on failure the old file stays and the reason is in errno.
static bool replace_file(const std::string& path, const std::string& text)
{
    // The new file lies in the same directory because rename can't cross file systems. mkstemp
    // fills in the X's in place.
    std::string name = path + ".XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0)
        return false;
    struct stat old_file = {};
    // mkstemp creates a file private to its owner, so the old file's permission bits are carried
    // over, or 0644 is set for a new one.
    fchmod(fd, stat(path.c_str(), &old_file) == 0 ? (old_file.st_mode & 07777) : 0644);

    int error = 0;
    size_t done = 0;
    while (!error && done < text.size())
    {
        // A write may take less than asked: if 8192 of 10000 bytes go out, the next round starts
        // at 8192 with 1808 left.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(n);
    }
    // The data is forced to disk before the rename, so that a crash can't leave the name on a file
    // whose text was not yet stored.
    if (!error && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error && rename(name.c_str(), path.c_str()) != 0)
        error = errno;
    if (error)
        unlink(name.c_str());
    // Set after the unlink, which may change errno itself; callers print the reason from it.
    errno = error;
    const bool ok = error == 0;
    return ok;
}

// ---------------------------------------------------------------------------
// The lock.

static int lock_depth = 0;
static int lock_fd = -1;

score_update_lock::score_update_lock()
{
    // Only the outermost lock opens the file. A second open with its own flock would wait for the
    // first one in this same process without end.
    if (lock_depth++ > 0)
        return;
    // The lock file lies beside the score file; standard input has the save
    // directory's.
    const std::string score_path = score_file_path();
    // The lock needs a file of its own: the score file is replaced by the rename, and a lock on it
    // would stay with the old one.
    const std::string lock_path =
        (score_path == "-" ? options.save_dir + "scores" : score_path) + ".lock";
    lock_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_fd < 0)
        return; // an unwritable directory: the writes will fail and say so
    // Waits until another process lets go; a signal merely restarts the wait.
    while (flock(lock_fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
}

score_update_lock::~score_update_lock()
{
    if (--lock_depth > 0)
        return;
    if (lock_fd >= 0)
    {
        flock(lock_fd, LOCK_UN);
        close(lock_fd);
    }
    lock_fd = -1;
}

// ---------------------------------------------------------------------------
// Adding.

void add_hiscore_entry(const score_entry& new_entry)
{
    updating_scores_flag flag;
    // Held from the read to the rename. Otherwise two games ending together would read the same
    // list, and the later write would drop the other's score.
    score_update_lock lock;
    const std::string path = score_file_path();
    if (path == "-")
    {
        fprintf(stderr, "The score file is standard input; the score was not added.\n");
        return;
    }

    std::vector<score_entry> entries;
    switch (read_score_file(path, entries))
    {
    case score_file_state::UNREADABLE:
        fprintf(stderr, "failed to open score file for writing: %s\n", strerror(errno));
        return;
    case score_file_state::OLD_FORMAT:
        fprintf(stderr, "Cannot read 4.0-style scorefiles (%s); the score was not added.\n",
                path.c_str());
        return;
    case score_file_state::READ:
        break;
    }

    // A new score equal to an older one stands before it.
    size_t rank = 0;
    // With scores 500, 300 and 100, a new 300 stops at index 1, in front of the old 300.
    while (rank < entries.size() && new_entry.score < entries[rank].score)
        ++rank;
    if (rank >= static_cast<size_t>(SCORE_FILE_ENTRIES))
        return;
    entries.insert(entries.begin() + static_cast<long>(rank), new_entry);
    // The insertion can put the list at most one over the limit, so this drops the lowest score.
    if (entries.size() > static_cast<size_t>(SCORE_FILE_ENTRIES))
        entries.resize(SCORE_FILE_ENTRIES);

    std::string text;
    for (score_entry& entry : entries)
        text += entry.line_text() + "\n";
    if (!replace_file(path, text))
    {
        fprintf(stderr, "unable to write the score file %s: %s\n", path.c_str(), strerror(errno));
        return;
    }
    // Set after the file was replaced, so the index matches the list on disk.
    newest_score_index = static_cast<int>(rank);
}

void add_logfile_entry(const score_entry& entry)
{
    updating_scores_flag flag;
    score_update_lock lock;
    const std::string path = log_file_path();

    std::string text;
    if (FILE* old = fopen(path.c_str(), "r"))
    {
        char buffer[8192];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, old)) > 0)
            text.append(buffer, n);
        const bool failed = ferror(old);
        fclose(old);
        // Going on after a read error would replace the log with just the part that was read.
        if (failed)
        {
            fprintf(stderr, "Entry not added - failure opening logfile for appending.: %s\n",
                    strerror(EIO));
            return;
        }
    }
    else if (errno != ENOENT)
    {
        fprintf(stderr, "Entry not added - failure opening logfile for appending.: %s\n",
                strerror(errno));
        return;
    }
    // A last line cut short by an earlier failure keeps its own line.
    if (!text.empty() && text.back() != '\n')
        text += "\n";
    score_entry copy(entry);
    text += copy.line_text() + "\n";
    if (!replace_file(path, text))
        fprintf(stderr, "Entry not added - failure opening logfile for appending.: %s\n",
                strerror(errno));
}

// ---------------------------------------------------------------------------
// Showing.

static std::string entry_text(const score_entry& entry, int form)
{
    if (form == 0)
        return score_entry_one_line(entry);
    return score_entry_full_text(entry, form == 2);
}

std::pair<int, int> nearby_score_range(int count, int entries, int newest)
{
    // The range is half open and starts ten places above the newest score. For 20 of 100 entries,
    // newest 50 gives {40, 60}; newest 95 would run past the end, so it moves back to {80, 100}.
    // With 5 entries the start is clamped to 0, giving {0, 5}.
    if (count < 1)
        return {0, 0};
    int first = newest > 10 ? newest - 10 : 0;
    if (first + count > entries)
        first = entries - count;
    if (first < 0)
        first = 0;
    return {first, std::min(first + count, entries)};
}

void show_nearby_scores(int count, int form)
{
    updating_scores_flag flag;
    if (count < 1)
        return;
    std::vector<score_entry> entries;
    if (read_score_file(score_file_path(), entries) != score_file_state::READ)
        return;

    set_text_colour(7);
    const auto [first, last] =
        nearby_score_range(count, static_cast<int>(entries.size()), newest_score_index);
    for (int k = first; k < last; ++k)
    {
        if (k == newest_score_index)
            set_text_colour(14);
        text_printf("%3d.", k + 1);
        text_printf("%s\n", entry_text(entries[static_cast<size_t>(k)], form).c_str());
        if (k == newest_score_index)
            set_text_colour(7);
    }
}

void list_scores(int count, int form)
{
    updating_scores_flag flag;
    const std::string path = score_file_path();
    FILE* file = open_score_file("r", path);
    if (!file)
    {
        printf("No scores.\n");
        fflush(stdout);
        return;
    }
    score_entry entry;
    // A count of 0 or less lists the file to its end. Lines are read one at a time, and the first
    // that fails to parse ends the list.
    for (int printed = 0; count <= 0 || printed < count; ++printed)
    {
        if (!read_score_entry(file, entry, path))
            break;
        if (form == -1)
            printf("%s\n", entry.line_text().c_str());
        else
            printf("%3d.%s\n", printed + 1, entry_text(entry, form).c_str());
    }
    close_score_file(file);
    fflush(stdout);
}
