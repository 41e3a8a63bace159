// What the monster side asks of monster spell casting, missiles, cloning and
// the item-like abilities: setting a spell's beam up, casting it, its cast
// message, the thrown-missile beam and the throw itself, cloning, and the
// battle cry, goading and gazes.
#pragma once

#include "foundation/coord.h"

struct beam;
struct monsters;

// Fills the beam for the spell cast by the monster: name, flavour, power,
// range and the monster as firer.
// Interim: the spell beams are still to come; the beam gets the spell's
// name, the monster as firer and source, range 8 and a flavour of plain
// magic, and a beam without a target is aimed at the monster's target or
// its foe; the call is noted.
void setup_monster_cast(monsters& mon, beam& pbolt, int spell);
// The beam of the spell cast by the monster at the power: name, colour,
// range, damage, effect power, to-hit, glyph, flavour, killer, passing
// through and exploding.
// Interim: the spell beams are still to come; the beam gets the spell's
// name, range 8, a flavour of plain magic, the power and KILL_MONSTER.
beam monster_spell_bolt(const monsters& mon, int spell, int power);
// The monster casts the spell.
// Interim: monster casting is still to come; the call is noted as
// "monster_cast_spell(<spell>)", the cast message is shown when asked for,
// and nothing else happens.
void monster_cast_spell(monsters& mon, beam& pbolt, int spell, bool show_message);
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
// Interim: filled as just said; the missile display and the launcher's
// effects are still to come.
void setup_generic_throw(monsters& mon, beam& pbolt);
// The monster throws or fires the missile item; true when it did.
// Interim: monster missiles are still to come; the call is noted as
// "monster_fire_missile(<item>)", the monster pays a missile's energy and
// the answer is true.
bool monster_fire_missile(monsters& mon, beam& pbolt, int missile_index);

// The monster may be cloned: not unique, no ghost record, no artefact
// carried, and with `need_room` a free habitable neighbouring cell.
// Interim: those tests only.
bool monster_can_clone(const monsters& mon, bool need_room);
// Copies the monster into a free slot on the cell, or on a random free
// neighbouring cell for (0, 0); the new index, or NON_MONSTER.
// Interim: a plain copy of the record without its items on the first free
// neighbouring cell that suits it; " is duplicated!" unless quiet.
int clone_monster(monsters& mon, bool quiet, bool* noticed, const coord_def& cell = coord_def());

// The four abilities of the monster's kind; each answers whether the
// monster used its action.
// Interim: the abilities are still to come; the calls are noted and none
// acts.
bool monster_goads_allies(monsters& mon);
bool monster_gaze_attack(monsters& mon);
bool monster_eyes_glow(monsters& mon);
bool monster_battle_cry(monsters& mon);
