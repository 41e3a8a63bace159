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

// Interim: these are still to come; each call is only noted in the interim
// call log under its name.
void wizard_turn_into_artefact();
void wizard_edit_item_fields();
void wizard_make_all_artefacts();
void wizard_item_generation_stats();
