// The spell cases of the spells on creatures and places: Tukima's Dance,
// Abjuration, the lightning arcs, Refrigeration and Toxic Radiance, Lee's
// Rapid Deconstruction and the mass enchantments. Rows of the spell case
// table name them.
#pragma once

#include "magic/spl-cast-perform.h"
