// The spell cases of the spells on creatures and places: Tukima's Dance,
// Abjuration, the lightning arcs, Refrigeration and Toxic Radiance, Lee's
// Rapid Deconstruction and the mass enchantments. Rows of the spell case
// table name them.
#pragma once

#include "magic/spl-cast-perform.h"

// Tukima's Dance: a repetition of the cast command stops here; the weapon
// dances or vibrates, and the spell counts as cast either way.
spell_cast_result cast_dance_spell(spell_cast_context& cast);
// Animate Dead and Animate Skeleton: the dead around the player, or the
// skeleton underfoot, rise as his allies; always counts as cast.
spell_cast_result cast_animate_spell(spell_cast_context& cast);
// Cause Fear, Mass Confusion and Control Undead: the enchantment on every
// monster in view that sees the player.
spell_cast_result cast_mass_enchantment(spell_cast_context& cast);
// The spells on everything in view (refrigeration and radiance, torment,
// abjuration, the arcs, englaciation, taming, intoxication, Shatter,
// Ignite Poison): always count as cast.
spell_cast_result cast_on_view(spell_cast_context& cast);
// The targeted spells with effects of their own (the fire and cloud spells,
// healing, smiting, draining, Freeze, Airstrike, deconstruction,
// Sandblast): CAST_ABORT when their operation refused the target.
spell_cast_result cast_on_target(spell_cast_context& cast);
