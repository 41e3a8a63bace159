// Damage to the player, death and its causes.
#pragma once

#include <string>

// How the player died, or came near to it; the numbers are written to the
// score and log files by their keys, in this order.
enum death_cause_type
{
    KILLED_BY_MONSTER = 0,              // "mon"
    KILLED_BY_POISON = 1,               // "pois"
    KILLED_BY_CLOUD = 2,                // "cloud"
    KILLED_BY_BEAM = 3,                 // "beam"
    KILLED_BY_DEATHS_DOOR = 4,          // "deaths_door"
    KILLED_BY_LAVA = 5,                 // "lava"
    KILLED_BY_WATER = 6,                // "water"
    KILLED_BY_STUPIDITY = 7,            // "stupidity"
    KILLED_BY_WEAKNESS = 8,             // "weakness"
    KILLED_BY_CLUMSINESS = 9,           // "clumsiness"
    KILLED_BY_TRAP = 10,                // "trap"
    KILLED_BY_LEAVING = 11,             // "leaving"
    KILLED_BY_WINNING = 12,             // "winning"
    KILLED_BY_QUITTING = 13,            // "quitting"
    KILLED_BY_DRAINING = 14,            // "draining"
    KILLED_BY_STARVATION = 15,          // "starvation"
    KILLED_BY_FREEZING = 16,            // "freezing"
    KILLED_BY_BURNING = 17,             // "burning"
    KILLED_BY_WILD_MAGIC = 18,          // "wild_magic"
    KILLED_BY_XOM = 19,                 // "xom"
    KILLED_BY_STATUE = 20,              // "statue"
    KILLED_BY_ROTTING = 21,             // "rotting"
    KILLED_BY_TARGETING = 22,           // "targeting"
    KILLED_BY_SPORE = 23,               // "spore"
    KILLED_BY_TSO_SMITING = 24,         // "tso_smiting"
    KILLED_BY_PETRIFICATION = 25,       // "petrification"
    KILLED_BY_UNKNOWN = 26,             // "unknown"
    KILLED_BY_SOMETHING = 27,           // "something"
    KILLED_BY_FALLING_DOWN_STAIRS = 28, // "falling_down_stairs"
    KILLED_BY_ACID = 29,                // "acid"
    KILLED_BY_CURARE = 30,              // "curare"
    KILLED_BY_MELTING = 31,             // "melting"
    KILLED_BY_BLEEDING = 32,            // "bleeding"
    KILLED_BY_BEOGH_SMITING = 33,       // "beogh_smiting"
    KILLED_BY_DIVINE_WRATH = 34,        // "divine_wrath"
    KILLED_BY_BOUNCE = 35,              // "bounce"
    KILLED_BY_REFLECT = 36,             // "reflect"
    KILLED_BY_SELF_AIMED = 37,          // "self_aimed"
    NUM_KILLBY = 38                     // also "none"
};

// The death source of damage that no monster dealt.
constexpr int DEATH_SOURCE_NON_MONSTER = 351;
// Damage that kills outright.
constexpr int INSTANT_DEATH = -9999;

// Lowers the player's hit points by the damage.
// Interim: hit points only go down, to no lower than 0 (INSTANT_DEATH takes
// them to 0); death, its records and the escape from death are still to
// come. Until they are, every call is recorded in `damage_record`.
void damage_player(int damage, int death_source, death_cause_type death_type,
                   const std::string& aux = "", bool see_source = true);

// Negative energy drains experience; true when something was drained.
// Interim: experience draining is still to come; nothing is drained.
bool drain_experience(bool announce_full);

// Interim: what damage_player was asked, kept until death is built: the last
// call, the number of calls, and the kill method and cause of the first call
// that left the player at 0 hit points.
struct damage_player_record
{
    int calls = 0;
    int damage = 0;
    int source = DEATH_SOURCE_NON_MONSTER;
    death_cause_type method = NUM_KILLBY;
    std::string aux;
    bool see_source = false;
    bool died = false;
    death_cause_type death_method = NUM_KILLBY;
    std::string death_aux;
};
extern damage_player_record damage_record;
