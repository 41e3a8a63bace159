// Builder services that map placement calls and whose own routines are
// still to come: items and traps from map specifications, shops, the
// per-level record of placed maps, the zone count of the connectivity check
// and the city layout around a map.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "levelgen/item_spec.h"

struct vault_placement;

// Interim: makes the item the spec names (its class and type, the spec's
// level or else `level`) with create_item and puts it on the cell; quantity,
// pluses and the damaged and cursed levels are still to come.
void place_spec_item(const item_spec& spec, const coord_def& where, int level);
// Interim: takes the first free trap slot for a trap of the kind (255: a
// random kind for the place) and hides it on the cell; shafts and the
// other checks of trap placement are still to come.
void place_trap_at(const coord_def& where, int trap);
// Interim: shops are still to come; the call is only noted and the cell is
// left as floor.
void build_shop(int level_number, const coord_def& where, int shop_type, bool representative);
// Interim: the level's store of placed maps is still to come; the call is
// only noted.
void note_placed_map(const std::string& key, const vault_placement& place);
// The zones of the level without a way out (all zones when
// choose_stairless is false); built with the other zone passes in
// dgn_zones.cc.
int count_disconnected_zones(bool choose_stairless);
// A city of wall blocks on the open middle of the level, keeping clear of
// the region (x1, y1)-(x2, y2) when one is given (not all 0); a wall of 281
// lets the city choose its walls. Returns 2 (stairs still needed).
int plan_4(int x1, int y1, int x2, int y2, int force_wall);
// Items sprinkled over a small box (coordinates taken as unsigned bytes);
// false when the box is too big and nothing was made.
// Interim: builder items are still to come; nothing is made (false).
bool scatter_box_items(int level_number, int x1, int x2, int y1, int y2);
// The Labyrinth's loot pile on one cell.
// Interim: builder items are still to come; the call is only noted.
void place_labyrinth_treasure(const coord_def& where);

