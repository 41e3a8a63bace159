#include "wizard/wizard_monsters.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10654 $");

// Interim: see the header for these.
void wizard_list_monsters() { note_interim_call("wizard_list_monsters"); }
void wizard_dismiss_monsters(bool all)
{
    note_interim_call("wizard_dismiss_monsters(" + std::to_string(all) + ")");
}
void wizard_create_monster_by_name() { note_interim_call("wizard_create_monster_by_name"); }
void wizard_create_monster_by_number() { note_interim_call("wizard_create_monster_by_number"); }
void wizard_spawn_monsters() { note_interim_call("wizard_spawn_monsters"); }
