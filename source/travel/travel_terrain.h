// What travel may cross: the per-feature travel terrain table with the
// user's forbidden features and the adaptation to the player's abilities,
// the feature classes travel cares about (stairs, gates, hatches, altars),
// and the square test that travel, explore and the level builder's floods
// ask before entering a square.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "world/terrain.h"

// Values of the travel terrain table.
constexpr uint8_t TRAVEL_IMPASSABLE = 0;
constexpr uint8_t TRAVEL_TRAVERSABLE = 1;
// Forbidden by the "travel_avoid_terrain" option: only the option reader
// and init_travel_terrain ever change such an entry.
constexpr uint8_t TRAVEL_FORBIDDEN = 255;

// One byte per real feature. A plain array: the option defaults fill it
// while the global options are constructed, so it must need no constructor.
extern std::array<uint8_t, NUM_REAL_FEATURES> travel_terrain;

// The start contents: every feature from floor up crossable but the three
// known traps, shallow water and closed doors too; walls, statues, lava and
// deep water not. Also forgets what the option forbade.
void init_travel_terrain();
// One "travel_avoid_terrain" entry: forbids deep water when the entry
// contains "deep water", else shallow water when it contains "shallow
// water"; the feature's number, or -1 (nothing forbidden).
int forbid_travel_feature(const std::string& name);
// Sets the entry unless the user forbade the feature.
void set_travel_terrain(int feat, uint8_t value);
// adapt: deep water, lava, traps and doors as the player can cross them
// now (swimming, permanent flight, opening doors); otherwise the plain
// classes (deep water, lava and mechanical traps impassable).
void set_travel_terrain_for_player(bool adapt);
// The table entry of the feature; impassable outside the real features.
uint8_t travel_terrain_at(int feat);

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
