// The level's per-turn effects: smoke from lava, mist from swamp water, the
// "turn" event and corruption, with no, a few and many seed cells.
#include "actions/environment_effects.h"
#include "levelgen/corruption.h"

#include "world_fixture.h"
#include "world/cloud.h"
#include "world/dgnevent.h"

namespace
{
class TurnCounter : public dgn_event_listener
{
public:
    int turns = 0;
    bool notify_dgn_event(const dgn_event& e) override
    {
        turns += e.type == DET_TURN_ELAPSED;
        return true;
    }
};

class EnvironmentTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        saved_seeds = environment_seeds;
    }
    void TearDown() override
    {
        environment_seeds = saved_seeds;
        dungeon_event_dispatcher.clear();
        WorldTest::TearDown();
    }
    static int clouds_of(cloud_type type)
    {
        int n = 0;
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            n += env.cloud[i].type == type;
        return n;
    }
    std::vector<coord_def> saved_seeds;
};

TEST_F(EnvironmentTest, SeedsAreLavaAndOnlyInTheSwampShallowWater)
{
    grd[10][10] = DNGN_LAVA;
    grd[11][10] = DNGN_SHALLOW_WATER;
    grd[0][0] = DNGN_LAVA; // outside the map's inner bounds
    rebuild_environment_seeds();
    EXPECT_EQ(environment_seeds, std::vector<coord_def>{coord_def(10, 10)});
    you.branch = BRANCH_SWAMP;
    rebuild_environment_seeds();
    EXPECT_EQ(environment_seeds, (std::vector<coord_def>{coord_def(10, 10), coord_def(11, 10)}));
}

TEST_F(EnvironmentTest, NoSeedsStillFireTheTurnAndTheCorruption)
{
    TurnCounter counter;
    dungeon_event_dispatcher.register_listener(DET_TURN_ELAPSED, &counter);
    environment_seeds.clear();
    // A corruption seed too weak to summon loses the turn's time.
    add_corruption_seed(coord_def(5, 5), 15);
    you.time_taken = 10;
    environment_turn_effects();
    EXPECT_EQ(counter.turns, 1);
    const auto* seed = static_cast<map_corruption_marker*>(
        env.markers.find_marker_of_type(MARKER_CORRUPTION));
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->strength, 5);
    // A turn that took no time does nothing.
    you.time_taken = 0;
    environment_turn_effects();
    EXPECT_EQ(counter.turns, 1);
    EXPECT_EQ(seed->strength, 5);
    dungeon_event_dispatcher.remove_listener(&counter);
}

TEST_F(EnvironmentTest, FewSeedsActAtTheirChance)
{
    grd[10][10] = DNGN_LAVA;
    grd[20][10] = DNGN_LAVA;
    grd[30][10] = DNGN_SHALLOW_WATER;
    you.branch = BRANCH_SWAMP;
    rebuild_environment_seeds();
    // A 200-unit action gives a 100% chance per seed.
    you.time_taken = 200;
    environment_turn_effects();
    EXPECT_EQ(clouds_of(CLOUD_BLACK_SMOKE), 2);
    EXPECT_EQ(clouds_of(CLOUD_MIST), 1);
    EXPECT_NE(cgrid(coord_def(30, 10)), NO_CLOUD);
}

TEST_F(EnvironmentTest, ManySeedsPickAComputedNumber)
{
    for (int x = 5; x < 65; ++x)
        grd[x][20] = DNGN_LAVA;
    rebuild_environment_seeds();
    ASSERT_EQ(environment_seeds.size(), 60u);
    // 5% of 60 seeds is 3 picks, now and then up to three times as many
    // more; picks may repeat a seed.
    you.time_taken = 10;
    int total = 0;
    for (int round = 0; round < 40; ++round)
    {
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            if (env.cloud[i].type != CLOUD_NONE)
                delete_cloud(i);
        environment_turn_effects();
        const int n = clouds_of(CLOUD_BLACK_SMOKE);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 12);
        total += n;
    }
    EXPECT_GT(total, 80);
    EXPECT_LT(total, 250);
}
} // namespace
