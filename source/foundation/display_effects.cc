#include "foundation/display_effects.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/version.h"

REVISION("$Rev: 10484 $");

// A redraw skipped or a window left open would only hide that a program
// skipped its start-up.
[[noreturn]] static void unfilled(const char* name)
{
    fprintf(stderr, "display effects: %s called before the front end filled the table\n", name);
    fflush(stderr);
    abort();
}

display_effects_table unfilled_display_effects()
{
    display_effects_table table;
    table.redraw_if_needed = [] { unfilled("redraw_if_needed"); };
    table.add_view_overlay = [](const coord_def&, int) { unfilled("add_view_overlay"); };
    table.centre_view_on = [](const coord_def&, bool) { unfilled("centre_view_on"); };
    table.shift_view_with_player = [](const coord_def&) { unfilled("shift_view_with_player"); };
    table.lay_out_window = [] { unfilled("lay_out_window"); };
    table.set_mouse_cursor_cell = [](const coord_def&) { unfilled("set_mouse_cursor_cell"); };
    table.load_dungeon_view = [](const coord_def&) { unfilled("load_dungeon_view"); };
    table.clear_minimap = [] { unfilled("clear_minimap"); };
    table.refit_minimap = [] { unfilled("refit_minimap"); };
    table.update_minimap_cell = [](int, int) { unfilled("update_minimap_cell"); };
    table.update_inventory_panel = [] { unfilled("update_inventory_panel"); };
    table.screen_glyph_at = [](const coord_def&) -> unsigned { unfilled("screen_glyph_at"); };
    // Without a front end no window was opened, and the way out of the
    // program (also after a fatal error) must not stop short of its end.
    table.shut_window = [] {};
    return table;
}

display_effects_table display_effects = unfilled_display_effects();
