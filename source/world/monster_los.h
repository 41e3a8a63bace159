// A monster's straight and diagonal lines of sight, for monster travel: the
// cells on the eight lines out of a centre that the monster could see or
// reach in a straight line, a cell it cannot pass counting as blocking.
// Made on the stack per query, configured, filled once and asked.
#pragma once

#include "foundation/coord.h"
#include "foundation/defines.h"

struct monsters;

// The side of the sight field: the centre and LOS_RADIUS cells each way.
constexpr int LSIZE = 2 * LOS_RADIUS + 1;

class monster_los
{
public:
    monster_los();
    virtual ~monster_los();

    // The monster whose abilities decide what blocks; the centre becomes
    // its position.
    void attach_monster(const monsters& mon);
    // Ignored unless (x, y) is in_bounds.
    void set_centre(int x, int y);
    // 1..LOS_RADIUS.
    void set_range(int r);
    void fill_sight_field();

    // 1 visible, -1 blocked, 0 not known; -1 beyond squared distance 64.
    int sight_value_at(int x, int y) const;
    bool sees_cell(const coord_def& cell) const;
    bool unknown_at(int x, int y) const;
    bool blocked_at(int x, int y) const;
    // Unless overwrite, a known entry stays.
    void set_sight_value(int x, int y, bool blocked, bool overwrite);

    // Solid, or a feature the monster (when given) cannot pass.
    static bool feature_blocks(const monsters* mon, int feature);

protected:
    int field_index_x(int x) const;
    int field_index_y(int y) const;
    coord_def field_cell(int ix, int iy) const;

    int centre_x = 0;
    int centre_y = 0;
    const monsters* monster = nullptr;
    int range = LOS_RADIUS;
    int sight_field[LSIZE][LSIZE] = {};
};

// The monster is busy with its foe: its foe is another monster, or (outside
// arena mode) it sees the player, and for a friendly or good neutral
// monster there is also a threatening monster in the player's view.
bool monster_engaged_with_foe(const monsters& mon);
