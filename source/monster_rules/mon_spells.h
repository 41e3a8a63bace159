// A monster's spells and its resistance to enchantments: the spellbooks that
// fill the six spell slots of a new monster, forgetting a spell, the magic
// resistance value and the check every enchantment aimed at a monster makes,
// and the soul tests of the soul-enslaving effects. The spell choice is in
// monster_rules/mon_spell_choice.h, the special abilities in
// monster_rules/mon_abilities.h.
#pragma once

#include "monsters/monster_record.h"

// Empties one of the filled slots, each equally likely; nothing when none is
// filled.
void monster_forget_random_spell(monsters& mon);

// Casting the spell now would do no good: a friendly summoner without an
// enemy, a harmful spell against a sanctuary, a buff it already has, or an
// enchantment its foe would likely resist. Draws at random.
bool monster_spell_is_useless(const monsters& mon, int spell);
// The spell is worth casting while the monster flees. Draws at random.
bool monster_spell_useful_when_fleeing(const monsters& mon, int spell);

// The resistance value enchantments are tested against; 5000 is immunity.
int monster_magic_resistance(const monsters& mon);
// The monster throws off an enchantment of the power. Draws at random.
bool monster_resists_magic(const monsters& mon, int power);

// Carries the soul-ripe enchantment.
bool monster_has_ripe_soul(const monsters& mon);
// The type can leave a zombie, the monster is not summoned and its soul is
// not ripe yet.
bool monster_soul_can_be_enslaved(const monsters& mon);

struct beam;
