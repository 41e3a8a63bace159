// Level generation: the parts other subsystems call while a level is in
// play.
#pragma once

#include "foundation/coord.h"

// Where a creature or item arriving by the given feature from the cell
// `from` of the level above lands; (0, 0) when no cell fits.
// Interim: the nearest cell to `from` (itself first, then the square rings
// out to the map's edge) that is not solid; the arrival rules per feature
// are still to come.
coord_def find_arrival_position(int feature, const coord_def& from);

// A draconian of a class that cannot come in the colour: only the scorcher
// is never white.
bool draconian_colour_incompatible(int class_type, int colour_type);

// The monster lists of Pandemonium.
// Interim: Pandemonium's generation is still to come; nothing is built.
void init_pandemonium_monster_lists();

// Sizes the per-branch level-connectivity records to the branches' depths;
// after a new game has drawn its branch entry depths.
// Interim: the connectivity records of the level builder are still to come;
// nothing is kept.
void resize_level_connectivity();
