// Commands: the keymap contexts commands belong to, the command names, the
// default key bindings and the per-context maps that turn a key into a
// command (the command numbers themselves are in foundation/command_type.h).
// The main loop, the level map, targeting, the arena and the init file's
// "bindkey" use them.
#pragma once

#include <string>

enum command_type : int; // foundation/command_type.h

// The keymap contexts. The confirm and menu contexts own no commands: they
// exist only for the keymaps of the macro code.
enum keymap_context
{
    KMC_DEFAULT = 0,   // the main game
    KMC_LEVELMAP = 1,  // the level-map screen
    KMC_TARGETING = 2, // targeting and looking around
    KMC_CONFIRM = 3,   // yes/no confirmations
    KMC_MENU = 4,      // menus
    KMC_CONTEXT_COUNT = 5,
    KMC_NONE = 6 // no context: keys are taken as they come
};

// A command that may be bound to a key: one with a name and a context.
constexpr bool VALID_BIND_COMMAND(int command) { return command >= 1001 && command <= 2051; }

// The built-in tables. Each ends with a row of CMD_NO_CMD (and no name, or
// key 0).
struct command_name_row
{
    command_type command;
    const char* name;
};
struct default_key_row
{
    int key;
    command_type command;
};
// Every named command with its enumerator's own name, in number order.
extern const command_name_row command_name_table[];
// The keys every command has until the init file binds others.
extern const default_key_row default_key_table[];

// Builds the name maps and each context's key map from the tables (the
// built-in ones unless a test gives others). Called once at start-up; a
// broken table is an internal fault and fails an assertion.
void init_keymap_tables(const command_name_row* names = command_name_table,
                        const default_key_row* keys = default_key_table);
// Empties every map, so tests can build them afresh.
void clear_keymap_tables();

// 1001..1107 the main game, 1108..1145 the level map, 1146..2051 targeting,
// KMC_NONE for everything else.
keymap_context context_for_command(command_type command);
// The command's name ("CMD_SEARCH"); "CMD_NO_CMD" when it has none.
std::string command_to_name(command_type command);
// The command of exactly that name (case counts); CMD_NO_CMD when none has it.
command_type name_to_command(const std::string& name);
// The command bound to the key in the context (KMC_DEFAULT..KMC_MENU);
// CMD_NO_CMD when the key has none there.
command_type key_to_command(int key, keymap_context context);
// A command is no key.
command_type key_to_command(command_type, keymap_context) = delete;
// Binds the key to the command in the command's own context; the key's old
// command there loses it, the command keeps its other keys. A command
// without a name or context, a synthetic key and a user-function key are
// refused with a message on the error channel, and nothing changes.
void bind_command_to_key(command_type command, int key);
void bind_command_to_key(command_type, command_type) = delete;
