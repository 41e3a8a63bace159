#include "config/macro.h"

#include <deque>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");
#include "foundation/state.h"
#include "frontend/libgui.h"

int mouse_mode = MOUSE_PASSIVE;

static std::deque<int> key_buffer;
static std::vector<key_recorder*> key_recorders;
std::function<void()> key_wait_observer;

void macro_buf_add(int key) { key_buffer.push_back(key); }

void macro_buf_add(const std::vector<int>& keys)
{
    key_buffer.insert(key_buffer.end(), keys.begin(), keys.end());
}

int keys_queued() { return static_cast<int>(key_buffer.size()); }

int getch_default(key_source source)
{
    // Interim: see the header.
    flush_pending_message();
    return getch_with_keymap(KMC_DEFAULT, source);
}

void flush_input_buffer(int reason)
{
    // Interim: see the header.
    const bool wanted = reason >= 0 && reason < NUM_FLUSH_REASONS
                            ? options.flush[reason]
                            : reason == FLUSH_KEY_REPLAY_CANCEL || reason == FLUSH_ABORT_MACRO;
    if (wanted)
        key_buffer.clear();
}

bool is_processing_macro()
{
    // Interim: see the header.
    return false;
}

int getch_with_keymap(keymap_context, key_source source)
{
    // Interim: see the header.
    flush_pending_message();
    if (key_wait_observer)
        key_wait_observer();
    if (key_buffer.empty())
        return source ? source() : -1;
    const int key = key_buffer.front();
    key_buffer.pop_front();
    return key;
}

void key_recorder::add_key(int key)
{
    if (!paused)
        keys.push_back(key);
}

void key_recorder::clear() { keys.clear(); }

void add_key_recorder(key_recorder* recorder) { key_recorders.push_back(recorder); }

void remove_key_recorder(key_recorder* recorder)
{
    for (auto it = key_recorders.begin(); it != key_recorders.end(); ++it)
        if (*it == recorder)
        {
            key_recorders.erase(it);
            return;
        }
}

void key_recorder_clear(key_recorder& recorder) { recorder.clear(); }

bool is_synthetic_key(int key) { return key == -1 || key == -2 || key == -3 || key == -10; }

bool is_user_function_key(int key) { return key <= -10000; }

std::string user_function_name(int)
{
    // Interim: see the header.
    return "";
}

void add_key_to_buffer(int key) { key_buffer.push_back(key); }

int getch_with_command_macros()
{
    // Interim: see the header.
    int key;
    if (!key_buffer.empty())
    {
        key = key_buffer.front();
        key_buffer.pop_front();
    }
    else
        key = get_key();
    for (key_recorder* recorder : key_recorders)
        recorder->add_key(key);
    return key;
}

void init_keymap_tables()
{
    // Interim: see the header.
}

void load_macro_files()
{
    // Interim: see the header.
}
