// What play asks of the window beyond text: a missile or an explosion drawn
// over a map cell, the view centred on a cell, the minimap kept up to date,
// the inventory panel refreshed, the glyph the map shows at a cell, the
// window redrawn or closed. The front end and the view fill the table at
// start-up (fill_display_effects in frontend/tilesdl.h), in every program
// that runs game code: the game, the test mains, the benchmarks and the
// fuzz targets' shared set-up. An entry nobody filled stops the program,
// naming the entry; only closing the window does nothing then, as no front
// end opened one.
#pragma once

#include "foundation/coord.h"

struct display_effects_table
{
    // Draws the window now if anything asked for a redraw.
    void (*redraw_if_needed)();
    // The tile drawn over the map cell until the overlays are cleared.
    void (*add_view_overlay)(const coord_def& cell, int tile);
    // Moves the view centre so that the cell shows by the scroll rules (at
    // once when forced).
    void (*centre_view_on)(const coord_def& cell, bool forced);
    // For the player moved together with the surroundings: the view centre
    // moves by the player's offset.
    void (*shift_view_with_player)(const coord_def& new_pos);
    // Lays the text screen and then the window's regions out again from
    // their sizes and the options.
    void (*lay_out_window)();
    // The pointer's cell on the map, for the cursor drawn there.
    void (*set_mouse_cursor_cell)(const coord_def& cell);
    // The map view of a level just entered, centred on the cell.
    void (*load_dungeon_view)(const coord_def& centre);
    void (*clear_minimap)();
    void (*refit_minimap)();
    void (*update_minimap_cell)(int x, int y);
    void (*update_inventory_panel)();
    // The glyph the map shows at the cell now: what is in view there, else
    // what the cell remembers.
    unsigned (*screen_glyph_at)(const coord_def& cell);
    // Closes the window on the way out of the program.
    void (*shut_window)();
};

// The table as it starts: every entry but shut_window stops the program
// naming itself.
display_effects_table unfilled_display_effects();

extern display_effects_table display_effects;
