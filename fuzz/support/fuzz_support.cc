/*
 * Lets one process run many fuzz inputs, each from the same game state. The first init_game_state
 * call builds the tables and options and has the result kept; later calls only put that kept state
 * back. While an interceptor is installed, the game's end of program becomes a program_ended
 * exception, which run_reader catches and counts as a refusal. The count and the stored messages
 * then make up the text by which two runs of an input are compared. Typed keys, scratch files and
 * Lua globals are held in process-wide variables, so inputs must run one after another.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "actions/interrupts.h"
#include "actions/message_effects.h"
#include "combat/ouch.h"
#include "config/command.h"
#include "config/command_line.h"
#include "config/files.h"
#include "config/macro.h"
#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/cloud_effects.h"
#include "files/item_tags.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "frontend/headless_driver.h"
#include "frontend/libgui.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl.h"
#include "game/executor.h"
#include "game/newgame_name.h"
#include "game/program_setup.h"
#include "game/startup.h"
#include "help/help_screens.h"
#include "help/tutorial.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "magic/spl-book-random.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/magic_menus.h"
#include "menus/yes_no_questions.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_turn.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "scripting/lua_yorel.h"
#include "view/directn.h"
#include "view/view.h"
#include "wizard/arena.h"
#include "wizard/crash.h"
#include "wizard/level_consistency.h"
#include "wizard/wizard.h"
#include "wizard/wizard_items.h"
#include "world/cloud.h"
#include "world/env.h"

namespace fuzz
{
namespace
{
// Grows for the whole process and is not set back between inputs, so a caller notes the value
// beforehand and compares.
long refusal_count = 0;

// Throwing meets the noreturn promise without ending the process: the stack unwinds to run_reader.
// Outside run_reader nothing here would catch it.
[[noreturn]] void throw_program_ended(int exit_code, const std::string& text)
{
    throw program_ended{exit_code, text};
}

// Owns the folder for the life of the process. Its destructor runs at a normal exit; std::abort
// skips it, so the folder of an aborted run stays on disk.
struct scratch_holder
{
    std::string path;
    scratch_holder()
    {
        const char* base = getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X characters in
        // place, which is why it gets the string's own buffer.
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/yorel-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data()))
        {
            perror("mkdtemp");
            std::abort();
        }
        path = tmpl + "/";
    }
    ~scratch_holder()
    {
        // With an error code remove_all reports a failure instead of throwing it; an exception
        // leaving this destructor would terminate the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

const std::string& scratch_dir()
{
    static scratch_holder holder;
    return holder.path;
}

// Opening with "wb" empties an existing file, so a target can reuse one name for every input
// without bytes of a longer earlier one remaining.
std::string write_scratch_file(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratch_dir() + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
    {
        perror(path.c_str());
        std::abort();
    }
    // An empty input may come with a null pointer, so nothing is written and the file is left with
    // length zero.
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);
    return path;
}

std::string write_scratch_file(const std::string& name, const std::string& text)
{
    return write_scratch_file(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void install_end_program_catch() { set_end_program_interceptor(throw_program_ended); }

void remove_end_program_catch() { set_end_program_interceptor(nullptr); }

long refusals() { return refusal_count; }

std::string input_outcome(long refusals_before)
{
    std::string outcome = refusal_count != refusals_before ? "refused\n" : "read\n";
    flush_pending_message();
    for (int slot = 0; slot < next_message_slot(); ++slot)
    {
        const message_entry& entry = stored_message(slot);
        // The channel is part of the outcome, so the same text sent to another channel counts as a
        // difference.
        outcome += std::to_string(entry.channel) + ": ";
        outcome += entry.text;
        outcome += "\n";
    }
    return outcome;
}

void count_refusal() { ++refusal_count; }

namespace
{
// An inner cell with no monster for a player whose place the input did not
// set; false when every inner cell holds one.
bool place_player_on_free_cell()
{
    if (in_bounds(you.pos()) && mgrd(you.pos()) == NON_MONSTER)
        return true;
    // The border cells are left out, and the fixed scan order gives the same level the same cell
    // every time.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            if (mgrd[x][y] == NON_MONSTER)
            {
                you.move_to_pos(coord_def(x, y));
                return true;
            }
    return false;
}
} // namespace

void use_accepted_state(int turns)
{
    if (!place_player_on_free_cell())
        return;
    const std::vector<std::string> problems = level_consistency_problems(1);
    if (!problems.empty())
    {
        fprintf(stderr, "accepted state is unsound: %s\n", problems[0].c_str());
        // An abort, not program_ended, which run_reader would count as an ordinary refusal.
        std::abort();
    }
    // The names are thrown away; the calls are made to run the naming code over every valid record
    // the reader filled.
    for (const item_record& item : mitm)
        if (is_valid_item(item))
            item_name(item, DESC_PLAIN);
    for (const item_record& item : you.inv)
        if (is_valid_item(item))
            item_name(item, DESC_INVENTORY, true, true);
    for (const monsters& mon : menv)
        if (mon.type != -1)
            monster_name(mon, DESC_PLAIN, true);
    for (int turn = 0; turn < turns; ++turn)
    {
        you.time_taken = 10;
        manage_clouds();
        run_monster_turns();
    }
}

void init_game_state()
{
    static bool done = false;
    if (done)
    {
        put_back_start_state();
        return;
    }
    done = true;

    // The program wired and the game's tables set up from the default
    // options, as start-up does: the readers check and fill the records
    // against them ("bindkey" lines look up and change the key maps).
    set_up_game_tables();

    // Must come before the next line, since it sets the save directory, inside the scratch folder,
    // that is created there.
    set_fuzz_options();
    std::filesystem::create_directories(options.save_dir);
    system_environment = environment_settings();
    system_environment.yorel_dir = YOREL_DATA_DIR "/";

    you.duration[DUR_SILENCE] = 0;
    you.religion = GOD_NO_GOD;
    yorel_state.io_inited = true;
    yorel_state.arena = false;
    yorel_view.msg_size.y = 5;
    set_screen_size(80, 25);
    clear_message_history();
    mesclr(true);

    // The watchdog counts its hits as in the game, but sleeps 1 ms between
    // them, so a runaway script is stopped in a fraction of a second.
    ylua.initial_delay = 1;
    ylua.max_delay = 1;
    // Comes last because it copies the state as it stands: a copied record changed after this
    // would lose the change at the second input.
    keep_start_state();
}

namespace
{
std::set<std::string> original_lua_globals;

std::set<std::string> lua_global_names(lua_State* ls)
{
    std::set<std::string> names;
    lua_pushnil(ls);
    while (lua_next(ls, LUA_GLOBALSINDEX))
    {
        // The type is tested before lua_tostring, which would turn a number key into a string in
        // place and confuse the next lua_next call.
        if (lua_type(ls, -2) == LUA_TSTRING)
            names.insert(lua_tostring(ls, -2));
        // Pops the value only; the key stays on the stack for lua_next to continue from.
        lua_pop(ls, 1);
    }
    return names;
}
} // namespace

void keep_original_lua_globals()
{
    // An empty set means not taken yet. The first call must precede the first script, or that
    // script's globals would count as original.
    if (original_lua_globals.empty())
        original_lua_globals = lua_global_names(ylua.lua_state());
}

void remove_new_lua_globals()
{
    lua_State* ls = ylua.lua_state();
    // Names are gathered first and cleared afterwards, so the table does not change during the
    // walk.
    std::vector<std::string> added;
    lua_pushnil(ls);
    while (lua_next(ls, LUA_GLOBALSINDEX))
    {
        if (lua_type(ls, -2) == LUA_TSTRING && !original_lua_globals.count(lua_tostring(ls, -2)))
            added.push_back(lua_tostring(ls, -2));
        lua_pop(ls, 1);
    }
    for (const std::string& name : added)
    {
        lua_pushnil(ls);
        lua_setfield(ls, LUA_GLOBALSINDEX, name.c_str());
    }
    // A metatable set on the globals would change every later script.
    lua_pushnil(ls);
    lua_setmetatable(ls, LUA_GLOBALSINDEX);
    lua_settop(ls, 0);
    // Collects only after the globals and the stack have let go of the script's values, which
    // could not be freed before.
    lua_gc(ls, LUA_GCCOLLECT, 0);
}

// The keys still to type.
static std::string typed_keys;
// Escapes answered since the typed keys ran out.
static int escapes_after_keys = 0;
// Escapes enough to leave every menu and prompt that takes one; a prompt
// that takes none (a yes-or-no question that wants Y or N) would wait for
// ever, so the run ends there.
static constexpr int MAX_ESCAPES_AFTER_KEYS = 64;

static int next_typed_key()
{
    if (typed_keys.empty())
    {
        // Reads 1 to 64 after the last key return Escape; the 65th throws, which run_reader counts
        // as a refusal.
        if (++escapes_after_keys > MAX_ESCAPES_AFTER_KEYS)
            throw program_ended{0, "the typed keys ran out"};
        return 27;
    }
    // The cast keeps bytes above 127 positive: 0xE9 is typed as 233, not as a negative key code.
    const int key = static_cast<unsigned char>(typed_keys.front());
    typed_keys.erase(0, 1);
    return key ? key : ' ';
}

// With half 2 the floor is 5 by 5 cells. Nothing clips the square, so half must be small enough to
// keep it on the map.
coord_def open_room_at_centre(int half)
{
    reset_level();
    const coord_def cell(GXM / 2, GYM / 2);
    for (int x = cell.x - half; x <= cell.x + half; ++x)
        for (int y = cell.y - half; y <= cell.y + half; ++y)
            grd[x][y] = DNGN_FLOOR;
    return cell;
}

const char* save_path_problem(const std::string& name, std::string& taken)
{
    char buffer[PLAYER_NAME_SIZE] = {};
    // The copy stops at the first NUL byte as well as at the buffer's size: "ab", NUL, "cd" is
    // taken as "ab".
    snprintf(buffer, sizeof buffer, "%s", name.substr(0, sizeof buffer - 1).c_str());
    taken = buffer;
    if (!player_name_acceptable(buffer, true, false) || !buffer[0])
        return nullptr;
    const std::string path = save_path_for(buffer, "", "sav");
    // The directory ends in '/', so a sibling whose name merely starts the same fails the
    // comparison. A path that climbs out with ".." can pass it, but is caught below by its further
    // '/'.
    const std::string& dir = options.save_dir;
    if (path.compare(0, dir.size(), dir) != 0)
        return "save path outside the save directory";
    const std::string file = path.substr(dir.size());
    // A file of its own: no folder part, and something before ".sav".
    if (file.find('/') != std::string::npos || file.size() <= strlen(".sav"))
        return "save path not a file of its own";
    return nullptr;
}

void type_keys(const std::string& keys)
{
    typed_keys = keys;
    // Each new string of keys gets its full allowance of Escapes.
    escapes_after_keys = 0;
    set_headless_key_source(next_typed_key);
}

void stop_typing()
{
    typed_keys.clear();
    // The source is removed before the queue is drained, so the draining reads cannot reach
    // next_typed_key and its throw.
    set_headless_key_source(nullptr);
    while (vezaz_framework.key_waiting())
        vezaz_framework.get_key();
}
} // namespace fuzz
