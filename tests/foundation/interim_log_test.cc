// The log of calls into stand-in bodies: counts by call text, and its bound.
#include "foundation/interim_log.h"

#include <string>

#include <gtest/gtest.h>

TEST(InterimLog, CallsAreCountedByTheirTextAndTheOldestGoFirst)
{
    clear_interim_calls();
    note_interim_call("open_door(0,0,1)");
    note_interim_call("close_door(0,0)");
    note_interim_call("open_door(0,0,1)");
    EXPECT_EQ(interim_call_count("open_door(0,0,1)"), 2);
    EXPECT_EQ(interim_call_count("open_door(1,0,1)"), 0);

    // A long game keeps only the newest thousand.
    for (int i = 0; i < 1200; ++i)
        note_interim_call("step " + std::to_string(i));
    EXPECT_EQ(interim_calls.size(), 1000u);
    EXPECT_EQ(interim_calls.front(), "step 200");
    EXPECT_EQ(interim_call_count("open_door(0,0,1)"), 0);
    clear_interim_calls();
    EXPECT_TRUE(interim_calls.empty());
}
