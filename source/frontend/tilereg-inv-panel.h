// Filling the inventory panel: the pack items, grouped by class in the order
// of the tile_show_items option, then padding so that the floor items start
// on a row of their own where there is room, then the items on the player's
// cell in the same class order, then vacant floor cells to the end of the
// grid. The per-turn view update and the end of a multi-turn action refill
// it through VezazFramework::update_inventory_panel.
#pragma once

#include <vector>

struct inventory_cell;
struct item_record;

// The cells of an mx x my panel for the player's pack and cell; empty for an
// empty grid.
std::vector<inventory_cell> lay_out_inventory_cells(int mx, int my);
// The tile, count, brand mark and state flags of a freshly made cell;
// item_index is the caller's.
void fill_inventory_cell(inventory_cell& cell, const item_record& item);
// The main-sheet brand mark of an item whose type is identified: a branded
// weapon (no fixed artefact) or branded ammunition; 0 for anything else.
int known_brand_tile(const item_record& item);
