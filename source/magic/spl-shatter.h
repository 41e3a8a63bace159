// Shatter, the earth spell that shakes everything around the caster, and
// damage_monster_for_player, the damage step that the spells hurting one
// monster at a time on the player's account share.
#pragma once

#include "foundation/stuff.h"

struct coord_def;
struct monsters;
class actor;

// Shatter at the power: the noise, the harm to the player's own form, then
// potions, creatures and walls within Earth Magic / 5 + 3 of the player.
void cast_shatter(int power);

// The crushing dice of a creature by what it is made of: {0, 0} for the
// insubstantial, halved dice for soft bodies, more dice for hard ones.
dice_def shatter_damage_dice(const monsters& mon, int power);

// Cell callbacks of the area functions: cells with broken potions (1 or
// 0), the damage dealt to the creature there, the walls broken (1 or 0).
int shatter_potion_square(const coord_def& where, int power, int aux, actor* agent);
int shatter_creature_square(const coord_def& where, int power, int aux, actor* agent);
int shatter_wall_square(const coord_def& where, int power, int aux, actor* agent);

// Hurts the monster by the player: a kill is the player's, a survivor shows
// its wounds and turns on the player. Nothing for damage of 0 or less.
// True when the monster died.
bool damage_monster_for_player(monsters& mon, int damage);
