/*
 * Defines the level_look slot that game code calls through, installing no answer itself.
 */
#include "world/level_look.h"

#include "foundation/version.h"

REVISION("$Rev: 10804 $");

installed_interface<level_look_interface> level_look("level_look");
