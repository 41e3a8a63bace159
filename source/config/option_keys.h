// The option keys: each key's handler, reached from the option line parser.
// The first block of keys is in two files: the single flags, numbers,
// choices, words, colours and paths (option_keys.cc) and the lists,
// patterns and values with a small syntax of their own
// (option_keys_lists.cc).
#pragma once

#include <string>

struct option_set;
struct option_line_parts;

// Runs the handler of the line's key, if any key takes it. No key is taken
// by two handlers, so the order of the blocks does not change the result.
void dispatch_option_key(option_set& opts, option_line_parts& line);

// The first block's keys with a single value. False when the key is none
// of them.
bool apply_first_block_value_key(option_set& opts, const option_line_parts& line);
// The first block's keys with lists, patterns and compound values. False
// when the key is none of them.
bool apply_first_block_list_key(option_set& opts, const option_line_parts& line);

// How deeply "opt" and "option" lists may hold further lists; a deeper one
// is skipped with an option warning.
constexpr int MAX_OPTION_LIST_DEPTH = 16;
