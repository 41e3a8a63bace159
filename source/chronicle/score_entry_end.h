// The score entry of a game that ends: the cause of the end, with the
// killer and its weapon, and the score and the rest of the character's state
// taken from the player record.
// Used by its tests besides its own .cc.
#pragma once

#include <cstdint>

// The points of so many experience points, before gold and runes.
int32_t experience_score(uint32_t experience);
