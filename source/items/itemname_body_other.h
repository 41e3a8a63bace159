// The name bodies of wands, food, scrolls, jewellery, potions, books, staves
// and rods, miscellany and corpses, with the appearance words under which an
// unidentified kind is known. The words follow from the item's own
// appearance number by division and remainder; signed division puts
// negative numbers under the fallback words.
// Used by items/itemname_body.
#pragma once

#include "items/itemname_body.h"

void wand_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void food_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void scroll_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void jewellery_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void potion_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void book_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void staff_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void misc_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void corpse_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);

// The spell list of known books and staves and the charges of known rods,
// written after the plural.
std::string class_name_suffix(const item_record& item, const name_knowledge& k);
