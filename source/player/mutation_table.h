// The mutation table: one row per mutation with its rarity, levels, flags
// and the texts of the mutation screen and of gaining and losing a level,
// and the fitting of that table to the player's species.
// Used by main.cc, player/mutation, player_rules/mutate and wizard/wizard_player.
#pragma once

#include "player/mutation.h"

const mutation_definition* mutation_table_rows();

// Fits the table to the player's species (draconian and Naga rarities, the
// Troll's claw texts, the Naga's and Centaur's body texts). Each call starts
// again from the table as built, so it is run once the character exists.
void init_mutation_table();
// The table as built, before any species fitting; for tests.
void reset_mutation_table();
