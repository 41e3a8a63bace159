// The world's turn after every action that took time.
#pragma once

// Interim: only the turn counter and the elapsed game time move on; the
// durations, regeneration, monsters, gods, clouds and the clock's periodic
// effects are still to come.
void world_turn();
