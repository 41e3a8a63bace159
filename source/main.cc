// The yorel executable: the start-up sequence, then the main loop for good.
// The program-wide records are built before main (world/globals.cc); the
// game ends from inside the loop by saving, by death or quitting, or by
// closing the window.
// No header of its own: nothing calls main.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "actions/stairs.h"
#include "config/command_line.h"
#include "config/init_file.h"
#include "config/macro.h"
#include "config/macro_file.h"
#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/stair_followers.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/quit_signals.h"
#include "frontend/tiledoll.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "game/character_setup.h"
#include "game/main_loop.h"
#include "game/newgame_flow.h"
#include "game/newgame_prefs.h"
#include "game/program_setup.h"
#include "game/startup.h"
#include "help/tutorial.h"
#include "help/tutorial_triggers.h"
#include "item_rules/wield.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart_unrand.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_list.h"
#include "levelgen/mon_spawn.h"
#include "player/burden.h"
#include "player/journal.h"
#include "player/mutation_table.h"
#include "player/play_time.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player_rules/experience.h"
#include "player_rules/hunger_changes.h"
#include "chronicle/hiscores.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "travel/travel_exclude.h"
#include "wizard/arena.h"
#include "world/env.h"
#include "world/globals.h"
#include "world/los.h"

REVISION("$Rev: 10444 $");

// The generator runs from the clock. Whole-game tests play a game whose
// levels they chose beforehand: YOREL_SEED, a number that a player never
// sets, seeds it in its place (anything else in it is ignored).
static void seed_the_generator()
{
    const char* text = getenv("YOREL_SEED");
    if (text && *text >= '0' && *text <= '9')
    {
        char* end = nullptr;
        errno = 0;
        const unsigned long long seed = strtoull(text, &end, 10);
        if (errno == 0 && *end == '\0' && seed <= UINT32_MAX)
        {
            seed_random(static_cast<uint32_t>(seed));
            return;
        }
    }
    seed_random_from_clock();
}

int main(int argc, char** argv)
{
    const char* const* args = argv;

    // 0. The program wires itself: every interface through which a lower
    // layer asks an upper one gets its answer (the console, the window's
    // effects and redraws, the level's tiles, the messages, the prompts, the
    // hints, the journal and the rest), and every tag of the save files its
    // body (game/program_setup.h).
    wire_program();

    // 1. Until the window opens, a signal ends the program saying so.
    watch_early_quit_signals();
    platform_startup_hook();
    read_environment();

    // 2. The first pass only finds the init file and the data.
    if (!parse_command_line(argc, args, true))
    {
        for (const std::string& line : command_line_usage())
            printf("%s\n", line.c_str());
        fflush(stdout);
        return 1;
    }

    // 3. The tables made from constant rows: the monsters' shared turn
    // state, the branch order and the key maps; then the lookups the init
    // file's options are checked against, the species and item property
    // indexes and the item names.
    set_up_fixed_tables();
    build_lookup_tables();

    // 4. Without Lua: the user's scripts need the game set up first.
    init_file_error_text = load_init_file(false);

    // 5. The command line overrides the init file.
    parse_command_line(argc, args, false);

    // 6. A score listing asked for on the command line (-scores, -tscores,
    // -vscores, -scorefile) is printed instead of a game.
    if (options.score_list_count != 0 || !system_environment.score_file.empty())
    {
        list_scores(options.score_list_count, options.score_list_format);
        return 0;
    }

    // 7. The front end has said why it failed.
    if (!vezaz_framework.initialise())
        return -1;

    // 8. The save, morgue and macro directories are checked, and the last
    // new-game choices read. (The choices' scratch options undo the first
    // read's "travel_avoid_terrain" until the second read in step 23.)
    check_save_dirs(options);
    read_newgame_options();

    // 9. The player is drawn as a light grey '@' until a form or an option
    // says otherwise.
    you.glyph = '@';
    you.glyph_colour = LIGHTGREY;

    // 10. The Mace of Variability differs between games, so it is drawn
    // only once the generator runs from the clock.
    seed_the_generator();
    randomise_fixed_artefacts();

    // 11. The tables made from the options read so far: no item kind is
    // known yet (a saved game brings its own knowledge back in step 15);
    // the glyph, feature, monster and spell tables and the name caches keyed
    // by them (the item names built a second time because the first build,
    // in step 3, ran before any glyph was set); the message channels; and an
    // empty level with no placed unique.
    set_up_option_tables();

    // 12. The level scripts' interpreter, the level maps, the text
    // databases, the lookups of features and spells by name and the check of
    // every book's spells; then the window's input and output.
    load_game_data();
    io_init(yorel_state);

    // 13. A black, empty screen for the menus that follow.
    set_text_background(BLACK);
    clear_screen();

    // 14. An arena run fights its contests and ends here: no character is
    // made or saved.
    if (yorel_state.arena)
    {
        run_map_preludes();
        init_item_descriptions();
        vezaz_framework.reload_main_sheet();
        run_arena();
        end_program(EXIT_ORDINARY, false);
    }

    // 15. A new character through the menus, or a saved one read back.
    const bool new_character = choose_new_or_saved_character();
    if (!new_character)
    {
        const size_t shown = yorel_state.startup_errors.size();
        read_saved_game();
        show_startup_errors_since(shown);
    }
    // The main sheet is painted with this game's item appearances.
    vezaz_framework.reload_main_sheet();

    // 16. From here on closing the window saves the game, and every file of
    // the save family is staged until a save commits it.
    open_save_family(you.your_name);
    init_mutation_table();
    load_macro_files();
    yorel_state.need_save = true;
    recompute_max_hp();
    recompute_max_mp();
    run_map_preludes();

    // 17. A starting kit that begins in the Abyss.
    if (new_character && you.game_direction == 0)
    {
        you.level_type = LEVEL_ABYSS;
        you.entry_cause = 0;
    }

    // 18. The character arrives on its first level: made for a new game,
    // read from the save for a restored one or one saved while changing
    // level.
    enter_first_level(new_character);

    // 19. A game that begins in the Abyss has the demon lists its gates
    // will need.
    if (new_character && you.game_direction == 0)
        init_pandemonium_monster_lists();

    // 20. The burden and the hunger state follow the pack the character
    // starts or was saved with. (The item property index of step 3 is not
    // built again: it is made from constant rows alone, and nothing else
    // writes it.)
    update_burden_state();
    spend_nutrition(0, true);

    // 21. Hit and magic points keep their own redraw flags.
    you.redraw_weapon = you.redraw_quiver = true;
    you.redraw_str = you.redraw_int = you.redraw_dex = true;
    you.redraw_experience = you.redraw_armour_class = you.redraw_evasion = true;
    you.redraw_status_bits = ~0;
    you.play_start_time = static_cast<int32_t>(play_clock_now());

    // 22. The user scripts' start-of-game hook.
    ylua.lua_call_hook_list("chk_startgame", "b", new_character);

    // 23. A "name" option cannot rename a running character.
    reread_init_file_keeping_name();

    // 24. The init file may have changed the glyph options.
    set_up_display_tables();
    if (options.tile_menu_icons)
        options.show_inventory_weights = false;

    // 25. The player's figure, the window's layout, the status panel's
    // frame and turn counter, and the note and the trackers of the level
    // entered.
    load_player_doll();
    vezaz_layout();
    redraw_status_frame();
    note_level_entry();
    redraw_turn_counter();
    reset_trackers_for_new_level(false);

    // 26. Sight: the lava and deep water in view are worked out afresh, the
    // view radius is applied and the travel exclusions redrawn.
    you.lava_in_sight = -1;
    you.water_in_sight = -1;
    set_los_radius(you.view_radius);
    refresh_exclusions();

    // 27. A new character's allies pick up as the options say, its kit has
    // no origin yet and it has seen no monster; in the tutorial the secret
    // doors nearby are shown.
    if (new_character)
    {
        you.friendly_pickup = options.default_friendly_pickup;
        for_each_pack_item(origin_reset);
        clear_starting_view();
        if (options.tutorial.events_left > 0)
            reveal_nearby_secret_doors();
    }

    // 28. The main sheet was painted with the item looks after step 15.
    init_level_vezaz(new_character);
    set_cursor_enabled(false);
    update_stash_tracking();
    redraw_dungeon_view(true, false);
    set_notes_active(true);
    add_key_recorder(&repeat_again_rec);

    // 29. The tutorial's own option settings.
    tutorial_override_options();

    // 30. "Welcome" or "Welcome back", the name, species and title.
    mpr_literal(welcome_text(new_character));

    // 31. The level's markers start listening, saying what they do.
    env.markers.activate_all_markers(true);

    // 32. A Wanderer who starts with almost no skill wakes up in a daze.
    if (new_character)
        wanderer_daze_message();

    // 33. The player's god greets the player.
    greet_by_god(new_character);

    // 34. A warning about the wielded weapon, and no step remembered.
    wield_warning(false);
    reset_step_state();

    // 35. A new character: the tutorial's offer and the first notes; a
    // restored one: the tutorial picks up where it was.
    if (new_character)
    {
        if (options.tutorial.events_left > 0)
            offer_tutorial_intro();
        start_of_game_notes();
    }
    else
        tutorial_game_restored();

    // 36. A level gained but not applied before the game was saved.
    experience_level_change(false);

    // 37. The main loop: one command or turn a step, until the game ends.
    for (;;)
        main_loop_step();
}
