/*
 * Traces the eight straight and diagonal lines out of a centre and records in a small grid which
 * of their cells are visible or blocked for one monster. The grid is indexed relative to the
 * centre, so monster, centre and range are set before the fill, and the centre must stay put while
 * answers are read. The last function stands apart and judges from foe, sight and attitude whether
 * a monster is busy.
 */
#include "world/monster_los.h"

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/activity_interrupts.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10484 $");

static constexpr int FIELD_VISIBLE = 1;
static constexpr int FIELD_BLOCKED = -1;

monster_los::monster_los() = default;

monster_los::~monster_los() = default;

// Only a pointer is kept, so the monster must outlive the fill. A different centre has to be set
// after this call, which overwrites it.
void monster_los::attach_monster(const monsters& mon)
{
    monster = &mon;
    centre_x = mon.pos().x;
    centre_y = mon.pos().y;
}

void monster_los::set_centre(int x, int y)
{
    if (!in_bounds(x, y))
        return;
    centre_x = x;
    centre_y = y;
}

void monster_los::set_range(int r)
{
    ASSERT(r >= 1 && r <= LOS_RADIUS);
    range = r;
}

int monster_los::field_index_x(int x) const
{
    const int ix = x - centre_x + LOS_RADIUS;
    ASSERT(ix >= 0 && ix < LSIZE);
    return ix;
}

int monster_los::field_index_y(int y) const
{
    const int iy = y - centre_y + LOS_RADIUS;
    ASSERT(iy >= 0 && iy < LSIZE);
    return iy;
}

coord_def monster_los::field_cell(int ix, int iy) const
{
    const int px = ix + centre_x - LOS_RADIUS;
    const int py = iy + centre_y - LOS_RADIUS;
    ASSERT(in_bounds(px, py));
    return coord_def(px, py);
}

int monster_los::sight_value_at(int x, int y) const
{
    const int dx = x - centre_x;
    const int dy = y - centre_y;
    // Testing the circle first keeps far cells away from the index asserts. With radius 8 a
    // diagonal counts up to 5 steps (25 + 25 = 50) and reads blocked from step 6 (72 > 64),
    // whatever the field holds.
    if (dx * dx + dy * dy > LOS_RADIUS * LOS_RADIUS)
        return FIELD_BLOCKED;
    return sight_field[field_index_x(x)][field_index_y(y)];
}

bool monster_los::sees_cell(const coord_def& cell) const
{
    return sight_value_at(cell.x, cell.y) == FIELD_VISIBLE;
}

bool monster_los::unknown_at(int x, int y) const { return sight_value_at(x, y) == 0; }

bool monster_los::blocked_at(int x, int y) const { return sight_value_at(x, y) == FIELD_BLOCKED; }

void monster_los::set_sight_value(int x, int y, bool blocked, bool overwrite)
{
    int& entry = sight_field[field_index_x(x)][field_index_y(y)];
    if (!overwrite && entry != 0)
        return;
    entry = blocked ? FIELD_BLOCKED : FIELD_VISIBLE;
}

bool monster_los::feature_blocks(const monsters* mon, int feature)
{
    return grid_is_solid(feature) || (mon && !monster_habitable_grid(*mon, feature));
}

// The centre is never written here, so in a new object it stays unknown, as do cells past the
// range.
void monster_los::fill_sight_field()
{
    // Distance outermost, so a spoke's nearer cells are settled first: once
    // a cell on a spoke blocks, the cells beyond it on that spoke read
    // blocked too, and monster travel never looks through a wall.
    for (int i = 1; i <= range; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k)
            {
                if (j == 0 && k == 0)
                    continue;
                const int x = centre_x + j * i;
                const int y = centre_y + k * i;
                if (!in_bounds(x, y))
                    continue;
                if (!feature_blocks(monster, grd[x][y]))
                {
                    set_sight_value(x, y, false, false);
                    continue;
                }
                set_sight_value(x, y, true, false);
                // With range 4 and a wall at step 2, steps 3 and 4 are blocked here; known entries
                // stay, so later passes cannot turn them visible.
                for (int beyond = i + 1; beyond <= range; ++beyond)
                {
                    const int bx = centre_x + j * beyond;
                    const int by = centre_y + k * beyond;
                    if (in_bounds(bx, by))
                        set_sight_value(bx, by, true, false);
                }
            }
}

bool monster_engaged_with_foe(const monsters& mon)
{
    if (monster_foe_is_monster(mon))
        return true;
    // Placed after the foe test, so arena monsters fighting each other still count as engaged.
    if (yorel_state.arena)
        return false;
    if (!mon.can_see(&you))
        return false;
    if (!monster_peaceful_attitude(mon))
        return true;
    return activity_monsters_threaten_player();
}
