// Spells and god powers that heal, cure or fortify the player in one step:
// Revivification, Cure Poison, Purification, Death's Door, Berserker Rage,
// Zin's Vitalisation and Vediredi's Divine Vigour. The spell dispatch and
// the ability activation call them; the ends of the two favours live with
// the world turn's player effects.
#pragma once

// Heals fully at the price of 2..11 points of maximum HP; false (nothing
// spent) at full HP or with a maximum of 20 or less.
bool cast_revivification(int power);
// Lowers the poisoning by random2(power) + random2(3) + 2.
void cast_cure_poison(int power);
// Clears sickness, rot, poison, confusion, slowness, paralysis and
// petrification.
void cast_purification();
// Holds the player at death's door: the hit points drop to what the door
// leaves (deaths_door_hp) for 10..27 turns. The undead and a second appeal
// are refused.
void cast_deaths_door(int power);
// The Berserker Rage spell: the player goes berserk by choice.
bool cast_berserk();
// Zin's power: cures one ailment, else restores one drained stat, else
// grants divine stamina (+3 to each stat for a while). False when stamina
// is already running and nothing else was needed.
bool zin_divine_stamina();
// Vediredi's power: more maximum HP and MP for a while, the rise added to
// the current points. False while it is already running.
bool divine_vigour();
// Sets the duration to 0; true when it was running.
bool clear_duration_if_active(int duration);
