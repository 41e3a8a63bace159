// The command help screens: the main help screen with the list of keys (the
// tutorial's shorter list while it runs) and the targeting keys.
#pragma once

#include <vector>

#include "foundation/format.h"

class ColumnLayout;

// The lines of the main help screen in its two columns: the list of keys,
// or the tutorial's short list while the tutorial runs.
std::vector<formatted_text> help_screen_lines();

// The list of keys on the help page with the help menu, opened at the first
// hotkey (0 none; '%' the aptitudes, '2' the manual's list of classes); with
// redraw_after the screen is cleared and redrawn afterwards.
void show_help_screen(int first_key, bool redraw_after);
// Fills both columns with the tutorial's short list of keys.
void add_tutorial_help_text(ColumnLayout& cols);
// The keys of looking around, targeting and firing on an easy-exit page.
void show_target_keys_help();
