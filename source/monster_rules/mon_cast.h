// What the monster side asks of monster spell casting: setting a spell's beam
// up, casting it and its cast message. The thrown-missile beam and the throw
// are in monster_rules/mon_missiles.h, cloning in monster_rules/mon_clone.h,
// the battle cry, goading and gazes in monster_rules/mon_cast_abilities.h,
// the spell bolts in monster_rules/mon_spell_beams.h.
#pragma once

#include "foundation/coord.h"

struct beam;
struct monsters;

// Fills the beam for the spell cast by the monster: its power (4 x hit
// dice), the monster as firer, the monster's target where the beam has
// none, and for a travelling spell the look and effect of its beam at 12 x
// hit dice; the spells on the caster itself aim at the caster.
void setup_monster_cast(monsters& mon, beam& pbolt, int spell);
// The monster casts the spell: the cast message, then the bolt, the
// explosion at the target, the direct strike, the summons or the spell's
// own effect on the caster.
void monster_cast_spell(monsters& mon, beam& pbolt, int spell, bool do_cast_message);
// Smiting, Brain Feed, Fire Storm, Airstrike and Hellfire Burst act on
// their target without a travelling bolt.
bool is_direct_effect_spell(int spell);
// What the player sees or hears of the monster casting the spell: the first
// speech-database entry of the spell's and the caster's cast keys ("magic
// dart cast", "orc wizard cast targeted", "wizard cast", "bolt of fire beam
// cast", ...; "silent " or "unseen " before each when so), with where and
// at whom it is aimed filled in ("@at@", "@target@", "@beam@"), printed on
// a spell channel or, for an unseen caster the player hears, the sound
// channel. A cast that is not silent makes the spell's noise.
void monster_cast_message(monsters& mon, const beam& pbolt, int spell);
