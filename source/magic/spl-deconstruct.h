// Lee's Rapid Deconstruction: the creature, wall, door, statue or trap at a
// chosen cell bursts into an explosion of fragments whose name, colour,
// strength and reach come from what it is made of. The spell case calls it.
#pragma once

struct target_choice;

// False only when no line leads from the player to the target ("There's a
// wall in the way!"); the cast is then cancelled.
bool cast_fragmentation(int power, const target_choice& target);
