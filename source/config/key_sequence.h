// Key sequences and the maps that rewrite them: the five keymaps (one per
// keymap context) and the command macros, each a map from a trigger
// sequence to an action sequence; the text form in which sequences are
// written in the macro file and typed in the macro editor; and the registry
// of Lua function names that user-function keys stand for. The key reading,
// the macro file and the macro editor use it.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "config/command.h"

// An ordered sequence of key codes: a keymap's or macro's trigger or action.
using key_sequence = std::deque<int>;

// Trigger to action. Triggers sort code by code as signed integers, a proper
// prefix first. An entry whose action is empty counts as absent.
using macro_map = std::map<key_sequence, key_sequence>;

// One map per keymap context, KMC_DEFAULT to KMC_MENU.
extern macro_map keymaps[KMC_CONTEXT_COUNT];
// The command macros, expanded only by the main loop's key reading.
extern macro_map macros;

// The more pseudo-key: no "--more--" prompts while the rest of the sequence
// runs. Raw keys never hold it.
constexpr int MORE_PSEUDO_KEY = -10;
// Key FIRST_USER_FUNCTION_KEY - i names entry i of user_function_names.
constexpr int FIRST_USER_FUNCTION_KEY = -10000;

// ---------------------------------------------------------------------------
// User-function keys

// The names of the Lua functions that keys stand for. An empty entry is a
// free slot that the next new name takes.
extern std::vector<std::string> user_function_names;

// A key of -10000 or below names entry -10000 - key of user_function_names,
// and counts as a user-function key only while that entry exists.
bool is_user_function_key(int key);
// The Lua function name a user-function key stands for; "" for any other key.
std::string user_function_name(int key);
// The user-function index a sequence starts with; -1 when its first key is
// no user-function key (or it is empty).
int sequence_user_function_index(const key_sequence& keys);

// ---------------------------------------------------------------------------
// The text form

// The keys that a text form describes. A text beginning "===" is raw text
// (see append_text_keys). Otherwise a backslash starts an escape: "\\" is a
// backslash, "\{...}" one key ("!more" or "!m" the more pseudo-key, but only
// for the first such group; "x1b" hexadecimal; "^A" a control key; else a
// decimal number, 0 without digits). Any other character after a backslash
// is dropped and the next one is again read as following the backslash; an
// unclosed brace drops the rest of the text.
key_sequence parse_key_sequence(const std::string& text);
// The text form that parse_key_sequence reads back: "===" and the name for a
// sequence that starts with a user-function key (its other keys are not
// written); otherwise printable characters as they are, a backslash doubled,
// the more pseudo-key as "\{!more}" and every other code as "\{%d}".
std::string key_sequence_to_text(const key_sequence& keys);
// Appends the keys of a raw text: a user-function key for "===" followed by a
// function name (names that no action refers to any more are released
// first), else one key per character, as signed 8-bit values.
void append_text_keys(const std::string& text, key_sequence& keys);

// Sets the trigger's action, adding the entry or replacing its action; an
// empty action is stored too.
void store_macro_entry(macro_map& map, const key_sequence& trigger, const key_sequence& action);
// The trigger's action, or nullptr when the map holds none or only an empty
// one.
const key_sequence* find_macro_action(const macro_map& map, const key_sequence& trigger);
// The length of the map's longest trigger with a non-empty action.
size_t longest_trigger(const macro_map& map);

// Empties the keymaps, the macros and the user-function names.
void clear_macro_maps();
