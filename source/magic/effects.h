// Effects shared by spells, gods and items: shouting orders to allies and
// the like.
#pragma once

// The shout command: orders to allies, or a shout to attract attention.
// Interim: the orders are still to come; the call is only noted in the
// interim call log.
void shout_orders(int monster_index);

struct coord_def;
// Torment strikes every creature in sight of the cell that does not resist
// it; the source is a monster index or a negative value for a wielded
// artefact or other cause.
// Interim: the torment itself is still to come; the call is only noted in
// the interim call log as "torment_area(source,x,y)".
void torment_area(int source, const coord_def& where);
