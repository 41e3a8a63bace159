// The travel terrain table: one byte per real feature saying whether travel
// may cross it, with the features the "travel_avoid_terrain" option forbade.
// The option reader fills it, travel adapts it to the player and reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
// The table entry of the feature; impassable outside the real features.
uint8_t travel_terrain_at(int feat);
