#include "levelgen/dgn_layouts.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_layout.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10428 $");

void spotty_level(bool, int, bool) { build_basic_level(you.your_level); }

// Interim: see the header for the four below.
void many_pools(int) {}
void build_river(int) {}
void build_lake(int) {}
void swamp_level() {}
