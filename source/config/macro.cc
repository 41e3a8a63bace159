#include "config/macro.h"

#include <algorithm>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "frontend/libgui.h"

REVISION("$Rev: 10470 $");

int mouse_mode = MOUSE_PASSIVE;

std::deque<int> key_buffer;
int macro_keys_left = -1;
std::vector<std::string> user_function_names;
std::function<void()> key_wait_observer;

// The registered recorders, in registration order; owned elsewhere.
static std::vector<key_recorder*> recorders;

// The keys in the buffer that switch "--more--" prompts off and on.
static constexpr int MORE_PROMPTS_OFF_KEY = -1;
static constexpr int MORE_PROMPTS_ON_KEY = -2;
static constexpr int REPEAT_END_KEY = -3;
static constexpr int MORE_PSEUDO_KEY = -10;
static constexpr int FIRST_USER_FUNCTION_KEY = -10000;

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

void macro_buf_add(int key) { key_buffer.push_back(key); }

void macro_buf_add(const std::vector<int>& keys)
{
    key_buffer.insert(key_buffer.end(), keys.begin(), keys.end());
}

void add_key_to_buffer(int key, bool at_front)
{
    if (at_front)
        key_buffer.push_front(key);
    else
        key_buffer.push_back(key);
}

int keys_queued() { return key_buffer_size(); }

// ---------------------------------------------------------------------------
// Special keys

bool is_synthetic_key(int key)
{
    return key == MORE_PROMPTS_OFF_KEY || key == MORE_PROMPTS_ON_KEY || key == REPEAT_END_KEY
           || key == MORE_PSEUDO_KEY;
}

// The user-function index a key names, or -1; the entry need not exist.
static long long user_function_index(int key)
{
    return key <= FIRST_USER_FUNCTION_KEY ? static_cast<long long>(FIRST_USER_FUNCTION_KEY) - key
                                          : -1;
}

bool is_user_function_key(int key)
{
    const long long index = user_function_index(key);
    return index >= 0 && index < static_cast<long long>(user_function_names.size());
}

std::string user_function_name(int key)
{
    return is_user_function_key(key) ? user_function_names[user_function_index(key)] : "";
}

int sequence_user_function_index(const key_sequence& keys)
{
    if (keys.empty() || !is_user_function_key(keys.front()))
        return -1;
    return static_cast<int>(user_function_index(keys.front()));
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

int getch_default(key_source source)
{
    // Interim: see the header.
    flush_pending_message();
    return getch_with_keymap(KMC_DEFAULT, source);
}

int getch_with_keymap(keymap_context, key_source source)
{
    // Interim: see the header.
    flush_pending_message();
    if (key_wait_observer)
        key_wait_observer();
    // A -1 lying in the buffer is taken like an empty buffer.
    const int key = key_buffer_pop();
    if (key != -1 || !source)
        return key;
    add_key_to_buffer(source());
    return key_buffer_pop();
}

int getch_with_command_macros()
{
    // Interim: see the header.
    if (key_buffer.empty())
        add_key_to_buffer(get_key());
    return key_buffer_pop();
}

void load_macro_files()
{
    // Interim: see the header.
}
