// Going down and up: the single road from one level to another, for stairs,
// hatches, shafts, branch and Hell gates, the Abyss, Pandemonium,
// labyrinths, portal vaults, the rune lock of the Realm of Zot and the way
// out of the dungeon.
// Used by actions/delay_completion, magic/player_effects, magic/spells3, player_rules/player_actor,
// wizard/wizard and wizard/wizard_dungeon.
#pragma once

#include "actions/stairs.h"

// Takes the player down, or out of a special level, from the absolute depth
// `old_level`. A forced feature of 0 is the one under the player; any other
// acts as if the player stood on it, and DNGN_TRAP_NATURAL is a fall
// through a shaft. An entry cause of 0 lets record_entry_cause choose.
void go_downstairs(int old_level, int force_stair, int entry_cause);
// Takes the player up, with the same meanings; above the first level of the
// Dungeon the game ends.
void go_upstairs(int force_stair, int entry_cause);

extern descent_call last_descent;

extern level_loader_function level_loader;
