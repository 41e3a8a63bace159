// Bounded readers of regular files and writers through a fresh temporary.
#include "foundation/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/tags.h"
#include "foundation/version.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YOREL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(YOREL_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#define YOREL_IGNORE_FOR_LEAK_CHECK(object) __lsan_ignore_object(object)
#else
#define YOREL_IGNORE_FOR_LEAK_CHECK(object) ((void)(object))
#endif

REVISION("$Rev: 10471 $");

static std::string kind_of_file(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "something else";
}

static safe_read_result refusal(safe_read_status status, const std::string& error)
{
    safe_read_result result;
    result.status = status;
    result.error = error;
    return result;
}

static safe_read_result not_regular(const std::string& path, mode_t mode)
{
    return refusal(safe_read_status::not_regular,
                   path + " is " + kind_of_file(mode) + ", not a regular file");
}

static safe_read_result too_large(const std::string& path, uintmax_t max_bytes)
{
    return refusal(safe_read_status::too_large,
                   path + " is larger than " + std::to_string(max_bytes) + " bytes");
}

static safe_read_result unreadable(const std::string& path, int err)
{
    return refusal(safe_read_status::failed, path + " cannot be read: " + strerror(err));
}

// Opens `path` for reading when it is a regular file of at most `max_bytes`,
// returning the descriptor (blocking again) and what fstat showed of it, or
// -1.
static int open_regular(const std::string& path, uintmax_t max_bytes, struct stat& st,
                        safe_read_result& result)
{
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; the
    // type is then checked on the descriptor itself, not on the name, so
    // that nothing can be swapped in between.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        const int err = errno;
        struct stat st;
        if (err == ENOENT)
            result = refusal(safe_read_status::missing, path + " does not exist");
        else if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            result = not_regular(path, st.st_mode);
        else
            result = unreadable(path, err);
        return -1;
    }
    if (fstat(fd, &st) != 0)
    {
        result = unreadable(path, errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode))
    {
        result = not_regular(path, st.st_mode);
        close(fd);
        return -1;
    }
    if (static_cast<uintmax_t>(st.st_size) > max_bytes)
    {
        result = too_large(path, max_bytes);
        close(fd);
        return -1;
    }
    // The descriptor's status flags are the ones it was opened with: of
    // those that can be changed, O_NONBLOCK is the only one set.
    if (fcntl(fd, F_SETFL, 0) != 0)
    {
        result = unreadable(path, errno);
        close(fd);
        return -1;
    }
    result = safe_read_result();
    result.status = safe_read_status::ok;
    return fd;
}

namespace
{
// Where read_whole puts a file's bytes: a vector or a string, grown (and
// so cleared) only where its size is short of a read's end, or a buffer,
// whose room is never cleared.
template <typename Content> struct read_target
{
    Content& content;
    unsigned char* room_at(size_t have, size_t want)
    {
        if (content.size() < have + want)
        {
            // Before the first read its old bytes are only read over: when
            // it must grow, they are let go of rather than copied along.
            if (have == 0 && content.capacity() < want)
                content.clear();
            content.resize(have + want);
        }
        return reinterpret_cast<unsigned char*>(&content[have]);
    }
    void keep(size_t have) { content.resize(have); }
    void drop() { content.clear(); }
};

template <> struct read_target<tag_buffer>
{
    tag_buffer& content;
    unsigned char* room_at(size_t have, size_t want)
    {
        content.truncate(have);
        return content.extend(want);
    }
    void keep(size_t have) { content.truncate(have); }
    void drop() { content.clear(); }
};
} // namespace

namespace
{
// The file the thread last read whole, by the name it was read by.
struct whole_read_record
{
    bool held = false;
    std::string path;
    struct stat st;
};
thread_local whole_read_record last_whole_read;
} // namespace

bool take_last_whole_read(const std::string& path, struct stat& st)
{
    if (!last_whole_read.held || last_whole_read.path != path)
        return false;
    last_whole_read.held = false;
    st = last_whole_read.st;
    return true;
}

void adopt_whole_read(const std::string& path, const struct stat* st)
{
    last_whole_read.held = st != nullptr;
    if (!st)
        return;
    last_whole_read.path = path;
    last_whole_read.st = *st;
}

template <typename Buffer>
static safe_read_result read_whole(const std::string& path, uintmax_t max_bytes, Buffer& buffer)
{
    read_target<Buffer> content{buffer};
    safe_read_result result;
    last_whole_read.held = false;
    struct stat st;
    const int fd = open_regular(path, max_bytes, st, result);
    if (fd < 0)
    {
        content.drop();
        return result;
    }
    const uintmax_t size = static_cast<uintmax_t>(st.st_size);
    // Reads to the end rather than to the size seen at opening, still
    // stopping one byte past the bound, so that a file growing meanwhile is
    // refused instead of read without end. The bytes go straight into the
    // content: each read asks for the rest of the size seen and one byte
    // more (so an unchanged file takes one read and the one-byte read that
    // finds its end), and a file past that size for 64 KiB at a time. What
    // the content held before is read over, never cleared first (a kept
    // buffer comes with the last file's bytes in it).
    size_t have = 0;
    for (;;)
    {
        const uintmax_t room = max_bytes - std::min<uintmax_t>(max_bytes, have);
        const uintmax_t expected = have <= size ? size - have + 1 : 65536;
        const size_t want = static_cast<size_t>(std::min<uintmax_t>(expected, room + 1));
        const ssize_t n = read(fd, content.room_at(have, want), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            result = unreadable(path, errno);
            break;
        }
        if (n == 0)
            break;
        if (static_cast<uintmax_t>(n) > room)
        {
            result = too_large(path, max_bytes);
            break;
        }
        have += static_cast<size_t>(n);
    }
    content.keep(have);
    close(fd);
    if (!result.ok())
    {
        content.drop();
        return result;
    }
    last_whole_read.path = path;
    last_whole_read.st = st;
    last_whole_read.held = true;
    return result;
}

safe_read_result read_file_safely(const std::string& path, uintmax_t max_bytes,
                                  std::string& content)
{
    return read_whole(path, max_bytes, content);
}

safe_read_result read_file_safely(const std::string& path, uintmax_t max_bytes,
                                  std::vector<unsigned char>& content)
{
    return read_whole(path, max_bytes, content);
}

safe_read_result read_file_safely(const std::string& path, uintmax_t max_bytes, tag_buffer& content)
{
    return read_whole(path, max_bytes, content);
}

namespace
{
struct kept_room
{
    std::vector<unsigned char> bytes;
    bool lent = false;
};
thread_local kept_room kept_file_room;
constexpr size_t KEPT_FILE_ROOM_LIMIT = 1 << 20;
} // namespace

kept_file_buffer::kept_file_buffer()
{
    if (kept_file_room.lent)
        return;
    kept_file_room.lent = true;
    kept = true;
    // The room comes with the size the last file left it: a read over it
    // grows it only past that size, so the bytes below are not zeroed again.
    bytes.swap(kept_file_room.bytes);
}

kept_file_buffer::~kept_file_buffer()
{
    if (!kept)
        return;
    if (bytes.capacity() > KEPT_FILE_ROOM_LIMIT)
        std::vector<unsigned char>().swap(bytes);
    bytes.swap(kept_file_room.bytes);
    kept_file_room.lent = false;
}

namespace
{
// A stream over a descriptor that ends after `limit` bytes from the start.
struct bounded_stream
{
    int fd;
    uintmax_t limit;
    uintmax_t pos;
};
} // namespace

static ssize_t bounded_read(void* cookie, char* buf, size_t size)
{
    bounded_stream& s = *static_cast<bounded_stream*>(cookie);
    if (s.pos >= s.limit)
        return 0;
    const size_t want = static_cast<size_t>(std::min<uintmax_t>(size, s.limit - s.pos));
    ssize_t n;
    do
        n = read(s.fd, buf, want);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        s.pos += static_cast<uintmax_t>(n);
    return n;
}

static int bounded_seek(void* cookie, off64_t* offset, int whence)
{
    bounded_stream& s = *static_cast<bounded_stream*>(cookie);
    const off64_t at = lseek64(s.fd, *offset, whence);
    if (at < 0)
        return -1;
    *offset = at;
    s.pos = static_cast<uintmax_t>(at);
    return 0;
}

static int bounded_close(void* cookie)
{
    bounded_stream* s = static_cast<bounded_stream*>(cookie);
    const int r = close(s->fd);
    delete s;
    return r;
}

FILE* open_file_safely(const std::string& path, uintmax_t max_bytes, safe_read_result* result)
{
    safe_read_result local;
    safe_read_result& out = result ? *result : local;
    last_whole_read.held = false;
    struct stat st;
    const int fd = open_regular(path, max_bytes, st, out);
    if (fd < 0)
        return nullptr;
    bounded_stream* cookie = new bounded_stream{fd, max_bytes, 0};
    // The C library keeps a stream's cookie where the sanitizer's leak check
    // cannot see it, so a stream still open when the program ends (a
    // damaged file ends the game while it is read) would count as a leak.
    // Closing the stream frees the cookie as ever.
    YOREL_IGNORE_FOR_LEAK_CHECK(cookie);
    cookie_io_functions_t io = {};
    io.read = bounded_read;
    io.seek = bounded_seek;
    io.close = bounded_close;
    FILE* file = fopencookie(cookie, "rb", io);
    if (!file)
    {
        out = unreadable(path, errno);
        close(fd);
        delete cookie;
    }
    return file;
}

// The mode a new file would get, so that the rename leaves no 0600 file
// where the game used to write an ordinary one.
FILE* append_file_safely(const std::string& path, std::string* error)
{
    const auto refuse = [&](const std::string& why) -> FILE*
    {
        if (error)
            *error = why;
        return nullptr;
    };
    const int fd =
        open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        const int err = errno;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return refuse(path + " is " + kind_of_file(st.st_mode) + ", not a regular file");
        return refuse(path + " cannot be written: " + strerror(err));
    }
    struct stat st;
    // A second name of another file (a hard link) would have that file
    // added to.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink != 1)
    {
        close(fd);
        return refuse(path + " is one of more than one name of a file; not written");
    }
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0
        || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        close(fd);
        return refuse(regular ? path + " cannot be written"
                              : path + " is " + kind_of_file(st.st_mode) + ", not a regular file");
    }
    FILE* file = fdopen(fd, "a");
    if (!file)
    {
        close(fd);
        return refuse(path + " cannot be written: " + strerror(errno));
    }
    return file;
}

static mode_t target_mode(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

SafeFileWriter::SafeFileWriter(const std::string& path) : _path(path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    {
        _error = path + " is " + kind_of_file(st.st_mode) + ", not a regular file; not written";
        return;
    }
    const mode_t mode = target_mode(path);
    _temp = path + ".tmpXXXXXX";
    const int fd = mkstemp(&_temp[0]);
    if (fd < 0)
    {
        _error = path + " cannot be written: " + strerror(errno);
        _temp.clear();
        return;
    }
    if (fchmod(fd, mode) != 0 || !(_file = fdopen(fd, "wb")))
    {
        _error = path + " cannot be written: " + strerror(errno);
        close(fd);
        unlink(_temp.c_str());
        _temp.clear();
    }
}

SafeFileWriter::~SafeFileWriter() { abandon(); }

void SafeFileWriter::abandon()
{
    if (_file)
    {
        fclose(_file);
        _file = nullptr;
    }
    if (!_temp.empty() && !_published)
        unlink(_temp.c_str());
    _temp.clear();
}

bool SafeFileWriter::publish()
{
    if (!_file || _published)
        return _published;
    if (rename(_temp.c_str(), _path.c_str()) != 0)
    {
        _error = _path + " cannot be written: " + strerror(errno);
        return false;
    }
    _published = true;
    return true;
}

// Makes the rename itself durable; a failure here loses nothing that the
// rename has not already put in place, so it is not reported.
static void sync_directory_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

bool SafeFileWriter::commit() { return finish(true, true); }

bool SafeFileWriter::commit_unsynced() { return finish(false, true); }

bool SafeFileWriter::commit_as_new() { return finish(true, false); }

// Gives the file `from` the name `to` only when nothing has that name; on
// a file system without the exchange-free rename, by a hard link.
static int rename_without_replacing(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    if (link(from, to) != 0)
        return -1;
    unlink(from);
    return 0;
}

bool SafeFileWriter::finish(bool synced, bool replace)
{
    if (!_file)
    {
        if (_error.empty())
            _error = _path + " cannot be written: no file open";
        return false;
    }
    bool ok = !ferror(_file) && fflush(_file) == 0 && (!synced || fsync(fileno(_file)) == 0);
    int err = ok ? 0 : (errno ? errno : EIO);
    if (fclose(_file) != 0 && ok)
    {
        ok = false;
        err = errno;
    }
    _file = nullptr;
    if (ok && !_published
        && (replace ? rename(_temp.c_str(), _path.c_str())
                    : rename_without_replacing(_temp.c_str(), _path.c_str()))
               != 0)
    {
        ok = false;
        err = errno;
    }
    if (!ok)
    {
        _error = _path + " cannot be written: " + strerror(err);
        if (!_published)
            unlink(_temp.c_str());
        _temp.clear();
        return false;
    }
    _temp.clear();
    _error.clear();
    if (synced)
        sync_directory_of(_path);
    return true;
}

bool write_file_safely(const std::string& path, const std::string& text, std::string* error)
{
    SafeFileWriter writer(path);
    bool ok = writer.is_open();
    if (ok && !text.empty())
        ok = fwrite(text.data(), 1, text.size(), writer.file()) == text.size();
    ok = ok && writer.commit();
    if (!ok && error)
        *error = writer.error().empty() ? path + " cannot be written" : writer.error();
    return ok;
}

bool write_file_for_reader(const std::string& path, const std::string& text)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    // A fresh file, never one followed through a link.
    const std::string scratch = path + ".new";
    unlink(scratch.c_str());
    const int fd =
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (close(fd) != 0 || !whole)
    {
        unlink(scratch.c_str());
        return false;
    }
    // The new file takes the name by an exchange of the two names, then the
    // old one goes. Renaming it over the old file would do the same, but
    // ext4 then writes the new file's blocks to the disk before the rename
    // (its guard for programs that rename without syncing): a few
    // milliseconds every time, for a file that is rewritten at every key.
    if (renameat2(AT_FDCWD, scratch.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
    {
        unlink(scratch.c_str());
        return true;
    }
    // No file to exchange with yet, or a file system without exchanges.
    if (rename(scratch.c_str(), path.c_str()) == 0)
        return true;
    unlink(scratch.c_str());
    return false;
}
