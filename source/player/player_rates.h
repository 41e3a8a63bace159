// Rates derived from the player record and what is worn: how long actions
// and steps take, how stealthy the player is, how fast hit points return,
// how much food a turn uses, how often random teleports strike, and which
// items enhance each school of spells. The world update asks the times,
// regeneration and hunger every turn, monsters ask the stealth, spell power
// asks the enhancers. Unidentified items count in all of them.
#pragma once

// The time base of an action: 10 normal, 5 hasted, 20 slowed, half as long
// again for a statue.
int player_speed_factor();
// The time of one step: 10 normal, lower is faster.
int player_movement_speed();
// 0 and up; 1000 for a perfect sneak.
int player_stealth();
// The player's stealth for this turn (player_stealth), worked out once per
// world turn before the monsters act; the monsters' checks of what they
// notice read it.
extern int turn_stealth;
// The rate the world update turns into hit points.
int player_regeneration_rate();
// Nutrition used per turn, at least 1.
int player_hunger_rate();
// The weight of random teleports.
int player_teleportitis_chance(bool calc_unid = true);

// Enhancement of every school; with scale_by_int scaled by intelligence.
int player_wizardry_bonus(bool scale_by_int);
// The number of enhancers of one school each.
int player_energy_bonus();
int player_poison_magic_bonus();
int player_summoning_bonus();
int player_enchantment_bonus();
int player_conjuration_bonus();
int player_air_magic_bonus();
int player_earth_magic_bonus();
int player_ice_magic_bonus();
int player_fire_magic_bonus();
int player_necromancy_bonus();
