// Travel between cells and levels, and the level knowledge it keeps.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/stuff.h"

struct monsters;

struct item_record;

// The text that the user-script hook ("ch_stash_search_annotate_item",
// "ch_stash_dump_annotate_item") gives an item; empty without the hook.
// The item is registered with the script's item functions for the length
// of the call; with `exclusive` it is the only item they accept meanwhile.
// A failing hook shows "Lua error: %s" and gives nothing.
std::string stash_annotate_item(const char* hook, const item_record& item,
                                bool exclusive = false);

// Travel knows where the staircase on the square of the current level
// leads (the travel cache); false when the level has no record.
bool stair_destination_known(const coord_def& pos);

// The waypoint digit '0'..'9' shown on the cell, 0 when none or off an
// ordinary dungeon level.
int waypoint_at(const coord_def& pos);

// Starts auto-explore (greedy: also to items worth picking up), or says
// why it cannot (travel/explore.cc).
void start_explore(bool greedy);
// Auto-explore learns what the automatic pick-up did on the player's
// square: how many items it took and how many wanted ones it had to leave.
void explore_pickup(int picked, int not_picked);

// The travel search from a cell. Without dx and dy a plain flood: it fills
// travel_distance_grid and, given a list, collects the level map's notable
// squares in flood order. With them, one step towards the run state's
// target: dx and dy get the step, or, when there is none, the run mode is
// cleared and they are left alone.
void find_travel_path(const coord_def& from, int* dx, int* dy, std::vector<coord_def>* features);
// The level map's order: when the player worships a god, that god's altars
// move to the front of the altars; every other square keeps its place.
void put_god_altars_first(std::vector<coord_def>& features);
