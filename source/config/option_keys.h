// The option keys: each key's handler, reached from the option line parser.
// Each block of keys is in two files. The first block: the single flags,
// numbers, choices, words, colours and paths (option_keys.cc) and the lists,
// patterns and values with a small syntax of their own
// (option_keys_lists.cc). The second block: the keys with sub-keys or
// prefixes, lists and small syntaxes (option_keys_second.cc) and the single
// flags, numbers, choices, texts, colours and front-end settings
// (option_keys_settings.cc). The handlers of the last three files are
// declared in headers of their names.
#pragma once

#include <string>
#include <vector>

struct option_set;
struct option_line_parts;

// Runs the handler of the line's key, if any key takes it. No key is taken
// by two handlers, so the order of the blocks does not change the result.
void dispatch_option_key(option_set& opts, option_line_parts& line);

// The first block's keys with a single value. False when the key is none
// of them.
bool apply_first_block_value_key(option_set& opts, const option_line_parts& line);

// The keys that the blocks take, aliases included, in block order: what the
// options guide must document. A key known only by a prefix is not among
// them; `option_key_prefixes` lists those prefixes.
std::vector<std::string> option_key_names();
std::vector<std::string> option_key_prefixes();

// Each block's share of `option_key_names`: its tables' keys, then the keys
// that its own branches compare with.
void add_first_block_value_key_names(std::vector<std::string>& names);

// How deeply "opt" and "option" lists may hold further lists; a deeper one
// is skipped with an option warning.
constexpr int MAX_OPTION_LIST_DEPTH = 16;
