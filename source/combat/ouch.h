// Damage to the player, death and its causes.
#pragma once

// How the player died, or came near to it.
// Interim: only the first method and the count, which also stands for "none";
// the other methods are still to come.
enum death_cause_type
{
    KILLED_BY_MONSTER = 0,
    NUM_KILLBY = 38
};
