// The travel feature classes.
#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/terrain.h"

// Checks is_gate by samples and by a count, which catches a gate missing from the 13 samples or
// one added by mistake, and is_altar at both ends of its range and just past the last.
TEST(TravelFeatures, GatesAndAltars)
{
    int gates = 0;
    for (int f = 0; f < NUM_REAL_FEATURES; ++f)
        gates += is_gate(f);
    EXPECT_EQ(gates, 15);
    for (int f : {71, 81, 92, 95, 96, 97, 99, 100, 101, 117, 137, 160, 161})
        EXPECT_TRUE(is_gate(f)) << f;
    for (int f : {70, 80, 82, 110, 130, 180})
        EXPECT_FALSE(is_gate(f)) << f;
    EXPECT_TRUE(is_altar(DNGN_ALTAR_ZIN));
    EXPECT_TRUE(is_altar(LAST_ALTAR_FEATURE));
    EXPECT_FALSE(is_altar(LAST_ALTAR_FEATURE + 1));
    EXPECT_FALSE(is_altar(DNGN_FLOOR));
}
