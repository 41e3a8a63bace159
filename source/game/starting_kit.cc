#include "game/starting_kit.h"

#include "foundation/version.h"

REVISION("$Rev: 10340 $");

// Interim: see the header for these two.
bool give_starting_kit() { return true; }

void give_starting_food() {}
