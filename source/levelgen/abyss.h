// The Abyss: an endless level kept around the player, regenerated as the
// player walks towards its edges.
#pragma once

// Regenerates the Abyss around the player, who is near the level's edge.
// Interim: the Abyss's generation is still to come; the call is only noted
// in the interim call log as "abyss_shift_area()".
void abyss_shift_area();

// Builds a fresh Abyss level around the player.
// Interim: the Abyss's generation is still to come; the call is only noted
// in the interim call log as "generate_abyss()".
void generate_abyss();
