// Redraw requests. Code that changes what the screen shows (a monster moves,
// the player levels up, a level is entered) asks here for the parts of the
// screen concerned to be brought up to date; it never draws itself. The
// presentation, which knows how to draw them, answers (view/view.h, with the
// status panel's part in menus/output.h), and start-up installs the answer
// (see foundation/installed_interface.h) before anything can ask. Most
// requests also bring the show grid and the remembered map up to date, so
// a request without it stops the program rather than pass.
#pragma once

#include <string>

#include "foundation/installed_interface.h"

struct coord_def;
struct monsters;

class display_refresh_interface
{
public:
    // The map view: see redraw_dungeon_view.
    virtual void dungeon_view(bool draw_it, bool do_updates) = 0;
    // One cell in sight, drawn: see redraw_view_cell.
    virtual void view_cell(const coord_def& cell, const monsters* leaving) = 0;
    // One cell's show grid entry, not drawn: see update_view_cell.
    virtual void show_grid_cell(const coord_def& cell) = 0;
    // One cell of the remembered map forgotten: see forget_map_cell.
    virtual void forget_cell(const coord_def& where) = 0;
    // The deferred full redraw: see flush_deferred_redraw.
    virtual bool deferred_view() = 0;
    // The status panel and its rows: see the functions of the same names.
    virtual void status_panel() = 0;
    virtual void status_frame() = 0;
    virtual void title_line(const std::string& name, const std::string& title) = 0;
    virtual void place_line() = 0;
    virtual void turn_counter() = 0;
    // The whole screen: see redraw_screen.
    virtual void whole_screen() = 0;

protected:
    ~display_refresh_interface() = default;
};

extern installed_interface<display_refresh_interface> display_refresh;

// Brings the map view up to date with the world: line of sight, the show
// grid with the items, clouds and monsters in view (sleeping and wandering
// monsters may notice the player with do_updates), then with draw_it the
// remembered map of every cell in sight, the text view and the tiles of the
// map view, handed to the front end unless the player rests, runs with a
// negative "travel_delay" or sleeps. The world turn passes true for both;
// most other callers pass (true, false).
void redraw_dungeon_view(bool draw_it, bool do_updates);
// Brings one cell in sight up to date everywhere the full redraw would,
// without one: the show grid, the remembered map, the text view and the
// dungeon view's words (no layer change), showing what the cell holds now
// but the `leaving` monster, which is dying or leaving. Nothing for the
// player's cell, a cell out of sight or in the arena.
void redraw_view_cell(const coord_def& cell, const monsters* leaving = nullptr);
// Refreshes the show grid at one cell in view (not the player's own):
// feature, item, cloud and monster, without drawing.
void update_view_cell(const coord_def& cell);
// Forgets the player's memory of the cell: the remembered object, flags and
// colour, its mini-map cell and its remembered monster tile; the remembered
// background becomes the plain tile of the feature there.
void forget_map_cell(const coord_def& where);
// The deferred full redraw of a monster's move: a full redraw when the
// player's turn counter has passed the last full view update (true), else
// nothing (false); monster movement then updates the cells concerned with
// update_view_cell.
bool flush_deferred_redraw();

// The status panel redraws the items whose redraw flags of `you` are set
// and clears the flags.
void redraw_status_panel();
// Clears the panel's text regions and draws its title rows and fixed labels.
void redraw_status_frame();
// The panel's name and title row and the level, species and god row.
void redraw_title_line(const std::string& name, const std::string& title);
// The panel's "Place: " row.
void redraw_place_line();
// The turn count on the panel's gold row.
void redraw_turn_counter();

// Draws the whole screen afresh: in a game, the status panel with every item
// flagged, the turn count and the map view (a level entry is noted on the
// way, without a journal note); before a game, only a cleared screen.
void redraw_screen();
