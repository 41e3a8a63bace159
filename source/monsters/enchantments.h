// Monster enchantments: the timed conditions a monster carries (slowed,
// confused, caught in a net, ...), one record per type, kept by the monster
// record in ascending type order and saved with it. Adding stacks onto a
// record of the same type; lowering and decay wear a record down. Spells,
// items, traps, gods and the monster's turn use them; the wizard dump
// describes them.
#pragma once

#include <map>
#include <string>

#include "items/item_record.h"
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

// The summon kinds an ENCH_SUMMON record's degree may hold besides a spell
// number (0: miscellaneous).
constexpr int MON_SUMM_CLONE = -10000;
constexpr int MON_SUMM_ANIMATE = -9999;
constexpr int MON_SUMM_CHAOS = -9998;
constexpr int MON_SUMM_MISCAST = -9997;
constexpr int MON_SUMM_ZOT = -9996;
constexpr int MON_SUMM_WRATH = -9995;
constexpr int MON_SUMM_AID = -9994;

struct monsters;

// One condition: its degree (strength), the time units left, the largest
// duration since it got its duration or last lost a degree, and the kill
// category of whoever caused it. Five plain ints: the record is copied and
// saved field by field.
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

    // The kill kind and agent credited when the condition kills its bearer,
    // in the death rules' terms (given with the effects, ench_effects.cc).
    int killer() const;
    int kill_agent() const;

    // Sickness has no cap, abjuration 6, every other type 4.
    void cap_degree();
    // The smaller category wins: the player's claim over a pet's over anyone's.
    void merge_who(int other_who);
    // Stacks a record of the same type: degree (capped) and duration add,
    // the claims merge; max_duration is left alone. Another type changes
    // nothing.
    monster_enchantment& operator+=(const monster_enchantment& other);
    monster_enchantment operator+(const monster_enchantment& other) const;

    // max(1, (base + hit dice) x 10 / speed), a speed of 0 read as 10.
    int level_factor(const monsters& mon, int base) const;
    // A fresh random duration for the type, at least 15; `added` (or null)
    // is the record being stacked on, whose degree then counts.
    int calc_duration(const monsters& mon, const monster_enchantment* added) const;
    // Gives a stored record its duration: the added record's own duration
    // when it has one, else a fresh one; a record that already has a
    // duration and nothing added keeps it.
    void set_duration(const monsters& mon, const monster_enchantment* added);

    // "haste (0:150 you)": name, degree, duration and the claim.
    std::string describe() const;
};

// The name of a type ("slow", "short-lived", ...); "bug" for 31 and above
// or a negative value.
const char* enchantment_name(int type);
// " you" for the player's claim, " pet" for a friendly monster's, else "".
std::string enchantment_who_suffix(int who);

// Keyed by type; iteration runs in ascending type order.
typedef std::map<int, monster_enchantment> monster_enchantment_map;

bool has_enchantment(const monsters& mon, int type);
// Some type of first..last is held; last 0 means first alone.
bool has_enchantment_in_range(const monsters& mon, int first, int last);
// The record of the first held type of first..last (last 0: first alone),
// or the "none" record.
monster_enchantment get_enchantment(const monsters& mon, int first, int last = 0);
// Overwrites the held record of e's type with e; an absent type or
// ENCH_NONE changes nothing, and no effect runs.
void update_enchantment(monsters& mon, const monster_enchantment& e);
// Every record's description in type order, joined by ", "; "" for none.
std::string describe_enchantments(const monsters& mon);

// Adding, lowering and wearing down a record run its start and end effects,
// which are rules: monster_rules/ench_changes.h and
// monster_rules/ench_effects.h.
