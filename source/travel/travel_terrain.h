// The terrain that travel may cross. The "travel_avoid_terrain" option
// forbids features here; travel then treats them as impassable.
// `init_travel_terrain` (travel.h) forgets them again.
#pragma once

#include <string>

// Forbids the feature that one "travel_avoid_terrain" entry names: deep water
// when the entry contains "deep water", else shallow water when it contains
// "shallow water". The feature's number, or -1 (and nothing forbidden) for
// any other entry.
int forbid_travel_feature(const std::string& name);

// True when an option entry has forbidden the feature.
// Interim: the travel terrain table, and travel itself, are still to come;
// the forbidden features are only recorded, for the table to take over.
bool travel_feature_forbidden(int feat);
