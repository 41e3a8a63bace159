// Redraw requests, passed on to the answer the presentation gave.
#include "world/display_refresh.h"

#include "foundation/version.h"

REVISION("$Rev: 10451 $");

// The one slot behind every function below. They forward their arguments unchanged and do not test
// installed() first, so start-up must have filled it before the first request.
installed_interface<display_refresh_interface> display_refresh("display_refresh");

void redraw_dungeon_view(bool draw_it, bool do_updates)
{
    display_refresh->dungeon_view(draw_it, do_updates);
}

void redraw_view_cell(const coord_def& cell, const monsters* leaving)
{
    display_refresh->view_cell(cell, leaving);
}

void update_view_cell(const coord_def& cell) { display_refresh->show_grid_cell(cell); }

void forget_map_cell(const coord_def& where) { display_refresh->forget_cell(where); }

// The result is the presentation's own and must not be dropped: on false no full redraw took
// place, and the caller still has to update the cells concerned.
bool flush_deferred_redraw() { return display_refresh->deferred_view(); }

void redraw_status_panel() { display_refresh->status_panel(); }

void redraw_status_frame() { display_refresh->status_frame(); }

void redraw_title_line(const std::string& name, const std::string& title)
{
    display_refresh->title_line(name, title);
}

void redraw_place_line() { display_refresh->place_line(); }

void redraw_turn_counter() { display_refresh->turn_counter(); }

void redraw_screen() { display_refresh->whole_screen(); }
