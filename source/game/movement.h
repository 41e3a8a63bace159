// The player's step commands: walking, swapping with allies and attacking
// by moving.
#pragma once

// One step by the offset.
// Interim: a step onto an open cell without a monster, with the prompts and
// effects of the square; doors, attacks, swaps and confusion are still to
// come. Every call is noted in the interim call log.
void move_player(int dx, int dy);
