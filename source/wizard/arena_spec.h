// The arena's specification: the "-arena" argument read into the two
// factions and the switches that change how monsters are chosen, placed and
// treated during a contest.
#pragma once

#include <string>

#include "levelgen/mons_spec.h"
#include "world/level_id.h"

// One side of an arena contest.
struct arena_faction
{
    std::string description;
    mons_list member_specs;
    bool friendly = false;
    int alive_count = 0;
    bool won = false;

    explicit arena_faction(bool is_friendly) : friendly(is_friendly) {}
    // Takes the faction's part of the specification: one slot for each
    // comma-separated entry. Throws the monster-list reader's error text.
    void init(const std::string& text);
};

namespace arena
{
extern arena_faction faction_a; // friendly
extern arena_faction faction_b;

extern level_id arena_place; // the place the arena level stands for
extern std::string arena_map_name;
extern bool allow_chain_summons;
extern bool allow_summons;
extern bool allow_animate;
extern bool allow_immobile;
extern bool allow_bands;
extern bool allow_zero_xp;
extern bool real_summons;
extern bool move_summons;
extern bool miscasts;
extern int summon_throttle;
extern bool cycle_random;
extern bool random_names;
extern bool random_uniques;
extern int rounds_total; // 0: a single round without scores
extern bool banned_glyphs[256];

// Back to the values at program start (for tests).
void reset_spec_state();
} // namespace arena

// A copy of the "-arena" argument; throws when it is empty.
std::string arena_spec_text();
// Reads the "-arena" argument into the switches and both factions. Throws
// the error text as a std::string.
void parse_arena_spec();
