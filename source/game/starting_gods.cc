/*
 * Settles the god of a new Priest or Chaos Knight and the power source of a Death Knight. Each of
 * the three choosers tries the same steps in order: a choice fixed in the options, then a random
 * draw if the options ask for one, and only then a menu. A menu hands its own key handler to a
 * shared reading loop, which returns a key_outcome. The result goes into `you.religion` and
 * `new_game_choices`; going back returns false before either is written.
 */
#include "game/starting_gods.h"

#include <vector>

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
#include "game/starting_choices.h"
#include "player/player.h"

REVISION("$Rev: 10340 $");

namespace
{
// What the menu made of one key.
struct key_outcome
{
    // IGNORED is the default, so a handler that returns `{}` asks the loop for another key.
    enum kind_type
    {
        IGNORED,
        BACK,
        CHOSEN
    } kind = IGNORED;
    int choice = 0;   // the god or power
    // Differs from `choice` when the player asked for a random draw: '*' may give choice GOD_ZIN
    // but records GOD_CHOICE_RANDOM.
    int recorded = 0; // what the new game remembers: the choice or "random"
};

key_outcome chosen(int choice, int recorded) { return {key_outcome::CHOSEN, choice, recorded}; }
// For picks remembered as themselves, which includes the result of '+'.
key_outcome chosen(int choice) { return chosen(choice, choice); }
} // namespace

static const int GOD_CHOICE_RANDOM = GOD_RANDOM;

static int choice_getch() { return getch_with_keymap(KMC_NONE, cio_getch); }

// Does not return, so the key loop needs no outcome for quitting.
[[noreturn]] static void say_goodbye()
{
    text_printf("\nGoodbye!");
    end_program(EXIT_ORDINARY, false, NEW_GAME_QUIT_TEXT);
}

// The keys every menu of the family shares: quitting and going back.
static bool is_back_key(int key) { return key == 8 || key == 27 || key == ' '; }
static bool is_enter_key(int key) { return key == '\r' || key == '\n'; }

// Reads keys until one decides; 'X' quits from here.
template <class Handler> static key_outcome read_choice_key(Handler handle)
{
    for (;;)
    {
        const int key = choice_getch();
        if (key == 'X')
            say_goodbye();
        // Tested before the handler runs, so no menu can give Backspace (8), Escape (27) or Space
        // a meaning of its own.
        if (is_back_key(key))
            return {key_outcome::BACK};
        const key_outcome outcome = handle(key);
        if (outcome.kind != key_outcome::IGNORED)
            return outcome;
    }
}

// Keeps the order of `gods`, so an index from good_pick() can be used directly on the same array.
// With ratings good, restricted, good it yields 0 or 2, each half the time.
static std::vector<choice_rating> ratings_of(const int (&gods)[3])
{
    return {god_choice_fitness(gods[0]), god_choice_fitness(gods[1]), god_choice_fitness(gods[2])};
}

// The three gods' lines, each at the letter of its position; a god rated 0
// is not listed.
static void print_god_offers(const int (&gods)[3], const char* const (&labels)[3])
{
    // The letter comes from the position in the array, not from a count of printed lines. Leaving
    // out an entry therefore doesn't shift the later ones, and the handlers can tie each letter to
    // a fixed god.
    for (int i = 0; i < 3; ++i)
    {
        const choice_rating rating = god_choice_fitness(gods[i]);
        if (rating == RATING_UNAVAILABLE)
            continue;
        // Dark grey only marks a poorer fit; the offer can still be chosen.
        set_text_colour(rating == RATING_GOOD ? LIGHTGREY : DARKGREY);
        text_printf("%c - %s\n", 'a' + i, labels[i]);
    }
}

static void print_god_key_line()
{
    set_text_colour(BROWN);
    text_printf("\n* - Random choice; + - Good random choice\nBksp - Back to species and class "
                "selection; X - Quit\n");
}

static void print_enter_line(const char* name)
{
    set_text_colour(BROWN);
    text_printf("\nEnter - %s\n", name);
}

// ---------------------------------------------------------------------------
// The Priest.

static const int PRIEST_GODS[3] = {GOD_ZIN, GOD_DEROVERIDED, GOD_BEOGH};

// '*' on the menu; a Hill Orc may then be drawn to Beogh.
static int priest_random_on_menu()
{
    int god = coinflip() ? GOD_ZIN : GOD_DEROVERIDED;
    // The second coin overrides the first: a Hill Orc gets Beogh half the time and the other two a
    // quarter each. Other species get Zin or Deroverided evenly.
    if (you.species == SP_HILL_ORC && coinflip())
        god = GOD_BEOGH;
    return god;
}

// GOD_CHOICE_RANDOM has no case of its own and reaches the default, which gives the Enter line its
// "Random".
static const char* priest_god_name(int god)
{
    switch (god)
    {
    case GOD_ZIN:
        return "Zin";
    case GOD_DEROVERIDED:
        return "Deroverided";
    case GOD_BEOGH:
        return "Beogh";
    default:
        return "Random";
    }
}

// Returns true once a god is set and false when the player goes back. It may also reset
// `options.priest` and `options.last_priest` to 0 when their god is rated unavailable for the
// species.
bool choose_priest_god()
{
    // Must come before the next test, which takes the configured god without looking at its
    // rating.
    if (god_choice_fitness(options.priest) == RATING_UNAVAILABLE)
        options.priest = 0;
    if (options.priest != 0 && options.priest != GOD_CHOICE_RANDOM)
    {
        you.religion = static_cast<god_type>(options.priest);
        new_game_choices.priest = options.priest;
        return true;
    }

    // A particular god in the options has already returned above, so `random_pick` can't override
    // it.
    if (options.random_pick || options.priest == GOD_CHOICE_RANDOM)
    {
        new_game_choices.priest = GOD_CHOICE_RANDOM;
        // -1 stands both for "good picks not wanted" and for "no offer is good"; either way the
        // plain draw below decides.
        int pick = options.good_random ? good_pick(ratings_of(PRIEST_GODS)) : -1;
        int god;
        if (pick >= 0)
            god = PRIEST_GODS[pick];
        else
        {
            // Same odds as priest_random_on_menu(), but with the sides of the first coin swapped,
            // so the two are not interchangeable for a given run of random numbers.
            god = coinflip() ? GOD_DEROVERIDED : GOD_ZIN;
            if (you.species == SP_HILL_ORC && coinflip())
                god = GOD_BEOGH;
        }
        you.religion = static_cast<god_type>(god);
        return true;
    }

    static const char* const labels[3] = {"Zin (for traditional priests)",
                                          "Deroverided (for priests of death)",
                                          "Beogh (for priests of Orcs)"};
    // Has to come first, as it clears the screen.
    print_character_intro();
    set_text_colour(CYAN);
    text_printf("\nWhich god do you wish to serve?\n");
    print_god_offers(PRIEST_GODS, labels);
    print_god_key_line();
    // Clearing an unavailable god here both hides the Enter line and makes the handler ignore
    // Enter.
    if (god_choice_fitness(options.last_priest) == RATING_UNAVAILABLE)
        options.last_priest = 0;
    if (options.last_priest != 0)
        print_enter_line(priest_god_name(options.last_priest));

    const key_outcome outcome = read_choice_key(
        [](int key) -> key_outcome
        {
            switch (key)
            {
            case 'a':
                return chosen(GOD_ZIN);
            case 'b':
                return chosen(GOD_DEROVERIDED);
            case 'c':
                // The list may leave Beogh out, but the key still arrives, so the species is
                // tested again here.
                return you.species == SP_HILL_ORC ? chosen(GOD_BEOGH) : key_outcome();
            case '*':
                return chosen(priest_random_on_menu(), GOD_CHOICE_RANDOM);
            case '+':
            {
                const int pick = good_pick(ratings_of(PRIEST_GODS));
                // Records the god itself, so unlike '*' the choice is not remembered as random.
                return chosen(pick >= 0 ? PRIEST_GODS[pick] : priest_random_on_menu());
            }
            default:
                break;
            }
            if (!is_enter_key(key) || options.last_priest == 0)
                return {};
            // A remembered "random" is drawn afresh and recorded as random again, not as the god
            // drawn.
            if (options.last_priest == GOD_CHOICE_RANDOM)
                return chosen(priest_random_on_menu(), GOD_CHOICE_RANDOM);
            if (options.last_priest == GOD_BEOGH && you.species != SP_HILL_ORC)
                return {};
            return chosen(options.last_priest);
        });
    if (outcome.kind == key_outcome::BACK)
        return false;
    you.religion = static_cast<god_type>(outcome.choice);
    new_game_choices.priest = outcome.recorded;
    return true;
}

// ---------------------------------------------------------------------------
// The Chaos Knight.

static const int CHAOS_GODS[3] = {GOD_XOM, GOD_MAKHLEB, GOD_LUGONU};

// One in three for Xom, then a coin over the remaining two thirds, so each god has a chance of
// 1/3.
static int chaos_random()
{
    if (one_chance_in(3))
        return GOD_XOM;
    return coinflip() ? GOD_MAKHLEB : GOD_LUGONU;
}

static const char* chaos_god_name(int god)
{
    switch (god)
    {
    case GOD_XOM:
        return "Xom";
    case GOD_MAKHLEB:
        return "Makhleb";
    case GOD_LUGONU:
        return "Lugonu";
    default:
        return "Random";
    }
}

// Follows the same steps as choose_priest_god(), with no god tied to one species.
bool choose_chaos_knight_god()
{
    if (options.chaos_knight != 0 && options.chaos_knight != GOD_CHOICE_RANDOM)
    {
        you.religion = static_cast<god_type>(options.chaos_knight);
        new_game_choices.chaos_knight = options.chaos_knight;
        return true;
    }

    if (options.random_pick || options.chaos_knight == GOD_CHOICE_RANDOM)
    {
        new_game_choices.chaos_knight = GOD_CHOICE_RANDOM;
        const int pick = options.good_random ? good_pick(ratings_of(CHAOS_GODS)) : -1;
        you.religion = static_cast<god_type>(pick >= 0 ? CHAOS_GODS[pick] : chaos_random());
        return true;
    }

    static const char* const labels[3] = {"Xom of Chaos", "Makhleb the Destroyer",
                                          "Lugonu the Unformed"};
    print_character_intro();
    set_text_colour(CYAN);
    text_printf("\nWhich god of chaos do you wish to serve?\n");
    print_god_offers(CHAOS_GODS, labels);
    print_god_key_line();
    if (options.last_chaos_knight != 0)
    {
        print_enter_line(chaos_god_name(options.last_chaos_knight));
        set_text_colour(LIGHTGREY);
    }

    const key_outcome outcome = read_choice_key(
        [](int key) -> key_outcome
        {
            // The letter is used as an index, 'b' giving CHAOS_GODS[1], so the array and the
            // labels must keep the same order.
            if (key >= 'a' && key <= 'c')
                return chosen(CHAOS_GODS[key - 'a']);
            if (key == '*')
                return chosen(chaos_random(), GOD_CHOICE_RANDOM);
            if (key == '+')
            {
                const int pick = good_pick(ratings_of(CHAOS_GODS));
                return chosen(pick >= 0 ? CHAOS_GODS[pick] : chaos_random());
            }
            if (!is_enter_key(key) || options.last_chaos_knight == 0)
                return {};
            if (options.last_chaos_knight == GOD_CHOICE_RANDOM)
                return chosen(chaos_random(), GOD_CHOICE_RANDOM);
            return chosen(options.last_chaos_knight);
        });
    if (outcome.kind == key_outcome::BACK)
        return false;
    you.religion = static_cast<god_type>(outcome.choice);
    new_game_choices.chaos_knight = outcome.recorded;
    return true;
}

// ---------------------------------------------------------------------------
// The Death Knight.

static choice_rating necromancy_rating()
{
    // Never unavailable, which is why the menu can print the necromancy line unconditionally.
    return necromancy_suits_species() ? RATING_GOOD : RATING_RESTRICTED;
}

static int death_knight_random() { return coinflip() ? DK_POWER_NECROMANCY : DK_POWER_DEROVERIDED; }

// The pick of "good_random": the one good offer, a coin between two.
static int death_knight_good_random()
{
    const bool necromancy_good = necromancy_rating() == RATING_GOOD;
    const bool god_good = god_choice_fitness(GOD_DEROVERIDED) == RATING_GOOD;
    if (necromancy_good && god_good)
        return coinflip() ? DK_POWER_DEROVERIDED : DK_POWER_NECROMANCY;
    if (necromancy_good)
        return DK_POWER_NECROMANCY;
    if (god_good)
        return DK_POWER_DEROVERIDED;
    // With neither offer good, '+' behaves like a plain coin toss, though the menu still records
    // the power drawn.
    return death_knight_random();
}

// Shared ending of all successful paths. It returns true so that callers can pass its result
// straight on.
static bool take_death_knight_power(int power, int recorded, int* taken)
{
    // The caller may pass null when it doesn't need the power.
    if (taken)
        *taken = power;
    // Necromancy leaves `you.religion` as it was.
    if (power == DK_POWER_DEROVERIDED)
        you.religion = GOD_DEROVERIDED;
    new_game_choices.death_knight = recorded;
    return true;
}

// `power` receives the power actually drawn, never DK_POWER_RANDOM, and is left unwritten when the
// player goes back.
bool choose_death_knight_power(int* power)
{
    if (options.death_knight != 0 && options.death_knight != DK_POWER_RANDOM)
        return take_death_knight_power(options.death_knight, options.death_knight, power);

    if (options.random_pick || options.death_knight == DK_POWER_RANDOM)
    {
        const int pick = options.good_random ? death_knight_good_random() : death_knight_random();
        // The drawn power takes effect while "random" is what gets remembered.
        return take_death_knight_power(pick, DK_POWER_RANDOM, power);
    }

    print_character_intro();
    set_text_colour(CYAN);
    text_printf("\nFrom where do you draw your power?\n");
    // Both lines are printed whatever their rating, which affects only the colour.
    set_text_colour(necromancy_rating() == RATING_GOOD ? LIGHTGREY : DARKGREY);
    text_printf("a - Necromantic magic\n");
    set_text_colour(god_choice_fitness(GOD_DEROVERIDED) == RATING_GOOD ? LIGHTGREY : DARKGREY);
    text_printf("b - the god Deroverided\n");
    set_text_colour(BROWN);
    text_printf("\n* - Random choice; + - Good random choice \nBksp - Back to species and class "
                "selection; X - Quit\n");
    if (options.last_death_knight != 0)
    {
        const int last = options.last_death_knight;
        print_enter_line(last == DK_POWER_NECROMANCY    ? "Necromancy"
                         : last == DK_POWER_DEROVERIDED ? "Deroverided"
                                                        : "Random");
    }

    const key_outcome outcome = read_choice_key(
        [](int key) -> key_outcome
        {
            switch (key)
            {
            case 'a':
                text_printf("\nVery well.");
                return chosen(DK_POWER_NECROMANCY);
            case 'b':
                return chosen(DK_POWER_DEROVERIDED);
            case '*':
                return chosen(death_knight_random(), DK_POWER_RANDOM);
            case '+':
                return chosen(death_knight_good_random());
            default:
                break;
            }
            if (!is_enter_key(key) || options.last_death_knight == 0)
                return {};
            if (options.last_death_knight == DK_POWER_RANDOM)
                return chosen(death_knight_random(), DK_POWER_RANDOM);
            return chosen(options.last_death_knight);
        });
    if (outcome.kind == key_outcome::BACK)
        return false;
    return take_death_knight_power(outcome.choice, outcome.recorded, power);
}
