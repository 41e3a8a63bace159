// The experience a living natural monster earns by its kills, and its growth
// by it: the level-ups of monsters/mon_growth.h, at most two at once, with
// the message the player sees.
#pragma once

#include <cstdint>

struct monsters;

// Adds experience to a living natural monster below 27 hit dice; it grows
// at most two levels at once. True when it grew. Prints " looks stronger."
// or " looks more experienced." when the player sees it.
bool monster_gain_exp(monsters& mon, uint32_t amount);
