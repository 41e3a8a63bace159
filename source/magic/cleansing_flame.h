// Cleansing flame: a burst of holy fire around a square, cast by the
// player, a monster or a god.
#pragma once

struct coord_def;
class actor;

// The caster who sends the flame when a god does so in anger.
constexpr int CLEANSING_FLAME_TSO = -4;

// Holy fire of the power bursts around the square. The caster is a monster
// index, NON_MONSTER for the player or CLEANSING_FLAME_TSO for the Shining
// One, who names it "the Shining One's cleansing flame"; the attacker is
// whom the flame is credited to (null: nobody).
// Interim: the flame's own rules (which creatures it spares, its damage
// against each holiness, its messages) are still to come; it explodes as a
// plain holy-energy burst of radius 2 with 2 dice of power / 5 + 3.
void cleansing_flame(int power, int caster, const coord_def& where, actor* attacker);
