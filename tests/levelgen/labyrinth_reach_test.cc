// Labyrinths built with the shipped maps: the player's arrival cell always
// has a way on foot to the exit hatch, whatever the maps laid on the maze.
#include <deque>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "shipped_levels_fixture.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"

namespace
{
bool on_foot(int feat) { return !grid_is_solid(feat) && !is_deep_liquid_feature(feat); }

// Whether a walker from `start` reaches a cell of the feature.
bool walks_to(const coord_def& start, int feat)
{
    FixedArray<uint8_t, GXM, GYM> seen;
    seen.init(0);
    std::deque<coord_def> queue{start};
    seen(start) = 1;
    while (!queue.empty())
    {
        const coord_def c = queue.front();
        queue.pop_front();
        if (grd(c) == feat)
            return true;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def n(c.x + dx, c.y + dy);
                if (map_bounds(n) && !seen(n) && on_foot(grd(n)))
                {
                    seen(n) = 1;
                    queue.push_back(n);
                }
            }
    }
    return false;
}

std::string map_names()
{
    std::string names;
    for (const vault_placement& p : placed_maps)
        names += " " + p.map.name;
    return names;
}
} // namespace

TEST_F(ShippedLevelsTest, EveryLabyrinthArrivalWalksToTheExit)
{
    int with_maps = 0;
    for (int seed = 1; seed <= 150; ++seed)
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        new_game(seed);
        ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 12, LEVEL_LABYRINTH));
        with_maps += placed_maps.size() > 1;
        const std::vector<map_marker*> arrivals = env.markers.get_all_markers(MARKER_FEATURE);
        ASSERT_FALSE(arrivals.empty());
        const coord_def arrival = arrivals[0]->pos;
        EXPECT_TRUE(walks_to(arrival, DNGN_ESCAPE_HATCH_UP))
            << "from " << arrival.x << "," << arrival.y << map_names() << "\n"
            << grid_picture();
    }
    // Enough of them carry maps besides the lair to show the joining.
    EXPECT_GE(with_maps, 20);
}
