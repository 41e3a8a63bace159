// Damage to the player, death and its causes.
#pragma once

#include <string>

#include "player/death_cause.h"

class actor;
struct score_entry;

// Takes the damage from the player's hit points, after the last reductions
// and protections, with the warnings, the hit-point note and the gods'
// reactions; at 0 hit points (or for INSTANT_DEATH) the death sequence runs
// and the game ends.
void damage_player(int damage, int death_source, death_cause_type death_type,
                   const std::string& aux = "", bool see_source = true);

// NON_MONSTER for the player (or anything not a monster), else the
// monster's index.
int actor_death_source(const actor* agent);

// Negative energy drains experience; true when the player was affected.
bool drain_experience(bool announce_full);
// The player loses one experience level (at level 1: dies of draining).
void lose_level();

// When set, the death sequence hands the finished game to this instead of
// writing the score, log and ghost files and ending the program; it lets
// tests run deaths inside one process. Unset in the game.
extern void (*game_over_handler)(const score_entry& entry);
