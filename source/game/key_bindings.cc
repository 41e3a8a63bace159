// Binding keys to commands.
#include "game/key_bindings.h"

#include <map>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

// The bindable commands: the named commands of the three contexts.
static constexpr int FIRST_BINDABLE_COMMAND = 1001;
// Both ends belong to the range, and context_for_command divides exactly this range among its
// three contexts without a gap, so the two must be changed together.
static constexpr int LAST_BINDABLE_COMMAND = 2051;

// Key to command, per context that owns commands.
static std::map<int, int> bound_keys[KMC_CONTEXT_COUNT];

command_type name_to_command(const std::string& name)
{
    // Interim: see the header.
    // Commands without a name answer "CMD_NO_CMD", which names none.
    if (name == command_to_name(CMD_NO_CMD))
        return CMD_NO_CMD;
    // Tries the numbers in ascending order, so if two commands shared a name the lower number
    // would win.
    for (int cmd = FIRST_BINDABLE_COMMAND; cmd <= LAST_BINDABLE_COMMAND; ++cmd)
        if (command_to_name(cmd) == name)
            return static_cast<command_type>(cmd);
    return CMD_NO_CMD;
}

keymap_context context_for_command(int command)
{
    if (command >= 1001 && command <= 1107)
        return KMC_DEFAULT;
    if (command >= 1108 && command <= 1145)
        return KMC_LEVELMAP;
    if (command >= 1146 && command <= 2051)
        return KMC_TARGETING;
    return KMC_NONE;
}

void bind_command_to_key(int command, int key)
{
    // Interim: see the header.
    const keymap_context context = context_for_command(command);
    // Fetched before the test because the refusals need it too: a named command is reported by its
    // name, an unnamed one by its number.
    const std::string name = command_to_name(command);
    if (context != KMC_NONE && name != "CMD_NO_CMD" && command >= FIRST_BINDABLE_COMMAND
        && command <= LAST_BINDABLE_COMMAND)
    {
        // Binding a key again in the same context replaces its command; the same key can hold a
        // different command in another context.
        if (is_synthetic_key(key))
            mprf_channel(MSGCH_ERROR, "Cannot bind synthetic keys to a command.");
        else
            bound_keys[context][key] = command;
    }
    else if (name != "CMD_NO_CMD")
        mprf_channel(MSGCH_ERROR, "Cannot bind command '%s' to a key.", name.c_str());
    else
        mprf_channel(MSGCH_ERROR, "Cannot bind command #%d to a key.", command);
}

command_type bound_key_command(int key, keymap_context context)
{
    if (context < 0 || context >= KMC_CONTEXT_COUNT)
        return CMD_NO_CMD;
    // Uses find, not the index operator, which would add an entry for each unbound key looked up.
    const auto it = bound_keys[context].find(key);
    return it == bound_keys[context].end() ? CMD_NO_CMD : static_cast<command_type>(it->second);
}

void clear_key_bindings()
{
    for (std::map<int, int>& keys : bound_keys)
        keys.clear();
}
