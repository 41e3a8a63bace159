// The map the builder takes for a level: on the Dungeon's first level, one
// of the arrival maps, each as often as its weight says.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "levelgen/dungeon.h"
#include "levelgen/maps.h"
#include "shipped_levels_fixture.h"

// Over many games, the first level is built around each arrival map in the
// share its weight gives among them: no arrival map is refused by the
// builder more often than another (a refused level is built again, around
// a map drawn afresh).
TEST_F(ShippedLevelsTest, EachArrivalMapStartsItsShareOfGames)
{
    std::map<std::string, int> weight;
    int total_weight = 0;
    for (const map_def& map : map_list)
        if (map.has_tag("entry"))
        {
            weight[map.name] = map.weight;
            total_weight += map.weight;
        }
    ASSERT_GE(weight.size(), 3u);

    const int games = 1000;
    std::map<std::string, int> started;
    for (int seed = 1; seed <= games; ++seed)
    {
        new_game(seed);
        ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 1)) << "seed " << seed;
        std::string arrival;
        for (const vault_placement& p : placed_maps)
            if (p.map.has_tag("entry"))
                arrival = p.map.name;
        ASSERT_EQ(1u, weight.count(arrival)) << "seed " << seed << " built around " << arrival;
        ++started[arrival];
    }
    // With a thousand games a share strays from its due by about 1.5 points;
    // 5 points is more than three times that.
    for (const auto& [name, w] : weight)
    {
        const double due = 100.0 * w / total_weight;
        const double share = 100.0 * started[name] / games;
        EXPECT_NEAR(due, share, 5.0) << name;
    }
}
