// The item kind a typed name stands for, looked up in the item tables: the
// kind of the class whose lower-cased plain name holds the text earliest
// (the lower sub type winning ties); failing that the fixed artefact
// (weapons) or unrandart (weapons, armour, jewellery) whose name holds it,
// for books the first fixed book holding a spell of that name, and a number
// n names sub type n - 1. The description lookup asks it for an item's
// statistics, and the wizard's item creation around its own questions.
#pragma once

#include <string>

struct item_record;

enum item_name_match
{
    ITEM_NAME_NONE,
    ITEM_NAME_KIND,
    ITEM_NAME_ARTEFACT,
};
std::string searched_name(const item_record& item);
void start_item_name_search(item_record& item, int item_class);
item_name_match search_item_name(item_record& item, const std::string& wanted, int item_class,
                                 bool verbose);
bool find_item_kind_by_name(item_record& item, const std::string& text, int item_class);
