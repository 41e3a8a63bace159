// The record of the viewport geometry: where the map view, the status panel,
// the message area and the monster list lie on the text screen, which map
// cell the map view centres on and which window of map cells is the
// player's line of sight. The view (view/viewport.h) lays it out and moves
// its centre; code of every layer reads it.
#pragma once

#include <vector>

#include "foundation/coord.h"

// One cell of the view's screen buffer.
struct view_screen_cell
{
    unsigned glyph = ' ';
    unsigned short colour = 0;
};

// Screen positions are 1-based; sizes are width and height. The sizes of
// the view are odd after a layout.
struct view_geometry
{
    coord_def term_pos{1, 1}, term_size{80, 24};
    coord_def view_pos{1, 1}, view_size{33, 17};
    coord_def hudp{40, 1}, hud_size{-1, -1};
    coord_def msg_pos{1, 18}, msg_size{80, 7};
    coord_def mlist_pos{40, 0}, mlist_size{-1, 18};
    // view_size.x x view_size.y cells, row by row (x fastest), as the redraw
    // fills them; replaced at every reset_view_geometry.
    std::vector<view_screen_cell> view_buffer;
    coord_def vgrdc;     // the map cell at the centre of the map view
    coord_def view_half; // half the view size
    // The player's line-of-sight square in map cells and on the screen.
    coord_def los_min, los_max;
    coord_def view_los_min, view_los_max;
    coord_def last_player_pos; // the player position last centred for
    coord_def mousep;          // the screen cell under the mouse
};
extern view_geometry yorel_view;
