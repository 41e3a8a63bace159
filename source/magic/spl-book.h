// Spellbooks and the spells that books and staves hold.
#pragma once

struct item_record;

// An artefact book whose "is_named" property holds true.
bool book_is_named(const item_record& book);

// -1 for anything but a staff; 0 for a staff of unknown kind when only
// identified staves count; else the number of spells the staff holds.
// Interim: the spell lists of books and staves are still to come, so every
// staff holds none.
int count_staff_spells(const item_record& item, bool identified_only);
