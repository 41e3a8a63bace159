// The game state every input of a fuzz target starts from (fuzz_support.h):
// what init_game_state set up is kept on its first call and put back on
// every later one, so that no input sees what an earlier one changed and a
// failing input fails alone as it failed after others.
#include <lua.hpp>
#include <memory>
#include <vector>

#include "actions/environment_effects.h"
#include "combat/ouch.h"
#include "config/command.h"
#include "config/command_line.h"
#include "config/key_sequence.h"
#include "config/macro.h"
#include "config/menu_sort_rule.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/overmap.h"
#include "dungeon_rules/transit.h"
#include "files/ghost.h"
#include "files/savefile.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/view_geometry.h"
#include "frontend/tilemcache.h"
#include "fuzz_support.h"
#include "game/program_setup.h"
#include "items/identify.h"
#include "items/randart.h"
#include "menus/status_lights.h"
#include "player/journal.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/god_monsters.h"
#include "scripting/lua_yorel.h"
#include "travel/interlevel.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"
#include "view/directn.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"

namespace fuzz
{
namespace
{
// The generator's seed at the start of every input.
constexpr uint32_t INPUT_SEED = 1;

// A death ends the game, as the end-of-program path does: the run stops
// there, counted as a refusal. The game's own end would write the score and
// the dump and wait at its last screens for keys no input types.
void end_run_at_death(const score_entry&) { throw program_ended{0, "the player died"}; }

struct start_state
{
    environment_settings environment = system_environment;
    run_state state = yorel_state;
    player you_record = you;
    level_environment level = env;
    view_geometry view = yorel_view;
    int mouse = mouse_mode;
    type_id_array type_ids = get_typeid_array();
    std::vector<unsigned> branch_flags;
    std::vector<bool> unrandarts;
    bool notes_on = notes_active();
    int rng_depth = saved_rng_state_depth();

    start_state()
    {
        for (int b = 0; b < NUM_BRANCHES; ++b)
            branch_flags.push_back(branches[b].branch_flags);
        for (int i = 0; i < NO_UNRANDARTS; ++i)
            unrandarts.push_back(get_unrandart_exist(i));
    }
};

std::unique_ptr<start_state> kept;
} // namespace

void set_fuzz_options()
{
    // The options record cannot be copied: the defaults, the runtime fields
    // the defaults leave alone as a fresh record has them, and the targets'
    // own settings.
    set_default_options(options);
    static const option_set fresh;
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
    options.tutorial.events_left = 0;
    // No key is ever pressed: a full message window scrolls on.
    options.show_more_prompt = false;
    options.save_dir = scratch_dir() + "save/";
}

void keep_start_state()
{
    game_over_handler = end_run_at_death;
    seed_random(INPUT_SEED);
    kept = std::make_unique<start_state>();
}

void put_back_start_state()
{
    const start_state& start = *kept;
    stop_typing();
    remove_end_program_catch();
    game_over_handler = end_run_at_death;

    set_fuzz_options();
    // The display tables are built from the options, as at start-up.
    set_up_display_tables();
    feature_short_desc_overrides.clear();
    system_environment = start.environment;
    yorel_state = start.state;
    you = start.you_record;
    env = start.level;
    // Copying a level leaves out each monster's per-turn fields.
    for (monsters& mon : env.menv)
    {
        mon.ench_countdown = 0;
        mon.shield_blocks = 0;
        mon.seen_context.clear();
    }
    // The event router keeps the masks of listeners that are gone.
    dungeon_event_dispatcher.clear();
    mcache_destroy_all();
    reset_status_lights();
    get_typeid_array() = start.type_ids;
    for (int b = 0; b < NUM_BRANCHES; ++b)
        branches[b].branch_flags = start.branch_flags[b];
    for (int i = 0; i < NO_UNRANDARTS; ++i)
        set_unrandart_exist(i, start.unrandarts[i]);
    yorel_view = start.view;
    mouse_mode = start.mouse;

    // What the game learned and keeps beside the level: travel's knowledge
    // and target, the stashes, the overview, the levels made, the ghosts
    // and the monsters and items following the player, the cell last
    // described.
    environment_seeds.clear();
    travel_cache.clear();
    translevel_target = travel_target();
    travel_target_text.clear();
    stash_tracker = StashRegistry();
    clear_overview();
    existing_levels.clear();
    ghost_records.clear();
    transit_followers.clear();
    transit_items.clear();
    forget_briefly_described_cell();

    // The journal, the god's queues, the key maps, the keys and the messages.
    set_notes_active(start.notes_on);
    journal_notes.clear();
    pending_god_monsters.clear();
    pending_god_monster_callbacks.clear();
    pending_god_messages = pending_god_message_queues();
    clear_keymap_tables();
    init_keymap_tables();
    clear_macro_maps();
    reset_key_buffer();
    key_wait_observer = nullptr;
    mesclr(true);
    flush_pending_message();
    clear_message_history();
    mesclr(true);
    clear_skip_more();
    lines_since_more = 0;
    messages_suppressed = false;
    message_marker_pending = false;

    // The generator: a state an input kept aside and never took back is
    // dropped, and every input draws the same numbers.
    while (saved_rng_state_depth() > start.rng_depth)
        restore_rng_state();
    seed_random(INPUT_SEED);

    // The garbage one input leaves must not count against the memory cap of
    // the next.
    for (YLua* lua : {&ylua, &dungeon_lua})
        if (lua->has_state())
            lua_gc(lua->lua_state(), LUA_GCCOLLECT, 0);
}
} // namespace fuzz
