// The command help screens: the main help screen with the list of keys (the
// tutorial's shorter list while it runs) and the targeting keys.
#pragma once

class ColumnLayout;

// The list of keys on the help page with the help menu, opened at the first
// hotkey (0 none; '%' the aptitudes, '2' the manual's list of classes); with
// redraw_after the screen is cleared and redrawn afterwards.
void show_help_screen(int first_key, bool redraw_after);
// Fills both columns with the tutorial's short list of keys.
void add_tutorial_help_text(ColumnLayout& cols);
// The keys of looking around, targeting and firing on an easy-exit page.
void show_target_keys_help();
