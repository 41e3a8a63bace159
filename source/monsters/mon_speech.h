// What a monster says: the line looked up for it and printed on its channel.
#pragma once

struct monsters;

// Looks up and prints what the monster says; true when it said something.
// Interim: the speech lines and channels are still to come; the call is
// noted in the interim call log and nothing is said.
bool monster_say(monsters& mon);
