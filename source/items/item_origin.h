// Where an item came from: the place and source recorded when the player
// first met it, and the text that describes them.
#pragma once

#include <string>

struct item_record;

// Interim: the origin texts are still to come; the text is empty.
std::string origin_desc(const item_record& item);
