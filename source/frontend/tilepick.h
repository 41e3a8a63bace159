// Tile choice: the dungeon atlas tile of a map cell's feature, the finishing
// pass that turns the view window's raw background words into the words
// that are drawn, and the main atlas tile of every item, of missiles in
// flight and of magic bolts. The per-cell view buffers, the inventory panel,
// menus and the beam drawing ask here.
#pragma once

#include "world/terrain.h"

struct bolt;
struct item_record;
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

// The main atlas tile that shows an item, without flags; unknown classes and
// kinds give TILE_ERROR.
int item_tile(const item_record& item);
// The cosmetic index 0..4 of an item's look: 1 shiny, 2 runed, 3 glowing,
// 4 a random artefact without one of those looks, 0 plain. The paper doll
// reads it too.
int armour_look(const item_record& item);
// The variant of a base tile that the item's look picks.
int apply_cosmetic_variant(const item_record& item, int base_tile);
// The tile of the predefined artefact in row (argument - 1) of the artefact
// table; 0 (no row found) and unknown rows give TILE_TODO.
int unrandart_tile(int row_plus_one);
// An item flying in the direction (dx, dy), north being negative y.
int missile_flight_tile(const item_record& item, int dx, int dy);
// The bolt tile of a colour: one tile for each pair of a console colour and
// its light form. Element colours are resolved first.
int bolt_tile(int colour);
int beam_bolt_tile(const bolt& beam);
