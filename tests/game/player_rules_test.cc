// The conversion of a speed into the time units of one action.
#include "game/player_rules.h"

#include <gtest/gtest.h>

#include "foundation/stuff.h"

TEST(SpeedToDuration, ClampsAndRoundsAtRandom)
{
    save_rng_state();
    seed_random(7);
    for (const auto& [speed, duration] :
         {std::pair{0, 10}, {-4, 10}, {10, 10}, {100, 1}, {250, 1}, {1, 100}, {20, 5}})
        EXPECT_EQ(speed_to_duration(speed), duration) << speed;

    // 100 / 30 is 3 with 10 left over: 4 a third of the time.
    int fours = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const int d = speed_to_duration(30);
        ASSERT_TRUE(d == 3 || d == 4);
        fours += d == 4;
    }
    EXPECT_GT(fours, 850);
    EXPECT_LT(fours, 1150);
    restore_rng_state();
}
