// Statistics of the game per place: the whole game, each branch and each
// special level kind. The player record holds them; the main loop, level
// entry and monster deaths add to them; the dump and the save file read them.
#pragma once

#include "player/actor.h"

struct place_statistics
{
    // Place: -1/-1 the whole game, LEVEL_DUNGEON with a branch, or a special
    // level kind 1..4 with branch -1; -2/-2 not set yet.
    int level_type = -2;
    int branch = -2;

    int num_visits = 0;
    int levels_seen = 0;

    int exp_gained = 0;
    int skill_exp_gained = 0;
    int mon_kills[KC_NCATEGORIES] = {};

    int turns_total = 0;
    int turns_explore = 0;
    int turns_travel = 0;
    int turns_interlevel = 0;
    int turns_resting = 0;
    int turns_other = 0;

    double elapsed_total = 0.0;
    double elapsed_explore = 0.0;
    double elapsed_travel = 0.0;
    double elapsed_interlevel = 0.0;
    double elapsed_resting = 0.0;
    double elapsed_other = 0.0;

    void set_global();
    bool is_global() const;
    // Fails an assertion unless the place is valid and the counters agree.
    void assert_valid() const;
};
