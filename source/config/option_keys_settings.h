// The second block's option keys with a single value: convenience flags,
// layout and front-end numbers with their lower bounds, the new character's
// choices, texts and fonts, colours, highlights and the mini-map colours.
// Used by config/option_keys.
#pragma once

#include <string>
#include <vector>

struct option_set;
struct option_line_parts;

// The second block's keys with a single value. False when the key is none of
// them.
bool apply_second_block_value_key(option_set& opts, const option_line_parts& line);

void add_second_block_value_key_names(std::vector<std::string>& names);
