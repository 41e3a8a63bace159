// Butchering corpses and bottling their blood.
#pragma once

// The butcher command: the corpse with that level item index, or -1 for the
// corpses on the player's cell; true when at least one corpse was started.
// Interim: butchering is still to come; the call is only noted in the
// interim call log (false, no time).
bool butcher_corpses(int which);
