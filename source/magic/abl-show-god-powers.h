// The effects of the god powers of Zin, the Shining One, Dovezizezavir,
// Deroverided, Makhleb, Vediredi, Rovirav Ezidi and Beogh, and Lugonu's
// Bend Space and Banish. abl-show-god hands each power here by its god; the
// powers practise Invocations (the card powers Evocations) after the effect
// went through, before the activation frame pays the costs.
#pragma once

#include "magic/abl-show-god.h"

struct beam;
struct coord_def;
struct target_choice;
class actor;

// Practises Invocations by the amount (nothing for 0 or less).
void practise_invocations(int amount);

ability_effect_result zin_power(int ability);
ability_effect_result shining_one_power(int ability);
// Dovezizezavir's and Deroverided's powers over the dead.
ability_effect_result necromantic_power(int ability, beam& bolt, target_choice& spelld);
ability_effect_result makhleb_power(int ability, beam& bolt, target_choice& spelld);
ability_effect_result vediredi_power(int ability);
ability_effect_result lugonu_power(int ability, beam& bolt, target_choice& spelld);
ability_effect_result deck_power(int ability);
ability_effect_result beogh_power(int ability);

// Bend Space on one cell: a monster there resists (at twice the power), or
// is hurt (a blink frog healed) and blinks. 1 when a monster was affected.
int bend_space_square(const coord_def& where, int power, int aux, actor* agent);
