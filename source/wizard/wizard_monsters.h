// The wizard commands on the monsters of the level: creating, listing,
// dismissing and spawning them.
#pragma once

// Interim: the monster commands are still to come; each call is only noted
// in the interim call log under its name (the dismissal as
// "wizard_dismiss_monsters(<all>)").
void wizard_list_monsters();
void wizard_dismiss_monsters(bool all);
void wizard_create_monster_by_name();
void wizard_create_monster_by_number();
void wizard_spawn_monsters();
