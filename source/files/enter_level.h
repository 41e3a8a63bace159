// The level change: storing the level being left, reading or building the
// destination, placing the player and the followers, and visits to other
// stored levels.
// Used by 7 files of actions, game, item_rules, monster_rules and religion.
#pragma once

#include "files/savefile.h"

// Makes the level the player record names the current level: stores the
// level being left, reads the destination's level file or builds it, and
// places the player by the feature taken. True when the level was newly
// built, and always for LOAD_NEW_GAME.
bool enter_level(int stair_taken, load_mode_type load_mode, int old_level_type, int old_depth,
                 int old_branch);

// With the level loaded for the moment, runs the callback and returns its
// result; with save_and_return the current level is stored first and
// loaded again afterwards, otherwise the visited level stays current.
bool run_on_level(const level_id& level, bool save_and_return, bool (*callback)());
// Runs the callback on the current level and then on every other stored
// dungeon level; true when it returned true on any.
bool run_on_every_level(bool (*callback)());
// Loads a stored level as the current one for a visit.
void load_level_as_visitor(const level_id& level);
// Carries the followers around the player into transit to the level the
// player record names, and sends weak ghosts away.
void gather_followers();
// The feature an arrival by `taken` looks for on the new level, and whether
// the nearest match to the old position is taken.
int arrival_feature(int taken, int old_level_type, bool& nearest);
// The cell of an arrival in Pandemonium from the old position: a random
// floor cell from which a walk leads to an exit or a gate onwards.
coord_def pandemonium_arrival(int x, int y);

// Builds a level that has no level file. Tests may replace it; the default
// runs the level builder for the player's depth and level type.
extern void (*new_level_builder)();
