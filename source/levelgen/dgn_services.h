// Builder services that map placement calls: items and traps from map
// specifications, shops, the per-level record of placed maps, the zone count
// of the connectivity check and the city layout around a map. Their bodies
// live with the builder parts that own them (dgn_population, dgn_shops,
// dgn_fixups, dgn_zones, dgn_room_layouts).
#pragma once

#include <string>

#include "foundation/coord.h"
#include "levelgen/item_spec.h"

struct vault_placement;

// Makes the item a map's spec names (its negative levels: -1 the level's,
// -2 better, -3 good, -4 and -5 damaged and cursed for item creation) and
// puts it on the cell, whose terrain then takes an item even when the spec
// made none.
void place_spec_item(const item_spec& spec, const coord_def& where, int level);
// Hides a trap of the kind (0..11; 254 any but teleport and shaft; 255 any)
// on the cell, in the first free trap slot; a shaft where none may open
// becomes another kind. False when every trap slot is taken.
bool place_trap_at(const coord_def& where, int trap);
// A shop of the type (0..11, 255 random) at the cell: keeper, greed and
// stock, cheaper and better in the bazaar; `representative` stocks one item
// of each sub type. Nothing happens when every shop slot is taken.
void build_shop(int level_number, const coord_def& where, int shop_type, bool representative);
// Records the placed map in the level's property table under the key, as
// "<name> [<n>]" with its position, size and counts.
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
// false when the box is empty or too big and nothing was made.
bool scatter_box_items(int level_number, int x1, int x2, int y1, int y2);
// The Labyrinth's loot pile on one cell.
void place_labyrinth_treasure(const coord_def& where);

