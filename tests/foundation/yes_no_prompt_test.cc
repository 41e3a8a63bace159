// The yes/no questions asked through the `yes_no_prompt` table: a filled
// entry answers with its arguments passed on whole, an empty one stops the
// program naming the entry, and start-up fills every entry with the menus'
// keyboard questions.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/stuff.h"
#include "foundation/yes_no_prompt.h"
#include "menus/yes_no_questions.h"

namespace
{
// Puts the table back as the test found it.
class YesNoPromptTest : public testing::Test
{
protected:
    void TearDown() override { yes_no_prompt = saved; }

    const yes_no_prompt_table saved = yes_no_prompt;
};

struct question_call
{
    std::string prompt;
    bool safe = false;
    int default_answer = 0;
    bool flag_a = false;
    bool flag_b = false;
    bool flag_c = false;
    const std::map<int, int>* map = nullptr;
    char alt_yes = 0;
    char alt_yes2 = 0;
};
question_call last_call;

bool recording_yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
                     bool interrupt_delays, bool noprompt, const std::map<int, int>* map)
{
    last_call = {prompt, safe, default_answer, clear_after, interrupt_delays, noprompt, map, 0, 0};
    return true;
}

int recording_yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                        bool clear_after, char alt_yes, char alt_yes2)
{
    last_call = {prompt, safe, default_answer, allow_all, clear_after, false, nullptr,
                 alt_yes, alt_yes2};
    return 2;
}

bool recording_yes_confirm(const char* question)
{
    last_call = {};
    last_call.prompt = question;
    return true;
}

int answering_prompt_getch() { return 'k'; }
} // namespace

TEST_F(YesNoPromptTest, StartUpFillsEveryEntryWithTheKeyboardQuestions)
{
    EXPECT_EQ(yes_no_prompt.yesno, &keyboard_yesno);
    EXPECT_EQ(yes_no_prompt.yesnoquit, &keyboard_yesnoquit);
    EXPECT_EQ(yes_no_prompt.yes_confirm, &keyboard_yes_confirm);
    EXPECT_EQ(yes_no_prompt.prompt_getch, &keyboard_prompt_getch);
}

TEST_F(YesNoPromptTest, FilledEntriesGetEveryArgumentAndTheirAnswerIsReturned)
{
    yes_no_prompt.yesno = recording_yesno;
    yes_no_prompt.yesnoquit = recording_yesnoquit;
    yes_no_prompt.yes_confirm = recording_yes_confirm;
    yes_no_prompt.prompt_getch = answering_prompt_getch;

    // The defaults of the short form reach the entry as written.
    EXPECT_TRUE(yesno("Really?", true, 'n'));
    EXPECT_EQ(last_call.prompt, "Really?");
    EXPECT_TRUE(last_call.safe);
    EXPECT_EQ(last_call.default_answer, 'n');
    EXPECT_TRUE(last_call.flag_a);  // clear_after
    EXPECT_TRUE(last_call.flag_b);  // interrupt_delays
    EXPECT_FALSE(last_call.flag_c); // noprompt
    EXPECT_EQ(last_call.map, nullptr);

    const std::map<int, int> keys = {{'j', 'y'}};
    EXPECT_TRUE(yesno("Sure?", false, 0, false, false, true, &keys));
    EXPECT_FALSE(last_call.flag_a);
    EXPECT_FALSE(last_call.flag_b);
    EXPECT_TRUE(last_call.flag_c);
    EXPECT_EQ(last_call.map, &keys);

    EXPECT_EQ(yesnoquit("Go?", false, 'y'), 2);
    EXPECT_EQ(last_call.prompt, "Go?");
    EXPECT_FALSE(last_call.flag_a); // allow_all
    EXPECT_TRUE(last_call.flag_b);  // clear_after
    EXPECT_EQ(last_call.alt_yes, 'Y');
    EXPECT_EQ(last_call.alt_yes2, 'Y');
    EXPECT_EQ(yesnoquit("All?", true, 0, true, false, 'p', 'P'), 2);
    EXPECT_TRUE(last_call.flag_a);
    EXPECT_FALSE(last_call.flag_b);
    EXPECT_EQ(last_call.alt_yes, 'p');
    EXPECT_EQ(last_call.alt_yes2, 'P');

    // The question reaches the entry formatted.
    EXPECT_TRUE(yes_confirm("Quit the %s with %d turns", "game", 12));
    EXPECT_EQ(last_call.prompt, "Quit the game with 12 turns");

    EXPECT_EQ(prompt_getch(), 'k');
}

TEST_F(YesNoPromptTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        {
            yes_no_prompt.yesno = nullptr;
            yesno("Really?", false, 0);
        },
        "yes_no_prompt.yesno is not filled");
    EXPECT_DEATH(
        {
            yes_no_prompt.yesnoquit = nullptr;
            yesnoquit("Go?", false, 0);
        },
        "yes_no_prompt.yesnoquit is not filled");
    EXPECT_DEATH(
        {
            yes_no_prompt.yes_confirm = nullptr;
            yes_confirm("Quit");
        },
        "yes_no_prompt.yes_confirm is not filled");
    EXPECT_DEATH(
        {
            yes_no_prompt.prompt_getch = nullptr;
            prompt_getch();
        },
        "yes_no_prompt.prompt_getch is not filled");
}
