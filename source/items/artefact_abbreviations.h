// The automatic part of an artefact's inscription: a compact list of the
// properties the player knows ("rF++ Str+3 SInv"), and putting it into the
// item's inscription.
#pragma once

#include <string>
#include <vector>

struct item_record;

// The abbreviation of a ring or amulet kind ("Fire", "cFly"); empty for the
// kinds that have none.
std::string jewellery_type_abbreviation(int sub_type);
// The abbreviations of the artefact's known properties: the jewellery kind
// or the weapon brand first, then the property table's in its order.
std::vector<std::string> artefact_property_abbreviations(const item_record& item);
// Those abbreviations separated by blanks; empty for books and for an
// artefact with none known.
std::string artefact_inscription(const item_record& item);
// Puts the automatic text into the item's inscription, first removing every
// abbreviation the item would show now, so that an earlier automatic part
// is replaced rather than repeated.
void add_artefact_inscription(item_record& item, const std::string& text);
