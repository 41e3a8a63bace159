// The god or source of power that the Priest, the Chaos Knight and the
// Death Knight choose while their starting kit is made: from a preset, at
// random, or on a small menu rating each offer for the species.
#pragma once

// Death knight's powers.
constexpr int DK_POWER_NECROMANCY = 1;
constexpr int DK_POWER_DEROVERIDED = 2;
constexpr int DK_POWER_RANDOM = 3;

// Each returns false when the player goes back to the species and job
// choice, true once a choice is made and recorded in `new_game_choices`.
// Zin, Deroverided or Beogh into `you.religion`.
bool choose_priest_god();
// Xom, Makhleb or Lugonu into `you.religion`.
bool choose_chaos_knight_god();
// Necromancy or Deroverided, also into `power` when given; only
// Deroverided sets `you.religion`.
bool choose_death_knight_power(int* power = nullptr);
