// The macro and keymap editor: the dialog in the message window through
// which the player defines, redefines or clears one command macro or one
// keymap entry of any context, or saves every definition to "macro.txt".
// The command CMD_MACRO_ADD runs it.
#pragma once

#include <string>

#include "config/macro.h"

// Runs the whole dialog. Its single-key answers and the trigger come from
// the source (the front end's get_key when none is given), never from the
// key buffer, so no macro can drive it; the action line is edited with the
// line reader. Escape on the action line keeps the old definition.
void macro_dialog(key_source source = nullptr);

// Stores the keys of a raw text (one per character, or a user-function key
// for "===" and a function name) as the trigger's action, only when the text
// gives at least one key.
void define_entry_from_text(macro_map& map, const key_sequence& trigger, const std::string& text);
