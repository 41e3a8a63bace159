// The first block's option keys whose values are lists, patterns, sets of
// item classes or small syntaxes of their own: note and drop patterns,
// message filters, sounds, menu colours, the autopickup classes, explore's
// stop conditions, the character dump's settings, the kill map, and the keys
// that read further option lists and files.
// Used by config/option_keys.
#pragma once

#include <string>
#include <vector>

struct option_set;
struct option_line_parts;

// The first block's keys with lists, patterns and compound values. False
// when the key is none of them.
bool apply_first_block_list_key(option_set& opts, const option_line_parts& line);

void add_first_block_list_key_names(std::vector<std::string>& names);
