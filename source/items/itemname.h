// Item names: the name of any item at each description level (articles,
// counts, pack letters, equipment and "tried" notes, inscriptions), the name
// body of every class with the appearance words of unidentified kinds, and
// the small fixed fragments names are made of (brand words, racial words,
// base names, corpse names). Messages, menus, prompts, the dump and the text
// databases all name items through these; the description levels are shared
// with monster, trap and feature names.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/string_utils.h" // name_detail_level

#include "items/item_record.h" // item_class_type

// ---------------------------------------------------------------------------
// Names.

// The name of an item at a description level. `terse` asks for the short
// forms of menus and the status panel; `ident` names the item as if fully
// identified; `ignore_flags` holds identification, appearance and racial
// bits of `flags` that are taken as unset. Changes nothing.
std::string item_name(const item_record& item, name_detail_level descrip, bool terse = false,
                      bool ident = false, bool with_inscription = true,
                      bool quantity_in_words = false, uint32_t ignore_flags = 0);

// The name of the item as if its stack held `quantity` (part of a stack
// dropped or thrown), with the inscription; the item itself is left alone.
std::string item_name_with_quantity(const item_record& item, int quantity,
                                    name_detail_level descrip, bool terse = false);

// The order of the known-items menu: plain names compared byte by byte.
bool item_name_less(const item_record& a, const item_record& b);

// The body of the name: everything between the article or count and the
// letter, equipment and inscription parts. Never shorter than three
// characters: a shorter body gets a diagnostic text appended.
std::string item_name_base(const item_record& item, name_detail_level descrip, bool terse,
                           bool ident, uint32_t ignore_flags);

// The prefix words that menu colouring and filtering match against: without
// the identification words (inventory filters) and with them (menus, status
// panel, autopickup, scripts). Defined with the prefix words.
std::string item_prefix_for_filter(const item_record& item, bool temp);
std::string item_prefix_for_menu(const item_record& item, bool temp);

// ---------------------------------------------------------------------------
// Fragments.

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

// ---------------------------------------------------------------------------
// Look-ups from names, through the name cache.

// The kind a database name belongs to, in any case; the caller's text is
// lowered in place. OBJ_UNASSIGNED and 0 for a name of no kind.
std::pair<item_class_type, int> item_kind_by_name(std::string& name);
// A copy of the names of the kinds drawn with the glyph; empty for none.
std::vector<std::string> item_names_for_glyph(unsigned glyph);
