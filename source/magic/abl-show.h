// The player's abilities: the ability menu and its use.
#pragma once

// Asks for an ability and uses it; false when cancelled.
// Interim: abilities are still to come; the call is only noted in the
// interim call log (false, no time).
bool use_ability_command();
