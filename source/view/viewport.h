// The viewport geometry: where the map view, the status panel, the message
// area and the monster list lie on the text screen, which map cell the map
// view centres on and which window of map cells is the player's line of
// sight. Laid out from the screen size and the layout options at start and
// after a resize; the centre follows the player on every move by the scroll
// rules. The redraw, the sight queries and the level map translate between
// map cells and screen positions through it.
#pragma once

#include <string>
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

// Moves the view centre so that cell (normally the player's) shows by the
// scroll rules (at once when forced), then updates the line-of-sight
// windows and the last player position.
void set_view_centre(view_geometry& view, const coord_def& cell, bool forced);
// For the player moved together with the surroundings: the view centre
// moves by the player's offset and stays there.
void shift_view_with_player(const coord_def& new_pos);
// Half size, a fresh view buffer, and the view centred on the player. The
// front end calls it after it changes the view size.
void reset_view_geometry(view_geometry& view);

// The text layouts for a screen of width x height: the normal one (the
// monster list under the status panel) or, when allowed and it fits, the
// alternate one (the list left of the view). Positions that no layout could
// place stay -1.
void lay_out_text_screen(view_geometry& view, int width, int height);
// Lays the screen out from its size and the options, applies the front
// end's own geometry, then reset_view_geometry.
void layout_view(view_geometry& view);
// After the terminal changed size: the installed resize hook, else a new
// layout; with redraw, the whole screen is drawn again.
void relayout_after_resize(bool redraw);

// The display width of a text for message layout: the run state's width
// hook when one is installed, else its length in bytes.
int string_display_width(const std::string& text);
// value = min(value + amount, maximum); the amount may be negative.
void grow_up_to(int& value, int amount, int maximum);

// The map rectangle the map view shows (both corners included), inside the
// map.
coord_def view_map_top_left();
coord_def view_map_bottom_right();
