// The destinations of interlevel travel as the prompts ask for them and as
// the prompts and messages show them.
#pragma once

#include <string>

#include "travel/travel_through.h"

// The text of a destination: "D:5", "Temple", "Lair:1 (entrance)"; with
// depth only "5", "1 (entrance)"; a square adds " @ (x,y)" with its numbers
// unless coordinates are suppressed. Empty for a branch without an
// abbreviation.
std::string level_target_text(const travel_target& target, bool depth_only = false,
                              bool no_coordinates = false);

// The interlevel travel command's question for a branch and a depth
// (flags: 1 waypoints, 2 '<' and '>', 4 the current destination as the
// default, 8 every branch). An answer whose depth is not positive means
// nothing was chosen.
// Interim: the branch and depth prompts are still to come; the answer is
// `translevel_target` as it stands (nothing chosen before the first trip).
travel_target prompt_travel_depth(int flags);
