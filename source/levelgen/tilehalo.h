// Floor halos: a level script surrounds every occurrence of a feature with a
// border drawn in the floor, from a set of nine tiles that show the edges
// and corners of the surrounded area. The result is written into the cells'
// flavour floors, so it is saved with the level and never changes after.
#pragma once

#include "world/terrain.h"

// first_tile is a dungeon atlas tile with nine variants: the set is
// first_tile + 0 (north edge), + 1 (north-east corner), clockwise round to
// + 7 (north-west corner), and + 8 (no edge).
void floor_halo(dungeon_feature_type feat, int first_tile);
// Any cell of the 3 x 3 square round (x, y) that lies on the map holds the
// feature.
bool feature_in_neighbourhood(dungeon_feature_type feat, int x, int y);
// k - 1, k or k + 1, wrapped into 0..7, each one time in three.
int halo_jitter(int k);
