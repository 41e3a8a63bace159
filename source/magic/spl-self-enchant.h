// The player's timed self-enchantments: each adds a power-dependent number of
// turns to one of the player's durations, lowers the sum to its cap and says
// so. The spell dispatch, abilities and the extension spell call them; the
// world turn counts the durations down (regeneration ends through
// end_regeneration in player_effects.h).
#pragma once

#include <string>

// Prints the message (when not empty) on the plain channel, adds the amount
// to the duration and lowers the sum to the cap, so that a duration already
// above its cap comes down to it.
void extend_duration(int duration, int amount, int cap, const std::string& message = "");

void cast_teleport_control(int power);
void cast_resist_poison(int power);
void cast_insulation(int power);
// Divine regeneration, a god's gift, also wards off magic.
void cast_regeneration(int power, bool divine);
void cast_deflection(int power);
void cast_repel_missiles(int power);
// Refused in heavy body armour and beside Stonemail or Stoneskin; `quiet`
// keeps the refusals silent (the extension spell renews it so).
void cast_ice_armour(int power, bool quiet);
// Refused beside Vadadar's Armour or Stoneskin; the stone weighs on the
// burden.
void cast_stone_scales(int power);
// Refused in water and when the player cannot move any faster.
void cast_swiftness(int power);
// The Flight spell: levitation and controlled flight by the same amount.
void levitate_player(int power);
// Sure Blade; false when no short blade is wielded.
bool bond_with_weapon(int power);
void cast_confusing_touch(int power);
// Starts or feeds the ring and burns its first turn at once.
void cast_ring_of_flames(int power);

// The brand number that asks brand_weapon for the vorpal brand of crushing
// weapons (it is stored as the vorpal brand).
constexpr int BRAND_CRUSHING_VORPAL = 27;
// A temporary brand on the wielded melee weapon, or more time for the one
// it already carries; false when it cannot take (no plain melee weapon, an
// artefact, another brand, or a brand the weapon's kind refuses).
bool brand_weapon(int brand, int power);
