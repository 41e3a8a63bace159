// The slow, chance-driven changes that the world update runs on its
// 200-unit clock: decay and arrivals, Hell, disease and recovery, stat
// deterioration, magical contamination and its release, recognising a
// wielded staff, the god's upkeep, screams, rotting food, practice from
// armour and stealth, and the labyrinth's forgetting and shifting. The order
// of the steps, and of their draws, is fixed: seeded runs depend on it.
// Used by game/world_turn.
#pragma once

// The periodic effects of the last `time_delta` units of game time, run by
// the world update's 200-unit clock (magic/periodic_effects.cc): decay and
// arrivals, Hell, disease, contamination, the god, screams, rotting food,
// practice and the labyrinth.
void periodic_player_effects(int time_delta);
