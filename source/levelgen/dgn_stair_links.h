// The numbering of a new level's up staircases so that the routes down from
// the top of the branch carry on through it, and the level's entry in the
// connectivity records for the level below. The connectivity check of a
// build attempt calls it.
#pragma once

#include <vector>

// Renumbers the up staircases and writes this level's record; updates the
// reachability flags of the level above. False (the attempt should be
// rejected) when no route from above can be kept; the up staircases are then
// left as they were. Levels outside the ordinary branches, and branches made
// of islands, are left alone (true).
//
// When reached_zones is given and the staircases were numbered, travel's
// distance grid is left holding the zones the numbering worked on, and
// reached_zones says for each zone number whether a route from the top of
// the branch arrives in it by a staircase; zones past its end are not
// reached. It is left alone on the levels left alone.
bool assign_up_stairs(std::vector<bool>* reached_zones = nullptr);
