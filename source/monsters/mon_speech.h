// What monsters say: their lines looked up in the speech database and
// printed on their channels. Used by the monster turn and by monster death
// (last words).
#pragma once

struct monsters;

// Looks up and prints what the monster says.
// Interim: the speech database lookup is still to come; the call is noted
// as "monster_say(index)" and nothing is said.
void monster_say(const monsters& mon);
