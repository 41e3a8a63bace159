// Items leaving the game: destroyed or lost one by one or a whole cell
// stack at once, with the bookkeeping each departure needs.
#pragma once

#include "foundation/coord.h"

struct item_record;

// Empties a whole cell stack; every valid item is first reported destroyed
// (by the creature `cause`, or -1) or lost.
void destroy_items_at(int x, int y, int cause = -1);
void lose_items_at(const coord_def& where);
// The bookkeeping when an item leaves the game: a fixed artefact lost in the
// Abyss, the rune counts, the chaos god's reaction.
void item_was_destroyed(const item_record& item, int cause = -1);
void item_was_lost(const item_record& item);
