// Binding keys to commands: the command names looked up, the keymap context
// each command belongs to, and the bindings that the init file's "bindkey"
// lines make.
#pragma once

#include <string>

#include "config/macro.h"
#include "game/command.h"

// The command whose name is exactly the text (case counts); CMD_NO_CMD when
// none is.
// Interim: only the commands that command_to_name knows can be found; the
// full command name table is still to come.
command_type name_to_command(const std::string& name);

// The context a command's keys are looked up in: 1001..1107 the main game,
// 1108..1145 the level map, 1146..2051 targeting, KMC_NONE otherwise.
keymap_context context_for_command(int command);

// Binds the key to the command in the command's context; a command without
// a context or name, and synthetic or user-function keys, are refused with a
// message on the error channel.
// Interim: the bindings are kept here until the keymap tables and the key
// lookup of the main loop exist; nothing reads them in play yet. The
// synthetic keys are tested here until the key buffer's own test exists,
// and there are no user-function keys to refuse yet.
void bind_command_to_key(int command, int key);

// The command a "bindkey" line bound to the key in the context; CMD_NO_CMD
// when none did.
// Interim: stands in for the key lookup of the keymap tables.
command_type bound_key_command(int key, keymap_context context);
// Forgets every binding made by "bindkey" lines.
void clear_key_bindings();
