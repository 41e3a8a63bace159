// The target prompt that aiming commands ask through the `target_prompt`
// interface: the installed answer gets its arguments passed on whole,
// without one the program stops naming the interface, and start-up installs
// the view's targeting loop.
#include <gtest/gtest.h>

#include <string>

#include "actions/target_choice.h"
#include "help/command_help.h"
#include "view/directn.h"

namespace
{
// Puts the answer back as the test found it.
class TargetPromptTest : public testing::Test
{
protected:
    // The entry is shared by the whole program, so without this a later test would start with this
    // file's recorder still installed.
    void TearDown() override { target_prompt.install(saved); }

    // Read while the fixture is built, before a test body can install anything. gtest builds a new
    // fixture for each test.
    target_prompt_interface* const saved = target_prompt.get();
};

struct target_call
{
    // The starting values mostly differ from what the first checked call passes (range 0 against
    // 6, flags true against false), so a call that never reached the recorder fails the
    // comparison.
    int restriction = -1;
    int mode = -1;
    int range = 0;
    bool just_looking = true;
    bool needs_path = true;
    bool unused = true;
    bool may_target_self = true;
    std::string prompt = "unset";
    targeting_behaviour* behaviour = nullptr;
    bool cancel_at_self = true;
};
// Overwritten whole by each recorded prompt but not reset between tests, so read it only after a
// prompt in the same test.
target_call last_call;

// Answers every prompt with the cell (3, 4).
void recording_prompt(target_choice& out, int restriction, int mode, int range, bool just_looking,
                      bool needs_path, bool unused, bool may_target_self, const char* prompt,
                      targeting_behaviour* behaviour, bool cancel_at_self)
{
    // The values follow the declaration order of target_call. A null prompt becomes "(none)"
    // because a std::string cannot be built from a null pointer, and it stays distinct from the
    // starting "unset".
    last_call = {restriction, mode,          range,           just_looking,
                 needs_path,  unused,        may_target_self, prompt ? prompt : "(none)",
                 behaviour,   cancel_at_self};
    out.valid = true;
    out.is_target = true;
    out.target = coord_def(3, 4);
}

// Keeps its count from test to test, so a test sets it to 0 before counting.
int keys_help_shown = 0;

// The view's prompt with the targeting loop recorded, the level map pick
// answering (7, 9) and the keys' help counted.
struct recording_target_prompt : view_target_prompt
{
    void choose_target(target_choice& out, int restriction, int mode, int range, bool just_looking,
                       bool needs_path, bool unused, bool may_target_self, const char* prompt,
                       targeting_behaviour* behaviour, bool cancel_at_self) override
    {
        // The neighbouring flags are all bool, so two swapped here would still compile; keep the
        // order of the parameters.
        recording_prompt(out, restriction, mode, range, just_looking, needs_path, unused,
                         may_target_self, prompt, behaviour, cancel_at_self);
    }
    // Differs from the (3, 4) of the targeting answer, so a test can tell which of the two entries
    // was reached.
    void choose_map_cell(coord_def& chosen) override { chosen = coord_def(7, 9); }
    void show_keys_help() override { ++keys_help_shown; }
};
// Lives as long as the program because the entry keeps a bare pointer to it.
recording_target_prompt recorder;
} // namespace

TEST_F(TargetPromptTest, StartUpFillsTheEntryWithTheTargetingLoop)
{
    // The cast gives null both for an empty entry and for an object of another kind, so this one
    // check covers both.
    EXPECT_NE(dynamic_cast<view_target_prompt*>(target_prompt.get()), nullptr);
}

TEST_F(TargetPromptTest, TheLevelMapPickGoesToItsEntry)
{
    target_prompt.install(&recorder);
    // Starts away from (7, 9), so the comparison passes only if the pick was written back.
    coord_def chosen(1, 0);
    choose_level_map_cell(chosen);
    EXPECT_EQ(chosen, coord_def(7, 9));
}

TEST_F(TargetPromptTest, AFilledEntryGetsEveryArgumentAndWritesTheAnswer)
{
    target_prompt.install(&recorder);

    // The defaults of the short form reach the entry as written.
    target_choice choice;
    // Leaves out the prompt, the behaviour and the last flag; the checks below expect null, null
    // and false for them.
    choose_target(choice, RESTRICT_CELL, TARG_FRIEND, 6, false, false, false, false);
    EXPECT_TRUE(choice.valid);
    EXPECT_TRUE(choice.is_target);
    EXPECT_EQ(choice.target, coord_def(3, 4));
    EXPECT_EQ(last_call.restriction, RESTRICT_CELL);
    EXPECT_EQ(last_call.mode, TARG_FRIEND);
    EXPECT_EQ(last_call.range, 6);
    EXPECT_FALSE(last_call.just_looking);
    EXPECT_FALSE(last_call.needs_path);
    EXPECT_FALSE(last_call.unused);
    EXPECT_FALSE(last_call.may_target_self);
    EXPECT_EQ(last_call.prompt, "(none)");
    EXPECT_EQ(last_call.behaviour, nullptr);
    EXPECT_FALSE(last_call.cancel_at_self);

    // The second call turns each flag round and fills in the prompt and behaviour, so a fixed
    // value passed on in place of an argument fails in one of the two calls. The behaviour is
    // compared by address: the same object must arrive.
    targeting_behaviour behaviour(true);
    target_choice second;
    choose_target(second, RESTRICT_DIRECTION, TARG_ENEMY, -1, true, true, true, true, "Zap",
                  &behaviour, true);
    EXPECT_EQ(last_call.restriction, RESTRICT_DIRECTION);
    EXPECT_EQ(last_call.mode, TARG_ENEMY);
    EXPECT_EQ(last_call.range, -1);
    EXPECT_TRUE(last_call.just_looking);
    EXPECT_TRUE(last_call.needs_path);
    EXPECT_TRUE(last_call.unused);
    EXPECT_TRUE(last_call.may_target_self);
    EXPECT_EQ(last_call.prompt, "Zap");
    EXPECT_EQ(last_call.behaviour, &behaviour);
    EXPECT_TRUE(last_call.cancel_at_self);
}

TEST_F(TargetPromptTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    // The block runs in a child process, so the null installed there never reaches this one. The
    // text is a pattern looked for in the child's error output.
    EXPECT_DEATH(
        {
            target_prompt.install(nullptr);
            target_choice choice;
            choose_target(choice, RESTRICT_NONE, TARG_ENEMY, -1, false, true, false, false);
        },
        "target_prompt was used before start-up installed it");
    EXPECT_DEATH(
        {
            target_prompt.install(nullptr);
            coord_def chosen;
            choose_level_map_cell(chosen);
        },
        "target_prompt was used before start-up installed it");
}

TEST_F(TargetPromptTest, TheKeysHelpGoesThroughItsEntry)
{
    target_prompt.install(&recorder);
    keys_help_shown = 0;
    show_targeting_keys_help();
    EXPECT_EQ(keys_help_shown, 1);

    // The recorder stays installed in this process; only the child empties the entry.
    EXPECT_DEATH(
        {
            target_prompt.install(nullptr);
            show_targeting_keys_help();
        },
        "target_prompt was used before start-up installed it");
}
