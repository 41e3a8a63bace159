// What items are worth in gold: the value of a stack by class and kind, by
// what the player knows of it, its make, pluses and artefact properties.
// Shops charge it times their greed; the score, the dump, the inventory's
// price column, the gods, the monsters and the jewellery code read it too.
#pragma once

struct item_record;

// The gold value of the whole stack. The item is taken by value: with
// `identify` its copy is fully identified first, so the answer is what the
// item is really worth; without, only what the player knows counts. Never
// below 1 per item for a stack of at least one, and capped at the int range.
int shop_price_of(item_record item, bool identify);

// What the properties of a random artefact add to its value, 0 or more.
// The item must be a random artefact.
int artefact_value(const item_record& item);
