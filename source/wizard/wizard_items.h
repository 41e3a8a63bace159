// The wizard commands on items: making an item from a typed name.
#pragma once

#include <string>

struct item_record;

// Fills the item as the kind of the class whose lower-cased plain name holds
// the (lower-cased) text earliest, the lower sub type winning ties; books
// also by a spell they hold, and a number n names sub type n - 1. False when
// nothing matches. With `verbose` the creation command's questions follow.
// Interim: the searches of the fixed and unrandom artefacts, the miscellany
// names (runes, decks, rarities) and the questions asked with `verbose` are
// still to come.
bool wizard_item_by_name(item_record& item, const std::string& text, int item_class, bool verbose);
