// Translocations of things other than the player, and of the player through
// rock: Apportation pulls an item stack to the player, Portal Projectile
// sends a missile straight to a cell, Passwall lets the player meditate his
// way into solid rock. (Dispersal, which scrolls and cards share, lives with
// the player's teleports.) The spell cases call them.
#pragma once

struct coord_def;
class actor;

// Pulls the top item stack of the target cell to the player; a heavy stack
// may arrive in part, or resist. Reveals a visible mimic standing there.
// False when nothing was attempted (silly terrain, a translucent wall in the
// way, nothing there).
bool cast_apportation(int power, const coord_def& target);

// The player picks a missile and a visible cell; the missile appears there
// as if thrown. False when cancelled or refused before the throw.
bool cast_portal_projectile(int power);

// Asks for a direction and starts the walk through the rock that way: -1
// when the prompt was cancelled, 0 when nothing happened ("Nothing appears
// to happen." has been said), 1 when the spell took hold.
int cast_passwall(int power);
// The square callback of Passwall: `where` is the player's neighbour in the
// chosen direction. Queues the passwall action towards the first cell past
// the rock, after a warning and a question when the rock feels deep (an
// accepted walk into rock too deep, or into solid stone, is fatal).
int passwall_in_direction(const coord_def& where, int power, int aux, actor* agent);
