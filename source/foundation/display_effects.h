// What play asks of the window beyond text: a missile or an explosion drawn
// over a map cell, the view centred on a cell, the minimap kept up to date,
// the inventory panel refreshed, the glyph the map shows at a cell, the
// window redrawn or closed. The front end and the view answer
// (frontend/tilesdl.h), and start-up installs the answer (see
// foundation/installed_interface.h) in every program that runs game code.
// Only closing the window does without it (shut_display_window), as no
// front end opened one.
#pragma once

#include "foundation/coord.h"
#include "foundation/installed_interface.h"

class display_effects_interface
{
public:
    // Draws the window now if anything asked for a redraw.
    virtual void redraw_if_needed() = 0;
    // Draws the window now.
    virtual void redraw_window() = 0;
    // The tile drawn over the map cell until the overlays are cleared.
    virtual void add_view_overlay(const coord_def& cell, int tile) = 0;
    // Moves the view centre so that the cell shows by the scroll rules (at
    // once when forced).
    virtual void centre_view_on(const coord_def& cell, bool forced) = 0;
    // For the player moved together with the surroundings: the view centre
    // moves by the player's offset.
    virtual void shift_view_with_player(const coord_def& new_pos) = 0;
    // Lays the text screen and then the window's regions out again from
    // their sizes and the options.
    virtual void lay_out_window() = 0;
    // The pointer's cell on the map, for the cursor drawn there.
    virtual void set_mouse_cursor_cell(const coord_def& cell) = 0;
    // The map view of a level just entered, centred on the cell.
    virtual void load_dungeon_view(const coord_def& centre) = 0;
    virtual void clear_minimap() = 0;
    virtual void refit_minimap() = 0;
    virtual void update_minimap_cell(int x, int y) = 0;
    virtual void update_inventory_panel() = 0;
    // The glyph the map shows at the cell now: what is in view there, else
    // what the cell remembers.
    virtual unsigned screen_glyph_at(const coord_def& cell) = 0;
    // Closes the window on the way out of the program.
    virtual void shut_window() = 0;

protected:
    ~display_effects_interface() = default;
};

extern installed_interface<display_effects_interface> display_effects;

// Closes the window through the installed answer; without one no window was
// opened, and the way out of the program (also after a fatal error) must not
// stop short of its end, so it does nothing.
void shut_display_window();
