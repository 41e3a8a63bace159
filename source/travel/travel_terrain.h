// What travel may cross: the adaptation of the travel terrain table
// (world/travel_terrain_table.h) to the player's abilities,
// the feature classes travel cares about (stairs, gates, hatches, altars),
// and the square test that travel, explore and the level builder's floods
// ask before entering a square.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/coord.h"

// adapt: deep water, lava, traps and doors as the player can cross them
// now (swimming, permanent flight, opening doors); otherwise the plain
// classes (deep water, lava and mechanical traps impassable).
void set_travel_terrain_for_player(bool adapt);

// The feature classes travel cares about (is_stair, is_gate, ...) are the
// terrain's (world/terrain.h).

// The table lets travel cross the feature (exactly 1: not a forbidden one).
bool is_traversable(int feat);

// The name of the known trap on the square (the "ch_cross_trap" hook gets
// it), empty without one.
std::string trap_name_at(const coord_def& pos);
// Forgets the square-to-trap index; it is rebuilt on its next use (the
// level changed).
void forget_trap_index();
// The user script allows travel over the trap on the square.
bool trap_crossing_allowed(const coord_def& pos);

// A monster that never moves stands there, one that the player perceives,
// has seen before and that is no mimic in disguise.
bool stationary_monster_at(const coord_def& pos);
// Excluded, water or lava, a known trap, or a stationary monster.
bool square_is_hazard(const coord_def& pos);
// Travel may walk the player across the square without asking.
// ignore_danger lets hazards through (the pathfinder's second flood);
// ignore_knowledge reads the real map instead of the player's memory.
bool is_travelsafe_square(const coord_def& pos, bool ignore_danger = false,
                          bool ignore_knowledge = false);
