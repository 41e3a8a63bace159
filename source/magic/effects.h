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

class actor;
// Raises (or, without `actually`, only counts) the corpses within 6 cells
// of the actor as undead of the behaviour, foe and god; the number.
// Interim: raising the dead is still to come; the call is noted as
// "raise_corpses_around(<actually>)" and the answer is 0.
int raise_corpses_around(actor* caster, int behaviour, int foe, int god, bool actually);
// Raises the corpses of the cell as undead; the number raised, with the new
// monster's index in `raised` (-1 none).
// Interim: raising the dead is still to come; the call is noted and
// nothing is raised.
int raise_corpses_at(const coord_def& cell, bool skeletons_only, int behaviour, int foe, int god,
                     bool actually, bool quiet, int* raised);
