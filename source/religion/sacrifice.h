// What the gods take from the player: Zin's donations of gold, the items
// sacrificed at prayer to the Shining One, Rovirav Ezidi and Beogh, and the
// two destruction powers, Vezu's burning of spellbooks and Vediredi's
// destruction of weapons. Prayer, dropping on an altar and the ability
// system call them; offer_items itself is declared with the gods.
#pragma once

#include "items/item_record.h"

struct item_record;

// What a god takes at prayer: Zin gold, the Shining One evil items, Rovirav
// Ezidi anything but a deck of cards, Beogh the corpses and skeletons of
// orcs.
bool god_likes_item(int god, const item_record& item);
// The orb or a rune: never sacrificed without a question.
bool is_orb_or_rune(const item_record& item);

// Vezu's power: burns the spellbooks in sight around the player (not on the
// player's own square) for piety. True exactly when a book burned, so the
// power's cost is charged only then.
bool burn_spellbooks();
// Vediredi's power: destroys the weapons and missiles on the player's
// square, with piety for those that please the god. True exactly when
// something was destroyed.
bool destroy_weapons_offering();
