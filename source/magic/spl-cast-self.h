// The spell cases of the spells that act on the caster: the timed
// protections and enhancements, and the spells that move the caster (Teleport
// Self, Blink, Controlled Blink). Rows of the spell case table name them.
#pragma once

#include "magic/spl-cast-perform.h"

// The timed self-enchantment of the cast's spell at the cast's power; it
// always counts as cast, also when the enchantment refused.
spell_cast_result cast_self_enchantment(spell_cast_context& cast);
// Teleport Self starts or cancels the delayed teleport.
spell_cast_result cast_teleport_self(spell_cast_context& cast);
spell_cast_result cast_blink(spell_cast_context& cast);
// CAST_ABORT when the player cancelled at "Blink to where?".
spell_cast_result cast_controlled_blink_spell(spell_cast_context& cast);
