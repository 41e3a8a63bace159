// Spell numbers and the queries over the spell table.
#pragma once

#include <string>

// Interim: only "no spell", the spells that item judgements look for and the count that sizes the
// tables indexed by spell; the spell table is still to come.
enum spell_type
{
    SPELL_NO_SPELL = 0,
    SPELL_FIREBALL = 6,
    SPELL_DELAYED_FIREBALL = 8,
    SPELL_ANIMATE_DEAD = 54,
    SPELL_ANIMATE_SKELETON = 58,
    SPELL_BONE_SHARDS = 77,
    SPELL_SUBLIMATION_OF_BLOOD = 81,
    SPELL_EVAPORATE = 148,
    SPELL_SIMULACRUM = 154,
    NUM_SPELLS = 198
};

// The level of a spell, 1..9.
// Interim: the spell table is still to come; every spell is of level 1.
int spell_level_of(int spell);

class actor;
// Spell school bit of a random school.
constexpr int SPTYP_RANDOM = 0x4000;
// A miscast of the school and level strikes the target.
// Interim: the miscast effects are still to come; nothing happens.
void spell_miscast(actor* target, int source, int school, int level, const std::string& cause,
                   int nothing_happens, int lethality_margin, const std::string& hand_text,
                   bool plural_hands);
