// Spell numbers and the queries over the spell table.
#pragma once

#include <string>

// Interim: only "no spell", the spells that item judgements, the monster
// queries and the starting spells look for and the count that sizes the tables indexed by spell; the
// spell table is still to come.
enum spell_type
{
    SPELL_NO_SPELL = 0,
    SPELL_TELEPORT_SELF = 2,
    SPELL_MAGIC_DART = 5,
    SPELL_FIREBALL = 6,
    SPELL_DELAYED_FIREBALL = 8,
    SPELL_LIGHTNING_BOLT = 14,
    SPELL_POLYMORPH_OTHER = 16,
    SPELL_SLOW = 17,
    SPELL_HASTE = 18,
    SPELL_PARALYSE = 19,
    SPELL_CONFUSE = 20,
    SPELL_INVISIBILITY = 21,
    SPELL_VENOM_BOLT = 28,
    SPELL_TELEPORT_OTHER = 30,
    SPELL_MINOR_HEALING = 31,
    SPELL_MAJOR_HEALING = 32,
    SPELL_SMITING = 36,
    SPELL_SUMMON_SMALL_MAMMALS = 38,
    SPELL_BOLT_OF_DRAINING = 42,
    SPELL_VIRADEVS_CRYSTAL_SPEAR = 43,
    SPELL_FIRE_STORM = 46,
    SPELL_BLINK = 48,
    SPELL_ANIMATE_DEAD = 54,
    SPELL_PAIN = 55,
    SPELL_ANIMATE_SKELETON = 58,
    SPELL_FREEZE = 63,
    SPELL_STICKY_FLAME = 66,
    SPELL_BERSERKER_RAGE = 71,
    SPELL_BONE_SHARDS = 77,
    SPELL_BANISHMENT = 78,
    SPELL_STING = 80,
    SPELL_SUBLIMATION_OF_BLOOD = 81,
    SPELL_TUKIMAS_DANCE = 82,
    SPELL_HELLFIRE = 83,
    SPELL_SUMMON_GREATER_DEMON = 86,
    SPELL_BOLT_OF_IRON = 92,
    SPELL_SHOCK = 95,
    SPELL_DISINTEGRATE = 113,
    SPELL_SYMBOL_OF_TORMENT = 120,
    SPELL_ICE_STORM = 123,
    SPELL_FLAME_TONGUE = 128,
    SPELL_STICKS_TO_SNAKES = 131,
    SPELL_CORONA = 146,
    SPELL_EVAPORATE = 148,
    SPELL_SANDBLAST = 150,
    SPELL_SIMULACRUM = 154,
    SPELL_HELLFIRE_BURST = 175,
    SPELL_CANTRIP = 185,
    SPELL_BLINK_OTHER = 190,
    NUM_SPELLS = 198
};

// Spell school bits.
// Interim: only the school that the monster queries test.
constexpr int SPTYP_CONJURATION = 0x1;
constexpr int SPTYP_SUMMONING = 0x40;

// The school bits of a spell.
// Interim: the spell table is still to come; only the Summoning school is
// known, from the list of the spells that belong to it.
int spell_schools_of(int spell);
// The spell belongs to any of the given schools.
bool spell_has_school(int spell, int schools);
// The spell is not one of the utility spells, those that act on their caster
// only and that a monster casts without a target.
// Interim: answered from the list of the spells that carry the column until
// the spell table exists.
bool spell_lacks_utility_flag(int spell);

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

// Memorises the spell in the first empty slot with the first free letter and
// takes the journal note. The caller makes sure that a slot is free.
bool add_spell_to_memory(spell_type spell);
