#include "config/macro.h"

#include <algorithm>

#include "config/command.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 10388 $");

int mouse_mode = MOUSE_PASSIVE;

std::deque<int> key_buffer;
int macro_keys_left = -1;
std::function<void()> key_wait_observer;

// The registered recorders, in registration order; owned elsewhere.
static std::vector<key_recorder*> recorders;

// The keys in the buffer that switch "--more--" prompts off and on.
static constexpr int MORE_PROMPTS_OFF_KEY = -1;
static constexpr int MORE_PROMPTS_ON_KEY = -2;
static constexpr int REPEAT_END_KEY = -3;

// ---------------------------------------------------------------------------
// The key buffer

bool is_processing_macro() { return macro_keys_left >= 0; }

int key_buffer_size() { return static_cast<int>(key_buffer.size()); }

int key_buffer_pop()
{
    if (key_buffer.empty())
    {
        // The running macro's last key has been taken.
        if (macro_keys_left == 0)
            macro_keys_left = -1;
        return -1;
    }
    const int key = key_buffer.front();
    key_buffer.pop_front();
    // A running macro's count stays at 0 after its last key until the next
    // pop of an empty buffer or a flush.
    if (macro_keys_left > 0)
        --macro_keys_left;
    for (key_recorder* recorder : recorders)
        key_recorder_add_key(*recorder, key, false);
    return key;
}

void flush_input_buffer(flush_reason reason)
{
    ASSERT(reason >= FLUSH_ON_FAILURE && reason <= FLUSH_REPEAT_SETUP_FAILED);
    ASSERT(reason != FLUSH_KEY_REPLAY_CANCEL || yorel_state.is_replaying_keys()
           || yorel_state.cmd_repeat_start);
    ASSERT(reason != FLUSH_ABORT_MACRO || is_processing_macro());

    if (macro_keys_left == 0)
        macro_keys_left = -1;

    const bool always = reason == FLUSH_KEY_REPLAY_CANCEL || reason == FLUSH_ABORT_MACRO
                        || reason == FLUSH_REPEAT_SETUP_FAILED;
    if (!always)
    {
        // Keys being replayed are the command's own, not typed ahead.
        if (yorel_state.is_replaying_keys() || reason >= NUM_FLUSH_REASONS
            || !options.flush[reason])
        {
            return;
        }
    }

    // A macro that switched "--more--" prompts off must not leave them off
    // when its closing key is dropped.
    while (!key_buffer.empty())
    {
        if (key_buffer.front() == MORE_PROMPTS_ON_KEY)
            options.show_more_prompt = true;
        key_buffer.pop_front();
    }
    macro_keys_left = -1;
}

void reset_key_buffer()
{
    key_buffer.clear();
    macro_keys_left = -1;
}

void add_key_to_buffer(int key, bool at_front)
{
    if (at_front)
        key_buffer.push_front(key);
    else
        key_buffer.push_back(key);
}

void insert_keys_into_buffer(const key_sequence& keys, bool at_front)
{
    key_sequence block;
    bool had_more = false;
    for (const int key : keys)
    {
        if (key == MORE_PSEUDO_KEY)
        {
            had_more = true;
            block.push_back(MORE_PROMPTS_OFF_KEY);
        }
        else
            block.push_back(key);
    }
    if (had_more)
        block.push_back(MORE_PROMPTS_ON_KEY);
    key_buffer.insert(at_front ? key_buffer.begin() : key_buffer.end(), block.begin(), block.end());
}

// ---------------------------------------------------------------------------
// Special keys

bool is_synthetic_key(int key)
{
    return key == MORE_PROMPTS_OFF_KEY || key == MORE_PROMPTS_ON_KEY || key == REPEAT_END_KEY
           || key == MORE_PSEUDO_KEY;
}

// ---------------------------------------------------------------------------
// Key recorders

key_recorder::key_recorder(key_recorder_callback callback_, void* callback_data_)
    : callback(callback_), callback_data(callback_data_)
{
}

void key_recorder_add_key(key_recorder& recorder, int key, bool at_front)
{
    if (recorder.paused)
        return;
    if (recorder.callback && recorder.callback(recorder, key, at_front))
        return;
    if (at_front)
        recorder.keys.push_front(key);
    else
        recorder.keys.push_back(key);
}

void key_recorder_remove_trigger_keys(key_recorder& recorder, int n)
{
    ASSERT(n >= 1);
    if (recorder.paused)
        return;
    for (int i = 0; i < n; ++i)
    {
        ASSERT(!recorder.keys.empty());
        int key = recorder.keys.back();
        if (recorder.callback && recorder.callback(recorder, key, true))
            continue;
        recorder.trigger_keys.push_front(key);
        recorder.keys.pop_back();
    }
}

void key_recorder_clear(key_recorder& recorder)
{
    recorder.keys.clear();
    recorder.trigger_keys.clear();
}

void add_key_recorder(key_recorder* recorder)
{
    ASSERT(std::find(recorders.begin(), recorders.end(), recorder) == recorders.end());
    recorders.push_back(recorder);
}

void remove_key_recorder(key_recorder* recorder)
{
    const auto it = std::find(recorders.begin(), recorders.end(), recorder);
    if (it == recorders.end())
        end_program(1, true, "remove_key_recorder(): recorder not found\n");
    recorders.erase(it);
}

// ---------------------------------------------------------------------------
// Reading keys

key_sequence read_key_burst(key_source source)
{
    if (yorel_state.is_replaying_keys())
    {
        // A replay hands out its keys from the buffer; asking for more means
        // it has none left.
        mpr("(Key replay ran out of keys)", MSGCH_ERROR);
        yorel_state.stop_cmd_repetition("");
        yorel_state.stop_cmd_redo("");
    }

    key_sequence burst;
    int key = source ? source() : get_key();
    burst.push_back(key);
    // A key 0 always has its second half behind it.
    while (key == 0 || key_waiting())
    {
        key = source ? source() : get_key();
        burst.push_back(key);
    }
    return burst;
}

// The longest non-empty action whose trigger is a prefix of keys, at most
// longest keys long; its trigger's length goes to length.
static const key_sequence* longest_match(const key_sequence& keys, const macro_map& map,
                                         size_t longest, size_t& length)
{
    for (length = std::min(keys.size(), longest); length > 0; --length)
    {
        const key_sequence candidate(keys.begin(), keys.begin() + length);
        if (const key_sequence* action = find_macro_action(map, candidate))
            return action;
    }
    return nullptr;
}

void apply_keymap(key_sequence& keys, const macro_map& keymap)
{
    const size_t longest = longest_trigger(keymap);
    while (!keys.empty())
    {
        size_t length = 0;
        if (const key_sequence* action = longest_match(keys, keymap, longest, length))
        {
            insert_keys_into_buffer(*action, false);
            keys.erase(keys.begin(), keys.begin() + length);
        }
        else
        {
            add_key_to_buffer(keys.front());
            keys.pop_front();
        }
    }
}

void expand_command_macro()
{
    size_t length = 0;
    const key_sequence* action = longest_match(key_buffer, macros, longest_trigger(macros), length);
    if (!action)
        return;

    for (size_t i = 0; i < length; ++i)
    {
        key_buffer.pop_front();
        if (macro_keys_left >= 0)
            --macro_keys_left;
    }
    if (macro_keys_left == -1)
        macro_keys_left = 0;
    // Counted as stored: the -2 that follows a more pseudo-key is extra.
    macro_keys_left += static_cast<int>(action->size());
    // The action's keys go into the buffer as they are and are not expanded
    // again, so a macro that starts with its own trigger runs once.
    insert_keys_into_buffer(*action, true);
}

void insert_keys_and_expand_macro(const key_sequence& keys)
{
    key_buffer.insert(key_buffer.begin(), keys.begin(), keys.end());
    expand_command_macro();
}

int getch_with_keymap(keymap_context context, key_source source)
{
    ASSERT((context >= KMC_DEFAULT && context < KMC_CONTEXT_COUNT) || context == KMC_NONE);
    if (key_wait_observer)
        key_wait_observer();

    // A -1 lying in the buffer is taken like an empty buffer.
    const int key = key_buffer_pop();
    if (key != -1)
        return key;

    key_sequence burst = read_key_burst(source);
    if (context == KMC_NONE)
        insert_keys_into_buffer(burst, false);
    else
        apply_keymap(burst, keymaps[context]);
    return key_buffer_pop();
}

int getch_default(key_source source)
{
    flush_pending_message();
    return getch_with_keymap(KMC_DEFAULT, source);
}

int getch_with_command_macros()
{
    // Tested by its count, so a -1 in the buffer reaches the main loop.
    if (key_buffer_size() == 0)
    {
        key_sequence burst = read_key_burst(nullptr);
        apply_keymap(burst, keymaps[KMC_DEFAULT]);
        // Over the keymap's result only, once for this burst.
        expand_command_macro();
    }
    return key_buffer_pop();
}

void key_buffer_replay::cancel_replay() { flush_input_buffer(FLUSH_KEY_REPLAY_CANCEL); }

bool key_buffer_replay::playing_macro() { return is_processing_macro(); }

void key_buffer_replay::abort_macro() { flush_input_buffer(FLUSH_ABORT_MACRO); }
