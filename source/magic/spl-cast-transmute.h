// The spell cases of the necromancy on the caster (Bone Shards, Sublimation
// of Blood, Death Channel), the translocations of things (Apportation,
// Portal Projectile, Dispersal, Passwall, Portal) and alchemy (Fulsome
// Distillation, Evaporate). Rows of the spell case table name them.
#pragma once

#include "magic/spl-cast-perform.h"
