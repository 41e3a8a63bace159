// Key input: the key buffer that every key the game takes passes through,
// the dropping of typed-ahead keys (flushing), the key recorders that see
// every key taken, and reading keys through the keymap of a context and the
// command macros. Prompts, menus, the main loop, command repetition and the
// Lua key functions use it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "config/command.h"
#include "config/key_sequence.h"
#include "foundation/key_replay.h"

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
// What the run state asks of the key buffer (foundation/key_replay.h);
// start-up installs it.
class key_buffer_replay : public key_replay_interface
{
public:
    void cancel_replay() override;
    bool playing_macro() override;
    void abort_macro() override;
};
// Empties the buffer and ends any macro without the flushing rules, for
// tests that start from a clean buffer.
void reset_key_buffer();

// Puts one key into the buffer as it is, at the front or the back.
void add_key_to_buffer(int key, bool at_front = false);
// Puts the keys into the buffer as one block, in order, before its first key
// or after its last. Each more pseudo-key becomes -1 ("--more--" prompts
// off), and a -2 (on again) follows the block when it held one.
void insert_keys_into_buffer(const key_sequence& keys, bool at_front);

// ---------------------------------------------------------------------------
// Special keys

// Keys that never come from the keyboard: -1 and -2 switch "--more--"
// prompts off and on, -3 ends one repetition's keys, -10 is the more
// pseudo-key of key sequences.
bool is_synthetic_key(int key);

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
// What mouse clicks mean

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

// Sets mouse_mode for a scope and puts the old value back however the scope
// is left.
class mouse_mode_guard
{
public:
    explicit mouse_mode_guard(int mode) : saved(mouse_mode) { mouse_mode = mode; }
    ~mouse_mode_guard() { mouse_mode = saved; }
    mouse_mode_guard(const mouse_mode_guard&) = delete;
    mouse_mode_guard& operator=(const mouse_mode_guard&) = delete;

private:
    int saved;
};

// ---------------------------------------------------------------------------
// Reading keys
//
// Every key the game interprets comes through getch_with_keymap,
// getch_default or, in the main loop, getch_with_command_macros. Keys waiting
// in the key buffer always come first and are never looked up in a keymap
// again; only keys read fresh from the key source are.

// Called each time a key is about to be read, so tests can look at the screen
// the player would see while the game waits.
extern std::function<void()> key_wait_observer;

// A function that waits for and gives the next key code. Where none is
// given the front end's get_key is used.
using key_source = int (*)();

// One burst of raw keys: a key from the source and every key the front end
// already holds behind it (a key 0 always has another behind it). Asked for
// while keys are being replayed, it ends the replay, which has run out of
// keys, with a message on the error channel.
key_sequence read_key_burst(key_source source = nullptr);
// Rewrites the keys (which it consumes) through the map into the back of the
// key buffer, left to right, always taking the longest trigger that matches;
// a key that starts no match goes through as it is. What the map gives is
// not looked up again.
void apply_keymap(key_sequence& keys, const macro_map& keymap);
// Expands at most one command macro: the longest trigger that the keys at
// the front of the buffer match gives way to its action, whose keys then
// count as the running macro's.
void expand_command_macro();
// Puts the keys at the front of the buffer in their own order, then expands
// a command macro over them.
void insert_keys_and_expand_macro(const key_sequence& keys);

// The next key as the context's keymap rewrites it: a key in the buffer
// first (a -1 lying there is taken like an empty buffer), otherwise a burst
// from the source, rewritten into the buffer. KMC_NONE takes keys as they
// come.
int getch_with_keymap(keymap_context context, key_source source = nullptr);
// Writes the pending repeated message, then reads in the default context.
int getch_default(key_source source = nullptr);
// The main loop's key reading: a key in the buffer first (a -1 there is
// handed out, to switch "--more--" prompts off); otherwise a burst from the
// front end through the default keymap and then, once, the command macros.
int getch_with_command_macros();
