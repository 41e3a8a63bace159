// The spell case table: one row per player spell with an effect of its own,
// naming the function that carries it out. Bolts and beams, the spells on
// the caster, items and knowledge, and the spells on creatures and places add
// their rows here as their effects are written; a spell without a row ends in
// the default case of the dispatch.
#include "magic/spl-cast-perform.h"

#include "foundation/version.h"

REVISION("$Rev: 10531 $");

static const spell_case_row spell_case_table[] = {
    // {SPELL_..., cast_...},
    {SPELL_NO_SPELL, nullptr}, // ends the table
};

spell_case spell_case_for(int spell)
{
    if (spell == SPELL_NO_SPELL)
        return nullptr;
    for (const spell_case_row& row : spell_case_table)
        if (row.spell == spell)
            return row.effect;
    return nullptr;
}
