// Redraw requests, passed on to the entries the presentation filled in.
#include "foundation/display_refresh.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/version.h"

REVISION("$Rev: 10451 $");

// The one table behind every redraw function here. As a static inside the function it is built on
// first use, so even code run during static initialisation can reach it, and the reference lets
// start-up fill the entries in place.
display_refresh_table& display_refresh()
{
    static display_refresh_table table;
    return table;
}

// The entry, or a loud end of the program when start-up left it empty.
template <typename Entry> static Entry _filled(Entry entry, const char* name)
{
    // An empty entry is caught before the caller can call it, and its name says which one start-up
    // has to fill.
    if (!entry)
    {
        std::fprintf(stderr, "display_refresh.%s was asked for before it was filled\n", name);
        // abort() need not flush open streams, so the message is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    return entry;
}

void redraw_dungeon_view(bool draw_it, bool do_updates)
{
    _filled(display_refresh().dungeon_view, "dungeon_view")(draw_it, do_updates);
}

void redraw_view_cell(const coord_def& cell, const monsters* leaving)
{
    _filled(display_refresh().view_cell, "view_cell")(cell, leaving);
}

void update_view_cell(const coord_def& cell)
{
    _filled(display_refresh().show_grid_cell, "show_grid_cell")(cell);
}

void forget_map_cell(const coord_def& where)
{
    _filled(display_refresh().forget_cell, "forget_cell")(where);
}

// The one request with an answer: the entry's result goes back to the caller.
bool flush_deferred_redraw()
{
    return _filled(display_refresh().deferred_view, "deferred_view")();
}

void redraw_status_panel() { _filled(display_refresh().status_panel, "status_panel")(); }

void redraw_status_frame() { _filled(display_refresh().status_frame, "status_frame")(); }

void redraw_title_line(const std::string& name, const std::string& title)
{
    _filled(display_refresh().title_line, "title_line")(name, title);
}

void redraw_place_line() { _filled(display_refresh().place_line, "place_line")(); }

void redraw_turn_counter() { _filled(display_refresh().turn_counter, "turn_counter")(); }

void redraw_screen() { _filled(display_refresh().whole_screen, "whole_screen")(); }
