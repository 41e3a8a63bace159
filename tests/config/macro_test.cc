#include "config/macro.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "config/command.h"
#include "config/options.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "key_bursts.h"
#include "message_fixture.h"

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

namespace
{
using key_bursts::burst_source;
using key_bursts::scripted_source;

// Keys typed in bursts through the headless front end, a message window for
// the replay's message, and keymaps and macros that each test fills.
class KeyReadingTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        reset_key_buffer();
        key_bursts::reset();
        clear_macro_maps();
    }
    void TearDown() override
    {
        reset_key_buffer();
        key_bursts::reset();
        clear_macro_maps();
    }

    // Reads with the source until the keys run out, as getch_default does.
    static keys read_all(keymap_context context)
    {
        keys got;
        while (!key_bursts::pending.empty() || key_buffer_size() > 0)
            got.push_back(getch_with_keymap(context, burst_source));
        return got;
    }
};
} // namespace

TEST_F(KeyReadingTest, KeymapsTakeTheLongestMatchWithinOneBurst)
{
    store_macro_entry(keymaps[KMC_DEFAULT], {'a', 'b'}, {'x'});
    store_macro_entry(keymaps[KMC_DEFAULT], {'a'}, {'y'});
    store_macro_entry(keymaps[KMC_DEFAULT], {'c'}, {});
    const struct
    {
        std::vector<std::vector<int>> bursts;
        keys expected;
    } cases[] = {
        {{{'a', 'b'}}, {'x'}},
        // A trigger spread over two bursts does not match.
        {{{'a'}, {'b'}}, {'y', 'b'}},
        // The rest of a burst goes through as it is.
        {{{'a', 'b', 'c'}}, {'x', 'c'}},
        {{{'b', 'a', 'a', 'b'}}, {'b', 'y', 'x'}},
        // An empty action counts as none.
        {{{'c', 'd'}}, {'c', 'd'}},
    };
    for (const auto& c : cases)
    {
        key_bursts::pending.assign(c.bursts.begin(), c.bursts.end());
        key_bursts::reads = 0;
        EXPECT_EQ(read_all(KMC_DEFAULT), c.expected);
        // One read of the source per key typed, none for the buffer.
        size_t typed = 0;
        for (const auto& burst : c.bursts)
            typed += burst.size();
        EXPECT_EQ(key_bursts::reads, static_cast<int>(typed));
    }
}

TEST_F(KeyReadingTest, KeymapOutputAndBufferedKeysAreNeverLookedUpAgain)
{
    store_macro_entry(keymaps[KMC_DEFAULT], {'a'}, {'b'});
    store_macro_entry(keymaps[KMC_DEFAULT], {'b'}, {'c'});
    key_bursts::pending = {{'a'}};
    EXPECT_EQ(read_all(KMC_DEFAULT), (keys{'b'}));

    // Keys waiting in the buffer come first, as they are, before any read.
    add_key_to_buffer('a');
    add_key_to_buffer('b');
    key_bursts::pending = {{'b'}};
    EXPECT_EQ(read_all(KMC_DEFAULT), (keys{'a', 'b', 'c'}));
}

TEST_F(KeyReadingTest, EachContextHasItsOwnKeymapAndNoneTakesKeysRaw)
{
    const keymap_context contexts[] = {KMC_DEFAULT, KMC_LEVELMAP, KMC_TARGETING, KMC_CONFIRM,
                                       KMC_MENU};
    for (const keymap_context context : contexts)
        store_macro_entry(keymaps[context], {'k'}, {'0' + context});
    for (const keymap_context context : contexts)
    {
        key_bursts::pending = {{'k', 'j'}};
        EXPECT_EQ(read_all(context), (keys{'0' + context, 'j'})) << context;
    }
    key_bursts::pending = {{'k', 'j'}, {'k'}};
    EXPECT_EQ(read_all(KMC_NONE), (keys{'k', 'j', 'k'}));

    // getch_default is the default context.
    key_bursts::pending = {{'k'}};
    EXPECT_EQ(getch_default(burst_source), '0');
}

TEST_F(KeyReadingTest, ABufferedMinusOneIsDroppedAndANewBurstRead)
{
    add_key_to_buffer(-1);
    add_key_to_buffer('q');
    key_bursts::pending = {{'z'}};
    // The -1 counts as an empty buffer: a burst is read behind 'q'.
    EXPECT_EQ(getch_with_keymap(KMC_DEFAULT, burst_source), 'q');
    EXPECT_EQ(key_buffer, (keys{'z'}));
    EXPECT_EQ(key_bursts::reads, 1);
}

TEST_F(KeyReadingTest, AKeyZeroAlwaysReadsTheKeyBehindIt)
{
    // The scripted source never has a key waiting at the front end.
    key_bursts::scripted = {'a', 0, 'H', 0, 0, 'x', 'b'};
    EXPECT_EQ(read_key_burst(scripted_source), (keys{'a'}));
    EXPECT_EQ(read_key_burst(scripted_source), (keys{0, 'H'}));
    EXPECT_EQ(read_key_burst(scripted_source), (keys{0, 0, 'x'}));
    EXPECT_EQ(getch_with_keymap(KMC_NONE, scripted_source), 'b');

    // Without a source the front end is read, with what waits behind.
    key_bursts::type({'p', 'q'});
    EXPECT_EQ(read_key_burst(), (keys{'p', 'q'}));
}

TEST_F(KeyReadingTest, TheMorePseudoKeySwitchesPromptsOffAndOn)
{
    const struct
    {
        keys sequence;
        bool at_front;
        keys buffer;
    } cases[] = {
        {{'a', 'b'}, false, {'z', 'a', 'b'}},
        {{'a', 'b'}, true, {'a', 'b', 'z'}},
        {{-10, 'a'}, false, {'z', -1, 'a', -2}},
        {{'a', -10, 'b', -10}, true, {'a', -1, 'b', -1, -2, 'z'}},
        {{}, true, {'z'}},
    };
    for (const auto& c : cases)
    {
        reset_key_buffer();
        add_key_to_buffer('z');
        insert_keys_into_buffer(c.sequence, c.at_front);
        EXPECT_EQ(key_buffer, c.buffer);
    }

    // Through a keymap: the -1 comes out first, then the keys, then -2.
    reset_key_buffer();
    store_macro_entry(keymaps[KMC_DEFAULT], {'m'}, parse_key_sequence("\\{!more}x"));
    key_bursts::pending = {{'m'}};
    EXPECT_EQ(getch_default(burst_source), -1);
    EXPECT_EQ(key_buffer, (keys{'x', -2}));
}

TEST_F(KeyReadingTest, CommandMacrosExpandOncePerBurstOverTheKeymapsResult)
{
    store_macro_entry(keymaps[KMC_DEFAULT], {'k'}, {'m'});
    store_macro_entry(macros, {'m'}, {'z'});
    store_macro_entry(macros, {'a'}, {'a', 'b'});
    store_macro_entry(macros, {'a', 'c'}, {'2'});
    store_macro_entry(macros, {'z'}, {'!'});
    const struct
    {
        std::vector<int> burst;
        keys expected;
    } cases[] = {
        // Macros see what the keymap made, and their action is not expanded
        // again ('z' is a trigger too).
        {{'k'}, {'z'}},
        // A macro that starts with its own trigger runs once.
        {{'a'}, {'a', 'b'}},
        {{'a', 'c'}, {'2'}},
        // Only the front of the burst expands.
        {{'x', 'a'}, {'x', 'a'}},
        {{'a', 'x'}, {'a', 'b', 'x'}},
    };
    for (const auto& c : cases)
    {
        key_bursts::type(c.burst);
        keys got;
        do
            got.push_back(getch_with_command_macros());
        while (key_buffer_size() > 0);
        EXPECT_EQ(got, c.expected);
    }

    // getch_default never expands a macro.
    key_bursts::pending = {{'m'}};
    EXPECT_EQ(getch_default(burst_source), 'm');

    // A -1 in the buffer is handed out to the main loop.
    add_key_to_buffer(-1);
    EXPECT_EQ(getch_with_command_macros(), -1);
}

TEST_F(KeyReadingTest, ARunningMacroCountsItsKeysDown)
{
    store_macro_entry(macros, {'a'}, {'x', 'y', 'z'});
    key_bursts::type({'a'});
    EXPECT_EQ(getch_with_command_macros(), 'x');
    EXPECT_EQ(macro_keys_left, 2);
    EXPECT_EQ(getch_with_command_macros(), 'y');
    EXPECT_EQ(getch_with_command_macros(), 'z');
    EXPECT_EQ(macro_keys_left, 0);
    EXPECT_TRUE(is_processing_macro());
    EXPECT_EQ(key_buffer_pop(), -1);
    EXPECT_EQ(macro_keys_left, -1);

    // The -2 after a more pseudo-key is not counted.
    store_macro_entry(macros, {'m'}, {-10, 'q'});
    key_bursts::type({'m'});
    EXPECT_EQ(getch_with_command_macros(), -1);
    EXPECT_EQ(macro_keys_left, 1);
    EXPECT_EQ(key_buffer, (keys{'q', -2}));
}

TEST_F(KeyReadingTest, KeysPutBackExpandTheirMacroInFront)
{
    store_macro_entry(macros, {'a'}, {'q', 'r'});
    add_key_to_buffer('z');
    insert_keys_and_expand_macro({'a', 'x'});
    EXPECT_EQ(key_buffer, (keys{'q', 'r', 'x', 'z'}));
    EXPECT_EQ(macro_keys_left, 2);

    // Inside a running macro the removed trigger keys count down first.
    reset_key_buffer();
    add_key_to_buffer('w');
    macro_keys_left = 1;
    insert_keys_and_expand_macro({'a'});
    EXPECT_EQ(key_buffer, (keys{'q', 'r', 'w'}));
    EXPECT_EQ(macro_keys_left, 2);

    // No macro, no change.
    reset_key_buffer();
    insert_keys_and_expand_macro({'b', 'a'});
    EXPECT_EQ(key_buffer, (keys{'b', 'a'}));
    EXPECT_EQ(macro_keys_left, -1);
}

TEST_F(KeyReadingTest, ARunOutReplayStopsRepetitionAndRedo)
{
    const struct
    {
        bool redo;
        bool repeat;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : cases)
    {
        clear_message_history();
        yorel_state.doing_prev_cmd_again = c.redo;
        if (c.redo)
            yorel_state.prev_cmd = CMD_SEARCH;
        if (c.repeat)
        {
            // A command that no message interrupts: the repetition ends
            // here, not by the message.
            yorel_state.repeat_cmd = CMD_MOVE_LEFT;
            yorel_state.cmd_repeat_goal = 5;
            yorel_state.cmd_repeat_start = false;
        }
        ASSERT_TRUE(yorel_state.is_replaying_keys());
        key_bursts::pending = {{'s'}};
        EXPECT_EQ(getch_default(burst_source), 's');
        EXPECT_FALSE(yorel_state.is_replaying_keys());
        EXPECT_FALSE(yorel_state.doing_prev_cmd_again);
        EXPECT_FALSE(yorel_state.is_repeating_cmd());
        flush_pending_message();
        ASSERT_EQ(next_message_slot(), 1);
        EXPECT_EQ(stored_message(0).channel, MSGCH_ERROR);
        EXPECT_EQ(stored_message(0).text, "(Key replay ran out of keys)");
    }

    // A key still waiting in the buffer is no run-out.
    yorel_state.doing_prev_cmd_again = true;
    add_key_to_buffer('r');
    EXPECT_EQ(getch_default(burst_source), 'r');
    EXPECT_TRUE(yorel_state.doing_prev_cmd_again);
    yorel_state.doing_prev_cmd_again = false;
}

TEST_F(KeyReadingTest, OnlyGetchDefaultWritesThePendingMessage)
{
    mpr("Waiting.");
    add_key_to_buffer('a');
    getch_with_command_macros();
    EXPECT_EQ(window_text(), "");
    add_key_to_buffer('a');
    getch_with_keymap(KMC_MENU);
    EXPECT_EQ(window_text(), "");
    add_key_to_buffer('a');
    getch_default();
    EXPECT_EQ(window_text(), "Waiting.");
}
