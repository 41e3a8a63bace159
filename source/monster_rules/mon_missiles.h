// A monster's thrown and fired missiles: the beam defaults before the
// tracer, and the shot itself with its to-hit and damage from the missile,
// the launcher, the monster's hit dice and kind, the launch message, the
// kill text, returning weapons and the use of ammunition.
// Used by monster_rules/mon_item_use.
#pragma once

struct beam;
struct monsters;

// Fills the beam for a thrown missile of the monster: range 8, the monster
// as firer, the missile glyph, BEAM_MISSILE, KILL_MONSTER_MISSILE, no cause
// text, not passing through.
void setup_generic_throw(monsters& mon, beam& pbolt);
// The monster throws or fires one of the missile item (in its inventory)
// along the traced beam: to-hit and damage by the missile, launcher, hit
// dice and kind, the launch message and kill text, a returning weapon's
// flight home, and the ammunition used up. Always true.
bool monster_fire_missile(monsters& mon, beam& pbolt, int missile_index);
