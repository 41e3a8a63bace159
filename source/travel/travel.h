// Travel between cells and levels, and the level knowledge it keeps.
#pragma once

#include <string>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "travel/level_id.h"
#include "travel/run_state.h"
#include "travel/travel_pathfind.h"

struct monsters;
#include "world/terrain.h"

struct item_record;

// The text that the "ch_stash_search_annotate_item" user-script hook gives
// an item; empty without the hook.
// Interim: the stash tracker is still to come; this is the hook call alone.
std::string stash_annotate_item(const item_record& item);

// Interim: answers from the feature numbers alone (the stone stairs and
// hatches, branch and hell entrances and returns, the Hell, Abyss,
// Pandemonium, Labyrinth and portal-vault gates); the travel cache is still
// to come.
bool is_stair_or_gate(dungeon_feature_type feat);

// The travel code would cross the feature.
// Interim: the travel terrain table is still to come; closed doors (travel
// opens them) and every feature that is not solid are traversable, except
// deep water and lava.
bool is_traversable(int feat);

// Travel may enter the cell: one the player remembers (unless
// ignore_knowledge), holding a traversable feature.
// Interim: travel exclusions, remembered objects, stationary monsters, the
// hazards that ignore_danger lets through and the trap-crossing hook are
// still to come; the cell's real feature decides.
bool is_travelsafe_square(const coord_def& c, bool ignore_danger = false,
                          bool ignore_knowledge = false);
// Fits travel's terrain classes to what the player can cross now (adapt), or
// back to the plain classes.
// Interim: the travel terrain table is still to come; nothing changes (the
// fixed classes of is_traversable already keep deep water and lava out).
void set_travel_terrain_for_player(bool adapt);

// Marks the features that travel may cross as traversable again, undoing the
// "travel_avoid_terrain" option (travel_terrain.cc).
// Interim: the travel terrain table is still to come; only the features that
// options forbade are forgotten.
void init_travel_terrain();

// Staircases, escape hatches, the gates of Hell and its branches, and the
// branch entrances and returns.
// Interim: answered from the feature numbers until the travel terrain table
// exists.
bool is_stair(dungeon_feature_type feat);
// A gate to a special area: Hell and its gates, the Labyrinth, the Abyss in
// and out, Pandemonium, Zot in and out, portal vaults in and out.
bool is_gate(int feat);
// An altar of one of the gods.
bool is_altar(int feat);

// Begins travel to a cell of the current level.
// Interim: travel is still to come; the call is only recorded in
// `last_travel_start`.
void start_travel(const coord_def& cell);
// Interim: the last call of start_travel and how many there were, kept until
// travel exists.
struct travel_start_call
{
    int count = 0;
    coord_def cell;
};
extern travel_start_call last_travel_start;

// Travel knows where the staircase on the cell of the current level leads.
// Interim: what taking the stairs taught the travel cache, read from its
// stair records; its own query is still to come.
bool stair_destination_known(const coord_def& pos);
// The cell lies inside a travel exclusion, or is the centre of one.
// Interim: travel does not avoid exclusions yet; only the centres set by
// toggle_exclude are kept, and no cell counts as excluded.
bool is_excluded(const coord_def& pos);
bool is_exclude_root(const coord_def& pos);
// Adds an exclusion of radius 8 centred on the cell, or removes the one
// centred there.
void toggle_exclude(const coord_def& pos);
// The exclusion centred on the cell shrinks from radius 8 to 1; one of
// radius 1 is removed. Nothing without an exclusion centred there.
void cycle_exclude_radius(const coord_def& pos);
// Removes every exclusion of the level, where the level allows mapping.
void clear_excludes();
// The radius of the exclusion centred on the cell; -1 when none.
int exclude_radius_at(const coord_def& pos);

// The waypoint digit shown on the cell, 0 when none.
// Interim: waypoints are still to come; none is set.
int waypoint_at(const coord_def& pos);
// The stash tracker (travel/stash_update.cc) knows a tracked stash at the
// cell of the current level ((-1, -1): the player's).
bool stash_known_at(int x, int y);
// Prints "[Stash: ...]" on the "examine_filter" channel when the stash
// tracker describes a stash at the cell of the current level.
void stash_description_at(int x, int y);

// Start of play. Interim: travel exclusions are still to come; this does
// nothing yet.
void refresh_exclusions();
// The stash tracker's look at the squares in view, by the "stash_tracking"
// option; after every action that took time, at start and on arrival.
void update_stash_tracking();

// Starts auto-explore (greedy: also to items worth picking up).
// Interim: exploring is still to come; the call is only recorded in
// `last_explore_call`.
void start_explore(bool greedy);
// Greedy auto-explore learns what the automatic pick-up did: how many items
// it took and how many it had to leave.
// Interim: the call is only recorded in `last_explore_call`.
void explore_pickup(int picked, int refused);

// Clears auto-explore's memory of its recent moves.
// Interim: auto-explore keeps no such memory yet; nothing to clear.
void forget_recent_moves();

// Interim: the calls of the two above, until exploring exists.
struct explore_call
{
    int starts = 0;
    bool greedy = false;
    int pickup_reports = 0;
    int picked = 0;
    int refused = 0;
};
extern explore_call last_explore_call;

// Starts travel to another level (`prompt`: ask for the destination).
// Interim: the call is only noted in the interim call log.
void start_translevel_travel(bool prompt);
// Sets a waypoint at the cell (-1, -1: the player's, asking for its number).
// Interim: waypoints are still to come; the call is only noted in the
// interim call log.
void assign_waypoint(int x, int y);
#include <vector>
// Travel exclusions learn of cells the player has just seen. Exclusions
// need nothing from newly seen cells, so both are empty.
void exclusion_los_update(const std::vector<coord_def>& newly_seen);
void exclusion_los_update_cell(const coord_def& cell);

// The travel search from a cell: recomputes travel_distance_grid and, when
// a list is given, adds the remembered places of interest to it (stairs,
// altars, portals, waypoints, stashes).
// Interim: the travel search is still to come; the distances are left as
// they are and the list gets the remembered stairs and altars, row by row.
void find_travel_path(const coord_def& from, std::vector<coord_def>* features);
// Orders a place list for the level map: nearest first.
// Interim: by grid distance from the player, then row and column; the
// travel order is still to come.
void order_travel_features(std::vector<coord_def>& features);
