// The numbering of a new level's up staircases so that the routes down from
// the top of the branch carry on through it, and the level's entry in the
// connectivity records for the level below. The connectivity check of a
// build attempt calls it.
#pragma once

// Renumbers the up staircases and writes this level's record; updates the
// reachability flags of the level above. False (the attempt should be
// rejected) when no route from above can be kept; the up staircases are then
// left as they were. Levels outside the ordinary branches, and branches made
// of islands, are left alone (true).
bool assign_up_stairs();
