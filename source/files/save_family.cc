// The save family committed as one generation (see save_family.h and
// HACKING.md, "The save family").
#include "files/save_family.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/files.h"
#include "config/options.h"
#include "files/level_files.h"
#include "foundation/debug.h"
#include "foundation/file_release.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

namespace
{
const char* const RECORD_HEADER = "yorel save family commit";
const char* const STAGED_SUFFIX = ".pending";
// A record names a few dozen files; anything much larger is not one.
const off_t RECORD_LIMIT = 1 << 20;

// A small file as this process last put it in place, and the file there
// then, so that a later change by anything else is seen.
struct committed_copy
{
    std::string bytes;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
};

struct family_state
{
    bool open = false;
    std::string name;
    // Every staged file by its place in the family: true for a removal.
    std::map<std::string, bool> staged;
    // The bytes of each small staged file, until its commit.
    std::map<std::string, std::string> staged_bytes;
    // The small files committed by this process and still in place.
    std::map<std::string, committed_copy> committed;
};

family_state& family()
{
    static family_state state;
    return state;
}

// The directory of the save files and the prefix every file of the
// character's family has there ("Name."): names never hold a '.'.
std::string save_directory() { return options.save_dir.empty() ? "." : options.save_dir; }
std::string family_prefix(const std::string& name)
{
    return get_base_filename(save_path_for(name, "", "")) + ".";
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A file a kill may leave beside the family: a staged copy, a fixed-name
// temporary (".tmp") or one made by mkstemp (".tmp" and six characters).
bool is_leftover_name(const std::string& file)
{
    if (ends_with(file, STAGED_SUFFIX) || ends_with(file, ".tmp"))
        return true;
    const size_t at = file.rfind(".tmp");
    return at != std::string::npos && file.size() == at + 4 + 6;
}

void remove_leftovers(const std::string& name)
{
    const std::string prefix = family_prefix(name);
    for (const std::string& file : list_directory_files(save_directory()))
        if (file.compare(0, prefix.size(), prefix) == 0 && is_leftover_name(file))
            unlink(save_dir_file_name(file).c_str());
}

// A name the record may hold: a file of this family in the save directory,
// never a staged copy, a temporary or the record itself. A NUL would cut the
// name the system is given short of the name checked here.
bool is_family_member(const std::string& name, const std::string& file)
{
    const std::string prefix = family_prefix(name);
    return file.size() > prefix.size() && file.compare(0, prefix.size(), prefix) == 0
           && file.find('/') == std::string::npos && file.find('\\') == std::string::npos
           && file.find('\0') == std::string::npos
           && !is_leftover_name(file) && file != get_base_filename(save_family_record_path(name));
}

std::string record_text()
{
    std::ostringstream out;
    out << RECORD_HEADER << "\n" << family().staged.size() << "\n";
    for (const auto& entry : family().staged)
        out << (entry.second ? "remove " : "write ") << get_base_filename(entry.first) << "\n";
    out << "end\n";
    return out.str();
}

void write_text(FILE* file, void* data)
{
    const std::string& text = *static_cast<const std::string*>(data);
    fwrite(text.data(), 1, text.size(), file);
}

// Puts one entry of a commit in place; true when it is there (a staged copy
// already renamed, or never written because its writer skipped it, counts).
bool apply_entry(const std::string& path, bool removal)
{
    const std::string staged = path + STAGED_SUFFIX;
    if (removal)
    {
        unlink(staged.c_str());
        return unlink(path.c_str()) == 0 || errno == ENOENT;
    }
    return rename(staged.c_str(), path.c_str()) == 0 || errno == ENOENT;
}

// The entries of a record, or false when it is not a complete record of
// this family.
bool parse_record(const std::string& name, const std::string& text,
                  std::vector<std::pair<std::string, bool>>& entries)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != RECORD_HEADER || !std::getline(in, line))
        return false;
    char* end = nullptr;
    const unsigned long count = strtoul(line.c_str(), &end, 10);
    if (line.empty() || *end || count > 100000)
        return false;
    for (unsigned long i = 0; i < count; ++i)
    {
        if (!std::getline(in, line))
            return false;
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            return false;
        const std::string kind = line.substr(0, space);
        const std::string file = line.substr(space + 1);
        if ((kind != "write" && kind != "remove") || !is_family_member(name, file))
            return false;
        entries.emplace_back(save_dir_file_name(file), kind == "remove");
    }
    return std::getline(in, line) && line == "end" && !std::getline(in, line);
}

// The record's text, read without following a link or blocking on a
// special file, and bounded; false when it cannot be read.
bool read_record(const std::string& path, std::string& text)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > RECORD_LIMIT)
        return false;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, file)) > 0 && text.size() <= RECORD_LIMIT)
        text.append(buf, got);
    const bool ok = !ferror(file) && text.size() <= RECORD_LIMIT;
    fclose(file);
    return ok;
}
} // namespace

std::string save_family_record_path(const std::string& name)
{
    return save_path_for(name, "", "commit");
}

void open_save_family(const std::string& name)
{
    family_state& state = family();
    state.open = true;
    state.name = name;
    state.staged.clear();
    state.staged_bytes.clear();
    state.committed.clear();
}

void close_save_family()
{
    family_state& state = family();
    state.open = false;
    state.name.clear();
    state.staged.clear();
    state.staged_bytes.clear();
    state.committed.clear();
}

bool save_family_open() { return family().open; }

std::string staged_family_path(const std::string& path) { return path + STAGED_SUFFIX; }

namespace
{
// Side files change seldom between saves: one of at most this many bytes
// that would be written as it stands is left out of the commit.
const size_t UNCHANGED_CHECK_LIMIT = 64 * 1024;

// A file made in memory: one buffer serves every write, so its room is
// kept from one file and one save to the next.
struct memory_stream
{
    std::vector<char> buffer;
    const char* data = nullptr;
    size_t size = 0;
};

ssize_t append_to_memory(void* cookie, const char* data, size_t count)
{
    std::vector<char>& buffer = *static_cast<std::vector<char>*>(cookie);
    buffer.insert(buffer.end(), data, data + count);
    return static_cast<ssize_t>(count);
}

// Runs the writer into the buffer; false when the stream cannot be made or
// the writer's stream reports an error.
bool write_to_memory(memory_stream& bytes, void (*write)(FILE* file, void* data), void* data)
{
    bytes.buffer.clear();
    cookie_io_functions_t calls = {};
    calls.write = append_to_memory;
    FILE* memory = fopencookie(&bytes.buffer, "w", calls);
    if (!memory)
        return false;
    write(memory, data);
    const bool made = !ferror(memory);
    if (fclose(memory) != 0 || !made)
        return false;
    bytes.data = bytes.buffer.data();
    bytes.size = bytes.buffer.size();
    return true;
}

void write_bytes(FILE* file, void* data)
{
    const memory_stream& bytes = *static_cast<const memory_stream*>(data);
    fwrite(bytes.data, 1, bytes.size, file);
}

bool same_file(const committed_copy& copy, const struct stat& st)
{
    return copy.device == st.st_dev && copy.inode == st.st_ino && copy.size == st.st_size
           && copy.modified.tv_sec == st.st_mtim.tv_sec
           && copy.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The file in place holds exactly these bytes, as this process committed it
// and nothing has touched it since.
bool unchanged_in_place(const std::string& path, const memory_stream& bytes)
{
    const auto known = family().committed.find(path);
    if (known == family().committed.end())
        return false;
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && same_file(known->second, st)
           && known->second.bytes.size() == bytes.size
           && memcmp(known->second.bytes.data(), bytes.data, bytes.size) == 0;
}

// After a commit: what this process now knows to be in place.
void note_committed(const std::string& path, bool removal)
{
    family_state& state = family();
    const auto bytes = state.staged_bytes.find(path);
    struct stat st;
    if (removal || bytes == state.staged_bytes.end() || lstat(path.c_str(), &st) != 0)
    {
        state.committed.erase(path);
        return;
    }
    committed_copy& copy = state.committed[path];
    copy.bytes = std::move(bytes->second);
    copy.device = st.st_dev;
    copy.inode = st.st_ino;
    copy.size = st.st_size;
    copy.modified = st.st_mtim;
}

// Writes the staged copy of a family file. A file with no staged copy yet
// is written straight under its staged name: nothing reads that name or
// names it in a record before the write has succeeded, a failed write
// removes it, and a start removes one that a kill cut short, so it needs no
// temporary of its own. A copy already staged is replaced through a
// temporary, so that a failed write leaves it whole.
bool write_staged_copy(const std::string& path, void (*write)(FILE* file, void* data), void* data)
{
    const std::string staged = staged_family_path(path);
    const auto known = family().staged.find(path);
    if (known != family().staged.end() && !known->second)
        return write_file_atomically(staged, write, data);
    const int fd = open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST && write_file_atomically(staged, write, data);
    return write_through_descriptor(fd, staged, write, data);
}
} // namespace

bool write_family_file(const std::string& path, void (*write)(FILE* file, void* data), void* data,
                       bool may_be_unchanged)
{
    if (!save_family_open())
        return write_file_atomically(path, write, data);
    family_state& state = family();
    if (!may_be_unchanged)
    {
        if (!write_staged_copy(path, write, data))
            return false;
        state.staged[path] = false;
        state.staged_bytes.erase(path);
        return true;
    }
    // The file is made in memory first: when nothing of this generation is
    // staged for it and it would be written exactly as it lies committed,
    // the commit leaves it where it is.
    static memory_stream bytes;
    if (!write_to_memory(bytes, write, data))
        return false;
    if (!state.staged.count(path) && unchanged_in_place(path, bytes))
        return true;
    if (!write_staged_copy(path, write_bytes, &bytes))
        return false;
    state.staged[path] = false;
    if (bytes.size <= UNCHANGED_CHECK_LIMIT)
        state.staged_bytes[path].assign(bytes.data, bytes.size);
    else
        state.staged_bytes.erase(path);
    return true;
}

void adopt_staged_family_file(const std::string& path)
{
    struct stat st;
    if (save_family_open() && lstat(staged_family_path(path).c_str(), &st) == 0)
    {
        family().staged[path] = false;
        family().staged_bytes.erase(path);
    }
}

void remove_family_file(const std::string& path)
{
    if (!save_family_open())
    {
        unlink(path.c_str());
        return;
    }
    unlink(staged_family_path(path).c_str());
    family().staged[path] = true;
    family().staged_bytes.erase(path);
}

std::string family_read_path(const std::string& path)
{
    // A removal leaves no staged copy, so its staged name reads as missing.
    return family().staged.count(path) ? staged_family_path(path) : path;
}

void commit_save_family()
{
    family_state& state = family();
    if (!state.open || state.staged.empty())
        return;
    // A whole record is the commit: from here the next start finishes the
    // renames whatever happens to this process. The record is written
    // straight under its name: one cut short by a kill is not a whole
    // record, so the next start drops it with the staged files and keeps
    // the last generation, as it would a temporary left unrenamed. One left
    // in place by anything else is replaced through a temporary.
    const std::string record = save_family_record_path(state.name);
    std::string text = record_text();
    const int fd = open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool written = fd >= 0
                             ? write_through_descriptor(fd, record, write_text, &text)
                             : errno == EEXIST && write_file_atomically(record, write_text, &text);
    if (!written)
        end_program(EXIT_SAVE_ERROR, true, "Unable to open \"%s\" for writing", record.c_str());
    // The files replaced or removed, and at last the record, are let go of
    // by a worker: on a disk that discards freed blocks that is most of the
    // commit's time (see foundation/file_release.h).
    replaced_files replaced;
    for (const auto& entry : state.staged)
    {
        replaced.hold(entry.first);
        if (!apply_entry(entry.first, entry.second))
            end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"",
                        staged_family_path(entry.first).c_str());
        note_committed(entry.first, entry.second);
    }
    state.staged.clear();
    state.staged_bytes.clear();
    // A record left in place would take the next generation's staged files,
    // whole or not, for its own at the next start.
    replaced.hold(record);
    if (unlink(record.c_str()) != 0 && errno != ENOENT)
        end_program(EXIT_SAVE_ERROR, true, "Unable to remove \"%s\"", record.c_str());
}

std::string recover_save_family(const std::string& name)
{
    std::string warning;
    const std::string record = save_family_record_path(name);
    struct stat st;
    if (lstat(record.c_str(), &st) == 0)
    {
        std::string text;
        std::vector<std::pair<std::string, bool>> entries;
        if (read_record(record, text) && parse_record(name, text, entries))
        {
            for (const auto& entry : entries)
                if (!apply_entry(entry.first, entry.second))
                {
                    // The record stays for the next start to finish, with
                    // the staged copies it still needs.
                    end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"",
                                staged_family_path(entry.first).c_str());
                }
        }
        else
            warning = "The save commit record \"" + record
                      + "\" could not be used; the files it named were dropped.";
        unlink(record.c_str());
    }
    remove_leftovers(name);
    return warning;
}

void remove_save_family_leftovers(const std::string& name)
{
    close_save_family();
    unlink(save_family_record_path(name).c_str());
    remove_leftovers(name);
}
