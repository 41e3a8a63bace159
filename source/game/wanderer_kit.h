// The Wanderer's random starting kit: ten skill levels spread at random
// over four lists of skills, levels the species cannot use moved elsewhere,
// and a weapon, armour and potion that follow from the skills drawn.
#pragma once

// Runs on a freshly reset player record; gives no god.
void give_wanderer_kit();
// The kit after the raises, from the skills as they stand: levels moved
// away from skills the species cannot use, then the weapon, armour and
// potion.
void give_wanderer_equipment();
