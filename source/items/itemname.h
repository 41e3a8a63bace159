// Item names at every description level, and the description levels that
// monsters, traps and features are named with too.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/string_utils.h" // name_detail_level

struct item_record;

// Interim: a stand-in name only; item naming itself is still to come.

// The name of an item at a description level.
// Interim: the base name of the table classes and the class word of the
// others, with the inscription in braces; articles, counts and the
// identification rules are still to come.
std::string item_name(const item_record& item, name_detail_level descrip, bool terse = false,
                      bool ident = false, bool with_inscription = true,
                      bool quantity_in_words = false, uint32_t ignore_flags = 0);
