/*
 * Runs the screens on which a new character picks a starting weapon, book or tool, and rates how
 * well each choice suits the species and job. The screens follow one path: a usable preset from
 * `options` is taken without asking, otherwise a menu is shown, and a random choice is drawn last.
 * The result goes into the player's inventory and, as a choice number, into new_game_choices. A
 * screen returns false only when the player goes back, and it starts over from the top after the
 * help screen, so whatever it sets up must bear being done twice.
 */
#include "game/starting_choices.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "game/character_setup.h"
#include "game/newgame.h"
#include "help/command_help.h"
#include "item_rules/makeitem_other.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "player/species_type.h"

REVISION("$Rev: 10340 $");

// The screens apply no keymap, but keys read ahead into the key buffer come
// first, as on the species and job menus.
static int choice_getch() { return getch_with_keymap(KMC_NONE, cio_getch); }

// Ends the program and does not return, so the key loops need no branch for what follows a quit.
[[noreturn]] static void say_goodbye()
{
    text_printf("\nGoodbye!");
    end_program(EXIT_ORDINARY, false, NEW_GAME_QUIT_TEXT);
}

// Asks the screen's question and reads the answer. Each key that chooses
// nothing asks again, so the question comes back on a line of its own.
static int ask_choice(const char* question)
{
    set_text_colour(CYAN);
    text_printf("%s", question);
    set_text_colour(LIGHTGREY);
    return choice_getch();
}

// Backspace (8), Escape (27) and the space bar all lead back to the species and job selection.
static bool is_back_key(int key) { return key == 8 || key == 27 || key == ' '; }
static bool is_enter_key(int key) { return key == '\r' || key == '\n'; }

// Whether the player's species is one of `list`; SP_RED_DRACONIAN in the
// list stands for every draconian.
static bool species_among(std::initializer_list<int> list)
{
    for (const int species : list)
    {
        if (species == you.species)
            return true;
        // Lists name only the red draconian, so a draconian of another colour fails the exact test
        // above and is caught here. Naming a different draconian in a list would match that one
        // alone.
        if (species == SP_RED_DRACONIAN && species_is_draconian(you.species))
            return true;
    }
    return false;
}

// Gives no RATING_UNAVAILABLE, so a choice rated through this can still be picked; the weapon and
// book menus only print it darker. A choice to be ruled out needs its own test before this call.
static choice_rating good_if(bool good) { return good ? RATING_GOOD : RATING_RESTRICTED; }

void print_character_intro()
{
    // The screen is cleared even when the welcome is left out for want of a name, species or job,
    // so the menus can print straight after this call.
    clear_screen();
    if (!you.your_name[0] || you.species == SP_UNKNOWN || you.job == JOB_UNKNOWN)
        return;
    text_printf("Welcome, ");
    set_text_colour(YELLOW);
    text_printf("%s the %s %s.\n", you.your_name, species_display_name(you.species, 1).c_str(),
                job_display_name(you.job));
}

// ---------------------------------------------------------------------------
// Ratings.

static choice_rating spear_fitness()
{
    // Shared by the spear and by the trident of a gladiator, so a change to this list moves both
    // ratings.
    return good_if(
        species_among({SP_HUMAN, SP_HILL_ORC, SP_MUMMY, SP_NAGA, SP_RED_DRACONIAN, SP_CENTAUR,
                       SP_DEMIGOD, SP_MINOTAUR, SP_DEMONSPAWN, SP_KENKU, SP_MERFOLK}));
}

choice_rating weapon_choice_fitness(int weapon)
{
    switch (weapon)
    {
    case WPN_MACE:
        return good_if(species_among({SP_HUMAN, SP_MOUNTAIN_DWARF, SP_HILL_ORC, SP_MUMMY, SP_NAGA,
                                      SP_TROLL, SP_RED_DRACONIAN, SP_CENTAUR, SP_DEMIGOD,
                                      SP_MINOTAUR, SP_DEMONSPAWN, SP_KENKU, SP_DEEP_DWARF}));
    case WPN_SHORT_SWORD:
        // Nagas and vampires are good with the short sword in every job but fighter. A naga
        // fighter gets the restricted rating, while the six species listed first do not depend on
        // the job.
        return good_if(species_among({SP_HIGH_ELF, SP_DEEP_ELF, SP_SLUDGE_ELF, SP_HALFLING,
                                      SP_KOBOLD, SP_SPRIGGAN})
                       || (species_among({SP_NAGA, SP_VAMPIRE}) && you.job != JOB_FIGHTER));
    case WPN_HAND_AXE:
        return good_if(species_among({SP_HUMAN, SP_MOUNTAIN_DWARF, SP_HILL_ORC, SP_MUMMY, SP_NAGA,
                                      SP_RED_DRACONIAN, SP_CENTAUR, SP_DEMIGOD, SP_MINOTAUR,
                                      SP_DEMONSPAWN, SP_KENKU, SP_VAMPIRE, SP_DEEP_DWARF}));
    case WPN_SPEAR:
        return spear_fitness();
    case WPN_TRIDENT:
        // Merfolk come before the job and size tests, so a merfolk of any job may take the
        // trident. For everyone else it takes a gladiator with a body size of at least 3.
        if (you.species == SP_MERFOLK)
            return RATING_GOOD;
        if (you.job != JOB_GLADIATOR || player_body_size(PSIZE_BODY, false) < 3)
            return RATING_UNAVAILABLE;
        // These four are good with the trident but not with the spear. The rest follow the spear's
        // list, so a centaur gladiator who passes the size test is rated good.
        if (species_among({SP_MOUNTAIN_DWARF, SP_OGRE, SP_GHOUL, SP_VAMPIRE}))
            return RATING_GOOD;
        return spear_fitness();
    case WPN_ANKUS:
        return you.species == SP_OGRE ? RATING_GOOD : RATING_UNAVAILABLE;
    case WEAPON_CHOICE_UNARMED:
        // Any claws at all make unarmed fighting good; without them it is not on offer, so there
        // is no restricted rating in between.
        return player_claws_level(you, true) > 0 ? RATING_GOOD : RATING_UNAVAILABLE;
    default:
        return RATING_UNAVAILABLE;
    }
}

choice_rating book_choice_fitness(int book_choice)
{
    // Takes the choice number, not the book's own number, so both books of fire share one rating.
    // Mountain dwarves are good with 1 but not 2, merfolk with 2 but not 1.
    switch (book_choice)
    {
    case 1:
        return good_if(
            species_among({SP_HUMAN, SP_HIGH_ELF, SP_DEEP_ELF, SP_SLUDGE_ELF, SP_MOUNTAIN_DWARF,
                           SP_HILL_ORC, SP_KOBOLD, SP_MUMMY, SP_NAGA, SP_OGRE, SP_RED_DRACONIAN,
                           SP_DEMIGOD, SP_DEMONSPAWN, SP_KENKU}));
    case 2:
        return good_if(species_among(
            {SP_HUMAN, SP_HIGH_ELF, SP_DEEP_ELF, SP_SLUDGE_ELF, SP_HILL_ORC, SP_KOBOLD, SP_MUMMY,
             SP_NAGA, SP_OGRE, SP_RED_DRACONIAN, SP_DEMIGOD, SP_DEMONSPAWN, SP_KENKU, SP_MERFOLK}));
    case 3:
        return good_if(species_among({SP_DEEP_ELF, SP_SLUDGE_ELF, SP_KOBOLD, SP_MUMMY, SP_NAGA,
                                      SP_OGRE, SP_KENKU, SP_VAMPIRE}));
    default:
        return RATING_RESTRICTED;
    }
}

choice_rating god_choice_fitness(int god)
{
    // Demigods are turned away before any god is looked at, so the cases below need not think of
    // them.
    if (you.species == SP_DEMIGOD)
        return RATING_UNAVAILABLE;
    switch (god)
    {
    case GOD_ZIN:
        // Unholy species are ruled out entirely, not just rated lower, and so must be tested
        // before the list.
        if (species_is_unholy(you.species))
            return RATING_UNAVAILABLE;
        return good_if(species_among(
            {SP_SLUDGE_ELF, SP_MOUNTAIN_DWARF, SP_OGRE, SP_CENTAUR, SP_SPRIGGAN, SP_MINOTAUR}));
    case GOD_DEROVERIDED:
        // The job changes the list. A hill orc is restricted as a priest but good in other jobs;
        // deep elves and kenku are the other way round. Nagas are restricted in both.
        if (you.job == JOB_PRIEST)
            return good_if(!species_among({SP_HILL_ORC, SP_NAGA}));
        return good_if(!species_among({SP_DEEP_ELF, SP_NAGA, SP_KENKU}));
    case GOD_XOM:
        return good_if(
            species_among({SP_MOUNTAIN_DWARF, SP_HILL_ORC, SP_OGRE, SP_TROLL, SP_RED_DRACONIAN,
                           SP_CENTAUR, SP_MINOTAUR, SP_DEMONSPAWN, SP_KENKU, SP_MERFOLK}));
    case GOD_MAKHLEB:
        return good_if(!species_among({SP_SPRIGGAN, SP_KENKU}));
    case GOD_LUGONU:
        return good_if(species_among({SP_HUMAN, SP_MOUNTAIN_DWARF, SP_HILL_ORC, SP_OGRE, SP_TROLL,
                                      SP_RED_DRACONIAN, SP_CENTAUR, SP_SPRIGGAN, SP_MINOTAUR,
                                      SP_DEMONSPAWN, SP_GHOUL, SP_MERFOLK, SP_VAMPIRE}));
    case GOD_BEOGH:
        return you.species == SP_HILL_ORC ? RATING_GOOD : RATING_UNAVAILABLE;
    default:
        return RATING_RESTRICTED;
    }
}

bool necromancy_suits_species()
{
    return species_among({SP_DEEP_ELF, SP_SLUDGE_ELF, SP_MUMMY, SP_RED_DRACONIAN, SP_DEMONSPAWN,
                          SP_KENKU, SP_VAMPIRE, SP_DEEP_DWARF});
}

// ---------------------------------------------------------------------------
// Choice numbers and items.

// Books 0..2 are the three minor-magic books, 3 and 4 the two conjuration
// books; each set starts with fire.
int book_choice_of_book(int book)
{
    switch (book)
    {
    case 0:
    case 3:
        return 1;
    case 1:
    case 4:
        return 2;
    case 2:
        return 3;
    // 0 is also what the options use for "no choice", so an unknown book never passes for a real
    // one.
    default:
        return 0;
    }
}

int book_of_choice(int first_book, int choice)
{
    // The first book tells which set is on offer. From 0, choice 3 gives book 2; from 3, choice 2
    // gives book 4, but choice 3 gives -1, as that set has no summoning book. The screens use the
    // -1 to tell that a stored choice does not fit.
    if (first_book == 0 && choice >= 1 && choice <= 3)
        return choice - 1;
    if (first_book == 3 && choice >= 1 && choice <= 2)
        return 3 + choice - 1;
    return -1;
}

// The wands of tool choices 1..5, in choice order.
static const int TOOL_WANDS[] = {WAND_ENSLAVEMENT, WAND_CONFUSION, WAND_MAGIC_DARTS, WAND_FROST,
                                 WAND_FLAME};
// Indexed by choice minus one, like TOOL_WANDS, but with a sixth entry for the rod, which is no
// wand. The first five must stay in the same order as the wands.
static const char* const TOOL_NAMES[] = {"Enslavement", "Confusion", "Magic Darts",
                                         "Frost",       "Flame",     "Striking"};

int tool_choice_of_wand(int sub_type, bool is_rod)
{
    // Wands and rods have separate sub type numbers that may coincide, so the caller must say
    // which is meant. A rod other than the striking one gives 0, as does a wand that is not among
    // the five.
    if (is_rod)
        return sub_type == ROD_STRIKING ? TOOL_CHOICE_ROD : 0;
    for (int i = 0; i < 5; ++i)
        if (TOOL_WANDS[i] == sub_type)
            return i + 1;
    return 0;
}

int wand_of_tool_choice(int choice, bool* is_rod)
{
    // The pointer may be null. It is set even for a choice that is no tool, where it becomes false
    // and the return value is -1. A caller that passes null cannot tell the rod's sub type from a
    // wand's.
    if (is_rod)
        *is_rod = choice == TOOL_CHOICE_ROD;
    if (choice >= 1 && choice <= 5)
        return TOOL_WANDS[choice - 1];
    if (choice == TOOL_CHOICE_ROD)
        return ROD_STRIKING;
    return -1;
}

int good_pick(const std::vector<choice_rating>& ratings)
{
    // Draws evenly in one pass without first counting the good entries. The count goes up only for
    // a good rating, since && stops before it otherwise. With three good entries the first is
    // taken, the second replaces it one time in two and the third one time in three, so each ends
    // up with a third. With no good entry the result stays -1 and the caller must draw some other
    // way.
    int count = 0;
    int pick = -1;
    for (size_t i = 0; i < ratings.size(); ++i)
        if (ratings[i] == RATING_GOOD && one_chance_in(++count))
            pick = static_cast<int>(i);
    return pick;
}

// The brown key line shared by the weapon and book screens.
static void print_random_keys_line()
{
    set_text_colour(BROWN);
    text_printf("\n* - Random choice; + - Good random choice; Bksp - Back to species and class "
                "selection; X - Quit\n");
}

// ---------------------------------------------------------------------------
// The weapon screen.

static std::string weapon_offer_name(int weapon)
{
    // Claws are a choice of this screen and not a weapon type, so they must not be looked up as
    // one.
    return weapon == WEAPON_CHOICE_UNARMED ? "claws" : weapon_type_name(weapon);
}

static std::vector<int> weapon_offers()
{
    // The position in this list decides the menu letter, so the special cases replace an entry in
    // place instead of adding one. An ogre who is no gladiator gets the ankus as "b" where others
    // have the mace.
    std::vector<int> offers = {WPN_SHORT_SWORD, WPN_MACE, WPN_HAND_AXE, WPN_SPEAR};
    if (you.job == JOB_GLADIATOR)
    {
        // Gladiators are handled before claws, so a clawed gladiator is offered weapons only. A
        // smaller gladiator keeps the spear.
        if (player_body_size(PSIZE_BODY, false) >= 3)
            offers[3] = WPN_TRIDENT;
    }
    else if (player_claws_level(you, true) > 0)
        offers.insert(offers.begin(), WEAPON_CHOICE_UNARMED);
    else
    {
        if (you.species == SP_OGRE)
            offers[1] = WPN_ANKUS;
        if (you.species == SP_MERFOLK)
            offers[3] = WPN_TRIDENT;
    }
    return offers;
}

// Slot 0 takes the weapon, or is emptied for fighting unarmed.
static void give_chosen_weapon(int weapon)
{
    // Only the quantity or the sub type changes. The slot must already hold a weapon record, as
    // nothing here sets its class or gives an emptied slot its quantity back.
    if (weapon == WEAPON_CHOICE_UNARMED)
        you.inv[0].quantity = 0;
    else
        you.inv[0].sub_type = weapon;
}

static int find_offer(const std::vector<int>& offers, int value)
{
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i] == value)
            return static_cast<int>(i);
    return -1;
}

// Returns true with slot 0 settled and the choice recorded, false when the player goes back.
// Offers and ratings are worked out afresh on each pass, and they depend on the species and job,
// which must be set by now.
bool starting_weapon_menu()
{
    for (;;)
    {
        const std::vector<int> offers = weapon_offers();
        std::vector<choice_rating> ratings;
        for (const int weapon : offers)
            ratings.push_back(weapon_choice_fitness(weapon));
        const int count = static_cast<int>(offers.size());

        // Preset claws count only when claws are on offer; without them the preset is passed over
        // and the menu asks instead.
        if (options.weapon == WEAPON_CHOICE_UNARMED
            && find_offer(offers, WEAPON_CHOICE_UNARMED) >= 0)
        {
            give_chosen_weapon(WEAPON_CHOICE_UNARMED);
            new_game_choices.weapon = WEAPON_CHOICE_UNARMED;
            return true;
        }
        if (options.weapon != WEAPON_CHOICE_NONE && options.weapon != WEAPON_CHOICE_RANDOM
            && options.weapon != WEAPON_CHOICE_UNARMED)
        {
            const int preset = find_offer(offers, options.weapon);
            // A restricted weapon is accepted as a preset, as it is from the menu. A preset that
            // is not on offer is no error and leads to the menu.
            if (preset >= 0 && ratings[preset] > RATING_UNAVAILABLE)
            {
                give_chosen_weapon(offers[preset]);
                new_game_choices.weapon = offers[preset];
                return true;
            }
        }

        // Stays 0 when the menu is skipped, which the random draw below reads as "no key was asked
        // for".
        int key = 0;
        if (!options.random_pick && options.weapon != WEAPON_CHOICE_RANDOM)
        {
            print_character_intro();
            set_text_colour(CYAN);
            text_printf("\nYou have a choice of weapons:  (Press %% for a list of aptitudes)\n");
            bool last_printed = false;
            for (int i = 0; i < count; ++i)
            {
                // Skipped rows keep their letter, since the letter is the offer's index. The
                // remaining letters may then have a gap but still match the key test below.
                if (ratings[i] == RATING_UNAVAILABLE)
                    continue;
                if (offers[i] == WEAPON_CHOICE_NONE)
                    assertion_failed("startwep[i] != WPN_UNKNOWN", __FILE__, __LINE__);
                set_text_colour(ratings[i] == RATING_GOOD ? LIGHTGREY : DARKGREY);
                text_printf("%c - %s\n", 'a' + i, weapon_offer_name(offers[i]).c_str());
                if (offers[i] == options.last_weapon)
                    last_printed = true;
            }
            // Last game's weapon is forgotten when this character was not offered it. That keeps
            // the Enter key honest: a last weapon that survives here is on the list, so find_offer
            // cannot return -1 for it further down.
            if (!last_printed && options.last_weapon != WEAPON_CHOICE_RANDOM)
                options.last_weapon = WEAPON_CHOICE_NONE;
            print_random_keys_line();
            if (last_printed || options.last_weapon == WEAPON_CHOICE_RANDOM)
            {
                text_printf("; Enter - %s", options.last_weapon == WEAPON_CHOICE_RANDOM
                                                ? "Random"
                                                : weapon_offer_name(options.last_weapon).c_str());
            }
            text_printf("\n");

            bool start_over = false;
            for (;;)
            {
                key = ask_choice("\nWhich weapon? ");
                if (is_back_key(key))
                    return false;
                if (key == '%')
                {
                    show_help_screen('%', false);
                    start_over = true;
                    break;
                }
                if (key == 'X')
                    say_goodbye();
                // Enter is turned into the key it stands for and then goes through the same tests
                // as a typed one. With no last weapon it stays as it is, falls outside the letters
                // and asks again.
                if (is_enter_key(key) && options.last_weapon != WEAPON_CHOICE_NONE)
                {
                    if (options.last_weapon == WEAPON_CHOICE_RANDOM)
                        key = '*';
                    else
                        key = 'a' + find_offer(offers, options.last_weapon);
                }
                if (key == '*' || key == '+')
                    break;
                // "c" gives index 2. Keys below "a", such as capitals and digits, give a negative
                // index and ask again, as does the letter of an offer that was not printed.
                const int index = key - 'a';
                if (index >= 0 && index < count && ratings[index] > RATING_UNAVAILABLE)
                    break;
            }
            if (start_over)
                continue;
            if (key != '*' && key != '+')
            {
                const int weapon = offers[key - 'a'];
                new_game_choices.weapon = weapon;
                give_chosen_weapon(weapon);
                return true;
            }
        }

        // Records that the choice was left to chance, not which weapon came up.
        new_game_choices.weapon = WEAPON_CHOICE_RANDOM;
        int pick = -1;
        // A key pressed by the player outranks the option: "*" draws from all offers even with
        // "good_random" set, and "+" wants a good one even without it. Only with no menu shown
        // does the option decide.
        if (key == '+' || (options.good_random && key != '*'))
            pick = good_pick(ratings);
        // Reached for a plain random draw, but also when a good one was wanted and no offer is
        // rated good.
        if (pick < 0)
            pick = random2(count);
        give_chosen_weapon(offers[pick]);
        return true;
    }
}

// ---------------------------------------------------------------------------
// The book screen.

static const char* book_choice_name(int choice)
{
    switch (choice)
    {
    case 1:
        return "Fire";
    case 2:
        return "Cold";
    case 3:
        return "Summoning";
    case BOOK_CHOICE_RANDOM:
        return "Random";
    default:
        return "Buggy Book";
    }
}

bool starting_book_menu(int slot, int first, int count)
{
    for (;;)
    {
        clear_screen();
        // A reference into the inventory, so the slot already holds a book of the set while the
        // menu is up. The first pass overwrites whatever was there.
        item_record& book = you.inv[slot];
        book.base_type = OBJ_BOOKS;
        book.sub_type = first;
        book.quantity = 1;
        book.plus = 0;
        book.plus2 = 0;
        book.special = 1;
        if (count < 1 || count > 3)
            assertion_failed("numbooks >= 1 && numbooks <= 3", __FILE__, __LINE__);

        std::vector<choice_rating> ratings;
        for (int i = 0; i < count; ++i)
            ratings.push_back(book_choice_fitness(book_choice_of_book(first + i)));

        // The preset is accepted only if the set on offer has such a book: 3 is taken when `first`
        // is 0, but with `first` at 3 it is passed over and the menu asks.
        if (options.book != 0 && book_of_choice(first, options.book) != -1)
        {
            book.sub_type = book_of_choice(first, options.book);
            new_game_choices.book = options.book;
            return true;
        }
        if (options.last_book != 0 && options.last_book != BOOK_CHOICE_RANDOM
            && book_of_choice(first, options.last_book) == -1)
        {
            // A last choice from the other set is forgotten, so the menu neither names it nor lets
            // Enter turn it into a letter outside the list.
            options.last_book = 0;
        }

        // A good pick by default follows "good_random" only when no key was
        // asked for.
        bool good = options.good_random;
        if (!options.random_pick && options.book != BOOK_CHOICE_RANDOM)
        {
            print_character_intro();
            set_text_colour(CYAN);
            text_printf("\nYou have a choice of books:  (Press %% for a list of aptitudes)\n");
            for (int i = 0; i < count; ++i)
            {
                // The inventory slot itself is used to make each book's name, so after this loop
                // it holds the last book listed. Every path that returns true must therefore set
                // the sub type again.
                book.sub_type = first + i;
                set_text_colour(ratings[i] == RATING_GOOD ? LIGHTGREY : DARKGREY);
                text_printf("%c - %s\n", 'a' + i, item_name(book, DESC_PLAIN, false, true).c_str());
            }
            print_random_keys_line();
            if (options.last_book != 0)
                text_printf("; Enter - %s", book_choice_name(options.last_book));
            text_printf("\n");

            int key = 0;
            bool start_over = false;
            for (;;)
            {
                key = ask_choice("\nWhich book? ");
                if (is_back_key(key))
                    return false;
                if (key == '%')
                {
                    show_help_screen('%', false);
                    start_over = true;
                    break;
                }
                if (key == 'X')
                    say_goodbye();
                if (is_enter_key(key) && options.last_book != 0)
                {
                    // The book is turned into an offset from the first one to get its letter. With
                    // `first` at 3 and a last choice of 2, the book is 4, the offset 1 and the key
                    // "b".
                    if (options.last_book == BOOK_CHOICE_RANDOM)
                        key = '*';
                    else
                        key = 'a' + book_of_choice(first, options.last_book) - first;
                }
                if (key == '*' || key == '+')
                    break;
                if (key >= 'a' && key < 'a' + count)
                    break;
            }
            if (start_over)
                continue;
            if (key != '*' && key != '+')
            {
                // "b" with `first` at 3 gives book 4, which is recorded as choice 2. The choice
                // number is stored because it means the same kind of book in either set.
                const int chosen = first + key - 'a';
                new_game_choices.book = book_choice_of_book(chosen);
                book.sub_type = chosen;
                return true;
            }
            // Once a key was asked for it alone decides, so "*" turns a good pick off even when
            // "good_random" is on.
            good = key == '+';
        }

        new_game_choices.book = BOOK_CHOICE_RANDOM;
        int pick = good ? good_pick(ratings) : -1;
        // No good pick was wanted or none of the books is rated good, so any book of the set may
        // come up.
        if (pick < 0)
            pick = random2(count);
        book.sub_type = first + pick;
        return true;
    }
}

// ---------------------------------------------------------------------------
// The tool screen.

static const char* tool_choice_name(int choice)
{
    // Covers the rod as well as the five wands; a number outside the six is either the random
    // choice or a stored value that fits nothing.
    if (choice >= 1 && choice <= 6)
        return TOOL_NAMES[choice - 1];
    return choice == TOOL_CHOICE_RANDOM ? "Random" : "Buggy Tool";
}

// Makes the tools of the letter 'a'..'f': a wand comes with a wand of
// random effects, the rod alone stays where it was made.
static void give_chosen_tool(int letter)
{
    // The rod needs no work here because starting_tool_menu has already put it into slot 2.
    // Calling this for the rod's letter without that setup would leave the player with no tool.
    if (letter == 'a' + TOOL_CHOICE_ROD - 1)
        return;
    make_starting_item(2, -1, OBJ_WANDS, WAND_RANDOM_EFFECTS, -1, 1, 15, 0);
    make_starting_item(3, -1, OBJ_WANDS, wand_of_tool_choice(letter - 'a' + 1), -1, 1, 15, 0);
}

bool starting_tool_menu()
{
    for (;;)
    {
        // The rod is made before anything is chosen, since a preset rod returns early below and
        // the menu needs a real record to name it. Assigning an empty record first clears what an
        // earlier visit or pass left in the slot.
        item_record& rod = you.inv[2];
        rod = item_record();
        rod.base_type = OBJ_STAVES;
        rod.sub_type = ROD_STRIKING;
        rod.quantity = 1;
        rod.special = you.item_appearance[5][ROD_STRIKING];
        rod.colour = BROWN;
        init_rod_charges(rod, 8);

        // Any of the six tools is accepted as a preset without a rating, as tools suit every
        // species alike. Another value leads to the menu or, for the random one, to the draw at
        // the end.
        if (options.wand != 0 && wand_of_tool_choice(options.wand) != -1)
        {
            new_game_choices.wand = options.wand;
            give_chosen_tool('a' + options.wand - 1);
            return true;
        }
        if (options.last_wand != 0 && options.last_wand != TOOL_CHOICE_RANDOM
            && wand_of_tool_choice(options.last_wand) == -1)
        {
            // Forgotten so that Enter cannot stand for a tool that does not exist.
            options.last_wand = 0;
        }

        if (!options.random_pick && options.wand != TOOL_CHOICE_RANDOM)
        {
            print_character_intro();
            set_text_colour(CYAN);
            text_printf("\nYou have a choice of tools:\n(Press %% for a list of aptitudes)\n");
            set_text_colour(LIGHTGREY);
            for (int choice = 1; choice <= 6; ++choice)
            {
                // Named as known: the kinds are identified only once the
                // kit is complete, and the player chooses by what they do.
                const std::string name = choice == TOOL_CHOICE_ROD
                                             ? item_name(rod, DESC_PLAIN, false, true)
                                             : wand_type_name(wand_of_tool_choice(choice));
                text_printf("%c - %s\n", 'a' + choice - 1, name.c_str());
            }
            set_text_colour(BROWN);
            text_printf("\n* - Random choice; Bksp - Back to species and class selection; X - "
                        "Quit\n");
            if (options.last_wand != 0)
                text_printf("; Enter - %s", tool_choice_name(options.last_wand));
            text_printf("\n");

            int key = 0;
            bool start_over = false;
            for (;;)
            {
                key = ask_choice("\nWhich tool? ");
                if (is_back_key(key))
                    return false;
                if (key == '%')
                {
                    show_help_screen('%', false);
                    start_over = true;
                    break;
                }
                if (key == 'X')
                    say_goodbye();
                if (is_enter_key(key) && options.last_wand != 0)
                {
                    // Choices count from 1 and letters from "a", so a last choice of 4 becomes
                    // "d".
                    key =
                        options.last_wand == TOOL_CHOICE_RANDOM ? '*' : 'a' + options.last_wand - 1;
                }
                // There is no good random key here, because tools have no ratings to draw by. "+"
                // just asks again.
                if (key == '*' || (key >= 'a' && key <= 'f'))
                    break;
            }
            if (start_over)
                continue;
            if (key != '*')
            {
                new_game_choices.wand = key - 'a' + 1;
                give_chosen_tool(key);
                return true;
            }
        }

        new_game_choices.wand = TOOL_CHOICE_RANDOM;
        // The draw runs over all six letters, so the rod is as likely as any single wand, and
        // "good_random" has no say in it.
        give_chosen_tool('a' + random2(6));
        return true;
    }
}
