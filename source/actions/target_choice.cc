// The default targeting behaviour, which reads its keys through the
// targeting key map, and the target prompt passed on to the view through
// the `target_prompt` interface.
#include "actions/target_choice.h"

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/state.h"
#include "foundation/version.h"

REVISION("$Rev: 10484 $");

// Every prompt function below goes through this holder, so an answer must be installed before any
// of them is called.
installed_interface<target_prompt_interface> target_prompt("target_prompt");

targeting_behaviour::targeting_behaviour(bool looking) : just_looking(looking) {}

targeting_behaviour::~targeting_behaviour() = default;

int targeting_behaviour::next_key()
{
    // Dropping pending keys stops earlier typing from choosing a target; a replay keeps them.
    if (!yorel_state.is_replaying_keys())
        flush_input_buffer(FLUSH_BEFORE_COMMAND);
    const int key = getch_with_keymap(KMC_TARGETING);
    return getch_keypad(key, KMC_TARGETING);
}

command_type targeting_behaviour::next_command(int key)
{
    if (key == -1)
        key = next_key();
    const command_type cmd = key_to_command(key, KMC_TARGETING);
    // Space selects when aiming but leaves the look command.
    if (key == ' ' && cmd == CMD_TARGET_SELECT && just_looking)
        return CMD_TARGET_CANCEL;
    return cmd;
}

bool targeting_behaviour::prompt_needs_redraw() { return false; }

// Does nothing here; a derived class that tracks a missile choice can override it.
void targeting_behaviour::drop_ammo_choice() {}

targeting_behaviour& default_targeting_behaviour()
{
    // One object shared by all callers and never to be deleted; a change to its public flag would
    // last into later prompts.
    static targeting_behaviour instance(false);
    return instance;
}

void choose_target(target_choice& out, int restriction, int mode, int range, bool just_looking,
                   bool needs_path, bool unused, bool may_target_self, const char* prompt,
                   targeting_behaviour* behaviour, bool cancel_at_self)
{
    // A null behaviour or prompt is passed on as it is, leaving the defaults to the installed
    // answer.
    target_prompt->choose_target(out, restriction, mode, range, just_looking, needs_path, unused,
                                 may_target_self, prompt, behaviour, cancel_at_self);
}

void choose_level_map_cell(coord_def& chosen) { target_prompt->choose_map_cell(chosen); }

void show_targeting_keys_help() { target_prompt->show_keys_help(); }
