// The status lights: the short coloured words at the foot of the status
// panel that show the player's burden, hunger and the effects acting on the
// character now ("Pray", "Tele", "Conf", "Pois" ...). The status panel
// redraws them whenever the light bits of `you` are set, which the main loop
// does at every step; the two colour rules also serve the panel's armour
// class.
#pragma once

#include <vector>

// One light: a console colour and a constant text.
struct panel_light
{
    int colour;
    const char* text;
};

// The colour of an effect: when it is about to run out, as given; otherwise
// blue, green, magenta and lightgrey brighten to their light forms and
// every other colour stays.
int light_colour(int colour, bool expiring);
// A harmful amount in three steps: red above high, yellow at low or below,
// lightred between.
int severity_colour(int value, int low, int high);

// The hunger light of a hunger level (0 starving .. 7 engorged; above 7
// reads as 0), with the vampire's words when asked; false for the normal
// level 4, which shows no light.
bool hunger_light(int hunger_level, bool vampire, panel_light& light);

// The lights that apply now, in their fixed order.
std::vector<panel_light> build_status_lights();

// Lays the lights out from column 1 of the row of the status area, left to
// right with wrapping, down to the panel's last row, and clears the rest of
// the area. Lights that find no room are dropped. Once the last light has
// gone out and the area was cleared, later calls with no lights write
// nothing.
void redraw_status_lights(int row);

// How many lights the last drawing call showed; 0 at start.
int last_light_count();
// Forgets the last drawing (for tests: the area counts as clear).
void reset_status_lights();
