// Key input: the key buffer that every key the game takes passes through,
// the dropping of typed-ahead keys (flushing), the key recorders that see
// every key taken, and reading keys in a keymap context. Prompts, menus, the
// main loop, command repetition and the Lua key functions use it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/command.h"

// Why typed-ahead keys may be dropped. The first reasons index the options'
// "flush" flags, which decide; the last three always drop the keys. 3 to 6
// name no reason.
enum flush_reason
{
    FLUSH_ON_FAILURE = 0,     // "failure": an action the player asked for failed
    FLUSH_BEFORE_COMMAND = 1, // "command": before a command key or targeting
    FLUSH_ON_MESSAGE = 2,     // "message": a message reached the --more-- check
    FLUSH_LUA = 7,            // "lua": a script asked for it
    FLUSH_KEY_REPLAY_CANCEL = 8,
    FLUSH_ABORT_MACRO = 9,
    FLUSH_REPEAT_SETUP_FAILED = 10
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

// An ordered sequence of key codes: a keymap's or macro's trigger or action.
using key_sequence = std::deque<int>;

// ---------------------------------------------------------------------------
// The key buffer

// Keys waiting to be taken, front first: the rest of a keymap or macro
// expansion, keys pushed back by command repetition, keys a script sent.
// They always come before any new key from the window.
extern std::deque<int> key_buffer;
// -1 while no macro runs; otherwise how many keys of the running macro's
// action still wait in the buffer.
extern int macro_keys_left;

// A macro is running while its key count is 0 or more.
bool is_processing_macro();
int key_buffer_size();
// The front key, offered to every registered key recorder; -1 for an empty
// buffer (which also ends a macro whose keys are all taken).
int key_buffer_pop();
// Drops every waiting key when the reason calls for it: reasons 8 to 10
// always, the others when their "flush" flag is set and no keys are being
// replayed. A dropped -2 switches "--more--" prompts back on.
void flush_input_buffer(flush_reason reason);
// Empties the buffer and ends any macro without the flushing rules, for
// tests that start from a clean buffer.
void reset_key_buffer();

// Appends keys at the back of the buffer.
void macro_buf_add(int key);
void macro_buf_add(const std::vector<int>& keys);
// Puts one key into the buffer as it is, at the front or the back.
void add_key_to_buffer(int key, bool at_front = false);
// The number of waiting keys (the same as key_buffer_size).
int keys_queued();

// ---------------------------------------------------------------------------
// Special keys

// Keys that never come from the keyboard: -1 and -2 switch "--more--"
// prompts off and on, -3 ends one repetition's keys, -10 is the more
// pseudo-key of key sequences.
bool is_synthetic_key(int key);
// A key of -10000 or below names entry -10000 - key of user_function_names,
// and counts as a user-function key only while that entry exists.
bool is_user_function_key(int key);
// The Lua function name a user-function key stands for; "" for any other key.
std::string user_function_name(int key);
// The user-function index a sequence starts with; -1 when its first key is
// no user-function key (or it is empty).
int sequence_user_function_index(const key_sequence& keys);
// The names of the Lua functions that keys stand for.
// Interim: the key-sequence code that fills it from macro and keymap actions
// is still to come; it stays empty.
extern std::vector<std::string> user_function_names;

// ---------------------------------------------------------------------------
// Key recorders

struct key_recorder;
// Answers true when it dealt with the key itself, so the recorder must not
// keep it; the flag says whether the key goes to the front.
using key_recorder_callback = bool (*)(key_recorder& recorder, int& key, bool at_front);

// Records every key taken from the key buffer while it is not paused, so a
// command can be done again with the same keys.
struct key_recorder
{
    explicit key_recorder(key_recorder_callback callback = nullptr, void* callback_data = nullptr);

    bool paused = false;
    std::deque<int> keys;
    // The last keys moved out of keys by key_recorder_remove_trigger_keys.
    std::deque<int> trigger_keys;
    key_recorder_callback callback;
    void* callback_data;
};
void key_recorder_add_key(key_recorder& recorder, int key, bool at_front = false);
// Moves the last n recorded keys, in their order, to the front of the
// trigger keys (n at least 1, and at least n keys recorded).
void key_recorder_remove_trigger_keys(key_recorder& recorder, int n);
void key_recorder_clear(key_recorder& recorder);
// Registers a recorder (once); every popped key goes to the registered ones
// in registration order.
void add_key_recorder(key_recorder* recorder);
// A recorder that is not registered ends the program.
void remove_key_recorder(key_recorder* recorder);

// ---------------------------------------------------------------------------
// Reading keys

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

// Takes the next key as the keymaps of the context rewrite it: a key left in
// the buffer first, otherwise one from the source, taken through the buffer.
// Interim: there are no keymaps yet; the key comes as it is, and with no
// source an empty buffer gives -1.
int getch_with_keymap(keymap_context context, key_source source = nullptr);

// The main loop's key reading: the key buffer first (a -1 in it is handed
// out), then the window, each key taken through the buffer.
// Interim: keymaps and command macros are still to come; the key is taken
// as it is.
int getch_with_command_macros();

// Reads "macro.txt" and every additional macro file.
// Interim: the macro file is still to come; nothing is read.
void load_macro_files();
