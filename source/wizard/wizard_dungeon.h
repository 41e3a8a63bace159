// The wizard commands on the dungeon: features, stairs, portals, traps,
// shops, level maps, level changes, the branch list and magic mapping.
#pragma once

// Interim: the dungeon commands are still to come; each call is only noted
// in the interim call log under its name (with its flag as "(<down>)").
void wizard_create_feature_by_number();
void wizard_create_feature_by_name();
void wizard_list_branches();
void wizard_create_stairs(bool down);
void wizard_change_level(bool down);
void wizard_place_map();
void wizard_time_exploration();
void wizard_create_portal();
void wizard_create_trap();
void wizard_create_shop();
void wizard_map_level();
void wizard_goto_level();
