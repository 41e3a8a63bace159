// What a monster's blow carries beyond its damage: the hit message and the
// attack flavours of the species rows (elements, poison, draining, disease,
// confusion, paralysis, rot, hunger, mutation, theft of food, blinking,
// rage, sticky flame, distortion and chaos), with their helpers for stings,
// poison, rot, napalm and acid.
// Used by its tests besides its own .cc.
#pragma once

#include "monsters/attack_flavour.h"

// A flavour for one blow of a chaos attack.
attack_flavour random_chaos_attack_flavour();
