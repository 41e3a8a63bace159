// The screen layout: where each region goes and how many cells it gets,
// from the window size, the fonts and the options. The dungeon view takes
// the top left, the message area goes under it (or over it in a short
// window), the status area to its right with the minimap below and the
// inventory panel at the bottom right; the text screen and the menu fill the
// window.
// Used by frontend/display_effects_fill, frontend/tilesdl, main.cc and view/viewport.
#pragma once

struct view_geometry;

// The font sizes the options leave at 0, chosen by the window size.
void set_font_size_defaults();
// set_font_size_defaults, place_regions and the pixel projection.
void vezaz_layout();

// The view geometry's positions as this front end has them: every panel at
// (1, 1) of its own region, no monster list, a 17 x 17 view until laid out.
void set_vezaz_view_geometry(view_geometry& geometry);
