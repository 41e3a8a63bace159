// Spell numbers and the queries over the spell table.
#pragma once

// Interim: only "no spell", the spells that item judgements look for and the count that sizes the
// tables indexed by spell; the spell table is still to come.
enum spell_type
{
    SPELL_NO_SPELL = 0,
    SPELL_ANIMATE_DEAD = 54,
    SPELL_ANIMATE_SKELETON = 58,
    SPELL_BONE_SHARDS = 77,
    SPELL_SUBLIMATION_OF_BLOOD = 81,
    SPELL_EVAPORATE = 148,
    SPELL_SIMULACRUM = 154,
    NUM_SPELLS = 198
};
