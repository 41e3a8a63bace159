/*
 * Converts between death causes and their text keys through one table indexed by cause number.
 */
#include "player/death_cause.h"

#include "foundation/version.h"

REVISION("$Rev: 10501 $");

// Order must match death_cause_type: a key inserted in the middle would rename every later cause.
const char* const death_cause_keys[NUM_DEATH_CAUSES + 1] = {
    "mon",
    "pois",
    "cloud",
    "beam",
    "deaths_door",
    "lava",
    "water",
    "stupidity",
    "weakness",
    "clumsiness",
    "trap",
    "leaving",
    "winning",
    "quitting",
    "draining",
    "starvation",
    "freezing",
    "burning",
    "wild_magic",
    "xom",
    "statue",
    "rotting",
    "targeting",
    "spore",
    "tso_smiting",
    "petrification",
    "unknown",
    "something",
    "falling_down_stairs",
    "acid",
    "curare",
    "melting",
    "bleeding",
    "beogh_smiting",
    "divine_wrath",
    "bounce",
    "reflect",
    "self_aimed",
    nullptr,
};

std::string death_kind_name(int cause)
{
    // The upper bound also keeps out the null end entry, from which no std::string may be built.
    if (cause < 0 || cause >= NUM_DEATH_CAUSES)
        return "";
    return death_cause_keys[cause];
}

int death_kind_from_name(const std::string& name)
{
    // Stops before the null entry for the same reason.
    for (int cause = 0; cause < NUM_DEATH_CAUSES; ++cause)
        if (name == death_cause_keys[cause])
            return cause;
    return NUM_DEATH_CAUSES;
}
