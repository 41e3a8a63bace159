// Making an artefact in play: the item may be in the player's pack, so a
// rolled curse is laid as a quiet curse in play (do_curse_item), which the
// chaos god sees there; a random book gets its spells from the book makers
// (make_level_randart_book, make_theme_randart_book).
#pragma once

struct item_record;

// Makes a weapon, armour, jewellery or random book a random artefact as
// make_item_artefact_with (items/randart_roll.h) does. A random book offers
// at least one spell the player has not seen (two in a book of more than
// five) where four tries give one, but a gift of the chaos god.
bool make_item_artefact(item_record& item);
