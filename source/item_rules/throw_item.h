// Launching one item from the pack: range, tracer, accuracy and damage, the
// flight, a returning weapon's way home, and the pack afterwards.
#pragma once

#include <cstdint>

struct beam;
struct item_record;
struct target_choice;

// An accuracy bonus that means "none"; for a magical throw it also keeps
// the item from being dropped where it lands.
constexpr int THROW_NO_BONUS = 32767;

// Throws or fires the pack item in `slot` along the caller's fresh beam. A
// magical throw runs no tracer and identifies nothing. Without a target
// choice the player is asked for one. True when the missile hit a creature.
bool throw_item(beam& bolt, int slot, bool magical, int accuracy_bonus,
                const target_choice* target);

// The value scaled by how far the stat lies from its base (half of the
// difference counts), the percentage kept within min_pct..max_pct.
int stat_adjusted_value(int value, int stat, int stat_base, int max_pct, int min_pct);
int dex_adjusted_value(int value);

// Thrown copies of the item lying on the level gain the identification
// bits (the copy itself loses them first).
void identify_thrown_copies(item_record copy, uint32_t bits);

// Merges every other pack stack that stacks with the slot's into it.
void combine_ammunition(int slot);
