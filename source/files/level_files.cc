#include "files/level_files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "config/files.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "files/save_family.h"
#include "files/tag_file.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/safe_file.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "items/items.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10455 $");

bool write_through_descriptor(int fd, const std::string& path,
                              void (*write)(FILE* file, void* data), void* data)
{
    FILE* file = fdopen(fd, "wb");
    if (!file)
    {
        const int kept = errno;
        close(fd);
        unlink(path.c_str());
        errno = kept;
        return false;
    }
    write(file, data);
    bool ok = !ferror(file) && fflush(file) == 0;
    int kept = errno;
    if (fclose(file) != 0 && ok)
    {
        ok = false;
        kept = errno;
    }
    if (!ok)
    {
        unlink(path.c_str());
        errno = kept;
    }
    return ok;
}

bool write_bytes_through_descriptor(int fd, const std::string& path, const void* data, size_t size)
{
    const char* at = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0)
    {
        const ssize_t n = write(fd, at, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = EIO;
            ok = false;
            break;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    int kept = errno;
    if (close(fd) != 0 && ok)
    {
        ok = false;
        kept = errno;
    }
    if (!ok)
    {
        unlink(path.c_str());
        errno = kept;
    }
    return ok;
}

// Puts the temporary at `temp`, written whole, in place of `path`.
static bool rename_into_place(const std::string& temp, const std::string& path)
{
    if (rename(temp.c_str(), path.c_str()) != 0)
    {
        const int kept = errno;
        unlink(temp.c_str());
        errno = kept;
        return false;
    }
    return true;
}

bool write_file_atomically(const std::string& path, void (*write)(FILE* file, void* data),
                           void* data)
{
    std::string temp = path + ".tmpXXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0 || !write_through_descriptor(fd, temp, write, data))
        return false;
    return rename_into_place(temp, path);
}

bool write_bytes_atomically(const std::string& path, const void* data, size_t size)
{
    std::string temp = path + ".tmpXXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0 || !write_bytes_through_descriptor(fd, temp, data, size))
        return false;
    return rename_into_place(temp, path);
}

namespace
{
struct tag_file_job
{
    int kind;
    bool extended_header;
};

void write_tag_file_job(FILE* file, void* data)
{
    const tag_file_job& job = *static_cast<tag_file_job*>(data);
    write_tag_file(file, job.kind, job.extended_header);
}
} // namespace

// Writes the level in memory to the file `path` (staged while the save
// family is open), through a temporary file; a failure ends the game
// naming the path.
static void write_level_to(const std::string& path, bool family_member)
{
    you.prev_targ = MHITNOT;
    you.prev_grd_targ = coord_def(0, 0);
    fix_item_coordinates();
    // The file is made whole in memory and written at once; the buffer keeps
    // its room from one level to the next.
    static tag_buffer bytes;
    bytes.clear();
    write_tag_file(bytes, TAGTYPE_LEVEL, false);
    const bool written = family_member ? write_family_bytes(path, bytes.data(), bytes.size(), false)
                                       : write_bytes_atomically(path, bytes.data(), bytes.size());
    if (!written)
        end_program(EXIT_SAVE_ERROR, true, "Unable to open \"%s\" for writing", path.c_str());
}

void write_level_file(int absolute_depth, int level_type, int branch)
{
    write_level_to(level_file_name(you.your_name, absolute_depth, branch, level_type, false), true);
}

std::string write_pending_level_file(int absolute_depth, int level_type, int branch)
{
    const std::string path =
        level_file_name(you.your_name, absolute_depth, branch, level_type, false);
    // While the family is open the departure copy is staged like every other
    // write, and waits for the next commit under the same name.
    if (save_family_open())
    {
        write_level_to(path, true);
        return staged_family_path(path);
    }
    write_level_to(path + ".pending", false);
    return path + ".pending";
}

void commit_pending_level_file(const std::string& pending)
{
    static const std::string suffix = ".pending";
    if (save_family_open() || pending.size() <= suffix.size())
        return;
    const std::string path = pending.substr(0, pending.size() - suffix.size());
    if (rename(pending.c_str(), path.c_str()) != 0)
        end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"", pending.c_str());
}

void read_level_file_bytes(const std::vector<unsigned char>& content, const std::string& path)
{
    tag_reader file(&content);
    unsigned char major = 0, minor = 0;
    std::string reason;
    if (!check_save_version(file, major, minor, &reason))
        end_program(EXIT_SAVE_ERROR, false, "\nLevel file is invalid.  %s (%s)\n", reason.c_str(),
                    path.c_str());
    read_tag_file(file, path, TAGTYPE_LEVEL, minor);
    if (!file.at_end())
        end_program(EXIT_SAVE_ERROR, false, "\nIncomplete read of \"%s\" - aborting.\n",
                    path.c_str());
}

bool load_level_tag_only(int branch, int absolute_depth)
{
    const std::string path =
        level_file_name(you.your_name, absolute_depth, branch, LEVEL_DUNGEON, false);
    // A FIFO, a device or a giant file in a visited level's place is not
    // waited on: travel just finds no stairs there.
    FILE* file = open_file_safely(family_read_path(path), MAX_FAMILY_FILE_BYTES);
    if (!file)
        return false;
    unsigned char major = 0, minor = 0;
    if (!check_save_version(file, major, minor, nullptr))
    {
        fclose(file);
        return false;
    }
    // A tag refused or cut short leaves the level half read: the caller
    // must not take it for the level's stairs. Only the level's own map may
    // stand first: a file that opens with another of a level's tags (its
    // monsters, say) holds no map to travel through.
    const bool read = read_tag(file, minor, TAGTYPE_LEVEL) == TAG_LEVEL;
    fclose(file);
    return read;
}

std::string bones_file_name()
{
    if (you.level_type != LEVEL_PORTAL_VAULT)
        return level_file_name("bones", you.your_level, you.branch, you.level_type, true);
    return save_path_for("bones", "", you.level_type_ext.empty() ? "ptl" : you.level_type_ext,
                         true);
}

// Anything at the name counts, a FIFO or a link included: it is never
// opened to find out, and never written over.
static bool something_at(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

void save_bones_file(bool force)
{
    if (!force && (you.your_level <= 1 || you.branch == BRANCH_ECUMENICAL_TEMPLE))
        return;
    const std::string path = bones_file_name();
    if (something_at(path))
        return;
    ghost_records = bones_ghost_list();
    if (ghost_records.empty())
        return;
    tag_file_job job = {TAGTYPE_GHOST, true};
    if (!write_file_atomically(path, write_tag_file_job, &job))
    {
        mprf_channel(MSGCH_ERROR, "Error creating ghost file: %s", path.c_str());
        more_prompt();
    }
}

// Reads a 16-bit value as the tag primitives store it, high byte first.
static bool read_short(FILE* file, int& value)
{
    const int high = fgetc(file);
    const int low = fgetc(file);
    if (high == EOF || low == EOF)
        return false;
    value = (high << 8) | low;
    return true;
}

void load_bones_ghosts()
{
    const std::string path = bones_file_name();
    // The bones files are shared with other players: anything but a regular
    // file of a sound size is refused with a message and left where it is.
    safe_read_result opened;
    FILE* file = open_file_safely(path, MAX_FAMILY_FILE_BYTES, &opened);
    if (!file)
    {
        if (opened.status != safe_read_status::missing)
            mprf_channel(MSGCH_WARN, "Bones file is invalid: %s It was not loaded.",
                         opened.error.c_str());
        return;
    }
    // The version bytes follow the rule of save files; a bones file of any
    // other version is refused with a message and stays where it is.
    unsigned char major = 0, minor = 0;
    std::string reason;
    if (!check_save_version(file, major, minor, &reason))
    {
        fclose(file);
        mprf_channel(MSGCH_WARN, "Bones file is invalid: %s (%s) It was not loaded.", path.c_str(),
                     reason.c_str());
        return;
    }
    int marker = 0;
    bool good = read_short(file, marker) && marker == GHOST_FILE_MARKER;
    if (good)
    {
        for (int i = 0; i < 12; ++i)
            fgetc(file);
        good = !feof(file);
    }
    if (!good)
    {
        // A foreign or damaged file stays where it is.
        fclose(file);
        return;
    }
    ghost_records.clear();
    const bool read = read_tag_file(file, path, TAGTYPE_GHOST, minor);
    // The tags must have taken the whole file.
    if (!read || (!feof(file) && fgetc(file) != EOF))
    {
        fclose(file);
        return;
    }
    fclose(file);
    if (!ghosts_are_valid())
    {
        mprf_channel(MSGCH_DIAGNOSTICS,
                     "Refusing to load buggy ghost from file \"%s\"! Note that all bones files "
                     "from 0.4.x are invalid, so you should delete them. If this is a newer "
                     "ghost, please submit a bug report.",
                     path.c_str());
        return;
    }
    unlink(path.c_str());
    // The last ten slots are kept free for monsters the level makes later.
    for (int slot = 0; slot < MAX_MONSTERS - 10 && !ghost_records.empty(); ++slot)
        if (menv[slot].type == -1)
        {
            monster_set_ghost(menv[slot], ghost_records.front());
            monster_ghost_setup(menv[slot]);
            ghost_records.erase(ghost_records.begin());
        }
}
