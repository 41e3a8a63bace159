/*
 * Puts the crash report together and chooses where it goes. write_crash_report opens the crash
 * file and moves the error stream onto it, then calls the dump helpers in turn. Some of them are
 * handed the stream, others print to stderr or through the message channels, so the redirection
 * and set_msg_dump_file have to come first. If the file cannot be had, standard output takes its
 * place.
 */
#include "wizard/crash.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <lua.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "levelgen/levgen_info.h"
#include "levelgen/luadgn.h"
#include "levelgen/monster_grid_check.h"
#include "player/player.h"
#include "wizard/debug_checks.h"
#include "wizard/debug_dump.h"
#include "world/env.h"
#include "world/level_id.h"
#include "world/mapmark.h"

REVISION("$Rev: 10652 $");

static const char* const BLOCK_OPEN = "<<<<<<<<<<<<<<<<<<<<<<\n";
static const char* const BLOCK_CLOSE = ">>>>>>>>>>>>>>>>>>>>>>\n";

std::string crash_report_path(const std::string& character_name, long when)
{
    // With both directories empty no slash is added and the path is relative to the current
    // directory. A morgue_dir of "morgue", a name kept as "Ann" and a time of 1200 give
    // "morgue/crash-Ann-1200.txt".
    std::string dir =
        !options.morgue_dir.empty() ? options.morgue_dir : system_environment.yorel_dir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // The name may hold anything the player typed: only safe bytes reach the
    // file name, so the report stays inside its directory.
    return dir + "crash-" + filename_safe_name(character_name) + "-" + std::to_string(when)
           + ".txt";
}

static void _write_place(FILE* out)
{
    fprintf(out, "\nPlace info:\n");
    fprintf(out, "your_level = %d, branch = %d, level_type = %d, type_name = %s\n\n",
            you.your_level, static_cast<int>(you.branch), static_cast<int>(you.level_type),
            you.level_type_name.c_str());

    const std::string place = level_text(current_level_id(), false, true);
    // A level without the key yields ABSENT, which does not match a real level name, so the second
    // line appears for a missing key as well as for a changed one.
    const std::string generated = env.properties.exists("level_id_key")
                                      ? static_cast<std::string>(env.properties["level_id_key"])
                                      : std::string("ABSENT");
    fprintf(out, "Level id: %s\n", place.c_str());
    if (place != generated)
        fprintf(out, "Level id when level was generated: %s\n", generated.c_str());
}

static void _write_markers(FILE* out)
{
    fprintf(out, "Markers:\n%s", BLOCK_OPEN);
    // The scan's complaints and the lines below are sent as messages, so they land between the
    // brackets only while the message dump points at out.
    check_map_markers();
    const std::vector<map_marker*> all = env.markers.get_all_markers(MARKER_ANY);
    for (size_t i = 0; i < all.size(); ++i)
    {
        const map_marker* marker = all[i];
        // Lua markers are left to dump_lua_markers, which numbers them by the same list positions.
        if (!marker || marker->type == MARKER_LUA)
            continue;
        mprf_channel(MSGCH_DIAGNOSTICS, "Marker %d at (%d, %d): %s", static_cast<int>(i),
                     marker->pos.x, marker->pos.y, marker->describe().c_str());
    }
    fprintf(out, "%s", BLOCK_CLOSE);
}

// The dungeon scripts' persistent data, or why there is none; the Lua
// stack is left as it was found.
static void _write_lua_persist(FILE* out)
{
    fprintf(out, "Lua persistent data:\n%s", BLOCK_OPEN);
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    std::string text;
    if (dungeon_lua.lua_call_function("persist_to_string", 0, 1))
    {
        // The exact type is tested because lua_tostring would also turn a number into text. The
        // string is copied before lua_settop drops the result that owns it.
        if (lua_type(ls, -1) == LUA_TSTRING)
            text = lua_tostring(ls, -1);
        else
            text = "persist_to_string() returned nothing";
    }
    else
        text = "error (persist_to_string): " + dungeon_lua.error;
    fprintf(out, "%s", text.c_str());
    lua_settop(ls, top);
    fprintf(out, "%s\n", BLOCK_CLOSE);
}

void write_crash_report()
{
    const std::string path = crash_report_path(you.your_name, static_cast<long>(time(nullptr)));
    fprintf(stderr, "\nWriting crash info to %s\n", path.c_str());

    // The report's name is made from outside text: a link planted there is
    // not followed and a FIFO not waited on, and a file of that name that
    // is also another file's (a hard link) is replaced by a fresh one, not
    // emptied and written through. The error stream is moved onto the file,
    // so that everything the crash prints lands in the report.
    errno = 0;
    FILE* out = nullptr;
    // There is no O_TRUNC here: it would empty a hard-linked file before the link count is known.
    // ftruncate does that job after the checks.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink != 1)
    {
        close(fd);
        unlink(path.c_str());
        // O_EXCL makes this open fail if the name has come back since the unlink.
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
        && ftruncate(fd, 0) == 0)
    {
        // Text still buffered for the old error stream goes out before the descriptor changes its
        // target.
        fflush(stderr);
        if (dup2(fd, STDERR_FILENO) >= 0)
            out = stderr;
    }
    else if (fd >= 0)
        errno = EINVAL;
    // dup2 has given the file a second descriptor, so closing this one leaves the error stream
    // open.
    if (fd >= 0)
        close(fd);
    if (!out)
    {
        fprintf(stdout, "\nUnable to open file '%s' for writing: %s\n", path.c_str(),
                strerror(errno));
        out = stdout;
    }
    // Unbuffered, so that what has been written survives if a later step of the report crashes.
    setvbuf(out, nullptr, _IONBF, 0);
    set_msg_dump_file(out);

    if (!last_assert_message.empty())
        fprintf(out, "%s\n\n", last_assert_message.c_str());
    fprintf(out, "Revision: %d\n", highest_revision());
    fprintf(out, "Version: %s\n", GAME_WINDOW_CAPTION);
    fprintf(out, "%s\n\n", GAME_FRONT_END_LINE);
    crash_report_platform_hook();
    crash_report_platform_hook_2();

    _write_place(out);
    dump_levgen_info();
    _write_markers(out);

    if (out != stdout)
        fprintf(out, "\nMessages:\n%s%s%s", BLOCK_OPEN, get_last_messages(1000).c_str(),
                BLOCK_CLOSE);

    // This comes before debug_dump_player, which clears the arena flags that the run state prints.
    dump_run_state(yorel_state);
    debug_dump_player(out);
    check_item_links();
    check_monster_grid();

    fprintf(out, "ylua stack:\n");
    print_user_lua_stack();
    fprintf(out, "dlua stack:\n");
    print_dungeon_lua_stack();

    _write_lua_persist(out);

    fprintf(out, "Lua marker contents:\n%s", BLOCK_OPEN);
    dump_lua_markers(out);
    fprintf(out, "%s", BLOCK_CLOSE);

    set_msg_dump_file(nullptr);
}

void crash_file_report::write_report() { write_crash_report(); }
