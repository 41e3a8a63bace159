#include "levelgen/tilehalo.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/env.h"

REVISION("$Rev: 10447 $");

// Positions in a halo set: the side of the haloed area a cell lies on.
enum halo_position
{
    HALO_N = 0,
    HALO_NE = 1,
    HALO_E = 2,
    HALO_SE = 3,
    HALO_S = 4,
    HALO_SW = 5,
    HALO_W = 6,
    HALO_NW = 7,
    HALO_NONE = 8 // inside the area, or cut off on two opposite sides
};

bool feature_in_neighbourhood(dungeon_feature_type feat, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (map_bounds(x + dx, y + dy) && grd[x + dx][y + dy] == feat)
                return true;
    return false;
}

int halo_jitter(int k) { return (k + random_range(-1, 1) + 8) % 8; }

static int _coin(int a, int b) { return coinflip() ? a : b; }

// What an orthogonal neighbour tells: on the map and passable, and then
// inside the halo (the feature in its neighbourhood) or outside it.
struct halo_side
{
    bool in = false;
    bool out = false;
};

static halo_side _side(dungeon_feature_type feat, int x, int y)
{
    halo_side side;
    if (!map_bounds(x, y) || grd[x][y] < DNGN_FLOOR)
        return side;
    side.in = feature_in_neighbourhood(feat, x, y);
    side.out = !side.in;
    return side;
}

// The floor tile's place in the set; the unsigned difference of a floor
// outside the set matches no position.
static unsigned _position_of(int x, int y, int first_tile)
{
    return static_cast<unsigned>(env.tile_flavours[x][y].floor - first_tile);
}

static int _halo_position(dungeon_feature_type feat, int x, int y, int first_tile)
{
    const halo_side w = _side(feat, x - 1, y), e = _side(feat, x + 1, y);
    const halo_side n = _side(feat, x, y - 1), s = _side(feat, x, y + 1);

    if ((w.out && e.out) || (n.out && s.out))
        return HALO_NONE;
    if (w.out)
    {
        if (n.out)
            return HALO_NW;
        if (s.out)
            return HALO_SW;
        if (n.in && s.in)
            return HALO_W;
        if (n.in && e.in)
            return HALO_SW;
        if (!n.in && s.in && e.in)
            return HALO_NW;
        if (n.in)
            return _coin(HALO_W, HALO_SW);
        if (!s.in)
            return halo_jitter(HALO_W);
        return _coin(HALO_W, HALO_NW);
    }
    if (e.out)
    {
        if (n.out)
            return HALO_NE;
        if (s.out)
            return HALO_SE;
        if (n.in && s.in)
            return HALO_E;
        if (n.in && w.in)
            return HALO_SE;
        if (!n.in && s.in && w.in)
            return HALO_NE;
        if (n.in)
            return _coin(HALO_E, HALO_SE);
        if (s.in)
            return _coin(HALO_E, HALO_NE);
        return halo_jitter(HALO_E);
    }
    if (n.out)
    {
        if (e.in && w.in)
            return HALO_N;
        if (e.in && s.in)
            return HALO_NW;
        if (!e.in && w.in && s.in)
            return HALO_NE;
        // The fallback, also for east in with south not in.
        if (e.in)
            return _coin(HALO_N, HALO_NW);
        if (!w.in)
            return halo_jitter(HALO_N);
        return _coin(HALO_N, HALO_NE);
    }
    if (s.out)
    {
        if (e.in && w.in)
            return HALO_S;
        if (e.in && n.in)
            return HALO_SW;
        if (!e.in && w.in && n.in)
            return HALO_SE;
        if (!e.in && !w.in)
            return halo_jitter(HALO_S);
        if (!e.in)
            return _coin(HALO_S, HALO_SE);
        return _coin(HALO_S, HALO_SW);
    }
    if (n.in && s.in)
    {
        // Follow the edge the north neighbour already shows.
        const unsigned d = _position_of(x, y - 1, first_tile);
        if (d == HALO_NE || d == HALO_E)
            return HALO_E;
        if (d == HALO_W || d == HALO_NW)
            return HALO_W;
        return HALO_NONE;
    }
    if (e.in && w.in)
    {
        const unsigned d = _position_of(x - 1, y, first_tile);
        if (d == HALO_NW || d == HALO_N)
            return HALO_N;
        if (d == HALO_S || d == HALO_SW)
            return HALO_S;
        return HALO_NONE;
    }
    if (n.in)
        return w.in ? HALO_SE : e.in ? HALO_SW : HALO_NONE;
    if (s.in)
        return w.in ? HALO_NE : e.in ? HALO_NW : HALO_NONE;
    return HALO_NONE;
}

void floor_halo(dungeon_feature_type feat, int first_tile)
{
    ASSERT(first_tile >= 0 && first_tile < TILE_DNGN_MAX);
    ASSERT(dngn_tile_variant_count(first_tile) == 9);

    // x outer and y inner: the north and west neighbours are done before
    // the cell that follows their edge.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            if (grd[x][y] < DNGN_FLOOR || !feature_in_neighbourhood(feat, x, y))
                continue;
            env.tile_flavours[x][y].floor = first_tile + _halo_position(feat, x, y, first_tile);
        }

    // Two edges that meet head-on become a pair of corners.
    for (int y = 0; y < GYM - 1; ++y)
        for (int x = 0; x < GXM - 1; ++x)
        {
            uint16_t& here = env.tile_flavours[x][y].floor;
            uint16_t& east = env.tile_flavours[x + 1][y].floor;
            uint16_t& south = env.tile_flavours[x][y + 1].floor;
            const unsigned t = _position_of(x, y, first_tile);
            const unsigned e = _position_of(x + 1, y, first_tile);
            const unsigned s = _position_of(x, y + 1, first_tile);
            if (t == HALO_N && e == HALO_S)
            {
                here = first_tile + HALO_NE;
                east = first_tile + HALO_SW;
            }
            else if (t == HALO_S && e == HALO_N)
            {
                here = first_tile + HALO_SE;
                east = first_tile + HALO_NW;
            }
            else if (t == HALO_E && s == HALO_W)
            {
                here = first_tile + HALO_SE;
                south = first_tile + HALO_NW;
            }
            else if (t == HALO_W && s == HALO_E)
            {
                here = first_tile + HALO_NE;
                south = first_tile + HALO_SW;
            }
        }
}
