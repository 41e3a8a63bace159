// The spell cases of the summonings: the creatures called from the spell
// list, demons, and the summons made from material. Each passes the cast's
// power and the acting god, so that the creatures belong to that god. Rows
// of the spell case table name them.
#pragma once

#include "magic/spl-cast-perform.h"

// Every summoning of the case table but Summon Elemental: always counts as
// cast, also when nothing came.
spell_cast_result cast_summoning(spell_cast_context& cast);
// CAST_ABORT when the player cancelled at the direction prompt or nothing
// could give an elemental.
spell_cast_result cast_summon_elemental_spell(spell_cast_context& cast);
