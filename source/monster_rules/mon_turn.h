// The monsters' turns: after every player action that took time (and once
// on arriving on a level) each monster of the level converts the elapsed
// time into energy, ticks its enchantments, regenerates, and acts while its
// energy lasts, trying in a fixed order to pick up, cast, drink, read, zap,
// reach, throw, fight and move. Called by the world update and level
// arrival.
#pragma once

struct monsters;

// Gives every monster of the level its turn; stops early when the player
// is banished.
void run_monster_turns();

namespace monstuff
{
// One monster's turn; the monster must be alive.
void _handle_monster_move(monsters* monster);
// Drinks the potion the monster carries when it would help now; true when
// it drank.
bool _handle_potion(monsters& mon);
// Strikes the foe two cells away with a reaching weapon; true when it did.
bool _handle_reaching(monsters& mon);
} // namespace monstuff
