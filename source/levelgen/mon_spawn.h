// Wandering monsters arriving while the player stays on a level, and the
// demon lists of Pandemonium.
// Used by actions/level_change, game/world_turn, levelgen/abyss, magic/periodic_effects, main.cc
// and wizard/wizard_monsters.
#pragma once

// Fills entries 0..9 of the level's Pandemonium list: a demon lord's fixed
// list when one is on the level, else random demons, and then the level's
// colours from entries 9 and 8.
void init_pandemonium_monster_lists();
// Places one random demon of the Pandemonium list on the current level.
void place_pandemonium_monster();

// The level's wandering monsters may arrive, by its spawn rate: at most one
// per call, asked for by the world update.
void spawn_random_monsters();
