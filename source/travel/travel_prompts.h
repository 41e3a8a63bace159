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
travel_target prompt_travel_depth(int flags);

// The one-key branch prompt: a branch number; -1000 cancel; -101 keep the
// current destination; -99 the level above the player's, -100 the level
// below; -1 - n waypoint n. '^' sets the entrance-only flag.
int prompt_travel_branch(int flags, bool& entrance_only);

// The branch list's filters: a branch that exists this game (flag 8), and
// one whose entrance the player knows how to reach.
bool branch_in_game(int branch);
bool branch_entrance_known(int branch);

// Applies a typed depth ("5", "0" for the entrance, "2 (entrance)") to the
// destination; an empty text leaves it unchanged.
void parse_travel_depth(const std::string& typed, travel_target& target);

// The depth line's key filter: '<', '>', '?', '$' and '^' end the line as
// they are; '-', 'p' and Ctrl-P end it as '-'.
int depth_prompt_key_filter(int& key);
