// Statistics of the game per place: the whole game, each branch and each
// special level kind. The player record holds them; the main loop, level
// entry and monster deaths add to them; the dump and the save file read them.
#pragma once

#include <string>
#include <vector>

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
    // The six rules every record keeps: a valid place, visits and levels
    // seen both zero or both not, a labyrinth or the Abyss seen once a
    // visit, no more levels seen than the branch has, and the turn counts
    // and elapsed times summing to their totals.
    bool valid() const;
    // Fails an assertion unless the rules hold.
    void assert_valid() const;

    // Adds every counter; the place stays this record's.
    place_statistics& operator+=(const place_statistics& other);
};

// The record of a place of the player: level_type 0 a branch, 1..4 a level
// kind (the branch then does not matter).
place_statistics& player_place_statistics(int branch, int level_type);
place_statistics& level_kind_statistics(int level_type);
place_statistics& current_place_statistics();
// Puts a record read from the save file named by `filename` in its place.
// A record that breaks a rule is a damaged file: the game ends with a
// message naming the file.
void set_place_statistics(const place_statistics& stats, const std::string& filename);
// The 20 branch records in branch order, then the 4 level-kind records;
// visited_only leaves out places never entered, dungeon_only the level kinds.
std::vector<place_statistics> place_statistics_list(bool visited_only, bool dungeon_only);
