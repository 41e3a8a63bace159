// The last steps of setting up a new monster that monster placement asks
// for: the summoning marks and giving up its items when the monster cannot
// stay.
#pragma once

struct monsters;

// Destroys the ten carried items.
void monster_destroy_inventory(monsters& mon);
