// The player's spells that make clouds or fire around a point: the area
// cloud spells, Conjure Flame, Mephitic Cloud, Fire Storm and Fireball.
// The blob makers big_cloud and place_area_cloud, which items, stairs,
// weapons and beams call too, are declared in spells1.h; the ring of
// flames' turn is manage_ring_of_flames in player_effects.h.
#pragma once

#include "player/actor.h"
#include "world/cloud.h"

struct beam;
struct coord_def;

// big_cloud with the kill category taken from the killer type.
void big_cloud_by_killer(cloud_type kind, int killer, const coord_def& centre, int power, int size,
                         int spread_rate = -1);

// Freezing Cloud and Poisonous Cloud: random2(3) + 8 clouds of the kind at
// the beam's target. True.
bool cast_big_cloud(int power, cloud_type kind, kill_category whose, const beam& bolt);

// A fire cloud on the cell, or more fuel for the fire already there. False
// when refused before anything happened (too far, behind glass, solid,
// another cloud, a creature the player sees).
bool cast_conjure_flame(int power, const coord_def& where);

// Mephitic Cloud: a bolt that bursts into stinking clouds where it stops.
// False when the player cancelled at the line-of-fire prompt.
bool cast_stinking_cloud(int power, beam& bolt);

// Fills the beam with the caster's fire storm; it neither fires nor
// explodes it. The monster spells set up theirs here too.
void cast_fire_storm(actor* caster, int power, beam& bolt);
// The player's Fire Storm: the storm explodes at the beam's target.
void cast_fire_storm_player(int power, beam& bolt);

// The fireball zap, traced first; its result.
bool cast_fireball(int power, beam& bolt);
