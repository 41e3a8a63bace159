// The dungeon overview: the notable features (altars, shops, portals,
// branch stairs) the player has seen on each level.
#pragma once

#include "travel/travel.h"

// The view update records a notable feature the player sees.
// Interim: the overview keeps only which cells of which levels hold which
// notable feature; its screen, portals and notes are still to come.
void seen_notable_thing(int feat, const coord_def& pos);
// Whether an entry was removed.
bool forget_notable_feature(const level_pos& where);
// Moves the current level's entry of orig to dest; whether orig was
// notable.
bool transfer_notable_feature(const coord_def& orig, const coord_def& dest);
// The recorded feature of the place, or 0.
int notable_feature_at(const level_pos& where);
