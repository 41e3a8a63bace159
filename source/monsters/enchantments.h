// Monster enchantments: the timed conditions a monster carries (slowed,
// confused, caught in a net, ...), one record per type, kept by the monster
// record in ascending type order and saved with it.
#pragma once

#include <map>

#include "player/actor.h" // kill_category

enum monster_enchantment_type
{
    ENCH_NONE = 0,
    ENCH_SLOW = 1,
    ENCH_HASTE = 2,
    ENCH_FEAR = 3,
    ENCH_CONF = 4,
    ENCH_INV = 5,
    ENCH_POIS = 6,
    ENCH_BERS = 7,
    ENCH_ROT = 8,
    ENCH_SUMMON = 9,
    ENCH_ABJ = 10,
    ENCH_BACKLIT = 11,
    ENCH_CHARM = 12,
    ENCH_FIRE = 13,
    ENCH_GLOSHIFTER = 14,
    ENCH_SHIFTER = 15,
    ENCH_TP = 16,
    ENCH_WARY = 17,
    ENCH_SUBMERGED = 18,
    ENCH_SHORT_LIVED = 19,
    ENCH_PARALYSIS = 20,
    ENCH_SICK = 21,
    ENCH_SLEEP = 22,
    ENCH_FATIGUE = 23,
    ENCH_HELD = 24,
    ENCH_BLOOD_LUST = 25,
    ENCH_NEUTRAL = 26,
    ENCH_PETRIFYING = 27,
    ENCH_PETRIFIED = 28,
    ENCH_MAGIC_VULNERABLE = 29,
    ENCH_SOUL_RIPE = 30,
    NUM_ENCHANTMENTS = 31
};

// One condition: its degree (strength), the time units left, the largest
// duration since it was set or last lost a degree, and the kill category of
// whoever caused it.
struct monster_enchantment
{
    int type = ENCH_NONE;
    int degree = 0;
    int duration = 0;
    int max_duration = 0;
    int who = KC_OTHER;

    monster_enchantment() = default;
    monster_enchantment(int type_, int degree_ = 0, int who_ = KC_OTHER, int duration_ = 0)
        : type(type_), degree(degree_), duration(duration_), max_duration(0), who(who_)
    {
    }

    bool operator==(const monster_enchantment& o) const
    {
        return type == o.type && degree == o.degree && duration == o.duration
               && max_duration == o.max_duration && who == o.who;
    }
};

// Keyed by type; iteration runs in ascending type order.
typedef std::map<int, monster_enchantment> monster_enchantment_map;

struct monsters;

bool has_enchantment(const monsters& mon, int type);
// The record of the type, or the "none" record.
monster_enchantment get_enchantment(const monsters& mon, int type);
// Adds the record, or stacks it onto the one of its type; false for ENCH_NONE.
// Interim: stacking adds degree and duration and keeps the smaller kill
// category; degree caps, fresh durations, refusals and add effects are still
// to come.
bool add_enchantment(monsters& mon, const monster_enchantment& e);
// Removes the record of the type; true when there was one.
// Interim: no end effect and no message yet.
bool delete_enchantment(monsters& mon, int type, bool quiet = false, bool effect = true);
