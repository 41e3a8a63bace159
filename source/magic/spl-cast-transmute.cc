/*
 * Passes the fields a spell needs from the cast context to its spell function and turns the answer
 * into a spell_cast_result. A spell that tells whether it went ahead has its answer run through
 * abort_unless, so a refusal becomes CAST_ABORT; the others report CAST_SUCCESS whatever happened.
 * Nothing is stored here, so power, god, target and potion slot must be in the context before the
 * call.
 */
#include "magic/spl-cast-transmute.h"

#include "combat/beam.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "magic/spells3.h"
#include "magic/spl-alchemy.h"
#include "magic/spl-necromancy.h"
#include "magic/spl-translocations.h"

REVISION("$Rev: 10655 $");

static spell_cast_result abort_unless(bool went_ahead)
{
    return went_ahead ? CAST_SUCCESS : CAST_ABORT;
}

spell_cast_result cast_bone_shards_spell(spell_cast_context& cast)
{
    return abort_unless(cast_bone_shards(cast.power, cast.bolt));
}

spell_cast_result cast_sublimation_spell(spell_cast_context& cast)
{
    cast_sublimation_of_blood(cast.power);
    return CAST_SUCCESS;
}

spell_cast_result cast_death_channel_spell(spell_cast_context& cast)
{
    cast_death_channel(cast.power, cast.god);
    return CAST_SUCCESS;
}

spell_cast_result cast_apportation_spell(spell_cast_context& cast)
{
    return abort_unless(cast_apportation(cast.power, cast.bolt.target));
}

spell_cast_result cast_portal_projectile_spell(spell_cast_context& cast)
{
    return abort_unless(cast_portal_projectile(cast.power));
}

spell_cast_result cast_dispersal_spell(spell_cast_context& cast)
{
    cast_dispersal(cast.power);
    return CAST_SUCCESS;
}

// A cancelled direction prompt spends nothing, like every other cancelled
// prompt of a spell.
spell_cast_result cast_passwall_spell(spell_cast_context& cast)
{
    // Only -1 means a cancelled prompt. A result of 0 is still a cast, so the answer can't be
    // passed on as a plain truth value.
    return abort_unless(cast_passwall(cast.power) != -1);
}

spell_cast_result cast_portal_spell(spell_cast_context& cast)
{
    if (cast.check_repeat)
        yorel_state.refuse_cmd_repeat("You can't repeat create portal.");
    // As in cast_passwall_spell, -1 alone stands for no cast.
    return abort_unless(cast_portal() != -1);
}

spell_cast_result cast_recall_spell(spell_cast_context&)
{
    recall_allies(0);
    return CAST_SUCCESS;
}

spell_cast_result cast_projected_noise_spell(spell_cast_context&)
{
    cast_projected_noise();
    return CAST_SUCCESS;
}

spell_cast_result cast_distillation_spell(spell_cast_context& cast)
{
    cast_fulsome_distillation(cast.power);
    return CAST_SUCCESS;
}

spell_cast_result cast_evaporate_spell(spell_cast_context& cast)
{
    return abort_unless(cast_evaporate(cast.power, cast.bolt, cast.potion_slot));
}
