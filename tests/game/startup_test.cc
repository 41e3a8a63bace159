// The start-up steps that can be run on their own: the second init-file
// read keeps the character's name, the welcome and the gods' greetings, the
// Wanderer's daze, the start-of-game notes, and finding the init file.
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config/command_line.h"
#include "config/files.h"
#include "config/init_file.h"
#include "game/startup.h"
#include "message_fixture.h"
#include "chronicle/notes.h"
#include "temp_files.h"

namespace
{
// Each test works directly on the global player, options and environment settings. SetUp therefore
// keeps copies of what it overwrites and installs one known character, Ana the Human Fighter at
// level 1, and TearDown puts things back so that the next test does not inherit them.
class StartupTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // A message another test left pending must not show here.
        flush_pending_message();
        // The order matters: the flush may still write to the window, so the clearing has to come
        // after it.
        mesclr(true);
        saved_env = system_environment;
        memcpy(saved_name, you.your_name, sizeof(saved_name));
        memcpy(saved_class, you.class_name, sizeof(saved_class));
        saved_species = you.species;
        saved_job = you.job;
        snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
        snprintf(you.class_name, sizeof(you.class_name), "%s", "Fighter");
        you.species = SP_HUMAN;
        you.experience_level = 1;
    }
    void TearDown() override
    {
        system_environment = saved_env;
        memcpy(you.your_name, saved_name, sizeof(saved_name));
        memcpy(you.class_name, saved_class, sizeof(saved_class));
        you.species = saved_species;
        you.job = saved_job;
        // These fields have no saved copy, so they go back to fixed neutral values and not to what
        // they held before the test.
        you.religion = GOD_NO_GOD;
        you.skills.init(0);
        you.wizard = false;
        you.hp = you.hp_max = you.mp = you.mp_max = 0;
        journal_notes.clear();
        set_notes_active(false);
        set_default_options(options);
    }

    // An init file in the scratch directory, whose save and morgue
    // directories lie there too, named as "-rc" names it.
    void init_file(const std::string& lines)
    {
        const std::string path = temp.path + "init.txt";
        // The stream is a temporary, so the file is complete and closed before its path is handed
        // on. Each line passed in must end with a newline, or "save_dir" would run into the last
        // one.
        std::ofstream(path) << lines << "save_dir = " << temp.path << "saves\n"
                            << "morgue_dir = " << temp.path << "morgue\n";
        system_environment.init_file = path;
    }

    temp_directory temp{"yorel-startup"};
    environment_settings saved_env;
    char saved_name[PLAYER_NAME_SIZE];
    char saved_class[PLAYER_NAME_SIZE];
    species_type saved_species = SP_UNKNOWN;
    job_type saved_job = JOB_UNKNOWN;
};

TEST_F(StartupTest, TheSecondInitFileReadKeepsTheCharactersName)
{
    init_file("name = Bob\n");
    reread_init_file_keeping_name();
    EXPECT_STREQ(you.your_name, "Ana");
    // The name from the file does reach the options; it is only the character that keeps "Ana".
    EXPECT_EQ(options.name, "Bob");
    // The fixture only names this directory in the init file, so its presence shows that the read
    // created it.
    EXPECT_TRUE(dir_exists(temp.path + "saves/"));

    // The longest name, 29 characters, comes back whole and terminated.
    const std::string longest(PLAYER_NAME_SIZE - 1, 'n');
    // The 29 letters and their terminator fill the buffer exactly, so a copy one byte short would
    // lose the last letter.
    snprintf(you.your_name, sizeof(you.your_name), "%s", longest.c_str());
    reread_init_file_keeping_name();
    EXPECT_EQ(std::string(you.your_name), longest);
}

TEST_F(StartupTest, TheInitFileIsTheNamedOneOrTheFirstFoundOrAnErrorText)
{
    init_file("show_gold_turns = true\n");
    // An empty result means success; otherwise the result is the error text.
    EXPECT_EQ(load_init_file(false), "");
    EXPECT_TRUE(options.show_gold_turns);
    EXPECT_EQ(options.init_file_name, temp.path + "init.txt");

    // Each read starts from the defaults.
    system_environment.init_file = temp.path + "missing.txt";
    EXPECT_EQ(load_init_file(false), "(\"" + temp.path + "missing.txt\" is not readable)");
    // The option was true after the first read, so a failed read also resets it.
    EXPECT_FALSE(options.show_gold_turns);

    // A ".yorelrc" in an "-rcdir" directory comes before its "init.txt".
    system_environment.init_file.clear();
    system_environment.rc_dirs = {temp.path};
    std::ofstream(temp.path + ".yorelrc") << "show_gold_turns = true\n";
    EXPECT_EQ(load_init_file(false), "");
    // The "init.txt" written earlier still lies in this directory and sets the same option, so
    // only the recorded file name tells which of the two was read.
    EXPECT_EQ(options.init_file_name, temp.path + ".yorelrc");
    EXPECT_TRUE(options.show_gold_turns);
}

TEST_F(StartupTest, TheWelcomeSaysBackToARestoredCharacter)
{
    EXPECT_EQ(welcome_text(true), "Welcome, Ana the Human Fighter.");
    EXPECT_EQ(welcome_text(false), "Welcome back, Ana the Human Fighter.");
}

TEST_F(StartupTest, GodsGreetTheirFollowers)
{
    const struct
    {
        god_type god;
        bool new_character;
        const char* text;
    } cases[] = {
        {GOD_NO_GOD, true, ""},
        {GOD_ZIN, false, "Zin says: Spread the light, my child."},
        {GOD_XOM, true, "Xom says: A new plaything!"},
        {GOD_XOM, false, ""},
        {GOD_MAKHLEB, true, "Blood and souls for Makhleb!"},
        {GOD_ZOR_UZOD, true, "Zor Uzod whispers: I know many secrets..."},
        {GOD_BEOGH, false, "Beogh says: Drown the unbelievers in a sea of blood!"},
    };
    for (const auto& c : cases)
    {
        // Without this the previous row's greeting would still be in the window, and the rows that
        // expect no text would fail.
        mesclr(true);
        you.religion = c.god;
        greet_by_god(c.new_character);
        flush_pending_message();
        EXPECT_EQ(window_text(), c.text) << c.god;
    }
}

TEST_F(StartupTest, AWandererWithAlmostNoSkillsWakesUpInADaze)
{
    you.job = static_cast<job_type>(27);
    for (const int total : {2, 3})
    {
        mesclr(true);
        you.skills.init(0);
        you.skills[0] = 1;
        // The levels sit in two slots far apart. For a total of 3 they are 1 and 2, so a sum that
        // missed either slot would come to 2 or less and wrongly print the message.
        you.skills[39] = total - 1;
        wanderer_daze_message();
        flush_pending_message();
        EXPECT_EQ(window_text(), total <= 2 ? "You wake up in a daze, and can't recall much." : "")
            << total;
    }
}

TEST_F(StartupTest, ANewCharacterBeginsTheJournal)
{
    set_notes_active(true);
    journal_notes.clear();
    you.hp = you.hp_max = 15;
    you.mp = 1;
    // The current and full magic points differ, so the "MP: 1/2" below would show them swapped.
    you.mp_max = 2;
    you.wizard = true;
    start_of_game_notes();
    // This has to stop the test on a wrong count, because the lines below index the notes.
    ASSERT_EQ(journal_notes.size(), 3u);
    EXPECT_EQ(journal_notes[0].type, NOTE_MESSAGE);
    EXPECT_EQ(journal_notes[0].name, "Ana, the Human Fighter, began the quest for the Orb.");
    EXPECT_EQ(journal_notes[1].name, "You started the game in wizard mode.");
    EXPECT_EQ(journal_notes[2].type, NOTE_XP_LEVEL);
    EXPECT_EQ(journal_notes[2].first, 1);
    EXPECT_EQ(journal_notes[2].name, "HP: 15/15 MP: 1/2");
}
} // namespace
