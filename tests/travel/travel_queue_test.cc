// Travel through the queue of multi-turn actions: the travel action asks
// the per-turn step for a command each turn and the executor performs it,
// until the target is reached; exploring walks a corridor to its end.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "delay_fixture.h"
#include "player/run_state.h"
#include "travel/running.h"
#include "travel/travel.h"
#include "travel/travel_step.h"
#include "world/env.h"
#include "world/map_knowledge.h"

namespace
{
// A corridor along y 35 from x 21 to 59, walled all round, remembered as
// seen; the player at its x 30.
class TravelQueueTest : public DelayTest
{
protected:
    void SetUp() override
    {
        DelayTest::SetUp();
        options.travel_delay = 0;
        env = level_environment();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                const bool corridor = y == 35 && x > 20 && x < 60;
                grd[x][y] = corridor ? DNGN_FLOOR : DNGN_ROCK_WALL;
                env.remembered_map[x][y].object = static_cast<short>(grd[x][y]);
                env.remembered_map[x][y].knowledge = MAP_SEEN_FLAG;
            }
        you.move_to_pos(coord_def(30, 35));
        forget_recent_moves();
    }
    void TearDown() override
    {
        halt_running();
        DelayTest::TearDown();
    }

    // Turns of the queue until the travel action has gone.
    static int turns()
    {
        int count = 0;
        while (delay_queue_nonempty() && count < 200)
        {
            you.turn_is_over = false;
            run_delay_turn();
            ++count;
        }
        return count;
    }
};
} // namespace

TEST_F(TravelQueueTest, TravelWalksToItsTargetTurnByTurn)
{
    set_run_mode(RMODE_TRAVEL);
    set_run_target(coord_def(40, 35));
    start_travel_action();
    EXPECT_GE(turns(), 10);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_EQ(running_mode(), 0);
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(TravelQueueTest, ExploreWalksToTheUnknownEndOfTheCorridor)
{
    // The far end has never been seen.
    for (int x = 50; x < 60; ++x)
        env.remembered_map[x][35] = remembered_cell();
    start_explore(false);
    ASSERT_EQ(running_mode(), RMODE_EXPLORE);
    turns();
    EXPECT_EQ(running_mode(), 0);
    // The player went as far as the view showed the corridor.
    EXPECT_GE(you.pos().x, 49);
    EXPECT_TRUE(cell_seen(coord_def(59, 35)));
}
