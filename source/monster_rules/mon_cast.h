// What the monster side asks of monster spell casting, missiles, cloning and
// the item-like abilities: setting a spell's beam up, casting it, its cast
// message, the thrown-missile beam and the throw itself, cloning, and the
// battle cry, goading and gazes.
#pragma once

#include "foundation/coord.h"

struct beam;
struct monsters;

// Fills the beam for the spell cast by the monster: its power (4 x hit
// dice), the monster as firer, the monster's target where the beam has
// none, and for a travelling spell the look and effect of its beam at 12 x
// hit dice; the spells on the caster itself aim at the caster.
void setup_monster_cast(monsters& mon, beam& pbolt, int spell);
// The beam of the spell cast by the monster at the power: name, colour,
// range, damage, effect power (-1 when the spell sets none), to-hit, glyph,
// flavour, killer, passing through and exploding. A draconian's breath is
// that of its colour. A spell without a beam ends the program.
beam monster_spell_bolt(const monsters& mon, int spell, int power);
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

// Fills the beam for a thrown missile of the monster: range 8, the monster
// as firer, the missile glyph, BEAM_MISSILE, KILL_MONSTER_MISSILE, no cause
// text, not passing through.
void setup_generic_throw(monsters& mon, beam& pbolt);
// The monster throws or fires one of the missile item (in its inventory)
// along the traced beam: to-hit and damage by the missile, launcher, hit
// dice and kind, the launch message and kill text, a returning weapon's
// flight home, and the ammunition used up. Always true.
bool monster_fire_missile(monsters& mon, beam& pbolt, int missile_index);

// Cloning (mon_clone.cc), used by the chaos effects of melee attacks.
// The monster may be duplicated: not a unique, a named monster or a ghost,
// carrying no artefact, and with `need_room` one of its eight neighbours
// inside the map, free of actors and habitable for it.
bool monster_can_clone(const monsters& mon, bool need_room);
// Copies the monster, every field and a copy of each item, into the first
// free monster slot on the cell, or on a random free habitable neighbour
// when the cell lies outside the map ((0, 0)); a clone that gets no item
// slot for an item goes without it. " is duplicated!" unless quiet, when
// the player sees both; `noticed` (may be null) says so. The clone's
// index, or NON_MONSTER when there is no free slot or cell.
int clone_monster(monsters& mon, bool quiet, bool* noticed, const coord_def& cell = coord_def());

// The four abilities of single monster kinds (mon_cast_abilities.cc); each
// answers whether the monster used its action. The moth of wrath sends its
// allies into a berserk rage (false when its scan reaches the end, goads or
// not); the orange crystal statue strikes its foe with a divination
// miscast; the silver statue's eyes glow and call a demon beside its foe;
// the orc leaders' roar gives weaker orc allies blood-lust and never uses
// the action.
bool monster_goads_allies(monsters& mon);
bool monster_gaze_attack(monsters& mon);
bool monster_eyes_glow(monsters& mon);
bool monster_battle_cry(monsters& mon);
