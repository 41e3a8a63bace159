/*
 * Walks the cells around a centre row by row and stops on those that pass the bounds, range, sight
 * and centre tests. The step functions move one cell, wrap at a row's end and set is_done on
 * leaving the last row; ++ and -- repeat them until on_valid_square accepts a cell or the walk is
 * done. Test for done before reading the position, which then lies outside the square.
 */
#include "world/radius_iterator.h"

#include "foundation/version.h"
#include "world/los.h"

REVISION("$Rev: 10817 $");

radius_iterator::radius_iterator(const coord_def& centre_in, int radius_in, bool roguelike,
                                 bool need_los, bool no_centre, const env_show_grid* los)
    : centre(centre_in), radius(radius_in), roguelike_metric(roguelike), require_los(need_los),
      exclude_centre(no_centre), los_grid(los), is_done(false)
{
    reset();
}

void radius_iterator::reset()
{
    is_done = false;
    current.set(centre.x - radius, centre.y - radius);
    // The corner itself may be off the map or out of sight, so ++ moves on to the first valid
    // cell, or to done if there is none.
    if (!on_valid_square())
        ++(*this);
}

bool radius_iterator::on_valid_square() const
{
    if (!in_bounds(current))
        return false;
    // With radius 2, offset (2,0) gives 4 and stays, while (2,1) gives 5 and is dropped.
    if (!roguelike_metric && distance_squared(current, centre) > radius * radius)
        return false;
    if (require_los)
    {
        // A given grid is asked for sight from the centre; without one the player's own sight
        // decides, wherever the centre lies.
        if (los_grid)
        {
            if (!grid_sees_cell(*los_grid, centre, current))
                return false;
        }
        else if (!player_sees_cell(current))
            return false;
    }
    if (exclude_centre && current == centre)
        return false;
    return true;
}

void radius_iterator::step()
{
    const int min_x = centre.x - radius > X_BOUND_1 ? centre.x - radius : X_BOUND_1;
    const int max_x = centre.x + radius < X_BOUND_2 ? centre.x + radius : X_BOUND_2;
    const int max_y = centre.y + radius < Y_BOUND_2 ? centre.y + radius : Y_BOUND_2;

    if (current.x + 1 > max_x)
    {
        current.x = min_x;
        current.y++;
        if (current.y > max_y)
            is_done = true;
    }
    else
        current.x++;
}

void radius_iterator::step_back()
{
    const int min_x = centre.x - radius > X_BOUND_1 ? centre.x - radius : X_BOUND_1;
    const int max_x = centre.x + radius < X_BOUND_2 ? centre.x + radius : X_BOUND_2;
    const int min_y = centre.y - radius > Y_BOUND_1 ? centre.y - radius : Y_BOUND_1;

    if (current.x - 1 < min_x)
    {
        current.x = max_x;
        current.y--;
        if (current.y < min_y)
            is_done = true;
    }
    else
        current.x--;
}

coord_def radius_iterator::operator*() const { return current; }

const coord_def* radius_iterator::operator->() const { return &current; }

radius_iterator& radius_iterator::operator++()
{
    do
        step();
    while (!is_done && !on_valid_square());
    return *this;
}

radius_iterator& radius_iterator::operator--()
{
    do
        step_back();
    while (!is_done && !on_valid_square());
    return *this;
}

radius_iterator radius_iterator::operator++(int)
{
    const radius_iterator copy = *this;
    ++(*this);
    return copy;
}

radius_iterator radius_iterator::operator--(int)
{
    const radius_iterator copy = *this;
    --(*this);
    return copy;
}
