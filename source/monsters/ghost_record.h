// The ghost record: what a player ghost or a Pandemonium lord is made of
// instead of a species row (the character's name, level, defences, attack
// and spells). A monster of either kind owns a copy; files/ghost.h saves it
// and makes it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/FixVec.h"
#include "monsters/species.h" // monster_resist_def

constexpr int NUM_GHOST_SPELL_SLOTS = 6;
// The name keeps at most this many bytes less one on disk.
constexpr int GHOST_NAME_LIMIT = 20;

struct ghost_record
{
    std::string name;
    int species = 100; // 100: unknown
    int job = 100;     // 100: unknown
    int religion = 0;
    int top_skill = 0;
    int16_t top_skill_level = 0;
    int16_t experience_level = 0;
    int16_t max_hit_points = 0;
    int16_t evasion = 0;
    int16_t armour_class = 0;
    int16_t damage = 0;
    int16_t speed = 10;
    bool sees_invisible = false;
    int brand = 0;
    monster_resist_def resistances;
    bool casts_spells = false;
    bool shifting_colour = false;
    int flight = 0;
    FixedVector<int, NUM_GHOST_SPELL_SLOTS> spells;

    ghost_record();
    // Every field but the spells back to its default.
    void reset();
};
