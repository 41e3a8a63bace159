#include "config/macro.h"

#include <deque>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

int mouse_mode = MOUSE_PASSIVE;

static std::deque<int> key_buffer;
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
