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

// Identify (power -1: the scroll's): the item in the pack slot, -1 asking
// for one, becomes fully known.
// Interim: identifying is still to come; the call is only noted as
// "cast_identify(power,slot)".
void cast_identify(int power, int slot);

// Holy word within 8 cells of the position, by the caster code (-2 the
// scroll); unless silent "<name> <verb> a Word of immense power!". The
// number of creatures affected.
// Interim: the word itself is still to come; the call is noted as
// "holy_word_area(power,caster,silent)" and nothing is affected.
int holy_word_area(int power, int caster, const coord_def& where, bool silent, actor* attacker);

// Torment on one cell: the player, or a living monster that does not fully
// resist, loses about half its hit points; true when anyone was hurt.
// Interim: the torment is still to come; the call is noted as
// "torment_monster(x,y,power,caster)" and nobody is hurt.
bool torment_monster(const coord_def& where, int power, int caster, actor* attacker);

// The cold and poison clouds that the player's spells (and a weapon brand
// made lasting) spread around him.
// Interim: both are still to come; the calls are only noted as
// "cast_refrigeration(power)" and "cast_toxic_radiance()".
void cast_refrigeration(int power);
void cast_toxic_radiance();

// The player's magical durations run down to their last turn.
// Interim: the list of durations is still to come; the call is only noted
// as "dispel_timed_effects()".
void dispel_timed_effects();

// The rock, stone and permanent rock walls within the radius of the player
// (a circle, no line of sight, the centre included) turn into their clear
// forms; nothing below radius 2. True when any wall changed; no message.
bool vitrify_area(int radius);
