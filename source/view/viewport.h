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
#include "foundation/view_geometry.h"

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
