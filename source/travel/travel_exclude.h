// Travel exclusions: circles on the current level that the player marked as
// dangerous, which travel and explore never enter. The level map's keys and
// the automatic exclusions of monsters make and remove them; the travel
// cache keeps each ordinary level's list.
#pragma once

#include <vector>

#include "foundation/coord.h"
#include "foundation/stuff.h"

// The radius the exclusion commands give a new exclusion, and the one a
// radius cycle shrinks it to.
constexpr int EXCLUSION_RADIUS = 8;
constexpr int EXCLUSION_RADIUS_SMALL = 1;

struct travel_exclusion
{
    coord_def pos;
    int radius = EXCLUSION_RADIUS;
    // 19 by 19 around pos: non-zero where the exclusion may cover a square.
    env_show_grid area;
    bool uptodate = false;

    travel_exclusion(const coord_def& centre, int rad);

    // Computes area from what the player knows of the squares around.
    void set_area();
    // The exclusion covers the square.
    bool affects(const coord_def& p) const;
};

// The exclusions of the current level, oldest first.
extern std::vector<travel_exclusion> travel_exclusions;

bool is_excluded(const coord_def& pos);
// The exclusion centred exactly on the square, or none.
travel_exclusion* find_exclude_root(const coord_def& pos);
bool is_exclude_root(const coord_def& pos);
// The radius of the exclusion centred on the square; -1 when none.
int exclude_radius_at(const coord_def& pos);

// Recomputes every exclusion's area (start-up, after loading).
void refresh_exclusions();
// Removes the exclusion centred on the square, else adds one of the radius.
// Nothing where the level forbids mapping or off the playable area.
void set_exclude(const coord_def& pos, int radius);
// Removes the exclusion centred there, else adds one of radius 8.
void toggle_exclude(const coord_def& pos);
// Radius 8 becomes 1; radius 1 is removed; nothing without an exclusion
// centred there.
void cycle_exclude_radius(const coord_def& pos);
// Removes every exclusion of the level.
void clear_excludes();
// Redraws the minimap cells of the 17 by 17 square around the square.
void update_minimap_around(int x, int y);

// Exclusions need nothing from newly seen cells; the view tells them anyway.
void exclusion_los_update(const std::vector<coord_def>& newly_seen);
void exclusion_los_update_cell(const coord_def& cell);
