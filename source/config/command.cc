// The command maps: names both ways, and one key map per keymap context.
#include "config/command.h"

#include <map>

#include "config/macro.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

// Built at start-up and changed afterwards only by "bindkey" lines.
static std::map<std::string, command_type> names_to_cmds;
// Holds the same pairs as names_to_cmds, turned round; both are filled and cleared together.
static std::map<command_type, std::string> cmds_to_names;
// One map per context lets the same key stand for different commands on different screens.
static std::map<int, command_type> keys_to_cmds[KMC_CONTEXT_COUNT];

// Fewer rows than this means a table lost most of itself.
static constexpr int MIN_TABLE_ROWS = 130;

// The maps must be empty on entry: a second call without clear_keymap_tables would meet its own
// entries and fail the duplicate checks.
void init_keymap_tables(const command_name_row* names, const default_key_row* keys)
{
    int rows = 0;
    for (const command_name_row* row = names; row->command != CMD_NO_CMD && row->name; ++row)
    {
        ASSERT(VALID_BIND_COMMAND(row->command));
        ASSERT(names_to_cmds.count(row->name) == 0);
        ASSERT(cmds_to_names.count(row->command) == 0);
        names_to_cmds[row->name] = row->command;
        cmds_to_names[row->command] = row->name;
        ++rows;
    }
    // Reading stops at the first end row, so an end marker too early in the table would cut it
    // short unnoticed without this count.
    ASSERT(rows >= MIN_TABLE_ROWS);

    rows = 0;
    for (const default_key_row* row = keys; row->command != CMD_NO_CMD && row->key != 0; ++row)
    {
        ASSERT(VALID_BIND_COMMAND(row->command));
        const keymap_context context = context_for_command(row->command);
        // KMC_NONE is 6 while the array has 5 maps, so the context must be checked before it
        // serves as an index.
        ASSERT(context < KMC_CONTEXT_COUNT);
        ASSERT(keys_to_cmds[context].count(row->key) == 0);
        keys_to_cmds[context][row->key] = row->command;
        ++rows;
    }
    ASSERT(rows >= MIN_TABLE_ROWS);
}

void clear_keymap_tables()
{
    names_to_cmds.clear();
    cmds_to_names.clear();
    for (std::map<int, command_type>& map : keys_to_cmds)
        map.clear();
}

// The tests compare numbers, so a command's place in the enumeration decides its context. A
// command moved out of its range changes context or loses it.
keymap_context context_for_command(command_type command)
{
    if (command >= CMD_MOVE_NOWHERE && command <= CMD_REPEAT_CMD)
        return KMC_DEFAULT;
    if (command >= CMD_MAP_CLEAR_MAP && command <= CMD_MAP_EXIT_MAP)
        return KMC_LEVELMAP;
    if (command >= CMD_TARGET_DOWN_LEFT && command <= CMD_TARGET_HELP)
        return KMC_TARGETING;
    return KMC_NONE;
}

std::string command_to_name(command_type command)
{
    const auto it = cmds_to_names.find(command);
    return it == cmds_to_names.end() ? "CMD_NO_CMD" : it->second;
}

command_type name_to_command(const std::string& name)
{
    const auto it = names_to_cmds.find(name);
    return it == names_to_cmds.end() ? CMD_NO_CMD : it->second;
}

// A lookup adds nothing to the map, unlike operator[], so asking for an unbound key leaves the
// bindings as they were.
command_type key_to_command(int key, keymap_context context)
{
    ASSERT(context >= KMC_DEFAULT && context < KMC_CONTEXT_COUNT);
    const auto it = keys_to_cmds[context].find(key);
    if (it == keys_to_cmds[context].end())
        return CMD_NO_CMD;
    // Bindings are only ever stored in their command's own context.
    ASSERT(context_for_command(it->second) == context);
    return it->second;
}

void bind_command_to_key(command_type command, int key)
{
    const keymap_context context = context_for_command(command);
    const std::string name = command_to_name(command);
    // The name is looked up as well as the range, since a number inside a valid range may still
    // have no entry in the name table. The two messages below differ for that reason: one can show
    // a name, the other just the number.
    if (context != KMC_NONE && name != "CMD_NO_CMD" && VALID_BIND_COMMAND(command))
    {
        if (is_user_function_key(key))
            mprf_channel(MSGCH_ERROR, "Cannot bind user function keys to a command.");
        else if (is_synthetic_key(key))
            mprf_channel(MSGCH_ERROR, "Cannot bind synthetic keys to a command.");
        else
            keys_to_cmds[context][key] = command;
    }
    else if (name != "CMD_NO_CMD")
        mprf_channel(MSGCH_ERROR, "Cannot bind command '%s' to a key.", name.c_str());
    else
        mprf_channel(MSGCH_ERROR, "Cannot bind command #%d to a key.", static_cast<int>(command));
}
