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
