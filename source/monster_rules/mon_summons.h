// The monsters' summoning spells and their abjuration: how many creatures
// each spell brings, of which kinds, for how long and on whose side; the
// kind pickers; and a summoner's sending back of its enemies' summons
// instead of summoning. Monster spell casting and the special abilities
// use it.
#pragma once

#include "foundation/coord.h"

struct monsters;
struct placement_request;

// Picks one kind of creature to summon; 250 places nothing.
typedef int (*summon_kind_picker)();

// Wraith, shadow wraith, freezing wraith or spectral warrior.
int pick_random_wraith();
// A tentacled monstrosity one time in four, else a large abomination.
int pick_horrible_thing();
// One of twenty undead at equal chance.
int pick_undead_summon();
// A giant bat one time in three, else one of the four rats.
int pick_small_mammal();

// The spell is one of the nineteen monster summoning spells.
bool is_monster_summon_spell(int spell);
// The placement behaviour of what the monster summons or raises: friendly,
// good neutral, neutral or hostile by its attitude.
int monster_summon_behaviour(const monsters& mon);
// The request for one creature of the kind summoned by the caster's spell,
// lasting the abjuration degree and serving the god.
placement_request monster_summon_request(const monsters& caster, int kind, int abj, int spell,
                                         int god);

// Casts the summoning spell: the abjure-instead check where the spell has
// one, then the spell's creatures next to the caster. `near` says the
// caster is in the player's line of sight.
void monster_cast_summon(monsters& caster, bool near, int spell, int god);
// Runs the abjure-instead check, then places `count` creatures of picked
// kinds with the degree min(2 + HD / 5, 6).
void summon_monsters_for(monsters& caster, bool near, int spell, summon_kind_picker pick, int count,
                         int god);

// A caster in view with enemy summons around it may spend its turn sending
// them back (half the time); true when it did.
bool monster_abjures_instead(monsters& caster, bool near);
// Abjures (or, without `actual`, only counts) the enemy summons in the
// rings 1..4 around the caster; the number of summons affected.
int monster_abjuration(monsters& caster, bool actual);
// Abjures the summon on the cell with the power; 1 when it stays,
// shortened, 0 otherwise (none there, one of the caster's side, not
// summoned, or sent away).
int abjure_monster_at(const coord_def& where, int power, bool actual, bool caster_peaceful);
