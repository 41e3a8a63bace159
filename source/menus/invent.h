// The inventory menus: item class headings and the small item tests that
// the menus and item names share.
// Interim: only the class names and the pack test; the menus themselves are
// still to come.
#pragma once

#include <string>

struct item_record;

// The item lies in the player's pack (position (-1, -1)).
bool is_in_pack(const item_record& item);

// The heading of an item class, or with `terse` its one-word name; empty
// outside the classes 0..15.
std::string item_class_name(int item_class, bool terse);
