// The travel pathfinder: one breadth-first flood over the squares travel
// may cross, with extra cost for squares that slow the player. It gives the
// next step of travel (flooding from the target until the player is
// reached), auto-explore's targets (the nearest unexplored edge and, in
// greedy explore, the nearest items worth a visit), plain floods that fill
// the shared distance grid, and the level map's list of notable squares.
// The level builder's searches extend it through path_step.
#pragma once

#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

struct StashLevel;

// The distances of the last search, 80 x 70: 0 never reached; positive,
// the flood distance (the seed 0, its neighbours 1); negative, reached by
// the second flood; TRAVEL_EXCLUSION_CENTRE and TRAVEL_EXCLUDED squares of
// exclusions; TRAVEL_HAZARD a hazard the first flood did not enter. The
// level map reads it between searches.
extern const FixedArray<int, GXM, GYM>& travel_distance_grid;
// The grid for the level builder's own marks, between searches; every
// search clears it first.
FixedArray<int, GXM, GYM>& borrow_travel_distance_grid();

constexpr int TRAVEL_EXCLUSION_CENTRE = -20099;
constexpr int TRAVEL_EXCLUDED = -20100;
constexpr int TRAVEL_HAZARD = -42;
// Explore distances: not found yet, and given up.
constexpr int TRAVEL_DIST_UNFOUND = -30000;
constexpr int TRAVEL_DIST_GIVEN_UP = 30000;
// Entries of one frontier list: every square of the map at most once.
constexpr int TRAVEL_FRONTIER_SIZE = GXM * GYM;

// A search is running: the shared frontiers and grid are in use.
bool travel_search_running();

class travel_pathfind
{
public:
    travel_pathfind();
    virtual ~travel_pathfind();

    // A flood from the seed with no destination.
    void set_flood_origin(const coord_def& seed, bool double_flood = false);
    // A travel search: the flood starts at the target and ends on reaching
    // the player's square.
    void set_endpoints(const coord_def& player_square, const coord_def& target);
    // Collects the notable squares into the list (none: nothing collected).
    void set_features(std::vector<coord_def>* list);

    // Runs the search in the run mode: for travel the next square to step
    // to, otherwise explore_target(); (0, 0) when there is none.
    coord_def pathfind(int run_mode);

    // The nearer of frontier_square and item_square; a tie goes to items.
    coord_def explore_target() const;
    const coord_def& unexplored_square() const { return frontier_square; }
    const coord_def& greedy_square() const { return item_square; }
    int unexplored_distance() const { return frontier_dist; }
    int greedy_distance() const { return item_dist; }

    // True: do not expand the square this round (a slow square waiting out
    // its extra cost).
    virtual bool examine_point(const coord_def& c);
    // One neighbour `to` of `from`; true ends the search.
    virtual bool path_step(const coord_def& from, const coord_def& to);

protected:
    // Enters a square not reached yet into the next frontier at
    // flood_distance.
    void add_to_frontier(const coord_def& c);

    int mode = 0;
    coord_def start;
    coord_def dest;
    coord_def next_move;
    bool flood_only = false;
    bool double_flood = false;
    bool second_flood = false;
    bool features_wanted = false;
    const StashLevel* stash_level = nullptr;
    bool seek_items = false;
    coord_def frontier_square;
    coord_def item_square;
    int frontier_dist = 0;
    int item_dist = 0;
    int* cutoff_dist = nullptr;
    std::vector<coord_def> hazard_squares;
    std::vector<coord_def>* features = nullptr;
    const FixedArray<int, GXM, GYM>& distances;
    int frontier_count = 0;
    int next_count = 0;
    int flood_distance = 0;
    int frontier_index = 0;

private:
    // The search takes this class's own steps, not a builder's, and no
    // neighbour needs a look once reached: path_flood refuses the reached
    // squares and known obstacles itself and calls the step directly.
    bool plain_steps = false;
    // No exclusion on the level: enter_square takes rock for an obstacle
    // and the plainly safe squares for safe by their short tests.
    bool safe_marks = false;

    // Expands one square; true when the search is over.
    bool path_flood(const coord_def& c);
    bool travel_arrival_refused(const coord_def& from) const;
    // Enters a square offered for the first time that is neither the
    // destination nor the seed: into the next frontier when travel may
    // cross it, else among the hazards or the obstacles.
    void enter_square(const coord_def& to);
    // enter_square for the squares its short tests leave: plainly_safe,
    // whether the safety test's shortest way passes the square.
    void admit_square(const coord_def& to, bool plainly_safe);
    void add_feature_once(const coord_def& c);
    void mark_rock_obstacles();
    void mark_exclusions_unreached();
    bool is_start(const coord_def& c) const { return c == start; }
};
