// The items and clouds of the cells in view: how the per-turn redraw puts
// them into the show grid, the show colours and the show background around
// the player (with the tiles the front end draws for them), and the tint of
// the whole view.
#pragma once

#include "foundation/coord.h"

// Copies the show grid's entry into the show background unless the
// background already holds something there, so the feature under a cloud
// or a monster is kept. i and j are show positions (0..18).
void keep_show_background(int i, int j);

// Puts the top item of the cell's stack (there must be one) into the show
// grid at `show` with its colour and brand bits, and its tile into the view
// tiles.
void place_item_in_view(const coord_def& cell, const coord_def& show);

// Puts the top item of every visible cell around the show grid's centre (the
// player's cell outside the arena) into the show grid with its colour and
// brand bits, and its tile into the view tiles.
void place_items_in_view();
// Puts the cloud of a slot (0..179) into the show grid, keeping what it
// covers in the show background.
void place_cloud_in_view(int cloud_index);

// Dark grey while the wielded item darkens the surroundings, red while the
// player is berserk, else 0 (no tint).
int view_tint_colour();
