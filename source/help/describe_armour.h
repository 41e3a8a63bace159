// The class paragraphs of armour and jewellery in the item description,
// the sentences listing an artefact's known properties (shared with the
// weapon paragraph), the signed numbers of every stat line and the test
// whether an item's special properties are known. All texts are in the
// description mark-up ("$" a line break).
#pragma once

#include <string>

struct item_record;

// The value in decimal, after a "+" when show_plus is set and the value is
// 0 or more.
void append_number(std::string& description, int value, bool show_plus);
// "$Armour rating: " with the armour's base AC, then its base evasion
// modifier with its sign.
void append_defence_stats(std::string& description, const item_record& armour);
// The known properties of a random or unrandom artefact, one "$" before
// each sentence; empty when nothing is known.
std::string artefact_property_text(const item_record& item);
// verbose: the full form of the item screen; false for the short forms.
std::string armour_description(const item_record& armour, bool verbose);
std::string jewellery_description(const item_record& jewellery, bool verbose);
// A known artefact: its properties are known. Otherwise, with check_egos,
// identified armour with an ego other than reflection and identified
// jewellery count as known.
bool item_properties_known(const item_record& item, bool check_egos);
