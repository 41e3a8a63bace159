// Terrain changes during play: a feature changed in place, two cells
// exchanged, a feature moved next door, with everything that hangs on a
// cell carried along; what a changed cell does to the items, monsters and
// the player on it; the messages for moved features; and the player's fall
// into lava or deep water.
// Used by 17 files of actions, combat, dungeon_rules, files, item_rules, levelgen, player_rules,
// religion and wizard.
#pragma once

#include "world/terrain.h"

// The breadth-first search of the moves: ring by ring outwards from start,
// the first other cell that accept takes, through cells that pass allows
// (none: every cell); (0, 0), which is out of bounds, when there is none.
coord_def find_nearest_cell(const coord_def& start, bool (*accept)(const coord_def&),
                            bool (*pass)(const coord_def&) = nullptr);
// Items may be moved onto the cell: traversable, and not lava or deep water.
bool cell_accepts_items(const coord_def& pos);
// A feature may be moved onto the cell: floor without cell listeners.
bool cell_free_for_feature(const coord_def& pos);

// A change in place. A new feature of 0 (unseen) changes nothing in the grid
// but still moves items, affects creatures and marks the cell changed.
void terrain_changed_at(const coord_def& pos, dungeon_feature_type new_feat,
                        bool affect_player = true, bool preserve_features = false,
                        bool preserve_items = true);
// Exchanges two cells' features with their markers, listeners, traps, shops,
// flags, colours and overview records; with swap_everything the creatures
// and clouds go along too. False when the swap is not allowed.
bool swap_features(const coord_def& pos1, const coord_def& pos2, bool swap_everything = false,
                   bool announce = true);
// Moves the source's feature to the preferred cell or a random neighbour.
bool move_feature_nearby(const coord_def& src, const coord_def& preferred_dest,
                         bool announce = true);

// What a changed cell does to what is on it.
void move_items_off_cell(const coord_def& pos, bool preserve_items);
void monster_on_changed_cell(const coord_def& pos);
void dislodge_player(const coord_def& pos);

// Tell the player that features moved.
void announce_feature_swap(const coord_def& pos1, const coord_def& pos2);
void announce_feature_move(const coord_def& from, const coord_def& to);

// The player falls into lava or deep water; true when the player scrambled
// out onto a cell next to the old one (or a random one next to the player).
bool fall_into_feature(const coord_def& old_pos, bool scramble_random, dungeon_feature_type feat);
