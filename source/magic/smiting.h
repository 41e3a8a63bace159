// Divine strikes that need no travelling beam: a monster's Smiting and
// Brain Feed against its target. Monster spell casting calls it.
#pragma once

class actor;
struct beam;
struct monsters;

// The caster's Smiting (7..17 damage "by divine providence") or Brain Feed
// (a chance to take a point of the player's intelligence) strikes the
// target, the player or a monster; the beam takes the strike's name,
// flavour and cause. Any other spell is an internal error.
void smite_target(monsters& caster, int spell, beam& pbolt, actor* target);
