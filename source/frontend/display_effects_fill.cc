// The window's and the view's answers to what play asks of the display.
// No header of its own: these are the methods of window_display_effects,
// declared with the window in frontend/tilesdl.h.
#include "foundation/version.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "view/viewport.h"

REVISION("$Rev: 10484 $");

void window_display_effects::redraw_if_needed()
{
    // Draws only when the framework reports a redraw as due, so repeated calls cost little;
    // redraw_window below draws unconditionally.
    if (vezaz_framework.needs_redraw())
        vezaz_framework.redraw();
}

void window_display_effects::redraw_window() { vezaz_framework.redraw(); }

void window_display_effects::add_view_overlay(const coord_def& cell, int tile)
{
    vezaz_framework.add_view_overlay(cell, tile);
}

void window_display_effects::centre_view_on(const coord_def& cell, bool forced)
{
    set_view_centre(yorel_view, cell, forced);
}

// The leading :: in the body picks the free function of the same name. Without it the call would
// find this method again and recurse without end.
void window_display_effects::shift_view_with_player(const coord_def& new_pos)
{
    ::shift_view_with_player(new_pos);
}

void window_display_effects::lay_out_window()
{
    // The view's own layout runs before the window's, so vezaz_layout starts with yorel_view
    // already laid out.
    layout_view(yorel_view);
    vezaz_layout();
}

void window_display_effects::set_mouse_cursor_cell(const coord_def& cell)
{
    // Names the mouse's cursor kind, so a cursor of another kind is not what this call moves.
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, cell);
}

void window_display_effects::load_dungeon_view(const coord_def& centre)
{
    vezaz_framework.load_dungeon_view(nullptr, centre);
}

void window_display_effects::clear_minimap() { vezaz_framework.clear_minimap(); }

void window_display_effects::refit_minimap() { vezaz_framework.refit_minimap(); }

void window_display_effects::update_minimap_cell(int x, int y)
{
    vezaz_framework.update_minimap_cell(x, y);
}

void window_display_effects::update_inventory_panel() { vezaz_framework.update_inventory_panel(); }

unsigned window_display_effects::screen_glyph_at(const coord_def& cell)
{
    // Qualified with :: for the same reason as in shift_view_with_player: the unqualified name is
    // this method.
    return ::screen_glyph_at(cell);
}

void window_display_effects::shut_window() { vezaz_framework.shutdown(); }
