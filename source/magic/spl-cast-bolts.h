// The spells that fire one row of the zap table from the player at the
// target he chose: bolts, beams and enchantments.
#pragma once

#include "magic/spl-cast-perform.h"

// The zap a bolt spell fires; -1 for a spell that is none.
int bolt_spell_zap(int spell);

// Fires the spell's zap at the cast's power; CAST_ABORT when the player
// cancelled the trace.
spell_cast_result cast_bolt_spell(spell_cast_context& cast);
// Polymorph Other: the god judges a chaotic act first, whatever follows.
spell_cast_result cast_polymorph_other(spell_cast_context& cast);
// Pain: a fired zap costs the caster a hit point (never the last).
spell_cast_result cast_pain(spell_cast_context& cast);
// Banishment: aimed at the caster's own cell it refuses to fire.
spell_cast_result cast_banishment(spell_cast_context& cast);
// Ensorcelled Hibernation fires at a diminished power.
spell_cast_result cast_ensorcelled_hibernation(spell_cast_context& cast);
// Corona fires at 10 above the cast's power.
spell_cast_result cast_corona(spell_cast_context& cast);
