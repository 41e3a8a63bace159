// The lock on the character a game plays (see play_lock.h).
#include "files/play_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/files.h"
#include "foundation/version.h"

REVISION("$Rev: 1 $");

namespace
{
int held_fd = -1;
std::string held_name;

// The process number the holder wrote into the lock file, or the empty text.
std::string holder_of(int fd)
{
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return "";
    std::string pid(text, static_cast<size_t>(got));
    const size_t end = pid.find_first_not_of("0123456789");
    return pid.substr(0, end);
}

// Why the folder cannot be written, or the empty text when a file can be
// made in it: an unnamed one where the file system makes those, else a
// fresh named one, removed at once.
std::string folder_write_refusal(const std::string& folder)
{
    const std::string dir = folder.empty() ? "." : folder;
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    {
        std::string probe = dir + (dir.back() == '/' ? "" : "/") + ".yorel-write-XXXXXX";
        fd = mkstemp(&probe[0]);
        if (fd >= 0)
            unlink(probe.c_str());
    }
    if (fd < 0)
        return strerror(errno);
    close(fd);
    return "";
}
} // namespace

std::string play_lock_path(const std::string& name) { return save_path_for(name, "", "lock"); }

std::string take_play_lock(const std::string& name)
{
    if (held_fd >= 0 && held_name == name)
        return "";
    release_play_lock();
    const std::string path = play_lock_path(name);
    // A game in a folder it cannot write would play until its first save
    // fails and the turns are lost, even where a lock file left behind
    // could still be opened.
    const std::string folder = get_parent_directory(path);
    const std::string unwritable = folder_write_refusal(folder);
    if (!unwritable.empty())
        return "The save folder " + folder + " cannot be written (" + unwritable
               + "); make it writable to play.";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        // Without the lock nothing keeps a second game off the character's
        // files: a lock that cannot be taken refuses the start, whatever the
        // cause (a file that cannot be written, a save directory that
        // cannot).
        const int cause = errno;
        if (cause == ELOOP)
            return "The lock file " + path + " is a symbolic link; move it away to play.";
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return "The lock file " + path + " is not a regular file; move it away to play.";
        return "The lock file " + path + " cannot be opened for writing (" + strerror(cause)
               + "); make it writable or move it away to play.";
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        return "The lock file " + path + " is not a regular file; move it away to play.";
    }
    // The process number is written into the lock: a lock that is also
    // another file's name (a hard link) would have that file overwritten.
    if (st.st_nlink != 1)
    {
        close(fd);
        return "The lock file " + path
               + " is one of more than one name of a file; move it away to play.";
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const std::string holder = holder_of(fd);
        close(fd);
        return name + " is being played by another game"
               + (holder.empty() ? std::string() : " (process " + holder + ")")
               + ", which holds the lock " + path + ".";
    }
    // The number of this process, for the message a second start shows;
    // without it the lock holds all the same.
    char pid[32];
    const int length = snprintf(pid, sizeof pid, "%ld\n", static_cast<long>(getpid()));
    const bool noted =
        ftruncate(fd, 0) == 0 && pwrite(fd, pid, static_cast<size_t>(length), 0) == length;
    (void)noted;
    held_fd = fd;
    held_name = name;
    return "";
}

void release_play_lock()
{
    if (held_fd < 0)
        return;
    flock(held_fd, LOCK_UN);
    close(held_fd);
    held_fd = -1;
    held_name.clear();
}
