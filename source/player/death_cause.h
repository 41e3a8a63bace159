// How the player died, or came near to it, as the player record keeps it;
// the damage itself is the rule damage_player (combat/ouch.h).
#pragma once

#include <string>

// How the player died, or came near to it; the numbers are written to the
// score and log files by their keys, in this order.
enum death_cause_type
{
    DEATH_MON = 0,                  // "mon"
    DEATH_POIS = 1,                 // "pois"
    DEATH_CLOUD = 2,                // "cloud"
    DEATH_BEAM = 3,                 // "beam"
    DEATH_DEATHS_DOOR = 4,          // "deaths_door"
    DEATH_LAVA = 5,                 // "lava"
    DEATH_WATER = 6,                // "water"
    DEATH_STUPIDITY = 7,            // "stupidity"
    DEATH_WEAKNESS = 8,             // "weakness"
    DEATH_CLUMSINESS = 9,           // "clumsiness"
    DEATH_TRAP = 10,                // "trap"
    DEATH_LEAVING = 11,             // "leaving"
    DEATH_WINNING = 12,             // "winning"
    DEATH_QUITTING = 13,            // "quitting"
    DEATH_DRAINING = 14,            // "draining"
    DEATH_STARVATION = 15,          // "starvation"
    DEATH_FREEZING = 16,            // "freezing"
    DEATH_BURNING = 17,             // "burning"
    DEATH_WILD_MAGIC = 18,          // "wild_magic"
    DEATH_XOM = 19,                 // "xom"
    DEATH_STATUE = 20,              // "statue"
    DEATH_ROTTING = 21,             // "rotting"
    DEATH_TARGETING = 22,           // "targeting"
    DEATH_SPORE = 23,               // "spore"
    DEATH_TSO_SMITING = 24,         // "tso_smiting"
    DEATH_PETRIFICATION = 25,       // "petrification"
    DEATH_UNKNOWN = 26,             // "unknown"
    DEATH_SOMETHING = 27,           // "something"
    DEATH_FALLING_DOWN_STAIRS = 28, // "falling_down_stairs"
    DEATH_ACID = 29,                // "acid"
    DEATH_CURARE = 30,              // "curare"
    DEATH_MELTING = 31,             // "melting"
    DEATH_BLEEDING = 32,            // "bleeding"
    DEATH_BEOGH_SMITING = 33,       // "beogh_smiting"
    DEATH_DIVINE_WRATH = 34,        // "divine_wrath"
    DEATH_BOUNCE = 35,              // "bounce"
    DEATH_REFLECT = 36,             // "reflect"
    DEATH_SELF_AIMED = 37,          // "self_aimed"
    NUM_DEATH_CAUSES = 38           // the count; also no cause
};

// The key of a cause as the score and log files store it ("mon", ...);
// the empty text for a value outside the table (38 among them).
std::string death_kind_name(int cause);
// The cause whose key is exactly the text; NUM_DEATH_CAUSES when none is.
int death_kind_from_name(const std::string& name);
// The keys in the order of the causes, ending with a null entry.
extern const char* const death_cause_keys[NUM_DEATH_CAUSES + 1];

// Causes that end the game without a death.
inline bool is_game_end_not_death(int cause)
{
    return cause >= DEATH_LEAVING && cause <= DEATH_QUITTING;
}

// The death source of damage that no monster dealt.
constexpr int DEATH_SOURCE_NON_MONSTER = 351;
// Damage that kills outright.
constexpr int INSTANT_DEATH = -9999;
