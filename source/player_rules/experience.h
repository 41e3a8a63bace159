// Experience and experience levels: the experience table scaled by species,
// the one entry point through which kills, spells and gods give experience
// (which also feeds the pool that skill training draws on), and the level
// change with its hit points, magic, stat choice and per-species schedule
// of adjustments, messages and innate mutations.
#pragma once

// The highest experience level; experience accumulates beyond it.
constexpr int MAX_EXPERIENCE_LEVEL = 27;
constexpr unsigned MAX_EXPERIENCE = 8999999;
constexpr int MAX_EXP_POOL = 20000;

// The experience beyond which a character of level n - 2 gains level n - 1;
// 0 for a species without a modifier. Callers pass n >= 2.
unsigned experience_for_level(int n);
// The player gains experience (nothing in arena mode), capped at 8999999,
// and as much for skill training, capped at 20000; Archmagi robes take
// three quarters and a sage spends part of it on its skill. Levels follow.
// The outputs, when given, receive the two increases.
void player_gain_experience(unsigned amount, unsigned* gained = nullptr,
                            unsigned* pool_gained = nullptr);
// Hands out the experience levels that the experience has reached, one at a
// time; skip_attribute_choice leaves out the stat prompt of every third
// level. Then the title line is redrawn.
void experience_level_change(bool skip_attribute_choice);
