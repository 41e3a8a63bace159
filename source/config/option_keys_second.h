// The second block's option keys that take a sub-key, are known by a prefix,
// or whose values are lists or small syntaxes of their own: colour remapping,
// channel colours, flush switches, activity interrupts, character-set
// glyphs, feature and monster glyph overrides, pick-up rules, notes,
// automatic inscriptions, the status colour thresholds, the skill levels to
// note, the fire order, key bindings, constants and script files.
// Used by config/option_keys.
#pragma once

#include <string>
#include <vector>

struct option_set;
struct option_line_parts;

// The second block's keys that take a sub-key or a prefix, or whose values
// are lists or small syntaxes. False when the key is none of them.
bool apply_second_block_list_key(option_set& opts, const option_line_parts& line);

void add_second_block_list_key_names(std::vector<std::string>& names);
