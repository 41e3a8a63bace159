// The player's abilities: the letters of the ability table and the powers
// that the player's god grants.
#pragma once

// Gives the current god's powers their ability letters; the player must
// have a god.
// Interim: the ability tables are still to come; this checks that there is
// a god and counts the call in `god_ability_slot_calls`.
void set_god_ability_slots();
extern int god_ability_slot_calls;
