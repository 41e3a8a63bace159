// Line of sight, the remembered map, the viewport and the per-turn redraw.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "menus/output.h"

// A full redraw when the player's turn counter has passed the last full
// view update (true), else nothing (false); monster movement then updates
// the cells concerned with update_view_cell.
bool view_update();
// The redraw requests of world/display_refresh.h: the view's drawing
// here and the status panel's (menus/output.h); start-up installs it before
// anything can ask for a redraw.
class view_display_refresh : public status_panel_refresh
{
public:
    void dungeon_view(bool draw_it, bool do_updates) override;
    void view_cell(const coord_def& cell, const monsters* leaving) override;
    void show_grid_cell(const coord_def& cell) override;
    void forget_cell(const coord_def& where) override;
    bool deferred_view() override;
    void whole_screen() override;
};
// The cloud pass and the monster pass of the redraw.
void show_clouds_in_view();
void show_monsters_in_view(bool do_updates);

// Forgets the remembered map of the level, keeping remembered items, mapped
// cells and, unless asked, the cells of detected items and monsters.
void clear_remembered_map(bool clear_detected_items, bool clear_detected_monsters);
// Runs the travel search again from the player (the travel colours of the
// map depend on it) and fills the list with the places it found, in order.
void reset_travel_colours(std::vector<coord_def>& features);

