// The spell cases of the necromancy on the caster (Bone Shards, Sublimation
// of Blood, Death Channel), the translocations of things (Apportation,
// Portal Projectile, Dispersal, Passwall), the Portal, Recall and Projected
// Noise that move the caster and his allies or draw monsters, and alchemy (Fulsome
// Distillation, Evaporate). Rows of the spell case table name them.
#pragma once

#include "magic/spl-cast-perform.h"

// Bone Shards: CAST_ABORT when nothing was fired (no skeleton, a corpse that
// only collapsed, or a target declined at the line of fire).
spell_cast_result cast_bone_shards_spell(spell_cast_context& cast);
// Sublimation of Blood and Death Channel always count as cast.
spell_cast_result cast_sublimation_spell(spell_cast_context& cast);
spell_cast_result cast_death_channel_spell(spell_cast_context& cast);

// Apportation of the top stack at the chosen cell: CAST_ABORT when nothing
// was attempted.
spell_cast_result cast_apportation_spell(spell_cast_context& cast);
// Portal Projectile asks for its own missile and target: CAST_ABORT when
// cancelled or refused.
spell_cast_result cast_portal_projectile_spell(spell_cast_context& cast);
spell_cast_result cast_dispersal_spell(spell_cast_context& cast);
// Passwall: CAST_ABORT when the direction prompt was cancelled; a wall that
// will not let the player through still spends the spell.
spell_cast_result cast_passwall_spell(spell_cast_context& cast);
// Portal (a repetition is refused first): CAST_ABORT when both prompts were
// left. Recall and Projected Noise always count as cast.
spell_cast_result cast_portal_spell(spell_cast_context& cast);
spell_cast_result cast_recall_spell(spell_cast_context& cast);
spell_cast_result cast_projected_noise_spell(spell_cast_context& cast);

// Fulsome Distillation always counts as cast, also when it fizzled.
spell_cast_result cast_distillation_spell(spell_cast_context& cast);
// Evaporate throws the potion chosen with the target: CAST_ABORT when the
// player declined at the line of fire.
spell_cast_result cast_evaporate_spell(spell_cast_context& cast);
