#include "magic/effects.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

