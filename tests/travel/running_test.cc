// The run state: straight runs along a corridor and where they stop, the
// user-script hooks of starting and stopping, the step commands and the
// stop-exploring question.
#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "combat/beam.h"
#include "config/command.h"
#include "config/ylua.h"
#include "delay_fixture.h"
#include "foundation/command_type.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "monsters/monster_type.h"
#include "player/run_state.h"
#include "travel/running.h"
#include "world/cloud.h"
#include "world/env.h"

// An east-west corridor along y 35 from x 20 to 60, walled above, below and
// at both ends; the player at its x 30.
class CorridorRunTest : public DelayTest
{
protected:
    void SetUp() override
    {
        DelayTest::SetUp();
        options.travel_delay = 0;
        lay_corridor();
    }

    static void lay_corridor()
    {
        env = level_environment();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                grd[x][y] = DNGN_FLOOR;
        for (int x = 19; x <= 61; ++x)
        {
            grd[x][34] = DNGN_ROCK_WALL;
            grd[x][36] = DNGN_ROCK_WALL;
        }
        grd[19][35] = DNGN_ROCK_WALL;
        grd[61][35] = DNGN_ROCK_WALL;
        you.move_to_pos(coord_def(30, 35));
    }

    void TearDown() override
    {
        ylua.lua_execstring("ch_start_running = nil ch_stop_running = nil hook_calls = nil");
        DelayTest::TearDown();
    }

    // Runs east until the run has ended; the player's x where it stopped.
    static int run_east()
    {
        start_running(2, RMODE_START_RUN);
        for (int i = 0; i < 100 && delay_queue_nonempty(); ++i)
        {
            you.turn_is_over = false;
            run_delay_turn();
        }
        EXPECT_EQ(running_mode(), 0);
        return you.pos().x;
    }

    // A user script that notes every start and stop hook with its mode name.
    static void record_hooks()
    {
        ASSERT_EQ(
            0,
            ylua.lua_execstring(
                "hook_calls = ''\n"
                "function ch_start_running(m) hook_calls = hook_calls .. 'start:' .. m .. ' ' end\n"
                "function ch_stop_running(m) hook_calls = hook_calls .. 'stop:' .. m .. ' ' end\n"
                "function recorded_hooks() return hook_calls end"));
    }
    static std::string recorded()
    {
        std::string text;
        ylua.lua_call_signature("recorded_hooks", ">s", &text);
        return text;
    }
};

TEST_F(CorridorRunTest, ARunStopsAtEachChangeAhead)
{
    const struct
    {
        const char* what;
        int x, y; // what changes, on the corridor or in its walls
        int feat; // or a cloud or monster on the corridor
        int stop_x;
    } cases[] = {
        {"nothing", 0, 0, DNGN_FLOOR, 60},
        {"an opening ahead-left", 40, 34, DNGN_FLOOR, 39},
        {"an opening ahead-right", 40, 36, DNGN_FLOOR, 39},
        {"a door ahead", 40, 35, DNGN_CLOSED_DOOR, 39},
        {"a staircase ahead", 40, 35, DNGN_STONE_STAIRS_DOWN_I, 39},
        {"shallow water ahead", 40, 35, DNGN_SHALLOW_WATER, 39},
        {"a cloud on the next square", 40, 35, -1, 39},
        {"a monster on the next square", 40, 35, -2, 39},
        // Floors of every kind and hidden traps look the same to a run.
        {"a hidden trap", 40, 35, DNGN_UNDISCOVERED_TRAP, 60},
        {"a secret door in the wall", 40, 34, DNGN_SECRET_DOOR, 60},
    };
    for (const auto& c : cases)
    {
        lay_corridor();
        if (c.feat == -1)
            place_cloud(CLOUD_GREY_SMOKE, coord_def(c.x, c.y), 50, KC_OTHER, KILL_MISC);
        else if (c.feat == -2)
            put_monster(MONS_RAT, coord_def(c.x, c.y));
        else if (c.x)
            grd[c.x][c.y] = static_cast<dungeon_feature_type>(c.feat);
        EXPECT_EQ(run_east(), c.stop_x) << c.what;
    }
}

TEST_F(CorridorRunTest, TheFirstStepIsNeverRefused)
{
    // The start square has an opening ahead-left: the pattern the run
    // recorded holds it, so the run steps once and stops where the walls
    // close in.
    grd[31][34] = DNGN_FLOOR;
    EXPECT_EQ(run_east(), 31);

    // Mode 2 is the run before its step: no change ends it yet.
    you.move_to_pos(coord_def(30, 35));
    start_running(2, RMODE_START_RUN);
    grd[31][36] = DNGN_FLOOR;
    EXPECT_FALSE(check_stop_running());
    set_run_mode(RMODE_RUNNING);
    EXPECT_TRUE(check_stop_running());
    EXPECT_EQ(running_mode(), 0);
}

TEST_F(CorridorRunTest, TheRunStateStartsFromThePlayer)
{
    you.hp = 17;
    you.mp = 3;
    start_running(6, RMODE_START_RUN);
    const runrest& run = you.run_info;
    EXPECT_EQ(run.start_hp, 17);
    EXPECT_EQ(run.start_mp, 3);
    EXPECT_EQ(run.target, coord_def(-1, 0));
    // West: ahead-left is south-west, ahead-right north-west.
    EXPECT_EQ(coord_def(run.checks[0].dx, run.checks[0].dy), coord_def(-1, 1));
    EXPECT_EQ(coord_def(run.checks[2].dx, run.checks[2].dy), coord_def(-1, -1));
    EXPECT_EQ(run.checks[0].grid, DNGN_ROCK_WALL);
    EXPECT_EQ(run.checks[1].grid, DNGN_FLOOR);
    EXPECT_EQ(current_delay_type(), DELAY_RUN);
    halt_running();

    start_running(8, RMODE_REST);
    EXPECT_TRUE(is_resting());
    EXPECT_EQ(current_delay_type(), DELAY_REST);
    halt_running();
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(CorridorRunTest, HooksHearTheModeNames)
{
    record_hooks();
    // Halting a run calls the stop hook; starting one calls no start hook.
    start_running(2, RMODE_START_RUN);
    halt_running();
    // Travel and explore announce their start and queue the travel action.
    for (int mode : {RMODE_TRAVEL, RMODE_EXPLORE, RMODE_EXPLORE_GREEDY, RMODE_INTERLEVEL})
    {
        set_run_mode(mode);
        start_travel_action();
        EXPECT_EQ(current_delay_type(), DELAY_TRAVEL) << mode;
        halt_running();
        EXPECT_FALSE(delay_queue_nonempty()) << mode;
    }
    // With nothing running there is nothing to tell.
    halt_running();
    start_travel_action();
    EXPECT_FALSE(delay_queue_nonempty());
    EXPECT_EQ(recorded(), "stop:run start:travel stop:travel start:explore stop:explore "
                          "start:explore_greedy stop:explore_greedy start:intertravel "
                          "stop:intertravel ");

    // A script without the hooks is no error.
    ylua.lua_execstring("ch_start_running = nil ch_stop_running = nil");
    set_run_mode(RMODE_TRAVEL);
    start_travel_action();
    halt_running();
    EXPECT_EQ(running_mode(), 0);
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(CorridorRunTest, AKeyPressHaltsARunWithItsHook)
{
    record_hooks();
    start_running(2, RMODE_START_RUN);
    vezaz_framework.queue_key('x');
    you.turn_is_over = false;
    run_delay_turn();
    EXPECT_EQ(running_mode(), 0);
    EXPECT_EQ(you.pos().x, 30);
    EXPECT_EQ(recorded(), "stop:run ");
    vezaz_framework.get_key();
}

TEST(RunModes, NamesAndKinds)
{
    const struct
    {
        int mode;
        const char* name;
        bool travel, exploring;
    } cases[] = {
        {100, "run", false, false},
        {2, "run", false, false},
        {1, "run", false, false},
        {0, "", false, false},
        {-1, "travel", true, false},
        {-2, "explore", true, true},
        {-3, "explore_greedy", true, true},
        {-4, "intertravel", true, false},
        {-5, "", false, false},
    };
    const int kept = running_mode();
    for (const auto& c : cases)
    {
        EXPECT_STREQ(run_mode_name(c.mode), c.name) << c.mode;
        set_run_mode(c.mode);
        EXPECT_EQ(is_any_travel(), c.travel) << c.mode;
        EXPECT_EQ(is_exploring(), c.exploring) << c.mode;
    }
    set_run_mode(kept);
}

TEST(RunModes, StepCommands)
{
    const struct
    {
        int dx, dy;
        int cmd;
    } cases[] = {
        {-1, -1, CMD_MOVE_UP_LEFT},  {0, -1, CMD_MOVE_UP},  {1, -1, CMD_MOVE_UP_RIGHT},
        {-1, 0, CMD_MOVE_LEFT},      {0, 0, CMD_NO_CMD},    {1, 0, CMD_MOVE_RIGHT},
        {-1, 1, CMD_MOVE_DOWN_LEFT}, {0, 1, CMD_MOVE_DOWN}, {1, 1, CMD_MOVE_DOWN_RIGHT},
    };
    const int kept = running_mode();
    set_run_mode(0);
    for (const auto& c : cases)
        EXPECT_EQ(direction_to_command(c.dx, c.dy), c.cmd) << c.dx << "," << c.dy;
    // Greedy explore standing still looks at the floor.
    set_run_mode(RMODE_EXPLORE_GREEDY);
    EXPECT_EQ(direction_to_command(0, 0), CMD_INSPECT_FLOOR);
    set_run_mode(kept);
    EXPECT_DEATH(direction_to_command(2, 0), "");
}

TEST_F(CorridorRunTest, StopExploringAsksOnlyForTheChosenReasons)
{
    const int stair_bit = 0x10;
    options.explore_stop_prompt = 0;
    EXPECT_TRUE(confirm_stop_explore(stair_bit));
    EXPECT_EQ(said(), "");

    options.explore_stop_prompt = stair_bit | 0x2;
    const struct
    {
        int key;
        bool stop;
    } answers[] = {{'n', false}, {'y', true}, {'\r', true}};
    // The question takes its answer from the keys.
    for (const auto& a : answers)
    {
        vezaz_framework.queue_key(a.key);
        EXPECT_EQ(confirm_stop_explore(stair_bit), a.stop) << a.key;
        EXPECT_FALSE(vezaz_framework.key_waiting()) << a.key;
    }
    // A reason outside the chosen ones stops without a question.
    EXPECT_TRUE(confirm_stop_explore(0x4));
}
