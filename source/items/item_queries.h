// Loose questions about any item record (its spell list, where its spells
// are found, which bolt a wand fires, the armour it gives) and the reverse of
// naming: the class and kind that a written name belongs to, which level maps
// use for their item lists.
#pragma once

#include <string>

#include "items/item_record.h"

// An identified spellbook other than the manual and the tome of Destruction,
// or an identified spell staff holding two or more spells.
bool item_has_spell_list(const item_record& item);
// The spell-list row of the item: the kind for books, kind + 37 for staves,
// -1 for every other class.
int item_spellbook_index(const item_record& item);
// The zap that a wand fires (a random one for the wand of random effects);
// the debugging ray for anything but a wand.
int wand_zap_type(const item_record& item);
// The base armour class of the armour's kind plus its enchantment; 0 for
// anything else.
int armour_ac(const item_record& item);

// An item record of the class and kind whose identified plain name equals
// the name (in any case); class 255 or 100 searches every class. Kind 255
// when nothing matched. Manuals carry the matching skill in `plus`.
item_record item_kind_from_name(int base_type, std::string name);
// The search within one class; true when a kind matched.
bool find_kind_by_name(item_record& item, int base_type, int kind_count, const std::string& name);
