// Choices the monster turn, spells and combat make among cells, monsters and
// missiles: a random target cell, the nearest foe, a weighted random monster
// near the player, a step to a random adjacent floor cell, and the missile a
// monster would rather throw or fire.
#pragma once

struct actor;
struct coord_def;
struct item_record;
struct monsters;

// A filter of the weighted monster choice.
using monster_filter = bool (*)(const monsters& mon);

// The monster's target becomes a random cell of the map, then a random cell
// within 6 of it when one of 150 draws lies in bounds.
void pick_random_target(monsters& mon);

// The monster's foe becomes the nearest that qualifies, ring by ring out to
// 8, cells of a ring examined at random: for a hostile monster the player it
// can see outside a sanctuary, else a monster of the other side it sees.
// With none the foe stays as it was.
void pick_nearest_foe(monsters& mon);

// A random monster near the player (radius 9; the whole level when near is
// false; in line of sight with in_sight) that passes the filter, weighted 1,
// or 2 for a named one with prefer_named, plus 1 for a priest with
// prefer_priests. start_weight is the weight of choosing none: with a
// positive one the result may be null.
monsters* pick_weighted_monster(int start_weight, monster_filter filter, bool in_sight, bool near,
                                bool prefer_named, bool prefer_priests);
monsters* pick_weighted_nearby_monster(int start_weight, monster_filter filter, bool in_sight,
                                       bool prefer_named, bool prefer_priests);

// Moves the actor to a random free floor cell next to centre ((0, 0): the
// actor's own cell); true when it moved.
bool move_to_random_adjacent_floor(actor& act, const coord_def& centre);

// How well a weapon of returning serves as a thrown weapon (0 for none or
// another brand).
int returning_weapon_value(const item_record* item);
// A missile's damage with its damage enchantment.
int missile_damage_value(const item_record& item);
// How well the monster shoots the missile from the launcher (or throws it,
// without one); 0 when it cannot.
int launcher_missile_value(const monsters& mon, const item_record* launcher,
                           const item_record* missile);
// The item the monster would rather send at a foe: a returning melee weapon
// to throw (when it rates at least as well) or its missiles, with the
// launcher that fires them in `launcher` (NON_ITEM for none). NON_ITEM when
// it has nothing worth using.
int monster_best_missile(const monsters& mon, int& launcher, bool launchers_only = false);
