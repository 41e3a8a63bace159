#include "wizard/wizard_dungeon.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10654 $");

// Interim: see the header for these.
void wizard_create_feature_by_number() { note_interim_call("wizard_create_feature_by_number"); }
void wizard_create_feature_by_name() { note_interim_call("wizard_create_feature_by_name"); }
void wizard_list_branches() { note_interim_call("wizard_list_branches"); }
void wizard_create_stairs(bool down)
{
    note_interim_call("wizard_create_stairs(" + std::to_string(down) + ")");
}
void wizard_change_level(bool down)
{
    note_interim_call("wizard_change_level(" + std::to_string(down) + ")");
}
void wizard_place_map() { note_interim_call("wizard_place_map"); }
void wizard_time_exploration() { note_interim_call("wizard_time_exploration"); }
void wizard_create_portal() { note_interim_call("wizard_create_portal"); }
void wizard_create_trap() { note_interim_call("wizard_create_trap"); }
void wizard_create_shop() { note_interim_call("wizard_create_shop"); }
void wizard_map_level() { note_interim_call("wizard_map_level"); }
void wizard_goto_level() { note_interim_call("wizard_goto_level"); }
