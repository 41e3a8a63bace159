// The texts the stash search matches beyond item names (a record's
// feature, the long descriptions of known items, the spell lists of books
// and staves) and the menus of one remembered pile or shop, from which the
// player may examine an item or start travel there.
// Used by menus/stash_list and menus/stash_search.
#pragma once

#include <string>

struct item_record;
class MenuEntry;

// The annotation hook's text for the item, then, for an identified spell
// book (not a manual nor the tome of Destruction) or a staff of two or more
// spells, a line end and its spell list, so that spell names are searched.
std::string stash_search_annotation(const char* hook, const item_record& item, bool exclusive);
// The long description of an item whose special properties are known, as
// the dump writes it, trimmed, with a blank after every line end; empty for
// any other item.
std::string stash_item_description(const item_record& item);

// A line of the pile menu: gold can be seen but not chosen.
MenuEntry* stash_menu_entry_adjust(MenuEntry* entry);
