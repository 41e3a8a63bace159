// The end of a beam's flight and explosions: what a flight does where it
// stops, the names that turn a beam into a fireball or an ice storm, the
// search for the cells an explosion reaches and its ring-by-ring sweep, and
// the clouds and floor effects that beams and explosions leave behind.
// Used by its tests besides its own .cc.
#pragma once

#include <vector>

#include "foundation/coord.h"

// The offsets of an explosion's rings 0..radius by Chebyshev distance, each
// ring listed once in drawing order.
std::vector<std::vector<coord_def>> explosion_sweep(int radius);
