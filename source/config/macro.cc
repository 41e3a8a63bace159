#include "config/macro.h"

#include <deque>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "frontend/libgui.h"

int mouse_mode = MOUSE_PASSIVE;

static std::deque<int> key_buffer;
static std::vector<key_recorder*> key_recorders;
std::function<void()> key_wait_observer;

void macro_buf_add(int key)
{
    key_buffer.push_back(key);
}

void macro_buf_add(const std::vector<int>& keys)
{
    key_buffer.insert(key_buffer.end(), keys.begin(), keys.end());
}

int keys_queued()
{
    return static_cast<int>(key_buffer.size());
}

int getch_default()
{
    flush_pending_message();
    if (key_wait_observer)
        key_wait_observer();
    if (key_buffer.empty())
        return -1;
    const int key = key_buffer.front();
    key_buffer.pop_front();
    return key;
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

int getch_with_keymap(keymap_context)
{
    // Interim: see the header.
    flush_pending_message();
    if (key_wait_observer)
        key_wait_observer();
    if (key_buffer.empty())
        return -1;
    const int key = key_buffer.front();
    key_buffer.pop_front();
    return key;
}

int read_line_with_prompt(std::string& line, int size, int)
{
    // Interim: see the header.
    line.clear();
    for (;;)
    {
        const int key = getch_default();
        if (key == ESCAPE || key == -1)
            return 1;
        if (key == '\r' || key == '\n')
            return 0;
        if (key == 8 || key == 127)
        {
            if (!line.empty())
                line.pop_back();
        }
        else if (key >= 32 && key < 256 && static_cast<int>(line.size()) < size - 1)
            line += static_cast<char>(key);
    }
}

void key_recorder::add_key(int key)
{
    if (!paused)
        keys.push_back(key);
}

void key_recorder::clear()
{
    keys.clear();
}

void add_key_recorder(key_recorder* recorder)
{
    key_recorders.push_back(recorder);
}

void remove_key_recorder(key_recorder* recorder)
{
    for (auto it = key_recorders.begin(); it != key_recorders.end(); ++it)
        if (*it == recorder)
        {
            key_recorders.erase(it);
            return;
        }
}

void key_recorder_clear(key_recorder& recorder)
{
    recorder.clear();
}

bool is_synthetic_key(int key)
{
    return key == -1 || key == -2 || key == -3 || key == -10;
}

bool is_user_function_key(int key)
{
    return key <= -10000;
}

std::string user_function_name(int)
{
    // Interim: see the header.
    return "";
}

void add_key_to_buffer(int key)
{
    key_buffer.push_back(key);
}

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

int getch_keypad(int key, keymap_context)
{
    // Interim: see the header.
    if (key == 0)
    {
        const int next = getch_with_command_macros();
        if (next >= '1' && next <= '9')
            return "bjnh.lyku"[next - '1'];
        return next;
    }
    if (key >= '1' && key <= '9' && key != '5')
        return "BJNH.LYKU"[key - '1'];
    return key;
}

int cio_getch()
{
    // Interim: see the header.
    return get_key();
}

void init_keymap_tables()
{
    // Interim: see the header.
}

void load_macro_files()
{
    // Interim: see the header.
}

void set_mouse_input_mode(bool on, bool)
{
    // Interim: see the header.
    set_mouse_enabled(on);
    options.mouse_input = on;
}
