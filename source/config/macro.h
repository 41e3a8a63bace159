// Key input: the buffer of typed-ahead and replayed keys, and reading keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Why typed-ahead keys are dropped.
enum flush_reason_type
{
    FLUSH_ON_FAILURE = 0,
    FLUSH_BEFORE_COMMAND = 1,
    FLUSH_ON_MESSAGE = 2,
    FLUSH_ON_WARNING_MESSAGE = 3,
    FLUSH_ON_DANGER_MESSAGE = 4,
    FLUSH_ON_PROMPT = 5,
    FLUSH_ON_EMPTY_TARGET = 6,
    FLUSH_LUA = 7,
    FLUSH_KEY_REPLAY_CANCEL = 8,
    FLUSH_ABORT_MACRO = 9,
    FLUSH_REPLAY_SETUP = 10,
    FLUSH_REPEAT_SETUP_DONE = 11
};

// Key codes beyond the keyboard's.
enum special_key_code
{
    ESCAPE = 27,
    MOUSE_KEY_MOVE = 10001,
    MOUSE_KEY_CMD = 10002,
    MOUSE_KEY_SCROLL_UP = 10006,
    MOUSE_KEY_SCROLL_DOWN = 10007,
    MOUSE_KEY_CLICK = 10008
};

// Interim: keymaps, macros and the window's key events are still to come.
// Keys come only from this buffer, front first; reading an empty buffer
// gives -1 (no key) so nothing waits for ever.
void macro_buf_add(int key);
void macro_buf_add(const std::vector<int>& keys);
int keys_queued();
// Called each time a key is about to be read, so tests can look at the screen
// the player would see while the game waits.
extern std::function<void()> key_wait_observer;

// A function that waits for and gives the next key code.
using key_source = int (*)();

// Writes the pending message, then takes the next key: a key left in the
// buffer first, otherwise one from the source.
// Interim: there are no keymaps or macros yet, so the key comes as it is;
// with no source an empty buffer gives -1 (no key) so nothing waits for ever.
int getch_default(key_source source = nullptr);
// Drops the typed-ahead keys when the "flush" option of the reason says so;
// the replay and macro reasons always drop them.
// Interim: the macro buffer and the keys that switch "--more--" prompts are
// still to come.
void flush_input_buffer(int reason);
// Interim: no macro ever plays.
bool is_processing_macro();

// What mouse clicks mean now; 5 while a prompt or "--more--" waits. Whoever
// sets it keeps the old value and puts it back when done; the front end only
// reads it.
enum mouse_mode_type
{
    MOUSE_PASSIVE = 0,
    MOUSE_COMMAND = 1,
    MOUSE_TARGETING = 2,
    MOUSE_DIRECTION = 3,
    MOUSE_TARGET_PATH = 4,
    MOUSE_ANY_KEY = 5,
    MOUSE_MACRO_EDIT = 6
};
extern int mouse_mode;

// The keymap contexts, each with its own keymaps.
enum keymap_context
{
    KMC_DEFAULT = 0,
    KMC_LEVELMAP = 1,
    KMC_TARGETING = 2,
    KMC_CONFIRM = 3,
    KMC_MENU = 4,
    KMC_CONTEXT_COUNT = 5,
    KMC_NONE = 6
};

// Takes the next key as the keymaps of the context rewrite it: a key left in
// the buffer first, otherwise one from the source.
// Interim: there are no keymaps yet; the key comes as it is, and with no
// source an empty buffer gives -1.
int getch_with_keymap(keymap_context context, key_source source = nullptr);
