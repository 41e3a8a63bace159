/*
 * Includes the effects header and records a revision, nothing more.
 */
#include "magic/effects.h"

#include <string>

#include "foundation/version.h"

REVISION("$Rev: 10531 $");

