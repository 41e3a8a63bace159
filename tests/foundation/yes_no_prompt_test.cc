// The yes/no questions asked through the `yes_no_prompt` interface: the
// installed answer gets its arguments passed on whole, without one the
// program stops naming the interface, and start-up installs the menus'
// keyboard questions.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/stuff.h"
#include "foundation/yes_no_prompt.h"
#include "foundation/yesno.h"
#include "menus/yes_no_questions.h"

namespace
{
// Puts the answer back as the test found it.
class YesNoPromptTest : public testing::Test
{
protected:
    // This runs after a failed assertion as well. A test may install a recorder that lives on its
    // own stack, so the pointer must be replaced before another test asks a question.
    void TearDown() override { yes_no_prompt.install(saved); }

    // Read while the fixture is built, which is before the test body can install anything. Each
    // test gets a fresh fixture and so reads it anew.
    yes_no_prompt_interface* const saved = yes_no_prompt.get();
};

// The flags have neutral names because their meaning depends on the question: for yesno they are
// clear_after, interrupt_delays and noprompt, for yesnoquit allow_all and clear_after, with flag_c
// left false.
struct question_call
{
    std::string prompt;
    bool safe = false;
    int default_answer = 0;
    bool flag_a = false;
    bool flag_b = false;
    bool flag_c = false;
    // Only the address is kept, so the caller's map has to outlive the checks on it.
    const std::map<int, int>* map = nullptr;
    char alt_yes = 0;
    char alt_yes2 = 0;
};
// Holds the latest question only; check it before asking the next one.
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
    // 2 is neither 0 nor 1, so an answer squeezed through a bool on its way back would show.
    return 2;
}

bool recording_yes_confirm(const char* question)
{
    // Cleared first, so that no flag or key of an earlier question is left beside the new text.
    last_call = {};
    last_call.prompt = question;
    return true;
}

int answering_prompt_getch() { return 'k'; }

struct recording_questions : yes_no_prompt_interface
{
    bool yesno(const char* prompt, bool safe, int default_answer, bool clear_after,
               bool interrupt_delays, bool noprompt, const std::map<int, int>* map) override
    {
        return recording_yesno(prompt, safe, default_answer, clear_after, interrupt_delays,
                               noprompt, map);
    }
    int yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all,
                  bool clear_after, char alt_yes, char alt_yes2) override
    {
        return recording_yesnoquit(prompt, safe, default_answer, allow_all, clear_after, alt_yes,
                                   alt_yes2);
    }
    bool yes_confirm(const char* question) override { return recording_yes_confirm(question); }
    int prompt_getch() override { return answering_prompt_getch(); }
};
} // namespace

TEST_F(YesNoPromptTest, StartUpFillsEveryEntryWithTheKeyboardQuestions)
{
    // The cast gives null both for an empty interface and for an answer of another type, so this
    // one check covers both.
    EXPECT_NE(dynamic_cast<keyboard_questions*>(yes_no_prompt.get()), nullptr);
}

TEST_F(YesNoPromptTest, FilledEntriesGetEveryArgumentAndTheirAnswerIsReturned)
{
    recording_questions recorder;
    yes_no_prompt.install(&recorder);

    // The defaults of the short form reach the entry as written.
    EXPECT_TRUE(yesno("Really?", true, 'n'));
    EXPECT_EQ(last_call.prompt, "Really?");
    EXPECT_TRUE(last_call.safe);
    EXPECT_EQ(last_call.default_answer, 'n');
    // The short call names none of these three, so the values are the defaults of yesno itself.
    EXPECT_TRUE(last_call.flag_a);  // clear_after
    EXPECT_TRUE(last_call.flag_b);  // interrupt_delays
    EXPECT_FALSE(last_call.flag_c); // noprompt
    EXPECT_EQ(last_call.map, nullptr);

    const std::map<int, int> keys = {{'j', 'y'}};
    // Each flag is now the opposite of its default, which shows that it is passed on and not
    // filled in again.
    EXPECT_TRUE(yesno("Sure?", false, 0, false, false, true, &keys));
    EXPECT_FALSE(last_call.flag_a);
    EXPECT_FALSE(last_call.flag_b);
    EXPECT_TRUE(last_call.flag_c);
    // Comparing addresses shows that the caller's own map arrives, not a copy.
    EXPECT_EQ(last_call.map, &keys);

    EXPECT_EQ(yesnoquit("Go?", false, 'y'), 2);
    EXPECT_EQ(last_call.prompt, "Go?");
    EXPECT_FALSE(last_call.flag_a); // allow_all
    EXPECT_TRUE(last_call.flag_b);  // clear_after
    // Without alternatives both keys are Y, so they add no new way to say yes.
    EXPECT_EQ(last_call.alt_yes, 'Y');
    EXPECT_EQ(last_call.alt_yes2, 'Y');
    // The two keys differ in case only, so swapping them or changing their case on the way would
    // be noticed.
    EXPECT_EQ(yesnoquit("All?", true, 0, true, false, 'p', 'P'), 2);
    EXPECT_TRUE(last_call.flag_a);
    EXPECT_FALSE(last_call.flag_b);
    EXPECT_EQ(last_call.alt_yes, 'p');
    EXPECT_EQ(last_call.alt_yes2, 'P');

    // The question reaches the entry formatted.
    EXPECT_TRUE(yes_confirm("Quit the %s with %d turns", "game", 12));
    // The format is worked out before the interface is called, so an answer receives finished text
    // and no arguments.
    EXPECT_EQ(last_call.prompt, "Quit the game with 12 turns");

    EXPECT_EQ(prompt_getch(), 'k');
}

TEST_F(YesNoPromptTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    // The block runs in a child process, so the null installed there never reaches this one. That
    // is why each block below installs it again, and why each question needs a block of its own:
    // the first stop ends its child.
    EXPECT_DEATH(
        {
            yes_no_prompt.install(nullptr);
            yesno("Really?", false, 0);
        },
        "yes_no_prompt was used before start-up installed it");
    EXPECT_DEATH(
        {
            yes_no_prompt.install(nullptr);
            yesnoquit("Go?", false, 0);
        },
        "yes_no_prompt was used before start-up installed it");
    EXPECT_DEATH(
        {
            yes_no_prompt.install(nullptr);
            yes_confirm("Quit");
        },
        "yes_no_prompt was used before start-up installed it");
    EXPECT_DEATH(
        {
            yes_no_prompt.install(nullptr);
            prompt_getch();
        },
        "yes_no_prompt was used before start-up installed it");
}
