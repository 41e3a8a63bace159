// The status panel: the stat region of the tiles window beside the map, with
// the character's name and title, level, species and god, hit and magic
// points with a bar each, armour class, evasion and shield class, the three
// stats, optionally gold and the turn count, the experience pool, the place,
// the wielded weapon, the quiver and the status lights.
//
// The panel never polls: whoever changes a value it shows sets the matching
// redraw flag of `you`, and redraw_status_panel draws exactly the flagged
// items and clears their flags. The main loop calls it at the start of every
// step; the full-screen redraw calls redraw_status_frame first and sets every
// flag. The title, place and turn rows have redraw calls of their own.
//
// Drawing never changes what the player record holds beyond clearing the
// redraw flags: stats outside 0..72 are shown clamped, and a value above its
// maximum shows a full bar.
#pragma once

#include <string>

#include "world/display_refresh.h"

// One horizontal bar of the panel (hit points or magic points).
struct panel_bar
{
    int fill_colour;  // background of the filled part
    int loss_colour;  // the part filled at the last drawing and not now
    int empty_colour; // the rest
    // The filled length drawn last; -1 at start and after a drawing with a
    // maximum of 0 or less.
    int shown_length = -1;
    // When not 0 and the turn count has reached it, the bar's row is marked
    // for redrawing, so a loss shows its tail for four turns.
    int redraw_turn = 0;

    // Draws the bar for value of max_val on the row, from column 19 to the
    // panel's right edge.
    void draw(int value, int max_val, int row);
};

// The two bars of the panel, which keep their state for the whole run.
panel_bar& hp_panel_bar();
panel_bar& mp_panel_bar();
// Both bars and the lights as at start (for tests).
void reset_status_panel_state();

// The panel answers these redraw requests of world/display_refresh.h
// (the view's answer, view/view.h, derives from this one):
// - redraw_status_panel redraws the flagged items and clears their flags; it
//   asks the window to repaint when any of the ten item flags was set. Gold
//   is redrawn on every call while show_gold_turns is on, and the lights
//   whenever their bits are.
// - redraw_status_frame clears every text region and draws the title rows
//   and the fixed labels; the values follow from redraw_status_panel with
//   every flag set.
// - redraw_title_line: rows 1 and 2, the name and title, cut to the panel's
//   width, and the level, species and god.
// - redraw_place_line: the "Place: " row.
// - redraw_turn_counter: the turn count on the gold row while
//   show_gold_turns is on; silent while running or resting, and while
//   travelling with travel_delay -1.
class status_panel_refresh : public display_refresh_interface
{
public:
    void status_panel() override;
    void status_frame() override;
    void title_line(const std::string& name, const std::string& title) override;
    void place_line() override;
    void turn_counter() override;
};
// The magic points text and bar (the panel passes column 1, row 4).
void redraw_mp_line(int x, int y);
// The dexterity value (the panel passes column 19, row 7).
void redraw_dex_line(int x, int y);

// The colour of a stat (0 strength, 1 intelligence, 2 dexterity) by the
// stat_colour thresholds (the first match wins), a divine or magical boost
// (lightblue), a drained value (yellow) or lightgrey.
int stat_display_colour(int stat);
// The digits of n, 1..4 (4 for every n from 1000 up, 1 for negative n).
int digit_count(int n);
