// The skill screen: its text grid in progress, aptitude and describe modes,
// the letters, the second column, the footers and the keys that toggle
// training, switch modes and leave.
#include "menus/skill_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/defines.h"
#include "frontend/libgui.h"
#include "help/describe.h"
#include "player_state_fixture.h"

namespace
{

class SkillScreenTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.tutorial.events_left = 0;
        set_screen_size(80, 24);
        you.skills.init(0);
        you.skill_points.init(0);
        you.skill_training.init(true);
        you.exp_pool = 25;
        key_wait_observer = [this]
        {
            std::vector<std::string> rows;
            for (int y = 1; y <= 24; ++y)
                rows.push_back(screen_line_text(y));
            screens.push_back(rows);
            modes.push_back(mouse_mode);
            progress_colours.push_back(screen_cell_colour(29, 3));
        };
    }
    void TearDown() override
    {
        key_wait_observer = nullptr;
        PlayerStateTest::TearDown();
    }

    static void set_skill(int skill, int level, int points)
    {
        you.skills[skill] = static_cast<unsigned char>(level);
        you.skill_points[skill] = points;
    }
    // Runs the screen with the keys, Escape last.
    void run(std::initializer_list<int> keys)
    {
        for (int key : keys)
            add_key_to_buffer(key);
        add_key_to_buffer(ESCAPE);
        show_skill_screen();
    }
    // Row y (1-based) of the screen shown at the n-th key.
    std::string row(size_t n, int y) const { return screens.at(n).at(y - 1); }
    // The two columns of a row: columns 1..39 without trailing blanks, and
    // from column 40 on.
    std::string left(size_t n, int y) const
    {
        std::string text = row(n, y).substr(0, 39);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::string right(size_t n, int y) const
    {
        const std::string text = row(n, y);
        return text.size() > 39 ? text.substr(39) : "";
    }

    std::vector<std::vector<std::string>> screens;
    std::vector<int> modes;
    std::vector<int> progress_colours; // of column 29, row 3
};

TEST_F(SkillScreenTest, ProgressAptitudeAndLetters)
{
    // Fighting 3 halfway to 4 (500..750), Dodging 5 untrained, Spellcasting
    // mastered, Conjurations 1 just reached; Short Blades at 0 is left out.
    set_skill(SK_FIGHTING, 3, 630);
    set_skill(SK_DODGING, 5, 1050);
    you.skill_training[SK_DODGING] = false;
    set_skill(SK_SPELLCASTING, 27, 40000);
    set_skill(SK_CONJURATIONS, 1, 201);
    const int saved_mode = mouse_mode;
    run({'!'});

    ASSERT_EQ(2u, screens.size());
    EXPECT_EQ(" You have 25 points of unallocated experience.", row(0, 1));
    EXPECT_EQ("", row(0, 2));
    EXPECT_EQ("a + Fighting       Skill  3 (50%)", left(0, 3));
    // Blank rows stand even for a group with no skill shown.
    EXPECT_EQ("", left(0, 4));
    EXPECT_EQ("", left(0, 5));
    EXPECT_EQ("b - Dodging        Skill  5 ( 0%)", left(0, 6));
    // A mastered skill has no letter and takes none from the next.
    EXPECT_EQ("    Spellcasting   Skill 27", right(0, 3));
    EXPECT_EQ("c + Conjurations   Skill  1 ( 0%)", right(0, 4));
    EXPECT_EQ("Press the letter of a skill to choose whether you want to practise it.", row(0, 22));
    EXPECT_EQ("Press '?' to read the skills' descriptions.", row(0, 23));
    EXPECT_EQ("Right-click to toggle between progress and aptitude display.", row(0, 24));

    // Colours: untrained dark grey, mastered yellow, progress cyan.
    EXPECT_EQ(LIGHTGREY, screen_cell_colour(1, 3));
    EXPECT_EQ(DARKGREY, screen_cell_colour(1, 6));
    EXPECT_EQ(YELLOW, screen_cell_colour(41, 3));
    EXPECT_EQ(CYAN, progress_colours.at(0));

    // "!" shows the aptitudes in red in place of the progress.
    EXPECT_EQ("a + Fighting       Skill  3 100", left(1, 3));
    EXPECT_EQ("c + Conjurations   Skill  1 100", right(1, 4));
    EXPECT_EQ(RED, progress_colours.at(1));
    EXPECT_EQ(MOUSE_ANY_KEY, modes.at(0));
    EXPECT_EQ(saved_mode, mouse_mode);
}

TEST_F(SkillScreenTest, TogglesAndDescriptions)
{
    set_skill(SK_FIGHTING, 3, 630);
    set_skill(SK_AXES, 2, 300);
    set_skill(SK_EVOCATIONS, 4, 700);
    // Training off and on again by letter; an unused letter does nothing.
    you.religion = GOD_ROVIRAV_EZIDI;
    run({'b', 'z', 'c', 'c', '?', 'c', ' '});
    EXPECT_FALSE(you.skill_training[SK_AXES]);
    EXPECT_TRUE(you.skill_training[SK_EVOCATIONS]);
    EXPECT_EQ("b - Axes           Skill  2 ( 0%)", left(2, 4));
    EXPECT_EQ("c - Evocations     Skill  4 (60%)", right(3, 4));
    // Describe mode: its footers, and the letter opens the description.
    EXPECT_EQ("Press the letter of a skill to read its description.", row(5, 22));
    EXPECT_EQ("Press '?' to choose which skills to train.", row(5, 23));
    EXPECT_EQ("Evocations", row(6, 1));
    EXPECT_EQ("This is the skill all of Rovirav Ezidi's abilities rely on.", row(6, 4));
    EXPECT_TRUE(you.skill_training[SK_EVOCATIONS]);
}

TEST_F(SkillScreenTest, HeaderWordsForThePool)
{
    set_skill(SK_FIGHTING, 1, 200);
    for (int pool : {0, 1, 2})
    {
        you.exp_pool = pool;
        screens.clear();
        run({});
        EXPECT_EQ(pool == 0   ? " You have no unallocated experience."
                  : pool == 1 ? " You have 1 point of unallocated experience."
                              : " You have 2 points of unallocated experience.",
                  row(0, 1));
    }
}

TEST_F(SkillScreenTest, FullFirstColumnContinuesInTheSecond)
{
    // Every fighting skill trained: 17 skills and two blank rows from row 3;
    // rows beyond 21 are not used on a 24-row screen.
    for (int sk = SK_FIGHTING; sk <= SK_UNARMED_COMBAT; ++sk)
        if (sk != 3)
            set_skill(sk, 1, 200);
    set_skill(SK_SPELLCASTING, 1, 200);
    run({});
    EXPECT_EQ("h + Unarmed Combat Skill  1 ( 0%)", left(0, 10));
    EXPECT_EQ("", row(0, 11));
    EXPECT_EQ("q + Stabbing       Skill  1 ( 0%)", left(0, 21));
    EXPECT_EQ(0u, row(0, 22).find("Press the letter"));
    // Shields and Traps & Doors, a blank row, then Spellcasting after the
    // column break.
    EXPECT_EQ("r + Shields        Skill  1 ( 0%)", right(0, 3));
    EXPECT_EQ("s + Traps & Doors  Skill  1 ( 0%)", right(0, 4));
    EXPECT_EQ("", right(0, 5));
    EXPECT_EQ("t + Spellcasting   Skill  1 ( 0%)", right(0, 6));
}

TEST_F(SkillScreenTest, YoungDraconianSeesNoAptitudes)
{
    you.species = SP_RED_DRACONIAN;
    you.max_experience_level = 6;
    set_skill(SK_FIGHTING, 1, 200);
    add_key_to_buffer('!');
    add_key_to_buffer('a'); // never read: "!" left the screen
    show_skill_screen();
    ASSERT_EQ(1u, screens.size());
    EXPECT_EQ("", row(0, 24));
    EXPECT_EQ(1, key_buffer_size());
    EXPECT_TRUE(you.skill_training[SK_FIGHTING]);

    // A right click is no letter either.
    reset_key_buffer();
    screens.clear();
    add_key_to_buffer(MOUSE_KEY_CMD);
    show_skill_screen();
    EXPECT_EQ(1u, screens.size());
}

TEST_F(SkillScreenTest, TutorialHelpInPlaceOfTheFooters)
{
    options.tutorial.events_left = 3;
    set_skill(SK_FIGHTING, 1, 200);
    run({'?'});
    // The rows from the first row of a note down, as one text with single
    // blanks where the note was wrapped.
    const auto text_from = [this](size_t n, int first)
    {
        std::string text;
        for (int y = first; y <= 24; ++y)
            text += row(n, y) + " ";
        std::string joined;
        for (char c : text)
            if (c != ' ' || joined.empty() || joined.back() != ' ')
                joined += c;
        return joined;
    };
    // Training mode explains training from row 19 (the screen's last line
    // is far above it), the description mode its letters from row 22.
    EXPECT_EQ(text_from(0, 19).find("This screen shows the skill set of your character. The number "
                                    "next to the skill is your current level"),
              0u)
        << text_from(0, 19);
    // The footers give way to the notes.
    EXPECT_EQ(text_from(0, 19).find("Press '?' to read"), std::string::npos);
    EXPECT_EQ(text_from(1, 22).find("This screen shows the skill set of your character. Press the "
                                    "letter of a skill to read its description, or press ? again"),
              0u)
        << text_from(1, 22);
}

} // namespace
