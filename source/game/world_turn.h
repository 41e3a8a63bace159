// The world's turn after every action that took time.
#pragma once

// Interim: only the turn counter, the elapsed game time and the player's
// stealth of the turn move on, and the view is redrawn with the monsters'
// reactions; the durations, regeneration, monsters, gods, clouds and the
// clock's periodic effects are still to come.
void world_turn();

// The player's stealth for this turn (player_stealth), worked out once per
// world turn before the monsters act; the view's monster checks read it.
extern int turn_stealth;
