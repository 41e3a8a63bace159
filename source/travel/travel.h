// Travel between cells and levels, and the level knowledge it keeps.
#pragma once

#include "world/terrain.h"

// Interim: answers from the feature numbers alone (the stone stairs and
// hatches, branch and hell entrances and returns, the Hell, Abyss,
// Pandemonium, Labyrinth and portal-vault gates); the travel cache is still
// to come.
bool is_stair_or_gate(dungeon_feature_type feat);
