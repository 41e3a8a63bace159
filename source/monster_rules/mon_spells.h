// A monster's spells and its resistance to enchantments: the spellbooks that
// fill the six spell slots of a new monster, forgetting a spell, the two
// judgements the monster's spell choice makes of each slot (is the spell
// useless now, is it worth casting in flight), the magic resistance value
// and the check every enchantment aimed at a monster makes, and the soul
// tests of the soul-enslaving effects.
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
// The monster's special ability (breath, spit, blink, song ...) on its
// turn; true when it acted (the energy of an ability paid).
bool monster_special_ability(monsters& mon, beam& pbolt);
// The monster's spell choice on its turn; true when it cast (the energy of
// a spell paid).
bool monster_choose_spell(monsters& mon, beam& pbolt);
// A fleeing monster that strikes back is told it is cornered.
void fleeing_monster_cornered(monsters& mon);

// The judgements of one spell slot the spell choice makes: worth casting
// at low hit points, a quick way out of a net, worth casting with no enemy
// in sight (draws at random for a Summoning spell).
bool monster_spell_low_hp_useful(const monsters& mon, int spell);
bool monster_spell_quick_escape(const monsters& mon, int spell);
bool monster_spell_useful_unseen(const monsters& mon, int spell);
// The monster's foe is another monster, or (outside the arena) it stands in
// the player's sight and, when peaceful, a dangerous monster is in view.
bool monster_has_enemies_around(const monsters& mon);
