// Xom's acts on the player and the player's items: spells cast for the
// player, gifts, mutations, confusion, draining or torment, divine
// lightning, and the repair of a death an act caused by accident. Xom's
// choosers (xom_acts.h) call them; each answers whether it happened.
#pragma once

#include "foundation/FixVec.h"
#include "player/mutation.h"

// Interim: the acts below are still to come; each does nothing and answers
// false, so Xom's choosers pick among the acts that exist.
bool xom_cast_spell(int severity, int tension);
// Once built, a gift always happens and this answers true.
bool xom_choose_gift(int severity);
bool xom_give_mutations(bool good);
bool xom_confuse_player(int severity);
bool xom_draining_or_torment(int severity);
bool xom_divine_lightning();

// Undoes a death that Xom's act caused by accident, from the hit points,
// stats and mutation levels as they were before the act.
// Interim: the repair is still to come; nothing happens.
void xom_death_handling(int hp, int strength, int intelligence, int dexterity,
                        const FixedVector<unsigned char, NUM_MUTATIONS>& mutation_levels);
