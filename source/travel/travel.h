// Travel between cells and levels, and the level knowledge it keeps.
#pragma once

#include "foundation/coord.h"
#include "world/terrain.h"

// Interim: answers from the feature numbers alone (the stone stairs and
// hatches, branch and hell entrances and returns, the Hell, Abyss,
// Pandemonium, Labyrinth and portal-vault gates); the travel cache is still
// to come.
bool is_stair_or_gate(dungeon_feature_type feat);

// One level of the game: a branch and a depth in it (1-based), or a level of
// a special kind.
// Interim: the fields only; comparison, names, packing and the saved form are
// still to come.
struct level_id
{
    int branch = 0;
    int depth = -1;
    int level_type = 0;
};

// Interim: built from the player's branch, depth and level kind alone.
level_id current_level_id();

// The state of running, resting, travelling and exploring, held by the
// player record. A negative mode is travel (-1), explore (-2, -3) or travel
// between levels (-4).
// Interim: the mode and the four words that a reset clears; the running
// itself is still to come.
struct runrest
{
    int runmode = 0;
    int mp = 0;
    int hp = 0;
    coord_def pos;

    void initialise();
};

// Interim: running, travel and exploration are still to come: the player is
// never running, and halting does nothing.
int running_mode();
void halt_running();
