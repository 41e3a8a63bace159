// Artefact names and appearances: the true name an artefact shows once its
// type is identified and the appearance it shows before. Unrandarts and
// fixed artefacts take both from their table rows; a random artefact's are
// composed from the "db/randart" text database (or a made-up word) from its
// seed, so they come out the same every time, and are stored when it is
// made. Item naming prints stored_artefact_name.
#pragma once

#include <string>

struct item_record;

// The name (appearance false) or the appearance (true) composed afresh.
// The item must be an artefact weapon, armour, jewellery or book.
std::string artefact_name(const item_record& item, bool appearance);

// The name to print: the stored name once the type is identified, the
// stored appearance before; when that key is missing, the true name.
std::string stored_artefact_name(const item_record& item);

// Expands the placeholders of a database entry ("@player_name@",
// "@player_species@", "@player_death@", "@player_doom@", "@branch_name@",
// "@xom_name@", "@god_name@").
std::string replace_artefact_name_placeholders(std::string text, const item_record& item);

// The database key word of the item's kind: "weapon", "armour",
// "jewellery" (for an appearance "ring" or "amulet"), "book", "artefact".
std::string artefact_kind_word(const item_record& item, bool appearance);

// Store the name or the appearance of a random artefact; neither may be
// empty.
void artefact_set_name(item_record& item, const std::string& name);
void artefact_set_appearance(item_record& item, const std::string& appear);
