#include "game/newgame_menus.h"

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "game/newgame.h"
#include "help/command_help.h"
#include "help/tutorial.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_job.h"

REVISION("$Rev: 10340 $");

namespace
{
// What a key did to a menu.
enum class menu_step
{
    IGNORED,    // chose nothing: wait for the next key
    START_OVER, // draw the menu again from the beginning
    RETURN_TRUE,
    RETURN_FALSE
};

menu_step result_of(bool value) { return value ? menu_step::RETURN_TRUE : menu_step::RETURN_FALSE; }
} // namespace

// A random draw that never fits gives up after this many tries.
static const int RANDOM_SPECIES_TRIES = 10000;

static const int KEY_CTRL_T = 20;

// The screens apply no keymap, but keys that an earlier prompt read ahead
// into the key buffer come first, so nothing typed ahead is lost.
static int menu_getch() { return getch_with_keymap(KMC_NONE, cio_getch); }

static bool is_menu_letter(int key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

static int species_of_letter(int key)
{
    return is_menu_letter(key) ? species_at_menu_position(letter_to_index(key)) : SP_UNKNOWN;
}

static int job_of_letter(int key)
{
    return is_menu_letter(key) ? job_at_menu_position(letter_to_index(key)) : JOB_UNKNOWN;
}

bool have_last_choices() { return options.last_species && options.last_job; }

void restore_last_choices()
{
    options.species = options.last_species;
    options.job = options.last_job;
    options.chaos_knight = options.last_chaos_knight;
    options.death_knight = options.last_death_knight;
    options.priest = options.last_priest;
    options.weapon = options.last_weapon;
    options.book = options.last_book;
    options.wand = options.last_wand;
}

std::string species_name_for_letter(int letter)
{
    const int species = species_of_letter(letter);
    return species == SP_UNKNOWN ? "Random" : species_display_name(species, 1);
}

std::string job_name_for_letter(int letter)
{
    const int job = job_of_letter(letter);
    return job == JOB_UNKNOWN ? "Random" : job_display_name(job);
}

static bool last_character_was_random()
{
    return options.last_random_pick || (options.last_species == '*' && options.last_job == '*');
}

std::string last_choices_description()
{
    if (last_character_was_random())
    {
        options.last_random_pick = true;
        return "Random character";
    }
    if (options.last_job == '?')
        return "Random " + species_name_for_letter(options.last_species);
    return species_name_for_letter(options.last_species) + " "
           + job_name_for_letter(options.last_job);
}

// ---------------------------------------------------------------------------
// The keys both menus share.

static void random_character(bool good)
{
    pick_random_character(good);
    options.random_pick = true;
    new_game_choices.random_pick = true;
    if (good)
        options.good_random = true;
}

// Tab: true when the previous character was random and a new one is drawn
// (the character is decided), false when its choices became the presets.
static bool previous_character()
{
    if (last_character_was_random())
    {
        options.random_pick = true;
        new_game_choices.random_pick = true;
        pick_random_character(options.good_random);
        return true;
    }
    restore_last_choices();
    you.species = SP_UNKNOWN;
    you.job = JOB_UNKNOWN;
    return false;
}

[[noreturn]] static void say_goodbye()
{
    text_printf("\nGoodbye!");
    end_program(EXIT_ORDINARY, false, NEW_GAME_QUIT_TEXT);
}

// The greeting line that names the other half when it is chosen.
static void print_greeting(bool other_known, const std::string& other_name)
{
    if (!other_known)
    {
        set_text_colour(WHITE);
        text_printf("You must be new here!");
    }
    else
    {
        set_text_colour(BROWN);
        text_printf("Welcome, ");
        set_text_colour(YELLOW);
        if (you.your_name[0])
            text_printf("%s the ", you.your_name);
        text_printf("%s.", other_name.c_str());
        set_text_colour(WHITE);
    }
    text_printf("  (Press Ctrl-T to enter a tutorial.)");
    text_printf("\n\n");
}

// "Enter - ..." and "Tab - ..." under the menu; `last_letter` is the
// menu's half of the previous character.
static void print_last_choices_line(char last_letter, bool offered, const std::string& name)
{
    if (!last_letter)
        return;
    if (offered)
        text_printf("Enter - %s", name.c_str());
    if (have_last_choices())
        text_printf("%sTab - %s", offered ? "; " : "", last_choices_description().c_str());
    text_printf("\n");
}

// ---------------------------------------------------------------------------
// The species menu.

// Draws the menu; `offered` becomes true when the previous game's species
// is among the entries that can be chosen.
static void draw_species_menu(bool& offered)
{
    clear_screen();
    const bool job_known = you.job != JOB_UNKNOWN;
    print_greeting(job_known, job_known ? job_display_name(you.job) : "");

    set_text_colour(CYAN);
    text_printf("You can be:  (Press ? for more information, %% for a list of aptitudes)");
    text_printf("\n");
    set_text_colour(LIGHTGREY);

    int count = 0;
    for (int position = 0; position < NUM_SPECIES_MENU_POSITIONS; ++position)
    {
        const int species = species_at_menu_position(position);
        if (!species_is_selectable(species, true))
            continue;
        const choice_rating rating = job_known ? job_fitness(species, you.job) : RATING_GOOD;
        set_text_colour(rating == RATING_GOOD ? LIGHTGREY : DARKGREY);
        const std::string name = species_display_name(species, 1);
        const char letter = index_to_letter(position);
        if (rating > RATING_UNAVAILABLE)
        {
            text_printf("%c - %s", letter, name.c_str());
            if (options.last_species == letter)
                offered = true;
        }
        else
            text_printf("    %s N/A", name.c_str());

        if (count % 2 == 0)
            goto_region_xy(31, wherey(), TEXT_REGION_CRT);
        else
            text_printf("\n");
        ++count;
        set_text_colour(LIGHTGREY);
    }
    if (count % 2 == 1)
        text_printf("\n");

    set_text_colour(BROWN);
    text_printf("\n\n");
    if (!job_known)
        text_printf("Space - Choose job first; * - Random species\n"
                    "! - Random character; # - Good random character; X - Quit\n");
    else
        text_printf("* - Random; + - Good random; Bksp - Back to job selection; X - Quit\n");
    print_last_choices_line(options.last_species, offered,
                            species_name_for_letter(options.last_species));

    set_text_colour(CYAN);
    text_printf("\nWhich one? ");
    set_text_colour(LIGHTGREY);
}

// A random species that fits the job; SP_UNKNOWN when none was found.
static int random_species(bool good)
{
    // No species rates good with these jobs: any fitting species will do.
    if (you.job == JOB_THIEF || you.job == JOB_WANDERER)
        good = false;
    for (int tries = 0; tries < RANDOM_SPECIES_TRIES; ++tries)
    {
        const int species = species_at_menu_position(random2(NUM_SPECIES_MENU_POSITIONS));
        if (species == SP_UNKNOWN)
            continue;
        if (you.job == JOB_UNKNOWN || job_fits_species(species, you.job, good))
            return species;
    }
    return SP_UNKNOWN;
}

static menu_step accept_species(int species, char letter)
{
    if (species == SP_UNKNOWN
        || (you.job != JOB_UNKNOWN && job_fitness(species, you.job) == RATING_UNAVAILABLE))
        return menu_step::IGNORED;
    options.species = 0;
    you.species = static_cast<species_type>(species);
    new_game_choices.species_letter = letter;
    return menu_step::RETURN_TRUE;
}

// The tutorial screen opened from a menu. Chosen, the species menu returns
// false and the job menu true, as for any finished choice. Backed out of,
// the player goes where the screen's legend says: Space to the job menu,
// Backspace to the species menu, Escape back to the menu it came from.
static menu_step species_menu_tutorial()
{
    int back = 0;
    if (choose_tutorial(&back))
        return menu_step::RETURN_FALSE;
    return back == ' ' ? menu_step::RETURN_TRUE : menu_step::START_OVER;
}

static menu_step job_menu_tutorial()
{
    int back = 0;
    if (choose_tutorial(&back))
        return menu_step::RETURN_TRUE;
    return back == ' ' || back == 27 ? menu_step::START_OVER : menu_step::RETURN_FALSE;
}

static menu_step species_key(int key, bool offered)
{
    // The job decides whether '+' is a good pick, so it is read first.
    if (key == '*' || key == '+')
    {
        const bool good = key == '+' && you.job != JOB_THIEF && you.job != JOB_WANDERER;
        return accept_species(random_species(good), good ? '+' : '*');
    }
    if (is_menu_letter(key) && key != 'X' && key != 'T')
        return accept_species(species_of_letter(key), static_cast<char>(key));

    switch (key)
    {
    case '\r':
    case '\n':
        if (options.last_species && offered)
            return species_key(options.last_species, false);
        return menu_step::IGNORED;
    case '\t':
        if (!have_last_choices())
            return menu_step::IGNORED;
        return result_of(!previous_character());
    case 8:
    case ' ':
        options.species = 0;
        you.species = SP_UNKNOWN;
        return menu_step::RETURN_TRUE;
    case '!':
    case '#':
        random_character(key == '#');
        return menu_step::RETURN_FALSE;
    case '%':
        show_help_screen('%', false);
        return menu_step::START_OVER;
    case '?':
        show_help_screen('1', false);
        return menu_step::START_OVER;
    case KEY_CTRL_T:
    case 'T':
        return species_menu_tutorial();
    case 27:
    case 'X':
        say_goodbye();
    default:
        return menu_step::IGNORED;
    }
}

// One menu's loop: a preset letter is taken as the first key without
// drawing; a preset that chooses nothing, or opens a help screen, is
// cleared, and the menu is drawn and read from the keyboard.
static bool run_menu(char& preset, void (*draw)(bool&), menu_step (*on_key)(int, bool),
                     char last_letter)
{
    bool offered = last_letter == '*';
    bool drawn = false;
    for (;;)
    {
        const bool from_preset = preset != 0;
        int key = preset;
        if (!from_preset)
        {
            if (!drawn)
            {
                draw(offered);
                drawn = true;
            }
            key = menu_getch();
        }

        switch (on_key(key, offered))
        {
        case menu_step::RETURN_TRUE:
            return true;
        case menu_step::RETURN_FALSE:
            return false;
        case menu_step::START_OVER:
            drawn = false;
            offered = last_letter == '*';
            break;
        case menu_step::IGNORED:
            break;
        }
        if (from_preset)
            preset = 0;
    }
}

static void draw_species_screen(bool& offered) { draw_species_menu(offered); }

bool species_menu()
{
    if (options.job)
    {
        // Not checked here: the preset pair was tested before the menus.
        you.job = static_cast<job_type>(job_at_menu_position(letter_to_index(options.job)));
        new_game_choices.job_letter = options.job;
    }
    return run_menu(options.species, draw_species_screen, species_key, options.last_species);
}

// ---------------------------------------------------------------------------
// The job menu.

static void draw_job_menu(bool& offered)
{
    clear_screen();
    const bool species_known = you.species != SP_UNKNOWN;
    print_greeting(species_known, species_known ? species_display_name(you.species, 1) : "");

    set_text_colour(CYAN);
    text_printf("You can be:  (Press ? for more information, %% for a list of aptitudes)\n");
    set_text_colour(LIGHTGREY);

    for (int position = 0; position < NUM_JOB_MENU_POSITIONS; ++position)
    {
        const int job = job_at_menu_position(position);
        const choice_rating rating = species_known ? job_fitness(you.species, job) : RATING_GOOD;
        const bool light =
            species_known ? rating == RATING_GOOD : job != JOB_THIEF && job != JOB_WANDERER;
        set_text_colour(light ? LIGHTGREY : DARKGREY);
        const char letter = index_to_letter(position);
        if (rating > RATING_UNAVAILABLE)
        {
            text_printf("%c - %s", letter, job_display_name(job));
            if (options.last_job == letter)
                offered = true;
        }
        else
            text_printf("    %s N/A", job_display_name(job));

        if (position % 2 == 1)
            text_printf("\n");
        else
            goto_region_xy(31, wherey(), TEXT_REGION_CRT);
        set_text_colour(LIGHTGREY);
    }

    text_printf("\n");
    set_text_colour(BROWN);
    if (!species_known)
        text_printf("\nSpace - Choose species first; * - Random job; + - Good random job\n"
                    "! - Random character; # - Good random character; X - Quit\n");
    else
        text_printf("\n* - Random; + - Good random; Bksp - Back to species selection; X - Quit\n");
    print_last_choices_line(options.last_job, offered, job_name_for_letter(options.last_job));

    set_text_colour(CYAN);
    text_printf("\nWhich one? ");
    set_text_colour(LIGHTGREY);
}

// Every fitting job equally likely: the n-th fitting job replaces the one
// kept so far with a chance of 1 in n.
static int random_job(bool good)
{
    int chosen = JOB_UNKNOWN;
    int count = 0;
    for (int job = 0; job < NUM_JOBS; ++job)
    {
        if (good && (job == JOB_THIEF || job == JOB_WANDERER))
            continue;
        if (you.species != SP_UNKNOWN && !job_fits_species(you.species, job, good))
            continue;
        if (one_chance_in(++count))
            chosen = job;
    }
    return chosen;
}

static menu_step accept_job(int job, char key)
{
    if (job == JOB_UNKNOWN
        || (you.species != SP_UNKNOWN && job_fitness(you.species, job) == RATING_UNAVAILABLE))
        return menu_step::IGNORED;
    you.job = static_cast<job_type>(job);
    new_game_choices.job_letter = key;
    return result_of(you.species != SP_UNKNOWN);
}

static menu_step back_to_species()
{
    you.job = JOB_UNKNOWN;
    return menu_step::RETURN_FALSE;
}

static menu_step job_key(int key, bool offered)
{
    if (key == '*' || key == '+')
    {
        const int chosen_job = random_job(key == '+');
        ASSERT(chosen_job != JOB_UNKNOWN);
        return accept_job(chosen_job, static_cast<char>(key));
    }
    if (is_menu_letter(key) && key != 'X' && key != 'T')
        return accept_job(job_of_letter(key), static_cast<char>(key));

    switch (key)
    {
    case '\r':
    case '\n':
        if (options.last_job && offered)
            return job_key(options.last_job, false);
        return menu_step::IGNORED;
    case '\t':
        if (!have_last_choices())
            return menu_step::IGNORED;
        return result_of(previous_character());
    case 8:
    case 27:
        return back_to_species();
    case ' ':
        if (you.species == SP_UNKNOWN)
            return back_to_species();
        return job_menu_tutorial();
    case '!':
    case '#':
        random_character(key == '#');
        return menu_step::RETURN_TRUE;
    case '%':
        show_help_screen('%', false);
        return menu_step::START_OVER;
    case '?':
        show_help_screen('2', false);
        return menu_step::START_OVER;
    case KEY_CTRL_T:
    case 'T':
        return job_menu_tutorial();
    case 'X':
        say_goodbye();
    default:
        return menu_step::IGNORED;
    }
}

static void draw_job_screen(bool& offered) { draw_job_menu(offered); }

bool job_menu()
{
    if (you.species != SP_UNKNOWN && you.job != JOB_UNKNOWN)
        return true;
    new_game_choices.job_letter = 0;
    return run_menu(options.job, draw_job_screen, job_key, options.last_job);
}
