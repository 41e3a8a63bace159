#include "chronicle/hiscores.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "chronicle/death_text.h"

REVISION("$Rev: 10545 $");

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
    return options.save_dir + "scores";
}

std::string log_file_path() { return options.save_dir + "logfile"; }

FILE* open_score_file(const std::string& path, safe_read_result* result)
{
    if (path == "-")
    {
        if (result)
            result->status = safe_read_status::ok;
        return stdin;
    }
    return open_file_safely(path, MAX_SCORE_FILE_BYTES, result);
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
        int c = 0;
        bool any = false;
        uintmax_t skipped = 0;
        while ((c = getc(file)) != EOF)
        {
            any = true;
            if (c == '\n')
                break;
            if (line.size() < MAX_SCORE_LINE_LENGTH)
                line += static_cast<char>(c);
            else
            {
                too_long = true;
                if (++skipped > MAX_SCORE_FILE_BYTES)
                {
                    fprintf(stderr, "Stopped reading %s: a line runs past %ju bytes.\n",
                            path.c_str(), MAX_SCORE_FILE_BYTES);
                    return false;
                }
            }
        }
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
// `why` names the file and the cause when it is UNREADABLE.
static score_file_state read_score_file(const std::string& path, std::vector<score_entry>& entries,
                                        std::string& why)
{
    entries.clear();
    safe_read_result opened;
    FILE* file = open_score_file(path, &opened);
    if (!file)
    {
        why = opened.error;
        return opened.status == safe_read_status::missing ? score_file_state::READ
                                                          : score_file_state::UNREADABLE;
    }
    std::string line;
    score_file_state state = score_file_state::READ;
    while (static_cast<int>(entries.size()) < SCORE_FILE_ENTRIES
           && read_score_line(file, line, path))
    {
        if (!line.empty() && line[0] == ':')
        {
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
    std::string name = path + ".XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0)
        return false;
    struct stat old_file = {};
    fchmod(fd, stat(path.c_str(), &old_file) == 0 ? (old_file.st_mode & 07777) : 0644);

    int error = 0;
    size_t done = 0;
    while (!error && done < text.size())
    {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(n);
    }
    if (!error && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error && rename(name.c_str(), path.c_str()) != 0)
        error = errno;
    if (error)
        unlink(name.c_str());
    errno = error;
    const bool ok = error == 0;
    return ok;
}

// ---------------------------------------------------------------------------
// The lock.

int score_lock_wait_ms = 10000;

static int lock_depth = 0;
static int lock_fd = -1;
static bool lock_refused = false;

// Opens the lock file without following a link or waiting on a FIFO, and
// only as a regular file; -1 with the reason otherwise (an unwritable
// directory included: the writes then fail and say so themselves).
static int open_lock_file(const std::string& path, std::string& why)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        if (errno == ELOOP)
            why = path + " is a symbolic link";
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        why = path + " is not a regular file";
        close(fd);
        return -1;
    }
    return fd;
}

score_update_lock::score_update_lock()
{
    if (lock_depth++ > 0)
        return;
    lock_refused = false;
    // The lock file lies beside the score file; standard input has the save
    // directory's.
    const std::string score_path = score_file_path();
    const std::string lock_path =
        (score_path == "-" ? options.save_dir + "scores" : score_path) + ".lock";
    std::string why;
    lock_fd = open_lock_file(lock_path, why);
    if (lock_fd < 0)
    {
        if (!why.empty())
        {
            lock_refused = true;
            fprintf(stderr, "The score lock %s; the score was not added.\n", why.c_str());
        }
        return;
    }
    // Polled, not waited on: a game that holds the lock for ever must not
    // keep this one from ending.
    const int step_ms = 20;
    for (int waited = 0;; waited += step_ms)
    {
        if (flock(lock_fd, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (waited >= score_lock_wait_ms)
            break;
        usleep(step_ms * 1000);
    }
    close(lock_fd);
    lock_fd = -1;
    lock_refused = true;
    fprintf(stderr,
            "Another game held the score lock %s for %d seconds; the score was not added.\n",
            lock_path.c_str(), score_lock_wait_ms / 1000);
}

bool score_update_lock::held() const { return !lock_refused; }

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
    lock_refused = false;
}

// ---------------------------------------------------------------------------
// Adding.

void add_hiscore_entry(const score_entry& new_entry)
{
    updating_scores_flag flag;
    score_update_lock lock;
    if (!lock.held())
        return;
    const std::string path = score_file_path();
    if (path == "-")
    {
        fprintf(stderr, "The score file is standard input; the score was not added.\n");
        return;
    }

    std::vector<score_entry> entries;
    std::string why;
    switch (read_score_file(path, entries, why))
    {
    case score_file_state::UNREADABLE:
        fprintf(stderr, "failed to open score file for writing: %s\n", why.c_str());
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
    while (rank < entries.size() && new_entry.score < entries[rank].score)
        ++rank;
    if (rank >= static_cast<size_t>(SCORE_FILE_ENTRIES))
        return;
    entries.insert(entries.begin() + static_cast<long>(rank), new_entry);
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
    newest_score_index = static_cast<int>(rank);
}

void add_logfile_entry(const score_entry& entry)
{
    updating_scores_flag flag;
    score_update_lock lock;
    if (!lock.held())
        return;
    const std::string path = log_file_path();

    // The old log is read whole to be rewritten with the new line; a
    // FIFO, a device or a giant file there is refused by name, never read.
    std::string text;
    const safe_read_result got = read_file_safely(path, MAX_LOG_FILE_BYTES, text);
    if (!got.ok() && got.status != safe_read_status::missing)
    {
        fprintf(stderr, "Entry not added - failure opening logfile for appending.: %s\n",
                got.error.c_str());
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
    std::string why;
    if (read_score_file(score_file_path(), entries, why) != score_file_state::READ)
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
    safe_read_result opened;
    FILE* file = open_score_file(path, &opened);
    if (!file)
    {
        if (opened.status != safe_read_status::missing)
            fprintf(stderr, "%s\n", opened.error.c_str());
        printf("No scores.\n");
        fflush(stdout);
        return;
    }
    // Closed on every way out, an old-format line's end of the program
    // included.
    const std::unique_ptr<FILE, void (*)(FILE*)> closer(file, close_score_file);
    score_entry entry;
    for (int printed = 0; count <= 0 || printed < count; ++printed)
    {
        if (!read_score_entry(file, entry, path))
            break;
        if (form == -1)
            printf("%s\n", printable_score_text(entry.line_text()).c_str());
        else
            printf("%3d.%s\n", printed + 1, printable_score_text(entry_text(entry, form)).c_str());
    }
    fflush(stdout);
}

// The length of the valid UTF-8 sequence starting at text[i], 0 if none.
static size_t utf8_sequence_length(const std::string& text, size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned int code = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
    {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid.
    static const unsigned int least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    // The C1 controls are controls in UTF-8 too.
    if (code >= 0x80 && code <= 0x9F)
        return 0;
    return length;
}

std::string printable_score_text(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            out += (c < 0x20 && c != '\n') || c == 0x7F ? '?' : static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t length = utf8_sequence_length(text, i);
        if (length == 0)
        {
            out += '?';
            ++i;
        }
        else
        {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}
