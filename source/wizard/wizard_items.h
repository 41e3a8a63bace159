// The wizard commands on items: making items of any kind (also from a
// typed name), artefacts, curses, the level's item lists and the item generation
// statistics (the field editor is in wizard/wizard_item_fields.h). The
// wizard dispatcher calls the commands.
#pragma once

#include <string>

struct item_record;

// Fills the item as what the text names in the class, as the item name
// search does (items/item_name_search.h); miscellany first reads runes and
// decks, asking what the text leaves open. False when nothing matches. With
// `verbose` each better name is printed and the creation command's
// finishing questions follow (egos, charges, blood ages, manuals, random
// books), which can refuse the item too.
bool wizard_item_by_name(item_record& item, const std::string& text, int item_class, bool verbose);
// The rune and deck part of the above, asking what the text leaves open;
// the item's class becomes OBJ_UNASSIGNED when the wizard cancels.
void wizard_misc_item_by_name(const std::string& text, item_record& item);

// Escape, space, Enter and line feed: the keys that cancel the item
// commands' one-key questions.
bool is_wizard_cancel_key(int key);

// Asks for a class key and a name (an amount of gold, a monster for a
// corpse) and puts the item made on the player's square.
void wizard_create_object();
// Lists the shops' stock, the level's item stacks and its floor items.
void wizard_dump_item_lists();
// Curses an uncursed weapon, armour or jewellery of the pack, or uncurses
// a cursed item.
void wizard_toggle_curse();
// Reports the value of a random artefact of the pack.
void wizard_artefact_value();
// Turns a pack item into a (new) random artefact, optionally as a god's
// gift.
void wizard_turn_into_artefact();
// Puts every unrandart, every fixed artefact a game can hold and a horn of
// Geryon on the player's square.
void wizard_make_all_artefacts();

// Appends acquirement or random artefact statistics to "items.stat" in the
// current directory (wizard_item_stats.cc).
void wizard_item_generation_stats();
