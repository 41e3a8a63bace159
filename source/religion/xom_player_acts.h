// Xom's acts on the player and the player's items: spells cast for the
// player, gifts, mutations, confusion, draining or torment, divine
// lightning, and the repair of a death an act caused by accident. Xom's
// choosers (xom_acts.h) call them; each answers whether it happened.
#pragma once

#include "foundation/FixVec.h"
#include "player/mutation.h"

// A spell of the calm or the tense list cast for the player at the
// severity as power, without a chance to fail.
bool xom_cast_spell(int severity, int tension);
// A gift fitting the player's cursed gear or weapon, or a general one; a
// gift that cannot be made ends with Xom's "No, never mind.". Always true.
bool xom_choose_gift(int severity);
// A gift by acquirement of the class on Xom's behalf.
void xom_gift_item(int item_class);
// A gift made of the class and type (255: any) at the item level, put at
// the player's feet and inscribed "god gift"; lost in deep liquid.
void xom_god_gift(int item_class, int item_type, int item_level);
// A branded melee weapon gift becomes chaotic four times in five.
void xom_chaos_brand_switch(int item_index);
bool xom_give_mutations(bool good);
bool xom_confuse_player(int severity);
bool xom_draining_or_torment(int severity);
bool xom_divine_lightning();

// Undoes a death that Xom's act caused by accident, from the hit points,
// stats and mutation levels as they were before the act.
void xom_death_handling(int hp, int strength, int intelligence, int dexterity,
                        const FixedVector<unsigned char, NUM_MUTATIONS>& mutation_levels);
