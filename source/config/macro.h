// Key input: the buffer of typed-ahead and replayed keys, and reading keys.
#pragma once

#include <deque>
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

// Records the keys handed to it while it is not paused.
// Interim: the callback and the recorder list's full rules are still to
// come; the key buffer's keys and the front end's are offered in the order
// they are taken.
struct key_recorder
{
    bool paused = false;
    std::deque<int> keys;

    void add_key(int key);
    void clear();
};
void add_key_recorder(key_recorder* recorder);
void remove_key_recorder(key_recorder* recorder);
void key_recorder_clear(key_recorder& recorder);

// Keys that never come from the keyboard: -1 and -2 switch "--more--"
// prompts off and on, -3 ends one repetition's keys, -10 is the more
// pseudo-key of key sequences.
bool is_synthetic_key(int key);
// Keys -10000 and below name the user's Lua functions.
bool is_user_function_key(int key);
// Interim: there are no user function names yet; the empty text.
std::string user_function_name(int key);
// Appends a key at the back of the key buffer.
void add_key_to_buffer(int key);

// The main loop's key reading: the key buffer first, then the window.
// Interim: keymaps and command macros are still to come; the key is taken
// as it is, and offered to the key recorders.
int getch_with_command_macros();

// Builds the keymap tables of every context.
// Interim: there are no keymaps yet; nothing to build.
void init_keymap_tables();
// Reads "macro.txt" and every additional macro file.
// Interim: the macro file is still to come; nothing is read.
void load_macro_files();
