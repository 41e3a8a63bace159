// Lightning that leaps from creature to creature: Chain Lightning's arcs,
// which lose power at every jump, and Static Discharge's strikes on the
// creatures next to the player, each of which may arc on to a neighbour.
// Both may come back to strike the player. The spell cases call them.
#pragma once

struct coord_def;
class actor;

void cast_chain_lightning(int power);

void cast_static_discharge(int power);
// One strike of the discharge on the cell (the player or a monster) and the
// arcs it sets off; the damage dealt by all of them.
int discharge_arc(const coord_def& where, int power, int aux, actor* agent);
