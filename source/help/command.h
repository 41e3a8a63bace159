// The help screens: the main help menu with its pages (the command list,
// the lists of species and jobs, the aptitude table).
#pragma once

// Shows the help menu as if `first_key` had been pressed in it first
// ('%' the aptitudes, '1' the species, '2' the jobs; 0 none); with
// redraw_after the screen is cleared and redrawn afterwards.
// Interim: the help pages are still to come; the screen only says so and
// waits for a key (":" opens the notes journal during a game).
void show_help_screen(int first_key, bool redraw_after);
