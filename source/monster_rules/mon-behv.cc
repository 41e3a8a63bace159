#include "monster_rules/mon-behv.h"

#include "foundation/version.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10517 $");

