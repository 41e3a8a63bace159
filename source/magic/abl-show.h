// The player's abilities: the ability menu and its use.
#pragma once

// Asks for an ability and uses it; false when cancelled.
// Interim: abilities are still to come; the call is only noted in the
// interim call log (false, no time).
bool use_ability_command();

// The number of abilities the player can use now (species, mutations, god,
// items), as the ability menu lists them.
// Interim: the ability list is still to come; the answer is 0.
int player_talent_count();
