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
// Records the placed map in the level's property table under the key, as
// "<name> [<n>]" with its position, size and counts.
void note_placed_map(const std::string& key, const vault_placement& place);
// Interim: the zone count is still to come; every level counts as one zone
// (0 is returned, so each placement asks again).
int count_disconnected_zones(bool choose_stairless);
// Interim: the city layout is still to come; the call is only noted.
void plan_4(int x1, int y1, int x2, int y2, int force_wall);
// Items sprinkled over a small box (coordinates taken as unsigned bytes);
// false when the box is too big and nothing was made.
// Interim: builder items are still to come; nothing is made (false).
bool scatter_box_items(int level_number, int x1, int x2, int y1, int y2);
// The Labyrinth's loot pile on one cell.
// Interim: builder items are still to come; the call is only noted.
void place_labyrinth_treasure(const coord_def& where);

