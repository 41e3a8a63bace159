// The stash filters: the kinds of items the stash tracker does not remember,
// as the "stash_filter" option lists them. The option reader fills them; the
// tracker asks them of every item it sees.
#pragma once

#include <string>
#include <vector>

#include "items/item_record.h"

// The kinds of items the tracker does not remember: only the class and the
// sub-type of each are set (sub-type 255: any).
extern std::vector<item_record> stash_filters;

// Appends a filter of the class and sub-type.
void add_stash_filter(item_class_type base_type, int sub_type);

// One "stash_filter" entry: "class" or "class:sub-type" by number, else an
// item kind's name. A name of no kind is reported as an option problem and
// adds nothing.
void parse_stash_filter(const std::string& text);
