// Used by frontend/tileflavour, frontend/tilepick-mons, frontend/tilepick-view, frontend/tilereg-
// inv-panel, menus/invent and menus/menu_entries.
#pragma once

struct beam;
struct item_record;

// The main atlas tile that shows an item, without flags; unknown classes and
// kinds give TILE_ERROR.
int item_tile(const item_record& item);

// The tile of the predefined artefact in row (argument - 1) of the artefact
// table; 0 (no row found) and unknown rows give TILE_TODO.
int unrandart_tile(int row_plus_one);
// An item flying in the direction (dx, dy), north being negative y.
int missile_flight_tile(const item_record& item, int dx, int dy);
// The bolt tile of a colour: one tile for each pair of a console colour and
// its light form. Element colours are resolved first.
int bolt_tile(int colour);
int beam_bolt_tile(const beam& bolt);
