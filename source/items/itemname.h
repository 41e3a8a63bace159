// Item names: the name of any item at each description level (articles,
// counts, pack letters, equipment and "tried" notes, inscriptions) and the
// name body of every class with the appearance words of unidentified kinds;
// the small fixed fragments names are made of (brand words, racial words,
// base names, corpse names) are in items/itemname_fragments.h. Messages,
// menus, prompts, the dump and the text databases all name items through
// these; the description levels are shared with monster, trap and feature
// names.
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

// ---------------------------------------------------------------------------
// Look-ups from names, through the name cache.
