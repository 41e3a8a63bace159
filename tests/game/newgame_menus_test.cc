// The species and job menus: their screens, texts and colours with a known
// and an unknown other half, the keys (letters, random and good random
// picks, Enter and Tab for the previous character, going back, help,
// quitting) and the preset letters.
#include "game/newgame_menus.h"

#include <gtest/gtest.h>

#include "newgame_flow_fixture.h"

namespace
{
using SpeciesMenuTest = NewGameScreenTest;
using JobMenuTest = NewGameScreenTest;

// The row and column at which an entry's text starts, found by its text.
struct cell
{
    // Columns and rows count from 1, so a y still at 0 means the text was not found. Callers check
    // y with ASSERT_GT before they use it as a position.
    int x = 0, y = 0;
};
// Searches rows 1 to 30 from the top and takes the leftmost match in the first row that has one.
// string::find counts from 0, hence the added one: a match at offset 30 is column 31. A short text
// may match an earlier entry, so callers include the letter or the leading spaces.
cell find_on_screen(const std::string& text)
{
    for (int y = 1; y <= 30; ++y)
    {
        const std::string line = screen_line_text(y, TEXT_REGION_CRT);
        const size_t at = line.find(text);
        if (at != std::string::npos)
            return {static_cast<int>(at) + 1, y};
    }
    return {};
}

TEST_F(SpeciesMenuTest, WithTheJobUnknownEverySpeciesIsOfferedInLightGrey)
{
    // Keys are queued before the menu runs and are read while it runs, so the queue must hold a
    // choice that ends the menu.
    keys("a");
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(new_game_choices.species_letter, 'a');

    EXPECT_EQ(row(1), "You must be new here!  (Press Ctrl-T to enter a tutorial.)");
    EXPECT_EQ(colour_at(1, 1), WHITE);
    EXPECT_EQ(row(3), "You can be:  (Press ? for more information, % for a list of aptitudes)");
    EXPECT_EQ(colour_at(1, 3), CYAN);
    // Two columns, the second at column 31.
    EXPECT_EQ(row(4).substr(0, 9), "a - Human");
    EXPECT_EQ(row(4).substr(30, 4), "b - ");
    EXPECT_EQ(colour_at(1, 4), LIGHTGREY);
    // One draconian entry, named without its colour.
    const char drac = species_letter(SP_RED_DRACONIAN);
    EXPECT_TRUE(on_screen(std::string(1, drac) + " - Draconian"));
    // An entry is marked N/A when the chosen job rules it out. Without a job nothing can be ruled
    // out.
    EXPECT_FALSE(on_screen("N/A"));
    // The legend sits below a list of varying length, so it is found by its text and the lines
    // under it are checked relative to its row.
    const cell keys_line = find_on_screen("Space - Choose job first; * - Random species");
    ASSERT_GT(keys_line.y, 0);
    EXPECT_EQ(colour_at(1, keys_line.y), BROWN);
    EXPECT_EQ(row(keys_line.y + 1), "! - Random character; # - Good random character; X - Quit");
    EXPECT_EQ(row(keys_line.y + 3), "Which one?");
    EXPECT_EQ(colour_at(1, keys_line.y + 3), CYAN);
}

TEST_F(SpeciesMenuTest, AHealerCannotBeUndeadOrDemonspawn)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
    // This sets just the preset letter. The menu itself must turn it into you.job, which is
    // checked after the call.
    options.job = job_letter(JOB_HEALER);
    const int refused[] = {SP_MUMMY, SP_DEMONSPAWN, SP_GHOUL, SP_VAMPIRE};
    // Calls to keys() add to the queue: four refused letters, then 'a'. Each refused letter must
    // be read and leave the menu open. If one were accepted, the species would not be Human and
    // keys would be left over.
    for (const int species : refused)
        keys(std::string(1, species_letter(species)));
    keys("a");
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, JOB_HEALER);
    EXPECT_EQ(keys_left(), 0u);

    EXPECT_EQ(row(1), "Welcome, Ana the Healer.  (Press Ctrl-T to enter a tutorial.)");
    EXPECT_EQ(colour_at(1, 1), BROWN);
    // "Welcome, " fills columns 1 to 9, so the name starts at 10. "Ana the Healer" has 14
    // characters and ends at 23, the full stop is at 24, and after two spaces the bracket opens at
    // 27.
    EXPECT_EQ(colour_at(10, 1), YELLOW);
    EXPECT_EQ(colour_at(24, 1), YELLOW); // the full stop
    EXPECT_EQ(colour_at(27, 1), WHITE);
    for (const int species : refused)
    {
        const std::string name = species_display_name(species, 1);
        // A refused entry has four blanks where "a - " would stand, so it offers no letter. The
        // match starts at the first blank, and the name's colour is therefore read at x + 4.
        const cell at = find_on_screen("    " + name + " N/A");
        ASSERT_GT(at.y, 0) << name;
        EXPECT_EQ(colour_at(at.x + 4, at.y), DARKGREY) << name;
    }
    EXPECT_TRUE(on_screen("* - Random; + - Good random; Bksp - Back to job selection; X - Quit"));
}

TEST_F(SpeciesMenuTest, GoodRandomWithAJobNoSpeciesSuitsIsAPlainRandomPick)
{
    for (const int job : {JOB_WANDERER, JOB_THIEF})
    {
        you.job = static_cast<job_type>(job);
        options.job = job_letter(job);
        seed_random(4);
        keys("+");
        EXPECT_TRUE(species_menu());
        EXPECT_NE(you.species, SP_UNKNOWN);
        // The recorded letter is the pick that was really made: '+' found no well-suited species
        // and fell back to '*'.
        EXPECT_EQ(new_game_choices.species_letter, '*');
    }
    // With a job some species suit, '+' takes only those.
    options.job = job_letter(JOB_FIGHTER);
    // A single seed could hit a well-suited species by luck, so 29 are tried. You.species still
    // holds the pick from the loop above, and the menu must choose again all the same.
    for (uint32_t seed = 1; seed < 30; ++seed)
    {
        seed_random(seed);
        keys("+");
        EXPECT_TRUE(species_menu());
        EXPECT_EQ(job_fitness(you.species, JOB_FIGHTER), RATING_GOOD);
        EXPECT_EQ(new_game_choices.species_letter, '+');
    }
}

TEST_F(SpeciesMenuTest, EnterTakesThePreviousSpeciesAfterAKeyThatChoseNothing)
{
    options.last_species = species_letter(SP_HALFLING);
    options.last_job = job_letter(JOB_THIEF);
    keys({'~', '\r'});
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, SP_HALFLING);
    EXPECT_TRUE(on_screen("Enter - Halfling; Tab - Halfling Thief"));

    // The previous species does not fit the job: no Enter, only Tab.
    clear_screen();
    options.last_species = species_letter(SP_MUMMY);
    options.job = job_letter(JOB_HEALER);
    // Enter must be ignored here, because a Mummy cannot be a Healer, and 'a' then chooses. Tab
    // stays on offer because it brings back both halves and so does not depend on the present job.
    keys({'\r', 'a'});
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_FALSE(on_screen("Enter - "));
    EXPECT_TRUE(on_screen("Tab - Mummy Thief"));
}

TEST_F(SpeciesMenuTest, TabWithoutAPreviousCharacterDoesNothing)
{
    keys({'\t', 'b'});
    EXPECT_TRUE(species_menu());
    // Menu positions count from 0, so the letter 'b' is position 1.
    EXPECT_EQ(you.species, species_at_menu_position(1));
    keys({'\t', 'b'});
    EXPECT_TRUE(job_menu());
    EXPECT_EQ(you.job, job_at_menu_position(1));
}

TEST_F(SpeciesMenuTest, TabRestoresThePreviousCharacterAsPresets)
{
    options.last_species = 'a';
    options.last_job = 'b';
    options.last_weapon = 23;
    keys({'\t'});
    // Tab chooses nothing by itself. It copies the previous letters and weapon into the presets
    // and returns true, and the character is made when the menus are called again.
    EXPECT_TRUE(species_menu()); // on to the presets
    EXPECT_EQ(options.species, 'a');
    EXPECT_EQ(options.job, 'b');
    EXPECT_EQ(options.weapon, 23);
    // No key is queued for these two calls, so both choices must come from the presets.
    EXPECT_TRUE(species_menu());
    EXPECT_TRUE(job_menu());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, job_at_menu_position(1));
    EXPECT_EQ(keys_left(), 0u);
}

TEST_F(SpeciesMenuTest, APreviousRandomCharacterIsDrawnAfresh)
{
    options.last_species = '*';
    options.last_job = '*';
    seed_random(8);
    keys({'\t'});
    EXPECT_FALSE(species_menu()); // the character is decided
    EXPECT_NE(you.species, SP_UNKNOWN);
    EXPECT_NE(you.job, JOB_UNKNOWN);
    EXPECT_TRUE(options.random_pick);
    EXPECT_TRUE(new_game_choices.random_pick);
    // The test sets just the two '*' letters. The menu works out from them that the previous
    // character was random, and words the Tab entry to match.
    EXPECT_TRUE(options.last_random_pick);
    EXPECT_TRUE(on_screen("Enter - Random; Tab - Random character"));
}

TEST_F(SpeciesMenuTest, RandomCharacterKeysDecideTheCharacter)
{
    for (const char key : {'!', '#'})
    {
        // The first pass leaves random_pick set, which would satisfy the check below in the second
        // pass even if '#' did nothing.
        options.random_pick = options.good_random = false;
        you.species = SP_UNKNOWN;
        you.job = JOB_UNKNOWN;
        keys(std::string(1, key));
        EXPECT_FALSE(species_menu());
        // The last argument asks for a good match: '#' must give one, while '!' need only give an
        // allowed pair.
        EXPECT_TRUE(job_fits_species(you.species, you.job, key == '#'));
        EXPECT_TRUE(options.random_pick);
        EXPECT_EQ(options.good_random, key == '#');
    }
}

TEST_F(SpeciesMenuTest, BackspaceAndSpaceClearTheSpeciesAndGoOnToTheJobs)
{
    // The cast gives the braced list a single element type, without which the loop would not
    // compile. 8 is Backspace.
    for (const int key : {8, int(' ')})
    {
        you.species = SP_OGRE;
        options.species = 0;
        keys({key});
        EXPECT_TRUE(species_menu());
        EXPECT_EQ(you.species, SP_UNKNOWN);
    }
}

TEST_F(SpeciesMenuTest, PresetsChooseWithoutAScreenOrAreClearedWhenTheyChooseNothing)
{
    options.species = 'c';
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, species_at_menu_position(2));
    // A species preset is used up by the choice, so a later call asks the player.
    EXPECT_EQ(options.species, 0);
    EXPECT_EQ(row(1), ""); // no screen drawn

    // A letter past the menu, and one the job does not allow.
    const char bad[] = {'z', species_letter(SP_MUMMY)};
    // A preset that cannot be used is dropped and the menu opens as usual. The queued 'a' must
    // then be read, which shows that the player was really asked.
    for (const char letter : bad)
    {
        clear_screen();
        options.species = letter;
        options.job = job_letter(JOB_HEALER);
        keys("a");
        EXPECT_TRUE(species_menu());
        EXPECT_EQ(you.species, SP_HUMAN);
        EXPECT_EQ(options.species, 0);
        EXPECT_NE(row(1), "");
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(SpeciesMenuTest, AHelpKeyPresetOpensItsScreenOnce)
{
    options.species = '?';
    // Escape for the help screen, then the menu's own.
    keys({27, 'a'});
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, SP_HUMAN);
    // The preset acts as one press of '?'. If it were kept, help would open again instead of
    // letting 'a' choose.
    EXPECT_EQ(options.species, 0);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(on_screen("Which one?"));
}

TEST_F(SpeciesMenuTest, QuittingSaysGoodbyeAndEndsWithZero)
{
    for (const int key : {int('X'), 27})
    {
        clear_screen();
        keys({key});
        // Quitting ends the program instead of returning, so the call is wrapped in a helper that
        // hands the exit code back to the test.
        EXPECT_EQ(exit_code_of([] { species_menu(); }), 0);
        EXPECT_TRUE(on_screen("Goodbye!"));
    }
    // Escape is not tried here: in the job menu it goes back to the species, whereas in the
    // species menu it quits.
    keys({'X'});
    EXPECT_EQ(exit_code_of([] { job_menu(); }), 0);
    // Standard error says why the program ended.
    keys({'X'});
    EXPECT_EQ(exit_text_of([] { species_menu(); }), NEW_GAME_QUIT_TEXT);
}

TEST_F(SpeciesMenuTest, TheTutorialScreenChoosesACharacterOrGoesBack)
{
    // 20 is Ctrl-T, as T is the 20th letter; a plain 'T' opens the same screen. False means that
    // both halves are decided and the job menu is not needed.
    keys({20, 'b'});
    EXPECT_FALSE(species_menu());
    EXPECT_EQ(you.species, SP_DEEP_ELF);
    EXPECT_EQ(you.job, JOB_CONJURER);
    EXPECT_TRUE(on_screen("b - Deep Elf Conjurer (Magic oriented character)"));
    EXPECT_EQ(options.tutorial.events_left, 80);
    EXPECT_EQ(options.weapon, WPN_HAND_AXE);

    // Going back clears the choices and their presets; Escape comes back to
    // the species list, where a letter chooses.
    options.job = 'a';
    // You.job is still Conjurer from the part above and the preset names another job. Both must be
    // gone after going back, although 'a' then chooses just a species.
    keys({'T', 27, 'a'});
    EXPECT_TRUE(species_menu());
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, JOB_UNKNOWN);
    EXPECT_EQ(options.job, 0);
    EXPECT_EQ(keys_left(), 0u);
}

// Backing out of the tutorial screen goes where its legend ("SPACE - Back
// to job selection; Bksp - Back to species selection") says, and Escape
// back to the menu that opened it. The species menu answers true to go on
// to the jobs; the job menu false to go back to the species. A menu shown
// again takes the letter 'a' that follows.
TEST_F(SpeciesMenuTest, BackingOutOfTheTutorialGoesWhereItsLegendSays)
{
    struct back_case
    {
        bool from_species;
        int key;
        // True when the key leads back to the menu that opened the tutorial, which then needs one
        // more key to finish.
        bool shown_again;
    };
    const back_case cases[] = {
        {true, ' ', false}, {true, 8, true},  {true, 27, true},
        {false, ' ', true}, {false, 8, false}, {false, 27, true},
    };
    for (const back_case& c : cases)
    {
        SCOPED_TRACE(std::string(c.from_species ? "species menu, key " : "job menu, key ")
                     + std::to_string(c.key));
        you.species = SP_UNKNOWN;
        you.job = JOB_UNKNOWN;
        if (c.shown_again)
            keys({'T', c.key, 'a'});
        else
            keys({'T', c.key});
        // The answer depends on the opening menu alone. Backspace from the species menu shows it
        // again, 'a' picks Human and it returns true; Space returns true at once with no species.
        // The job menu returns false either way, as the species is still unknown.
        EXPECT_EQ(c.from_species ? species_menu() : job_menu(), c.from_species);
        EXPECT_EQ(keys_left(), 0u);
        if (c.from_species)
            EXPECT_EQ(you.species, c.shown_again ? SP_HUMAN : SP_UNKNOWN);
        else
            EXPECT_EQ(you.job, c.shown_again ? JOB_FIGHTER : JOB_UNKNOWN);
        // A failed EXPECT does not stop the loop, so leftover keys are dropped before they can
        // reach the next case.
        reset_key_buffer();
    }
}

// 'X' on the tutorial screen quits as the other new-game menus do, with
// their line on standard error.
TEST_F(SpeciesMenuTest, QuittingFromTheTutorialScreenSaysWhyOnStandardError)
{
    keys({'T', 'X'});
    EXPECT_EQ(exit_text_of([] { species_menu(); }), NEW_GAME_QUIT_TEXT);
    keys({'T', 'X'});
    EXPECT_EQ(exit_text_of([] { job_menu(); }), NEW_GAME_QUIT_TEXT);
}

TEST_F(JobMenuTest, WithTheSpeciesUnknownThievesAndWanderersAreDarkGrey)
{
    keys("a");
    EXPECT_FALSE(job_menu()); // the species is still to be chosen
    EXPECT_EQ(you.job, JOB_FIGHTER);
    EXPECT_EQ(new_game_choices.job_letter, 'a');

    EXPECT_EQ(row(1), "You must be new here!  (Press Ctrl-T to enter a tutorial.)");
    EXPECT_EQ(row(3), "You can be:  (Press ? for more information, % for a list of aptitudes)");
    for (int p = 0; p < NUM_JOB_MENU_POSITIONS; ++p)
    {
        const int job = job_at_menu_position(p);
        const cell at =
            find_on_screen(std::string(1, index_to_letter(p)) + " - " + job_display_name(job));
        ASSERT_GT(at.y, 0) << job;
        // Entries fill the two columns row by row from row 4. Position 5 is on row 4 + 5 / 2 = 6
        // and, being odd, starts at column 31.
        EXPECT_EQ(at.y, 4 + p / 2) << job;
        EXPECT_EQ(at.x, p % 2 ? 31 : 1) << job;
        // Dark grey does not mean refused here: the search above found these entries with their
        // letters, unlike the N/A ones.
        EXPECT_EQ(colour_at(at.x, at.y),
                  job == JOB_THIEF || job == JOB_WANDERER ? DARKGREY : LIGHTGREY)
            << job;
    }
    EXPECT_TRUE(on_screen("Space - Choose species first; * - Random job; + - Good random job"));
}

TEST_F(JobMenuTest, AKnownSpeciesGreetsAndGreysOutWhatDoesNotFit)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
    you.species = SP_MUMMY;
    const char healer = job_letter(JOB_HEALER);
    keys({healer, 'a'});
    EXPECT_TRUE(job_menu());
    EXPECT_EQ(you.job, JOB_FIGHTER);
    EXPECT_EQ(row(1), "Welcome, Ana the Mummy.  (Press Ctrl-T to enter a tutorial.)");
    EXPECT_EQ(colour_at(1, 1), BROWN);
    EXPECT_EQ(colour_at(10, 1), YELLOW);
    const cell na = find_on_screen("    Healer N/A");
    ASSERT_GT(na.y, 0);
    EXPECT_EQ(colour_at(na.x + 4, na.y), DARKGREY);
    EXPECT_TRUE(
        on_screen("* - Random; + - Good random; Bksp - Back to species selection; X - Quit"));
}

TEST_F(JobMenuTest, RandomJobsFitTheSpeciesAndGoodOnesNeverThieveOrWander)
{
    for (uint32_t seed = 1; seed < 40; ++seed)
    {
        seed_random(seed);
        // Both halves are cleared for each seed, because a job menu with both known returns at
        // once without reading a key.
        you.species = SP_UNKNOWN;
        you.job = JOB_UNKNOWN;
        keys("+");
        EXPECT_FALSE(job_menu());
        EXPECT_NE(you.job, JOB_THIEF);
        EXPECT_NE(you.job, JOB_WANDERER);
        EXPECT_EQ(new_game_choices.job_letter, '+');

        // With the species known the same menu returns true, since the job completes the pair.
        you.species = SP_MUMMY;
        you.job = JOB_UNKNOWN;
        keys("*");
        EXPECT_TRUE(job_menu());
        EXPECT_TRUE(job_fits_species(SP_MUMMY, you.job, false));
        EXPECT_EQ(new_game_choices.job_letter, '*');
    }
}

TEST_F(JobMenuTest, BackspaceEscapeAndSpaceGoBackToTheSpecies)
{
    for (const int key : {8, 27, int(' ')})
    {
        you.job = JOB_FIGHTER;
        you.species = SP_UNKNOWN;
        // A preset left here would be tried before the key is read.
        options.job = 0;
        keys({key});
        EXPECT_FALSE(job_menu());
        EXPECT_EQ(you.job, JOB_UNKNOWN);
    }
    // Both known: nothing to ask.
    you.species = SP_HUMAN;
    you.job = JOB_WIZARD;
    EXPECT_TRUE(job_menu());
}

TEST_F(JobMenuTest, APresetJobStaysWhileTheSpeciesIsChosen)
{
    options.job = job_letter(JOB_HEALER);
    EXPECT_FALSE(job_menu());
    EXPECT_EQ(you.job, JOB_HEALER);
    // Unlike a species preset, a job preset survives its use while the species is unknown. The
    // later call to the job menu finds both halves known and returns true without a key.
    EXPECT_EQ(options.job, job_letter(JOB_HEALER));
    keys("a");
    EXPECT_TRUE(species_menu());
    // With no name entered, the greeting names the job alone.
    EXPECT_TRUE(on_screen("Welcome, Healer."));
    EXPECT_TRUE(job_menu());
}

TEST_F(JobMenuTest, TheLastChoicesAreDescribed)
{
    // The random flag outranks the letters: 'a' and 'a' read "Human Fighter" without it and
    // "Random character" with it. For the job, '*' puts "Random" after the species and '?' puts it
    // in front.
    struct
    {
        char species, job;
        bool random;
        const char* text;
    } cases[] = {
        {'a', 'a', false, "Human Fighter"},   {'a', '*', false, "Human Random"},
        {'a', '?', false, "Random Human"},    {'*', '*', false, "Random character"},
        {'a', 'a', true, "Random character"},
    };
    for (const auto& c : cases)
    {
        options.last_species = c.species;
        options.last_job = c.job;
        options.last_random_pick = c.random;
        EXPECT_EQ(last_choices_description(), c.text);
    }
    EXPECT_EQ(species_name_for_letter('*'), "Random");
    // A letter that stands for no job is described as random too, not as an empty text.
    EXPECT_EQ(job_name_for_letter('~'), "Random");
    EXPECT_EQ(job_name_for_letter('b'), job_display_name(job_at_menu_position(1)));
}
} // namespace
