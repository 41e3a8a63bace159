// The spell case table: one row per player spell with an effect of its own,
// naming the function that carries it out. Bolts and beams, the spells on
// the caster, items and knowledge, and the spells on creatures and places add
// their rows here as their effects are written; a spell without a row ends in
// the default case of the dispatch.
// Used by magic/spl-cast-perform.
#pragma once

#include "magic/spl-cast-perform.h"

// The case of the spell, or none: a spell without one ends in the default
// case of the dispatch.
spell_case spell_case_for(int spell);
