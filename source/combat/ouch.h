// Damage to the player, death and its causes.
#pragma once

#include <string>

// How the player died, or came near to it.
// Interim: only the methods that the world model names, and the count, which
// also stands for "none"; the other methods are still to come.
enum death_cause_type
{
    KILLED_BY_MONSTER = 0,
    KILLED_BY_CLOUD = 2,
    KILLED_BY_LAVA = 5,
    KILLED_BY_WATER = 6,
    KILLED_BY_TRAP = 10,
    NUM_KILLBY = 38
};

// The death source of damage that no monster dealt.
constexpr int DEATH_SOURCE_NON_MONSTER = 351;
// Damage that kills outright.
constexpr int INSTANT_DEATH = -9999;

// Lowers the player's hit points by the damage.
// Interim: hit points only go down, to no lower than 0 (INSTANT_DEATH takes
// them to 0); death, its records and the escape from death are still to
// come.
void damage_player(int damage, int death_source, death_cause_type death_type,
                   const std::string& aux = "", bool see_source = true);
