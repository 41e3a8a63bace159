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

// What a search found: nothing, a kind (or a book, or a sub type by
// number), or an artefact.
enum item_name_match
{
    ITEM_NAME_NONE,
    ITEM_NAME_KIND,
    ITEM_NAME_ARTEFACT,
};

// The lower-cased name that a typed text is looked for in: the item's plain
// name without its pluses, so that a number reaches the sub type count and
// not a "+3".
std::string searched_name(const item_record& item);
// Makes the item a blank identified one of the class (an item class
// number), as every search starts.
void start_item_name_search(item_record& item, int item_class);
// Fills the item as what the lower-cased text names in the class. A kind
// already set (the wizard's rune or deck) stands. With `verbose` each better
// name found is printed, an artefact's name too, and a number beyond the
// class's kinds says "Okay, then."; without it nothing is printed.
item_name_match search_item_name(item_record& item, const std::string& wanted, int item_class,
                                 bool verbose);
// The whole lookup, asking and printing nothing: true when the text names
// something in the class. Runes and decks of the miscellany, which the
// wizard asks about, are found by their kind's name alone.
bool find_item_kind_by_name(item_record& item, const std::string& text, int item_class);
