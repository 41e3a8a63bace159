// Name tags on the map of the tiles front end: which monsters get one.
#pragma once

#include <string>

// The tag preference a word names, compared without regard to case: "none"
// 0, "tutorial" 1, "named" 2, "enemy" 3; any other word 3.
int tag_pref_from_name(const std::string& name);
