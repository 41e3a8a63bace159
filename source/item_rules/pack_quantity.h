// Pack quantity changes, with the weapon redraw, the quiver's notice and
// (unless `quiet`) the burden; a wielded stack used up leaves the hand with
// the unwielding effects ("You are empty-handed.").
#pragma once

void inc_inv_item_quantity(int obj, int amount, bool quiet = false);
// True when the item was used up and removed.
bool reduce_inventory_quantity(int obj, int amount, bool quiet = false);
