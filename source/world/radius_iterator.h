// The cells within a radius of a centre, optionally only those in sight: the
// walk every area effect, summons and searches use. Sight is the player's
// (or a given line-of-sight grid's), so the walk stands with the level's
// records.
#pragma once

#include "foundation/coord.h"
#include "foundation/stuff.h"

// The cells within a radius of a centre, row by row, clipped to the playable
// area: a square with roguelike_metric, else a circle of radius squared.
class radius_iterator
{
public:
    radius_iterator(const coord_def& centre, int radius, bool roguelike_metric = true,
                    bool require_los = true, bool exclude_centre = false,
                    const env_show_grid* los = nullptr);

    void reset();
    bool done() const { return is_done; }

    explicit operator bool() const { return !is_done; }
    coord_def operator*() const;
    const coord_def* operator->() const;

    radius_iterator& operator++();
    radius_iterator& operator--();
    radius_iterator operator++(int);
    radius_iterator operator--(int);

private:
    void step();
    void step_back();
    bool on_valid_square() const;

    coord_def current, centre;
    int radius;
    bool roguelike_metric, require_los, exclude_centre;
    const env_show_grid* los_grid;
    bool is_done;
};
