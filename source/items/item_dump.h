// The debugging text of one item record, which the consistency scans print
// after each item they find at fault.
#pragma once

#include <string>

struct item_record;

// The title on the error channel, then three plain lines of the item's
// fields; stops command repetition.
void debug_dump_item(const std::string& title, int index, const item_record& item);
