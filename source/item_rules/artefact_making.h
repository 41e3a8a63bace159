// Making an artefact in play: the item may be in the player's pack, so a
// rolled curse is laid as a quiet curse in play (do_curse_item), which the
// chaos god sees there.
#pragma once

struct item_record;

// Makes a weapon, armour, jewellery or random book a random artefact as
// make_item_artefact_with (items/randart_roll.h) does.
bool make_item_artefact(item_record& item);
