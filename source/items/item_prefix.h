// The prefix words of an item that menu colouring, menu filtering,
// autopickup exceptions, note patterns and user scripts match against
// ("identified good_item equipped ..."), and the five judgements behind the
// middle words: emergency, good, dangerous, bad and useless items. The
// judgements read the player's present state, so an item's words change as
// the player does; `temp` says that passing conditions count too.
#pragma once

#include <string>

struct item_record;

// The words joined by single blanks; without `skip_id` the identification
// word first and the class word last.
std::string item_colour_prefix_words(const item_record& item, bool temp, bool skip_id);

bool is_emergency_item(const item_record& item);
bool is_good_item(const item_record& item);
bool is_dangerous_item(const item_record& item, bool temp);
bool is_bad_item(const item_record& item, bool temp);
bool is_useless_item(const item_record& item, bool temp);
