// The main of every test executable.
//
// A death test's child is the test process forked at the statement ("fast"
// style): it sees the state the test's own code sees, and costs a fork
// instead of a fresh start of the test program, which registers and filters
// every test again (most of a one-process run's time went there). Every test
// that asserts a death also runs in a process of its own in the suite
// (tests/process_tests.py), where that state is start-up's and the test's
// alone, so global game state left by one test never decides the child of
// another there; in the one-process runs the child carries what earlier
// tests left, which those runs exist to find. A test whose statement must
// see the state of a process that has run nothing else (an unseeded
// generator, tables not yet built) asks for the "threadsafe" style, which
// starts the test program afresh for each child.
//
// After every test the records most tests write (the options, the
// environment settings, the run state, the player, the level, the view
// geometry, the monster tile cache, the mouse mode, the headless front end
// and the display tables
// built from the options) are put back as they were when the program
// started, the key maps are built afresh from the default bindings, the
// keymaps and macros emptied, queued
// keys and the waiting message are dropped, and the Lua
// interpreters' garbage is collected, so the tests pass as one process in
// any order. Tests that change other global state restore
// it themselves.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "actions/environment_effects.h"
#include "actions/interrupts.h"
#include "actions/message_effects.h"
#include "combat/ouch.h"
#include "config/command.h"
#include "config/command_line.h"
#include "config/macro.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/overmap.h"
#include "files/item_tags.h"
#include "files/savefile.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "frontend/tileflavour.h"
#include "frontend/tilemcache.h"
#include "frontend/tilesdl.h"
#include "game/executor.h"
#include "game/program_setup.h"
#include "game/startup.h"
#include "help/help_screens.h"
#include "help/tutorial.h"
#include "items/identify.h"
#include "magic/spl-book-random.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/magic_menus.h"
#include "menus/status_lights.h"
#include "menus/yes_no_questions.h"
#include "monster_rules/ench_effects.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/god_monsters.h"
#include "religion/religion.h"
#include "scripting/lua_yorel.h"
#include "temp_files.h"
#include "travel/interlevel.h"
#include "travel/travel_cache.h"
#include "view/directn.h"
#include "view/view.h"
#include "wizard/arena.h"
#include "wizard/crash.h"
#include "wizard/debug_checks.h"
#include "wizard/wizard.h"
#include "wizard/wizard_items.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// A death inside a test ends the game without ending the test process (a
// test reads how it ended through game_over_catch.h); the hit points show
// the code after the fatal call a dead player (an instant death leaves them
// as they were).
void keep_test_process(const score_entry&)
{
    if (you.hp > 0)
        you.hp = 0;
}
// The tests run in a directory of their own, so that the default save
// directory "saves/" (level changes store levels there) is a fresh one. It
// is emptied after every test.
std::string test_save_dir;

class GlobalRecordRestorer : public testing::EmptyTestEventListener
{
public:
    GlobalRecordRestorer()
        : start_environment(system_environment), start_state(yorel_state), start_player(you),
          start_level(env), start_view(yorel_view), start_mouse_mode(mouse_mode),
          start_window_width(vezaz_framework.m_window_width),
          start_window_height(vezaz_framework.m_window_height),
          start_layer(vezaz_framework.m_active_layer), start_type_ids(get_typeid_array())
    {
        for (int b = 0; b < NUM_BRANCHES; ++b)
            start_branch_flags[b] = branches[b].branch_flags;
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // The options record cannot be copied: the defaults, and the runtime
        // fields that the defaults leave alone, as a fresh record has them.
        set_default_options(options);
        static const option_set fresh;
        options.show_more_prompt = fresh.show_more_prompt;
        options.last_name = fresh.last_name;
        options.last_species = fresh.last_species;
        options.last_job = fresh.last_job;
        options.last_chaos_knight = fresh.last_chaos_knight;
        options.last_death_knight = fresh.last_death_knight;
        options.last_priest = fresh.last_priest;
        options.last_weapon = fresh.last_weapon;
        options.last_book = fresh.last_book;
        options.last_wand = fresh.last_wand;
        options.last_random_pick = fresh.last_random_pick;
        options.tutorial = tutorial_state();
        // The display tables are built from the options, as at start-up.
        set_up_display_tables();
        feature_short_desc_overrides.clear();
        system_environment = start_environment;
        yorel_state = start_state;
        you = start_player;
        env = start_level;
        // The event router keeps the masks of listeners that are gone (a
        // test's death watch, a marker's subscriptions), and a test that
        // reads the masks would see the last test's.
        dungeon_event_dispatcher.clear();
        // Copying a level leaves out each monster's per-turn fields.
        for (monsters& mon : env.menv)
        {
            mon.ench_countdown = 0;
            mon.shield_blocks = 0;
            mon.seen_context.clear();
        }
        // The level's remembered words went back; so do the cache entries
        // they named.
        mcache_destroy_all();
        // The status panel draws its lights afresh.
        reset_status_lights();
        // No item kind a test identified stays known.
        get_typeid_array() = start_type_ids;
        // Branch flags (an Orb placed on a level marks its branch).
        for (int b = 0; b < NUM_BRANCHES; ++b)
            branches[b].branch_flags = start_branch_flags[b];
        // The level's smoke and mist seeds are rebuilt on every level entry.
        environment_seeds.clear();
        // What travel learned of the levels a test left.
        travel_cache.clear();
        // The last travel destination: a test that travelled on its level
        // leaves it, and the next travel prompt would offer it on Enter.
        translevel_target = travel_target();
        travel_target_text.clear();
        // The cell the pointer last described.
        forget_briefly_described_cell();
        // The dungeon overview a test filled (shops, altars, portals, notes):
        // the next save a test writes would carry it.
        clear_overview();
        // The levels a test generated or stored.
        existing_levels.clear();
        std::error_code ignored;
        std::filesystem::remove_all(test_save_dir, ignored);
        std::filesystem::create_directories(test_save_dir, ignored);
        yorel_view = start_view;
        mouse_mode = start_mouse_mode;
        // The headless front end opens on first use; the next test opens it
        // afresh at the starting window size.
        vezaz_framework.shutdown();
        vezaz_framework.m_window_width = start_window_width;
        vezaz_framework.m_window_height = start_window_height;
        vezaz_framework.m_active_layer = start_layer;
        // No key typed ahead and no message waiting to be written carries
        // into the next test.
        reset_key_buffer();
        key_wait_observer = nullptr;
        // A death turned note taking off and left its record.
        set_notes_active(start_notes_active);
        journal_notes.clear();
        // No god's monster or message group queued for the next turn.
        pending_god_monsters.clear();
        pending_god_monster_callbacks.clear();
        pending_god_messages = pending_god_message_queues();
        game_over_handler = keep_test_process;
        // The default bindings, without any a test made.
        clear_keymap_tables();
        init_keymap_tables();
        // No keymap, macro or user-function name a test defined.
        clear_macro_maps();
        mesclr(true);
        flush_pending_message();
        clear_message_history();
        mesclr(true);
        clear_skip_more();
        lines_since_more = 0;
        messages_suppressed = false;
        message_marker_pending = false;
        // The interpreters live for the whole run: the garbage one test
        // leaves must not count against the memory cap of the next.
        for (YLua* lua : {&ylua, &dungeon_lua})
            if (lua->has_state())
                lua_gc(lua->lua_state(), LUA_GCCOLLECT, 0);
    }

private:
    const environment_settings start_environment;
    const run_state start_state;
    const player start_player;
    const level_environment start_level;
    const view_geometry start_view;
    const int start_mouse_mode;
    const int start_window_width;
    const int start_window_height;
    const int start_layer;
    const type_id_array start_type_ids;
    unsigned start_branch_flags[NUM_BRANCHES] = {};
    const bool start_notes_active = notes_active();
};
} // namespace

int main(int argc, char** argv)
{
    testing::GTEST_FLAG(death_test_style) = "fast";
    testing::InitGoogleTest(&argc, argv);
    // As at the game's start-up, first thing: the program wired, the fixed
    // tables (the key maps among them) and the display tables from the
    // default options (game/program_setup.h). The lookups and the rest are
    // left to the fixtures, so a test in a fresh process (a death test's
    // child) sees the state from before the rest of start-up.
    wire_program();
    set_up_fixed_tables();
    set_up_display_tables();
    game_over_handler = keep_test_process;
    // A death test's child runs in its parent's directory.
    std::string run_dir = test_temp_base() + "yorel-test-run-XXXXXX";
    const char* inherited = getenv("YOREL_TEST_RUN_DIR");
    const bool owner = !inherited;
    const std::string run_path = owner ? mkdtemp(run_dir.data()) : inherited;
    if (owner)
    {
        setenv("YOREL_TEST_RUN_DIR", run_path.c_str(), 1);
        note_suite_temp_path(run_path);
    }
    test_save_dir = run_path + "/saves/";
    std::error_code ignored;
    std::filesystem::create_directories(test_save_dir, ignored);
    if (chdir(run_path.c_str()) != 0)
        return 1;
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalRecordRestorer);
    const int result = RUN_ALL_TESTS();
    if (owner)
    {
        // Temporary paths the tests listed, among them those that death
        // tests' children left behind.
        std::ifstream listed(run_path + "/temp-paths.txt");
        for (std::string path; std::getline(listed, path);)
            if (path.rfind(test_temp_base(), 0) == 0)
                std::filesystem::remove_all(path, ignored);
        std::filesystem::remove_all(run_path, ignored);
    }
    return result;
}
