#include "files/savefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/tag_file.h"
#include "files/tutorial_tags.h"
#include "foundation/file_read_ahead.h"
#include "foundation/message_history.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/text_console.h"
#include "chronicle/kills.h"
#include "chronicle/notes.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10455 $");

std::set<level_id> existing_levels;

// Restores yorel_state.saving_game on every way out of a save.
struct saving_game_scope
{
    bool kept = yorel_state.saving_game;
    saving_game_scope() { yorel_state.saving_game = true; }
    ~saving_game_scope() { yorel_state.saving_game = kept; }
};

namespace
{
using side_writer = void (*)(tag_writer& th);
using side_reader = void (*)(tag_reader& th);
using side_stamp = uint64_t (*)();

void read_message_side_file(tag_reader& th) { load_message_history(th); }
uint64_t stash_tracker_stamp() { return stash_tracker.changes.value(); }

// The side files in the order they are written and read; the Lua data sits
// between the first and the second. A file whose record keeps a change
// mark (foundation/change_stamp.h) names it.
const struct
{
    const char* ext;
    side_writer write;
    side_reader read;
    side_stamp stamp;
} side_files[] = {
    {"st", write_stash_tracker, read_stash_tracker, stash_tracker_stamp},
    {"kil", save_kill_records, load_kill_records, nullptr},
    {"tc", write_travel_cache, read_travel_cache, nullptr},
    {"nts", save_notes, load_notes, journal_notes_stamp},
    {"tut", write_tutorial_chunk, read_tutorial_chunk, nullptr},
    {"msg", save_message_history, read_message_side_file, message_history_stamp},
};
constexpr size_t NUM_SIDE_FILES = sizeof side_files / sizeof side_files[0];

// The mark each side file's record showed when its file in place was
// written or read, while that holds. A save leaves out the file of a record
// still showing it, without making it, so long as the file in place is
// still the one written or read then (save_family.h).
struct side_file_mark
{
    bool known = false;
    uint64_t stamp = 0;
};
side_file_mark side_marks[NUM_SIDE_FILES];

bool side_file_unchanged(size_t i, const std::string& path)
{
    return side_files[i].stamp && side_marks[i].known
           && side_marks[i].stamp == side_files[i].stamp() && family_file_unchanged(path);
}

// After a restore read the file whole into its record, exactly: the record
// now shows what the file holds.
void note_side_file_read(size_t i, const std::string& path)
{
    if (!side_files[i].stamp)
        return;
    side_marks[i].known = true;
    side_marks[i].stamp = side_files[i].stamp();
    note_family_file_read(path);
}

// The side files and the player file are made whole in memory, each in
// the room the family keeps for it, which the save then keeps as it lies.
bool write_side_file(const std::string& path, side_writer write)
{
    tag_buffer& bytes = family_file_buffer(path);
    tag_writer th(&bytes);
    write(th);
    return write_family_buffer(path, bytes);
}

bool write_player_file(const std::string& path)
{
    tag_buffer& bytes = family_file_buffer(path);
    write_tag_file(bytes, TAGTYPE_PLAYER, false);
    return write_family_buffer(path, bytes);
}

std::string family_path(const char* ext) { return save_path_for(you.your_name, "", ext); }

// The paths of the files of the character's family, its name made safe for
// a file name once for them all: each is that with its extension.
class family_paths
{
public:
    family_paths() : _base(save_path_for(you.your_name, "", "")) {}
    std::string of(const char* ext) const { return _base + '.' + ext; }

private:
    std::string _base;
};
} // namespace

void write_saved_game(bool leave_game, const char* farewell)
{
    saving_game_scope saving;
    // Every file is staged first and the family committed at the end, so a
    // kill at any moment leaves the last save or this one whole.
    side_file_mark written[NUM_SIDE_FILES];
    for (size_t i = 0; i < NUM_SIDE_FILES; ++i)
    {
        const std::string side_path = family_path(side_files[i].ext);
        if (side_file_unchanged(i, side_path))
            written[i] = side_marks[i];
        else if (write_side_file(side_path, side_files[i].write) && side_files[i].stamp
                 && save_family_open())
        {
            written[i].known = true;
            written[i].stamp = side_files[i].stamp();
        }
        // A side file that cannot be written is skipped (and is made again
        // at the next save).
        if (i == 0)
        {
            const std::string lua = family_path("lua");
            ylua.call_save_hook(save_family_open() ? staged_family_path(lua) : lua);
            adopt_staged_family_file(lua);
        }
    }
    const std::string path = family_path("sav");
    if (!write_player_file(path))
        end_program(EXIT_SAVE_ERROR, true, "Unable to open \"%s\" for writing!\n", path.c_str());
    if (leave_game && !you.entering_level)
        write_level_file(you.your_level, you.level_type, you.branch);
    commit_save_family();
    for (size_t i = 0; i < NUM_SIDE_FILES; ++i)
        side_marks[i] = written[i];

    if (!leave_game)
        return;
    clear_screen();
    if (farewell)
        end_program(EXIT_ORDINARY, false, "%s", farewell);
    end_program(EXIT_ORDINARY, false, "See you soon, %s!", you.your_name);
}

// The data that "c_save" wrote, run from its own path as an untrusted script
// (source text only, under the user interpreter's guards); a file that does
// not run is reported at start-up and the game goes on. The file is read
// into `text` by `read`, read ahead or not.
static void restore_lua_side_file(const std::string& path, file_read_ahead& ahead, size_t read,
                                  std::string& text)
{
    // Nothing at the name (a link to nothing included) is no Lua data. The
    // file's own read opens without blocking, takes a regular file only,
    // within its bound, and names what it refuses.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return;
    if (ylua.lua_execfile_read(path, ahead.take(read), text) != 0)
        yorel_state.add_startup_error("The Lua data in \"" + path
                                      + "\" is damaged and was not restored: " + ylua.error);
}

// The player file, read whole and its tags from memory.
static void read_player_file(const std::string& path)
{
    kept_file_block buffer;
    tag_buffer& content = buffer.bytes;
    const safe_read_result opened = read_file_safely(path, MAX_FAMILY_FILE_BYTES, content);
    if (opened.status == safe_read_status::not_regular
        || opened.status == safe_read_status::too_large)
        end_program(EXIT_SAVE_ERROR, false, "\nSave file refused: %s\n", opened.error.c_str());
    if (!opened.ok())
        end_program(EXIT_SAVE_ERROR, true, "Unable to open %s for reading!\n", path.c_str());
    tag_reader file(content.data(), content.size());
    unsigned char major = 0, minor = 0;
    std::string reason;
    if (!check_save_version(file, major, minor, &reason))
        end_program(EXIT_SAVE_ERROR, false, "\nSave file is invalid.  %s (%s)\n", reason.c_str(),
                    path.c_str());
    // Names that differ may share one file name ("Ad.va" and "Adva"): the
    // save keeps its character's whole name, and only that name resumes it.
    const std::string asked(you.your_name, strnlen(you.your_name, PLAYER_NAME_SIZE));
    read_tag_file(file, path, TAGTYPE_PLAYER, minor);
    const std::string stored(you.your_name, strnlen(you.your_name, PLAYER_NAME_SIZE));
    if (stored != asked)
        end_program(EXIT_SAVE_ERROR, false,
                    "\nThe save \"%s\" belongs to %s, not to %s: choose another name.\n",
                    path.c_str(), stored.c_str(), asked.c_str());
    // The tags must have taken the whole file.
    if (!file.at_end())
        end_program(EXIT_SAVE_ERROR, false, "\nIncomplete read of \"%s\" - aborting.\n",
                    path.c_str());
}

void read_saved_game()
{
    // The player file keeps the name it is read by.
    const family_paths paths;

    // The side files are read ahead while the player file and each side
    // file before them are decoded, each into the buffer its loader decodes
    // it from: the stash tracker into the room kept for files read whole,
    // the journal and the history into the rooms they keep, the rest into
    // buffers of their own. The buffers outlast the reading ahead.
    // The Lua data is read after the first side file, where it is run.
    kept_file_buffer stash_room;
    tag_buffer kills_bytes, travel_bytes, tutorial_bytes, messages_room;
    std::vector<unsigned char> notes_room;
    std::string lua_text;
    if (journal_notes.empty())
        notes_room = journal_notes.take_room();
    take_message_history_room(messages_room);
    const auto ahead_index = [](size_t side) { return side == 0 ? side : side + 1; };
    constexpr size_t LUA_AHEAD_INDEX = 1;
    std::vector<file_read_ahead::file> ahead_files(NUM_SIDE_FILES + 1);
    ahead_files[LUA_AHEAD_INDEX].path = paths.of("lua");
    ahead_files[LUA_AHEAD_INDEX].max_bytes = LUA_FILE_MAX_BYTES;
    ahead_files[LUA_AHEAD_INDEX].text = &lua_text;
    for (size_t i = 0; i < NUM_SIDE_FILES; ++i)
    {
        file_read_ahead::file& file = ahead_files[ahead_index(i)];
        file.path = paths.of(side_files[i].ext);
        const side_reader read = side_files[i].read;
        if (read == read_stash_tracker)
        {
            file.max_bytes = MAX_STASH_FILE_BYTES;
            file.vector = &stash_room.bytes;
        }
        else if (read == load_kill_records)
        {
            file.max_bytes = MAX_KILLS_FILE_BYTES;
            file.block = &kills_bytes;
        }
        else if (read == read_travel_cache)
        {
            file.max_bytes = MAX_TRAVEL_CACHE_FILE_BYTES;
            file.block = &travel_bytes;
        }
        else if (read == load_notes)
        {
            file.max_bytes = MAX_NOTES_FILE_BYTES;
            file.vector = &notes_room;
        }
        else if (read == read_message_side_file)
        {
            file.max_bytes = MAX_MESSAGE_HISTORY_FILE_BYTES;
            file.block = &messages_room;
        }
        else
        {
            file.max_bytes = MAX_TUTORIAL_FILE_BYTES;
            file.block = &tutorial_bytes;
        }
    }
    file_read_ahead ahead(std::move(ahead_files));

    read_player_file(paths.of("sav"));

    for (size_t i = 0; i < NUM_SIDE_FILES; ++i)
    {
        const std::string path = paths.of(side_files[i].ext);
        const whole_file_read got = whole_file_outcome(ahead.take(ahead_index(i)));
        if (side_files[i].read == read_message_side_file)
        {
            // A damaged history is dropped with a start-up warning.
            if (load_message_history_bytes(path, got, messages_room))
                note_side_file_read(i, path);
            continue;
        }
        if (side_files[i].read == read_stash_tracker)
        {
            // A damaged tracker is dropped with a start-up warning.
            const std::vector<unsigned char>& bytes = stash_room.bytes;
            if (load_stash_tracker_bytes(path, got, bytes.data(), bytes.size()))
                note_side_file_read(i, path);
            restore_lua_side_file(paths.of("lua"), ahead, LUA_AHEAD_INDEX, lua_text);
            continue;
        }
        if (side_files[i].read == read_travel_cache)
        {
            // A damaged cache is dropped with a start-up warning.
            load_travel_cache_bytes(path, got, travel_bytes.data(), travel_bytes.size());
            continue;
        }
        if (side_files[i].read == load_kill_records)
        {
            // Read whole so that its counts are checked against its size.
            load_kill_records_bytes(path, got, kills_bytes.data(), kills_bytes.size());
            continue;
        }
        if (side_files[i].read == load_notes)
        {
            // A damaged journal is dropped with a start-up warning. Notes
            // taken before are kept ahead of those read, and the journal is
            // then more than its file.
            const bool fresh = journal_notes.empty();
            if (load_notes_bytes(path, got, notes_room) && fresh)
                note_side_file_read(i, path);
            continue;
        }
        // The tutorial state, within its bound.
        if (got == whole_file_read::read)
        {
            tag_reader th(tutorial_bytes.data(), tutorial_bytes.size());
            side_files[i].read(th);
        }
        else if (got == whole_file_read::failed)
            yorel_state.add_startup_error("The tutorial state in \"" + path
                                          + "\" is damaged and was not restored.");
    }
}

bool is_saved_character_file(const std::string& name)
{
    // The user-id text before the extension is empty on this platform.
    const std::string pattern = ".sav";
    const size_t at = name.find(pattern);
    return at != std::string::npos && at + pattern.size() == name.size()
           && name.size() > pattern.size();
}

save_summary read_save_summary(const std::string& path)
{
    save_summary summary;
    // Another character's save that is not a regular file, or is too large,
    // is simply not listed.
    FILE* file = open_file_safely(path, MAX_FAMILY_FILE_BYTES);
    if (!file)
        return summary;
    unsigned char major = 0, minor = 0;
    if (check_save_version(file, major, minor, nullptr))
    {
        // The player tag is read into `you`, which is put back afterwards.
        const player kept = you;
        if (read_tags(file, TAGTYPE_PLAYER_NAME, minor, nullptr))
            save_summary_from_player(summary, you);
        you = kept;
    }
    fclose(file);
    return summary;
}

std::vector<save_summary> list_saved_characters()
{
    std::vector<save_summary> saved;
    const std::string dir = options.save_dir.empty() ? "." : options.save_dir;
    for (const std::string& name : list_directory_files(dir))
        if (is_saved_character_file(name))
        {
            save_summary summary = read_save_summary(save_dir_file_name(name));
            if (!summary.name.empty())
                saved.push_back(summary);
        }
    std::sort(saved.begin(), saved.end(),
              [](const save_summary& a, const save_summary& b) { return b < a; });
    return saved;
}

void save_game_state()
{
    write_saved_game(false, nullptr);
    if (yorel_state.seen_hups)
        write_saved_game(true, nullptr);
}
