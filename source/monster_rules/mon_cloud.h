// A cloud acting on the monster that stands in it at its turn; the monster
// turn calls it.
#pragma once

struct monsters;

// The cloud in the monster's cell acts on it: messages, damage scaled by
// its speed, poison, confusion or slowing, waking a harmed sleeper, and
// death credited to the cloud's owner.
void monster_in_cloud(monsters& mon);
