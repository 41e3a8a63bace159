// The look of a level's tiles in the window: the set-up of a level's tiles
// when it is entered and the remembered words made again for a level file
// saved without its tiles. The flavour they draw is the level record's
// (world/tile_flavour.h); play asks for them through the level look table
// (world/level_look.h), which fill_level_look fills.
#pragma once

#include "world/tile_flavour.h"

// Sets up the tiles of the level just entered, made or loaded: the minimap
// is refilled; a new level gets its flavour and, like a level that forbids
// mapping, loses its remembered tile words; new-stair marks that no longer
// apply are cleared.
void init_level_vezaz(bool new_level);
// A level file without its tiles: the level's families, no flavour, and
// remembered words made again from what the player remembers of each cell;
// the remembered figures of monsters are lost with the cache.
void rebuild_level_tiles();

// Fills the level look table with the front end's answers (at start-up, in
// every program that runs game code).
void fill_level_look();
