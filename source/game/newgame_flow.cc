#include "game/newgame_flow.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/init_file.h"
#include "config/macro.h"
#include "config/options.h"
#include "files/play_lock.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "frontend/tilesdl.h"
#include "game/character_setup.h"
#include "game/newgame.h"
#include "game/newgame_menus.h"
#include "game/newgame_name.h"
#include "game/newgame_prefs.h"
#include "game/starting_kit.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "menus/menu.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "world/globals.h"

REVISION("$Rev: 10340 $");

// The flags of the saved-character menu on the name screen.
static const int SAVED_CHARACTER_MENU_FLAGS = MENU_SINGLE_SELECT | MENU_NO_WRAP;

// Whenever the flow writes the name it keeps at most 29 characters.
static void set_player_name(const std::string& name)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s",
             name.substr(0, sizeof(you.your_name) - 1).c_str());
}

// '<' written "<<", so that outside text shows as it is in mark-up.
static std::string escape_markup(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        out += c;
        if (c == '<')
            out += '<';
    }
    return out;
}

static void show_markup(const std::string& text)
{
    formatted_display(parse_formatted_text(text, true, nullptr, LIGHTGREY));
}

void show_welcome_screen()
{
    if (options.tile_title_screen)
        vezaz_framework.show_title();

    std::string text =
        std::string("<yellow>Hello, welcome to ") + GAME_WINDOW_CAPTION + "!</yellow>\n<brown>";
    text += "Yorel is free software, shared by its makers with no warranty of any kind.";
    // The manual is named only where the player can find it.
    if (!find_data_file("yorel_manual.txt", false, false, DATA_DIRS_ONLY).empty())
        text += "\nPlease consult yorel_manual.txt for instructions and legal details.";
    text += "</brown>\n";
    // The path as the file system resolves it, not as it was searched for
    // ("build/../settings/init.txt").
    if (init_file_error_text.empty())
        text += "<lightgrey>(Read options from "
                + escape_markup(canonical_option_path(options.init_file_name)) + ".)";
    else
        text +=
            "<lightred>No init file " + escape_markup(init_file_error_text) + ", using defaults.";
    text += "\n";
    show_markup(text);
    set_text_colour(LIGHTGREY);
}

// The saved characters as entries of the name screen's menu, each pointing
// at its record.
static void fill_saved_character_menu(slider_menu& menu, std::vector<save_summary>& saved)
{
    MenuEntry* title = new MenuEntry("Or choose an existing character:", MENU_LEVEL_TITLE);
    title->colour = LIGHTCYAN;
    menu.set_menu_title(title, true);
    const int columns = screen_columns();
    for (save_summary& record : saved)
    {
        std::string line = save_game_summary(record) + " ";
        if (static_cast<int>(line.size()) >= columns)
            line.resize(columns > 0 ? columns - 1 : 0);
        MenuEntry* entry = new MenuEntry(line, MENU_LEVEL_ITEM);
        entry->colour = LIGHTGREY;
        entry->data = &record;
        menu.menu_add_entry(entry);
    }
    menu.set_menu_flags(SAVED_CHARACTER_MENU_FLAGS, true);
}

void ask_player_name(bool blank_allowed)
{
    const int prompt_row = wherey();
    slider_menu menu(SAVED_CHARACTER_MENU_FLAGS);
    std::vector<save_summary> saved;
    const bool empty_on_entry = !you.your_name[0];

    if (blank_allowed && (empty_on_entry || !player_name_acceptable(you.your_name, false, false)))
    {
        saved = list_saved_characters();
        if (saved.empty())
        {
            goto_region_xy(1, 12, TEXT_REGION_CRT);
            show_markup("  If you've never been here before, you might want to try out\n"
                        "  the Dungeon Yorel tutorial. To do this, press <white>Ctrl-T</white> on "
                        "the next\n  screen.");
        }
        else
            fill_saved_character_menu(menu, saved);
    }

    bool prompt = empty_on_entry;
    for (;;)
    {
        if (prompt)
        {
            print_name_prompt(prompt_row, blank_allowed, saved, menu);
            if (!read_player_name_line(you.your_name, PLAYER_NAME_SIZE, saved, menu))
                end_program(EXIT_ORDINARY, false,
                            "Quit at the name prompt before the game began; nothing was saved.");
            std::string name = you.your_name;
            set_player_name(trim_string(name));
        }
        if (player_name_acceptable(you.your_name, blank_allowed, true))
            return;
        // The prompt starts empty again: a letter typed after a refused
        // name would make another name of it ("..a" is "a").
        you.your_name[0] = '\0';
        prompt = true;
    }
}

// "You are a Human Fighter.", "You are an Ogre Wizard."
static void print_character_line()
{
    std::string species = species_display_name(you.species, you.experience_level);
    if (species.size() >= 80)
        species.resize(79);
    text_printf("You are a%s %s %s.\n", !species.empty() && is_vowel(species[0]) ? "n" : "",
                species.c_str(), you.class_name);
}

// Species and job, from a random pick, the presets or the menus.
static void choose_species_and_job()
{
    if (options.random_pick)
    {
        pick_random_character(options.good_random);
        new_game_choices.random_pick = true;
        return;
    }
    // The menus take the preset letters themselves; a pair that can never
    // be played is refused before any menu shows.
    if (options.species && options.job && options.species != '*' && options.job != '*'
        && job_fitness(species_at_menu_position(letter_to_index(options.species)),
                       job_at_menu_position(letter_to_index(options.job)))
               == RATING_UNAVAILABLE)
    {
        end_program(EXIT_DATA_ERROR, false,
                    "Incompatible species and job specified in options file.");
    }
    while (species_menu() && !job_menu())
    {
    }
}

// After a random pick: false to draw again. Quitting ends the program.
static bool combination_accepted()
{
    clear_screen();
    print_character_line();
    text_printf("\nDo you want to play this combination? (ynq) [y]");
    const int key = getch_default();
    if (key == 27 || key == 'q' || key == 'Q')
        end_program(EXIT_ORDINARY, false, NEW_GAME_QUIT_TEXT);
    return key != 'n' && key != 'N';
}

// The character's files as its last committed save left them, before any
// is read: a commit cut short is finished, staged and temporary files go.
static void recover_character_files()
{
    // Another game playing this character would write the same files: the
    // start is refused before any of them is touched.
    const std::string locked = take_play_lock(you.your_name);
    if (!locked.empty())
        end_program(EXIT_ORDINARY, false, "%s", locked.c_str());
    const std::string warning = recover_save_family(you.your_name);
    if (!warning.empty())
        yorel_state.add_startup_error(warning);
}

// The name asked after species and job; false when the player keeps the
// saved game of that name, which is then restored.
static bool name_chosen_for_new_character()
{
    clear_screen();
    print_character_line();
    ask_player_name(false);
    recover_character_files();
    if (!saved_game_exists())
        return true;
    text_printf("\nDo you really want to overwrite your old game? ");
    const int key = getch_default();
    if (key == 'Y' || key == 'y')
        return true;
    set_text_colour(BROWN);
    text_printf("\n\nWelcome back, ");
    set_text_colour(YELLOW);
    text_printf("%s!", you.your_name);
    set_text_colour(LIGHTGREY);
    return false;
}

// Back from a kit screen: the choices just made are offered as the
// defaults, and the menus ask again.
static void go_back_from_kit()
{
    const std::string name = you.your_name;
    options.last_random_pick = false;
    options.last_species = new_game_choices.species_letter;
    options.last_job = new_game_choices.job_letter;
    options.last_weapon = new_game_choices.weapon;
    reset_new_player();
    reset_startup_options(options);
    set_player_name(name);
}

void show_startup_errors(const run_state& state)
{
    formatted_scroller error_menu;
    error_menu.set_menu_flags(0x1060);
    error_menu.set_menu_more(parse_formatted_text(
        "<cyan>[ + : Page down.   - : Page up.                    Esc or Enter to continue.]", true,
        nullptr, LIGHTGREY));
    error_menu.set_menu_title(
        new MenuEntry("Warning: Yorel encountered errors during startup:", MENU_LEVEL_TITLE));
    for (const std::string& err : state.startup_errors)
        error_menu.menu_add_entry(new MenuEntry(err, MENU_LEVEL_ITEM));
    error_menu.menu_show();
}

void show_startup_errors_since(size_t first)
{
    std::vector<std::string>& errors = yorel_state.startup_errors;
    if (first >= errors.size() || options.suppress_startup_errors)
        return;
    const std::vector<std::string> all = errors;
    errors.assign(all.begin() + first, all.end());
    show_startup_errors(yorel_state);
    errors = all;
    clear_screen();
}

bool choose_new_or_saved_character()
{
    clear_screen();
    reset_new_player();

    if (!yorel_state.startup_errors.empty() && !options.suppress_startup_errors)
    {
        show_startup_errors(yorel_state);
        clear_screen();
    }

    if (!options.name.empty())
        set_player_name(options.name);
    set_text_colour(LIGHTGREY);
    // The environment's name (the command line's or YOREL_NAME) wins.
    if (!system_environment.player_name.empty())
        set_player_name(system_environment.player_name);

    show_welcome_screen();
    ask_player_name(true);

    if (you.your_name[0])
        recover_character_files();
    if (you.your_name[0] && saved_game_exists())
    {
        save_newgame_options();
        return false;
    }

    for (;;)
    {
        new_game_choices = new_game_choice_record();
        choose_species_and_job();

        // The menus offer one draconian; its colour is drawn now.
        if (you.species == SP_RED_DRACONIAN)
            you.species = static_cast<species_type>(roll_draconian_colour());
        snprintf(you.class_name, sizeof(you.class_name), "%s", job_display_name(you.job));

        if (options.random_pick && !combination_accepted())
            continue;

        if (!you.your_name[0] && !name_chosen_for_new_character())
            return false;

        begin_new_character();
        if (!give_starting_kit())
        {
            go_back_from_kit();
            continue;
        }
        finish_new_character();
        return true;
    }
}
