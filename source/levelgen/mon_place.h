// Where a monster of a type may stand: the habitat features of a type and
// the test of one feature against them. Placement, the habitat lists of the
// species queries and the movement rules share it.
#pragma once

// A cell of the actual feature suits a creature whose habitat feature is the
// wanted one: floor takes the floor-like features and shallow water, a rock
// wall the walls (permanent rock only for a permanent-rock habitat), deep
// water also shallow water and the blue fountain.
bool feature_compatible(int wanted, int actual);

// A monster of the type may stand on the feature: it suits the feature of the
// type's primary or secondary habitat, or the monster is over deep water or
// lava by levitating (flight kind 1) or by flying (2) while it is not
// paralysed. A flight of -1 means the type's own. The fire elemental never
// stands on a watery feature.
bool class_habitable_grid(int type, int feature, int flight = -1, bool paralysed = false);
