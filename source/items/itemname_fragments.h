// The small fixed pieces that item names are made of.
// Used by 17 files of config, fuzz, game, help, items, magic, menus, monster_rules, monsters and
// records.
#pragma once

#include "items/item_record.h" // item_class_type

// The brand of a weapon in the terse " (flame)" or long " of flaming" form,
// starting with a blank; empty for no brand, an unknown one, and the long
// form of vampirism (which goes in front of the name instead).
const char* weapon_brand_name(const item_record& item, bool terse);

// The effect word that follows "wand of "; "bugginess" for an unknown kind.
const char* wand_type_name(int wand_type);

// "orcish ", "dwarven ", "elven " (terse "orc ", "dwarf ", "elf "), or "".
const char* racial_description_string(const item_record& item, bool terse);

// a, e, i, o, u in either case; never y.
bool is_vowel(int letter);

// "+" before a number of 0 or more, then the number in the stream's format.
void write_with_sign(std::ostream& os, int number);

const char* weapon_type_name(int weapon_type);
// "eggplant" past the table (the MI_NONE of non-launchers included).
const char* missile_type_name(int missile_type);
// The ammunition a launcher fires, "arrow" for a bow.
const char* ammo_name_for_launcher(const item_record& bow);
// The table name of weapons, missiles and armour, "amulet" or "ring" for
// jewellery, empty for every other class.
std::string item_base_name(const item_record& item);

// A corpse of a named monster carries that name under "corpse_name_key".
bool corpse_has_name(const item_record& corpse);
// The stored name, or empty.
std::string get_corpse_name(const item_record& corpse);

// The kind a database name belongs to, in any case; the caller's text is
// lowered in place. OBJ_UNASSIGNED and 0 for a name of no kind.
std::pair<item_class_type, int> item_kind_by_name(std::string& name);
// A copy of the names of the kinds drawn with the glyph; empty for none.
std::vector<std::string> item_names_for_glyph(unsigned glyph);
