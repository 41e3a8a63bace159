// Tile choice: the dungeon atlas tile of a map cell's feature and the
// finishing pass that turns the view window's raw background words into the
// words that are drawn. The tiles of items, missiles and bolts are in
// frontend/tilepick-item.h, those of monsters in frontend/tilepick-mons.h.
// The per-cell view buffers, the inventory panel, menus and the beam drawing
// ask here.
#pragma once

#include <cstdint>
#include <string>

#include "world/terrain.h"

struct beam;
struct item_record;
struct monsters;
struct tile_word_pair;

// The background tile of a feature on the cell (x, y), without flags. The
// cell matters for secret doors, traps, shops and water. A feature of 208 or
// more is an internal error.
int feature_tile(dungeon_feature_type feat, int x, int y);

// Rewrites the background words of the whole view window in place: flavour
// applied, doors joined into gates, lava shimmering, and the exclusion,
// halo, blood and sanctuary marks added. cells holds the window's
// {foreground, background} pairs in rows (yorel_view.view_size), and
// (centre_x, centre_y) is the map cell at the window's centre.
void finish_view_vezaz(tile_word_pair* cells, int centre_x, int centre_y);
// The same for the background word of one cell, the map cell pos.
void finish_view_cell(uint32_t& bg, const coord_def& pos);

// The cosmetic index 0..4 of an item's look: 1 shiny, 2 runed, 3 glowing,
// 4 a random artefact without one of those looks, 0 plain. The paper doll
// reads it too.
int armour_look(const item_record& item);
// The variant of a base tile that the item's look picks.
int apply_cosmetic_variant(const item_record& item, int base_tile);
