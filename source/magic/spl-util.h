// Spell numbers and the queries over the spell table.
#pragma once

// Interim: only "no spell" and the count that sizes the tables indexed by
// spell; the spell table is still to come.
enum spell_type
{
    SPELL_NO_SPELL = 0,
    NUM_SPELLS = 198
};
