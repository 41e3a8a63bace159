#include "config/macro.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/state.h"

namespace
{
using keys = std::deque<int>;

class KeyBufferTest : public testing::Test
{
protected:
    void SetUp() override { reset_key_buffer(); }
    void TearDown() override
    {
        for (key_recorder* recorder : registered)
            remove_key_recorder(recorder);
        reset_key_buffer();
        user_function_names.clear();
    }

    void record_with(key_recorder& recorder)
    {
        add_key_recorder(&recorder);
        registered.push_back(&recorder);
    }

    std::vector<key_recorder*> registered;
};
} // namespace

TEST_F(KeyBufferTest, PopsCountDownARunningMacro)
{
    // An empty buffer ends a macro whose keys are all taken, and only that.
    const struct
    {
        int left_before, left_after;
    } empty_pops[] = {{-1, -1}, {0, -1}, {3, 3}};
    for (const auto& c : empty_pops)
    {
        macro_keys_left = c.left_before;
        EXPECT_EQ(key_buffer_pop(), -1);
        EXPECT_EQ(macro_keys_left, c.left_after) << c.left_before;
    }

    // A macro of two keys, then a key typed behind it.
    insert_keys_into_buffer({'a', 'b', 'c'}, false);
    macro_keys_left = 2;
    EXPECT_TRUE(is_processing_macro());
    EXPECT_EQ(key_buffer_pop(), 'a');
    EXPECT_EQ(macro_keys_left, 1);
    EXPECT_EQ(key_buffer_pop(), 'b');
    EXPECT_EQ(macro_keys_left, 0);
    EXPECT_TRUE(is_processing_macro());
    EXPECT_EQ(key_buffer_pop(), 'c');
    EXPECT_EQ(macro_keys_left, 0);
    EXPECT_EQ(key_buffer_pop(), -1);
    EXPECT_EQ(macro_keys_left, -1);
    EXPECT_FALSE(is_processing_macro());

    // Without a macro the count stays at -1.
    add_key_to_buffer('y');
    add_key_to_buffer('x', true);
    EXPECT_EQ(key_buffer_size(), 2);
    EXPECT_EQ(key_buffer_pop(), 'x');
    EXPECT_EQ(key_buffer_pop(), 'y');
    EXPECT_EQ(macro_keys_left, -1);
}

TEST_F(KeyBufferTest, FlushReasonsConsultTheirFlagsUnlessKeysAreReplayed)
{
    const struct
    {
        flush_reason reason;
        bool flag;
        bool replaying;
        bool flushed;
    } cases[] = {
        {FLUSH_ON_FAILURE, true, false, true},
        {FLUSH_ON_FAILURE, false, false, false},
        {FLUSH_ON_FAILURE, true, true, false},
        {FLUSH_BEFORE_COMMAND, true, false, true},
        {FLUSH_BEFORE_COMMAND, false, false, false},
        {FLUSH_BEFORE_COMMAND, true, true, false},
        {FLUSH_ON_MESSAGE, true, false, true},
        {FLUSH_ON_MESSAGE, false, false, false},
        {FLUSH_ON_MESSAGE, true, true, false},
        {FLUSH_LUA, true, false, true},
        {FLUSH_LUA, false, false, false},
        {FLUSH_LUA, true, true, false},
        // These never look at a flag.
        {FLUSH_KEY_REPLAY_CANCEL, false, true, true},
        {FLUSH_KEY_REPLAY_CANCEL, true, true, true},
        {FLUSH_ABORT_MACRO, false, false, true},
        {FLUSH_ABORT_MACRO, false, true, true},
        {FLUSH_REPEAT_SETUP_FAILED, false, false, true},
        {FLUSH_REPEAT_SETUP_FAILED, false, true, true},
    };
    for (const auto& c : cases)
    {
        reset_key_buffer();
        options.flush[c.reason < NUM_FLUSH_REASONS ? c.reason : 0] = c.flag;
        yorel_state.doing_prev_cmd_again = c.replaying;
        insert_keys_into_buffer({'a', 'b'}, false);
        macro_keys_left = 0; // the macro's keys are taken; these were typed
        flush_input_buffer(c.reason);
        EXPECT_EQ(key_buffer_size(), c.flushed ? 0 : 2)
            << c.reason << " flag " << c.flag << " replaying " << c.replaying;
        // A finished macro ends either way.
        EXPECT_EQ(macro_keys_left, -1) << c.reason;
        yorel_state.doing_prev_cmd_again = false;
        set_default_options(options);
    }

    // The defaults: failures and scripts flush, commands and messages keep.
    const struct
    {
        flush_reason reason;
        bool flushed;
    } defaults[] = {{FLUSH_ON_FAILURE, true},
                    {FLUSH_BEFORE_COMMAND, false},
                    {FLUSH_ON_MESSAGE, false},
                    {FLUSH_LUA, true}};
    for (const auto& d : defaults)
    {
        reset_key_buffer();
        add_key_to_buffer('a');
        flush_input_buffer(d.reason);
        EXPECT_EQ(key_buffer_size(), d.flushed ? 0 : 1) << d.reason;
    }

    // An aborted macro goes whatever the options say, count and all.
    reset_key_buffer();
    options.flush[FLUSH_ON_FAILURE] = false;
    insert_keys_into_buffer({'a', 'b', 'c'}, false);
    macro_keys_left = 3;
    flush_input_buffer(FLUSH_ABORT_MACRO);
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(macro_keys_left, -1);

    // A repetition just starting may cancel its replay.
    yorel_state.repeat_cmd = CMD_SEARCH;
    yorel_state.cmd_repeat_goal = 3;
    yorel_state.cmd_repeat_start = true;
    add_key_to_buffer('a');
    flush_input_buffer(FLUSH_KEY_REPLAY_CANCEL);
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_F(KeyBufferTest, ADroppedPromptsOnKeySwitchesMorePromptsBackOn)
{
    options.show_more_prompt = false;
    insert_keys_into_buffer({-1, 'a', -2}, false);
    flush_input_buffer(FLUSH_REPEAT_SETUP_FAILED);
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_TRUE(options.show_more_prompt);

    // Kept keys change nothing; dropped keys without -2 neither.
    options.show_more_prompt = false;
    insert_keys_into_buffer({-1, 'a', -2}, false);
    flush_input_buffer(FLUSH_BEFORE_COMMAND);
    EXPECT_FALSE(options.show_more_prompt);
    reset_key_buffer();
    insert_keys_into_buffer({-1, 'a'}, false);
    flush_input_buffer(FLUSH_REPEAT_SETUP_FAILED);
    EXPECT_FALSE(options.show_more_prompt);
}

TEST_F(KeyBufferTest, SpecialKeysAreToldApart)
{
    for (const int key : {-1, -2, -3, -10})
        EXPECT_TRUE(is_synthetic_key(key)) << key;
    for (const int key : {0, 1, -4, -9, -11, -10000, 1005})
        EXPECT_FALSE(is_synthetic_key(key)) << key;

    // No user function is named yet: no key stands for one.
    EXPECT_FALSE(is_user_function_key(-10000));
    EXPECT_EQ(user_function_name(-10000), "");

    user_function_names = {"first", "second"};
    const struct
    {
        int key;
        bool user_function;
        const char* name;
    } cases[] = {{-10000, true, "first"},     {-10001, true, "second"}, {-10002, false, ""},
                 {-9999, false, ""},          {-1, false, ""},          {'a', false, ""},
                 {-2147483647 - 1, false, ""}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(is_user_function_key(c.key), c.user_function) << c.key;
        EXPECT_EQ(user_function_name(c.key), c.name) << c.key;
    }

    const struct
    {
        key_sequence sequence;
        int index;
    } sequences[] = {{{}, -1},           {{'a', -10000}, -1}, {{-10000}, 0},
                     {{-10001, 'x'}, 1}, {{-10002}, -1},      {{-9999}, -1}};
    for (const auto& s : sequences)
        EXPECT_EQ(sequence_user_function_index(s.sequence), s.index);
}

namespace
{
// Keeps no 'x' and doubles every 'd' into a 'D'.
bool filter_keys(key_recorder& recorder, int& key, bool)
{
    ++*static_cast<int*>(recorder.callback_data);
    if (key == 'd')
        key = 'D';
    return key == 'x';
}

bool keep_nothing(key_recorder&, int&, bool) { return true; }
} // namespace

TEST_F(KeyBufferTest, RecordersSeeEveryPoppedKeyWhileNotPaused)
{
    key_recorder plain;
    key_recorder paused;
    paused.paused = true;
    int calls = 0;
    key_recorder filtered(filter_keys, &calls);
    record_with(plain);
    record_with(paused);
    record_with(filtered);

    insert_keys_into_buffer({'a', -1, 'x', -3, 'd'}, false);
    while (key_buffer_size() > 0)
        key_buffer_pop();
    key_buffer_pop(); // an empty buffer offers nothing
    EXPECT_EQ(plain.keys, (keys{'a', -1, 'x', -3, 'd'}));
    EXPECT_TRUE(paused.keys.empty());
    EXPECT_EQ(filtered.keys, (keys{'a', -1, -3, 'D'}));
    EXPECT_EQ(calls, 5);

    // Added straight, at either end.
    key_recorder_add_key(plain, 'z', true);
    key_recorder_add_key(plain, 'q');
    EXPECT_EQ(plain.keys, (keys{'z', 'a', -1, 'x', -3, 'd', 'q'}));

    // Keys read from a source pass through the buffer too.
    key_recorder_clear(plain);
    EXPECT_EQ(getch_with_keymap(KMC_DEFAULT, [] { return static_cast<int>('k'); }), 'k');
    EXPECT_EQ(plain.keys, (keys{'k'}));

    // Unpausing takes the next keys.
    paused.paused = false;
    add_key_to_buffer('m');
    key_buffer_pop();
    EXPECT_EQ(paused.keys, (keys{'m'}));
}

TEST_F(KeyBufferTest, TriggerKeysMoveFromTheBackOfTheRecording)
{
    key_recorder recorder;
    recorder.keys = {'a', 'b', 'c', 'd'};
    key_recorder_remove_trigger_keys(recorder, 2);
    EXPECT_EQ(recorder.keys, (keys{'a', 'b'}));
    EXPECT_EQ(recorder.trigger_keys, (keys{'c', 'd'}));
    key_recorder_remove_trigger_keys(recorder, 1);
    EXPECT_EQ(recorder.keys, (keys{'a'}));
    EXPECT_EQ(recorder.trigger_keys, (keys{'b', 'c', 'd'}));

    // Paused, nothing moves; a callback that keeps the key leaves it.
    recorder.paused = true;
    key_recorder_remove_trigger_keys(recorder, 1);
    EXPECT_EQ(recorder.keys, (keys{'a'}));
    recorder.paused = false;
    key_recorder keeper(keep_nothing);
    keeper.keys = {'a', 'b'};
    key_recorder_remove_trigger_keys(keeper, 2);
    EXPECT_EQ(keeper.keys, (keys{'a', 'b'}));
    EXPECT_TRUE(keeper.trigger_keys.empty());

    key_recorder_clear(recorder);
    EXPECT_TRUE(recorder.keys.empty());
    EXPECT_TRUE(recorder.trigger_keys.empty());
}

using KeyBufferDeathTest = KeyBufferTest;

TEST_F(KeyBufferDeathTest, InvariantsOfFlushesAndRecordersHold)
{
    // Cancelling a replay needs one, and aborting a macro a running macro.
    EXPECT_DEATH(flush_input_buffer(FLUSH_KEY_REPLAY_CANCEL),
                 "ASSERT\\(reason != FLUSH_KEY_REPLAY_CANCEL .*\\) in 'macro.cc'");
    EXPECT_DEATH(flush_input_buffer(FLUSH_ABORT_MACRO),
                 "ASSERT\\(reason != FLUSH_ABORT_MACRO .*\\) in 'macro.cc'");

    key_recorder recorder;
    EXPECT_EXIT(remove_key_recorder(&recorder), testing::ExitedWithCode(1),
                "remove_key_recorder\\(\\): recorder not found");
    record_with(recorder);
    EXPECT_DEATH(add_key_recorder(&recorder), "ASSERT\\(std::find");
    EXPECT_DEATH(key_recorder_remove_trigger_keys(recorder, 0), "ASSERT\\(n >= 1\\)");
    EXPECT_DEATH(key_recorder_remove_trigger_keys(recorder, 1),
                 "ASSERT\\(!recorder.keys.empty\\(\\)\\)");
}
