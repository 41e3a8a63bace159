// Item descriptions and the artefact inscriptions: the automatic part of an
// artefact's inscription that lists the properties the player knows.
#pragma once

#include <string>

struct item_record;

// The abbreviations of the artefact's known properties ("rF+ Str+2 ..."),
// empty for books and for an artefact with none known.
// Interim: the abbreviation table is still to come; the text is always
// empty.
std::string artefact_inscription(const item_record& item);

// Puts the automatic text into the item's inscription, replacing an earlier
// automatic part and keeping the player's own words.
// Interim: the earlier automatic part is not recognised yet; a non-empty
// text is appended after ", " unless the inscription already holds it.
void add_artefact_inscription(item_record& item, const std::string& text);
