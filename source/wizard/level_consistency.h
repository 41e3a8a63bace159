// The level's invariants as one list of problems: the item chains of the
// floor, the items monsters and the player carry, the monster grid against
// the monster array, the value ranges of the level's grids and the player's
// place. The scans only read; an empty list is a sound level.
#pragma once

#include <string>
#include <vector>

// Every broken invariant of the current level, one line each, at most
// `limit` of them (the first found).
std::vector<std::string> level_consistency_problems(size_t limit = 20);
