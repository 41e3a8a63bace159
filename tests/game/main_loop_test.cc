// One pass of the main loop against doubles of the executor, the world turn
// and the action queue: the order of the pass, key recording and the
// repetition hand-over, the berserk penalty, the idle clock and the place
// statistics; and the loop's small operations.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/movement.h"
#include "config/command.h"
#include "config/macro.h"
#include "config/options.h"
#include "config/ylua.h"
#include "files/tag_file.h"
#include "files/tags_player.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/view_geometry.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "game/command_repeat.h"
#include "game/main_loop.h"
#include "items/item_record.h"
#include "menus/character_text.h"
#include "menus/status_lights.h"
#include "message_fixture.h"
#include "player/place_stats.h"
#include "player/play_time.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "world/env.h"
#include "world/globals.h"
#include "world/terrain.h"

namespace
{
class MainLoopTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // Each step draws the status panel, which this front end places at
        // (1, 1) of its own region.
        set_vezaz_view_geometry(yorel_view);
        // A message another test left pending must not show here.
        flush_pending_message();
        mesclr(true);
        saved_global = you.global_statistics;
        saved_here = current_place_statistics();
        saved_pos = you.pos();
        saved_mouse_mode = mouse_mode;
        you.pos() = coord_def(40, 35);
        you.turn_is_over = false;
        you.delay_queue.clear();
        you.num_turns = 0;
        you.real_time = 0;
        you.play_start_time = 0;
        you.berserk_penalty = 0;
        you.run_info.mode = 0;
        berserk_penalty_due = false;
        reset_place_turn_kind();
        // The panel forgets the lights these steps drew ("Fast" while
        // berserk), or the next panel drawn elsewhere would clear them.
        reset_status_lights();
        clear_state();
        add_key_recorder(&repeat_again_rec);

        loop_services.execute_command = [this](command_type cmd)
        {
            log.push_back("execute " + std::to_string(cmd));
            recorded_while_executing = repeat_again_rec.keys;
            paused_while_executing = repeat_again_rec.paused;
            waiting_while_executing = yorel_state.waiting_for_command;
            if (cmd == CMD_MOVE_NOWHERE || cmd == CMD_SEARCH)
                you.turn_is_over = true;
            if (on_execute)
                on_execute(cmd);
        };
        loop_services.world_turn = [this] { log.push_back("world"); };
        loop_services.run_delay_turn = [this]
        {
            log.push_back("delay");
            if (on_delay)
                on_delay();
        };
        play_clock = [this]
        {
            const time_t t = clock_values.empty() ? 0 : clock_values.front();
            if (!clock_values.empty())
                clock_values.erase(clock_values.begin());
            return t;
        };
    }

    void TearDown() override
    {
        remove_key_recorder(&repeat_again_rec);
        clear_state();
        restore_main_loop_services();
        restore_play_clock();
        you.global_statistics = saved_global;
        current_place_statistics() = saved_here;
        you.pos() = saved_pos;
        you.delay_queue.clear();
        you.duration.init(0);
        you.num_turns = 0;
        you.real_time = 0;
        you.play_start_time = 0;
        you.berserk_penalty = 0;
        you.run_info.mode = 0;
        you.turn_is_over = false;
        berserk_penalty_due = false;
        reset_place_turn_kind();
        mouse_mode = saved_mouse_mode;
        set_default_options(options);
    }

    static void clear_state()
    {
        while (key_buffer_size() > 0)
            getch_default();
        repeat_again_rec.keys.clear();
        repeat_again_rec.paused = false;
        yorel_state.reset_cmd_repeat();
        yorel_state.doing_prev_cmd_again = false;
        yorel_state.prev_cmd = CMD_NO_CMD;
        yorel_state.prev_cmd_keys.clear();
        yorel_state.input_line_strs.clear();
        yorel_state.waiting_for_command = false;
    }

    std::vector<std::string> log;
    std::vector<time_t> clock_values;
    std::function<void(command_type)> on_execute;
    std::function<void()> on_delay;
    std::deque<int> recorded_while_executing;
    bool paused_while_executing = true;
    bool waiting_while_executing = true;

    place_statistics saved_global, saved_here;
    coord_def saved_pos;
    int saved_mouse_mode = 0;
};

using strings = std::vector<std::string>;

TEST_F(MainLoopTest, AKeyIsReadMappedAndExecutedAndATurnMovesTheWorld)
{
    add_key_to_buffer('.');
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "execute 1001", "world"}));
    EXPECT_EQ(key_buffer_size(), 0);
    // The executor ran after the key was read, with waiting over.
    EXPECT_FALSE(waiting_while_executing);
    EXPECT_EQ(yorel_state.prev_cmd, CMD_MOVE_NOWHERE);

    // A command that takes no time only redraws; an unbound key never
    // becomes the previous command.
    log.clear();
    add_key_to_buffer('D');
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "execute 1000"}));
    EXPECT_EQ(yorel_state.prev_cmd, CMD_MOVE_NOWHERE);
}

TEST_F(MainLoopTest, TypedKeysReachTheCommandThroughTheKeymapAndTheMacros)
{
    // 'q' typed: the default keymap makes it 'Z', a macro of two searches.
    store_macro_entry(keymaps[KMC_DEFAULT], {'q'}, {'Z'});
    store_macro_entry(macros, {'Z'}, {'s', '.'});
    vezaz_framework.queue_key('q');
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "execute " + std::to_string(CMD_SEARCH), "world"}));
    EXPECT_TRUE(is_processing_macro());
    // The macro's second key comes from the buffer on the next step.
    log.clear();
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "execute 1001", "world"}));
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_F(MainLoopTest, TheMouseCommandCodeAndUserFunctionKeysExecuteNothing)
{
    // Key -10000 names the first user function.
    user_function_names = {"my_function"};
    for (const int key : {static_cast<int>(MOUSE_KEY_CMD), -10000})
    {
        log.clear();
        add_key_to_buffer(key);
        main_loop_step();
        EXPECT_EQ(log, (strings{"delay"})) << key;
        EXPECT_EQ(key_buffer_size(), 0) << key;
    }
    user_function_names.clear();
}

// The line a user function reads is its command's own: a redo replays it
// to the function, which runs again.
TEST_F(MainLoopTest, ALineAUserFunctionReadsIsReplayedByARedo)
{
    ASSERT_EQ(0, ylua.lua_execstring("function read_a_line() typed_line = yorel.input_line() end",
                                     "test", 0))
        << ylua.error;
    user_function_names = {"read_a_line"};
    for (const int key : {'h', 'i', '\r'})
        vezaz_framework.queue_key(key);
    add_key_to_buffer(-10000);
    main_loop_step();
    EXPECT_EQ(yorel_state.input_line_strs, std::vector<std::string>{"hi"});

    on_execute = [](command_type cmd)
    {
        if (cmd == CMD_PREV_CMD_AGAIN)
            redo_previous_command();
    };
    ASSERT_EQ(0, ylua.lua_execstring("typed_line = nil", "test", 0));
    add_key_to_buffer('`');
    main_loop_step();
    EXPECT_EQ(0, ylua.lua_execstring("assert(typed_line == 'hi', tostring(typed_line))"
                                     " read_a_line = nil typed_line = nil",
                                     "test", 0))
        << ylua.error;
    user_function_names.clear();
}

TEST_F(MainLoopTest, AParalysedPlayerGetsNoKeyPromptAndARepetitionIsCancelled)
{
    you.duration[DUR_PARALYSIS] = 3;
    yorel_state.repeat_cmd = CMD_SEARCH;
    yorel_state.cmd_repeat_goal = 5;
    add_key_to_buffer('.');
    main_loop_step();
    flush_pending_message();
    EXPECT_EQ(log, (strings{"world"}));
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(window_text(), "Cannot move, cancelling command repetition.");

    // The wizard command's repetition goes on.
    log.clear();
    mesclr(true);
    yorel_state.repeat_cmd = CMD_WIZARD;
    yorel_state.cmd_repeat_goal = 5;
    main_loop_step();
    flush_pending_message();
    EXPECT_EQ(log, (strings{"world"}));
    EXPECT_TRUE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(window_text(), "");
}

TEST_F(MainLoopTest, AKeyPressedDuringARepetitionStopsIt)
{
    // The repetition is past its first run: its keys are being replayed.
    yorel_state.repeat_cmd = CMD_SEARCH;
    yorel_state.cmd_repeat_goal = 5;
    yorel_state.prev_cmd = CMD_SEARCH;
    vezaz_framework.queue_key('a');
    main_loop_step();
    flush_pending_message();
    EXPECT_EQ(log, strings{});
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(yorel_state.prev_cmd, CMD_NO_CMD);
    EXPECT_EQ(window_text(), "Key pressed, interrupting command repetition.");
    // The interim key buffer does not reach the window's keys yet.
    while (key_waiting())
        get_key();
}

TEST_F(MainLoopTest, AQueuedActionTakesTheTurnInsteadOfAKey)
{
    delay_queue_entry rest;
    rest.type = DELAY_REST;
    you.delay_queue.push_back(rest);
    add_key_to_buffer('D');

    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "world"}));
    EXPECT_EQ(key_buffer_size(), 1);

    // An action that took no time leaves the world alone.
    log.clear();
    on_delay = [] { you.time_taken = 0; };
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay"}));

    // A macro waiting for a key lets the key be read.
    log.clear();
    you.delay_queue.front().type = DELAY_MACRO_PROCESS_KEY;
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "execute 1000"}));
    EXPECT_EQ(key_buffer_size(), 0);

    // A turn the action ended runs the world without a key.
    log.clear();
    you.delay_queue.clear();
    on_delay = [] { you.turn_is_over = true; };
    add_key_to_buffer('x');
    main_loop_step();
    EXPECT_EQ(log, (strings{"delay", "world"}));
    EXPECT_EQ(key_buffer_size(), 1);
}

TEST_F(MainLoopTest, TheCommandsKeysAreRecordedAndKeptAsThePreviousCommands)
{
    add_key_to_buffer('.');
    main_loop_step();
    EXPECT_EQ(recorded_while_executing, std::deque<int>{'.'});
    EXPECT_FALSE(paused_while_executing);
    EXPECT_EQ(yorel_state.prev_cmd_keys, std::deque<int>{'.'});
    // Cleared after the pass, and paused until the next key is read.
    EXPECT_TRUE(repeat_again_rec.keys.empty());
    EXPECT_TRUE(repeat_again_rec.paused);

    // Keys read by the command itself (a prompt's answer) belong to it.
    on_execute = [](command_type) { getch_with_command_macros(); };
    insert_keys_into_buffer({'s', 'y'}, false);
    main_loop_step();
    EXPECT_EQ(yorel_state.prev_cmd_keys, (std::deque<int>{'s', 'y'}));

    // An unbound key (Escape) is no command: a redo after it replays the
    // command before it.
    on_execute = nullptr;
    add_key_to_buffer(27);
    main_loop_step();
    EXPECT_EQ(yorel_state.prev_cmd_keys, (std::deque<int>{'s', 'y'}));
}

TEST_F(MainLoopTest, AStartedRepetitionTakesOverTheRecordedKeys)
{
    // A command that starts a repetition the way the repeat command does (the
    // real one runs its own passes), its count and command keys.
    on_execute = [](command_type)
    {
        yorel_state.repeat_cmd = CMD_SEARCH;
        yorel_state.cmd_repeat_goal = 3;
        yorel_state.cmd_repeat_start = true;
        getch_with_command_macros();
        getch_with_command_macros();
    };
    insert_keys_into_buffer({'D', '3', 's'}, false);
    main_loop_step();

    EXPECT_FALSE(yorel_state.cmd_repeat_start);
    EXPECT_EQ(yorel_state.repeat_cmd_keys, (std::deque<int>{'D', '3', 's'}));
    // The key that chose the repetition is not part of the command.
    EXPECT_EQ(yorel_state.prev_cmd_keys, (std::deque<int>{'3', 's'}));
    EXPECT_TRUE(repeat_again_rec.paused);
    // The end of the first repetition's keys is marked in the key buffer.
    EXPECT_EQ(key_buffer_size(), 1);
    EXPECT_EQ(getch_default(), -3);
}

TEST_F(MainLoopTest, AStartedRepetitionWithoutKeysIsFatal)
{
    on_execute = [](command_type)
    {
        yorel_state.repeat_cmd = CMD_SEARCH;
        yorel_state.cmd_repeat_goal = 3;
        yorel_state.cmd_repeat_start = true;
        repeat_again_rec.keys.clear();
    };
    add_key_to_buffer('x');
    EXPECT_DEATH(main_loop_step(), "repeat_again_rec.keys.size\\(\\) > 0");
}

TEST_F(MainLoopTest, ALongWaitAtThePromptCountsAsFiveMinutes)
{
    // The run started at 1000; the prompt came at 1100 and the key 20
    // minutes later.
    you.play_start_time = 1000;
    clock_values = {1100, 1100 + 20 * 60};
    add_key_to_buffer('x');
    main_loop_step();
    EXPECT_EQ(you.real_time, 100 + 300);
    EXPECT_EQ(you.play_start_time, 1100 + 20 * 60);

    // A wait of five minutes exactly counts in full, and so does the
    // stretch since the last count, up to five minutes of its own.
    clock_values = {5000, 5300};
    add_key_to_buffer('x');
    main_loop_step();
    EXPECT_EQ(you.real_time, 400 + 300 + 300);
    EXPECT_EQ(you.play_start_time, 5300);
}

// The time played is counted at every command: an hour of commands a few
// seconds apart is an hour on the title line and in the save, and a game
// read back keeps it.
TEST_F(MainLoopTest, AnHourOfCommandsCountsAnHourEverywhere)
{
    you.play_start_time = 1000;
    time_t t = 1000;
    for (int i = 0; i < 720; ++i)
    {
        // Two seconds of the game's own work, then three at the prompt.
        clock_values = {t + 2, t + 5};
        add_key_to_buffer('x');
        main_loop_step();
        t += 5;
    }
    EXPECT_EQ(3600, you.real_time);
    clock_values = {t};
    EXPECT_NE(std::string::npos, character_title_line().find("Time: 01:00:00"))
        << character_title_line();

    // The save keeps the figure; a game read back goes on from it.
    clock_values = {t};
    std::vector<unsigned char> saved;
    tag_writer writer(&saved);
    write_player_tag(writer);
    you.real_time = 0;
    tag_reader reader(&saved);
    read_player_tag(reader, SAVE_VERSION_MINOR);
    EXPECT_FALSE(reader.damaged());
    EXPECT_EQ(3600, you.real_time);
}

// One wait of an hour counts the idle limit; the commands after it count
// as ever, and an uncounted play time stays uncounted.
TEST_F(MainLoopTest, AnHourOfOneIdleWaitCountsFiveMinutes)
{
    you.play_start_time = 1000;
    clock_values = {1000, 1000 + 3600};
    add_key_to_buffer('x');
    main_loop_step();
    EXPECT_EQ(300, you.real_time);
    clock_values = {4600 + 1, 4600 + 10};
    add_key_to_buffer('x');
    main_loop_step();
    EXPECT_EQ(310, you.real_time);
    EXPECT_EQ(310, kept_play_seconds(you, 4610));

    you.real_time = -1;
    clock_values = {5000, 5010};
    add_key_to_buffer('x');
    main_loop_step();
    EXPECT_EQ(-1, you.real_time);
}

TEST_F(MainLoopTest, TheBerserkPenaltyShortensBerserkButNeverEndsIt)
{
    you.duration[DUR_BERSERKER] = 20;
    you.duration[DUR_MIGHT] = 20;
    you.duration[DUR_HASTE] = 2;
    struct
    {
        int count;
        const char* message;
        int berserk_after;
    } turns[] = {{1, "", 19}, {2, "You feel a strong urge to attack something.", 17},
                 {3, "", 14}, {4, "You feel your anger subside.", 10},
                 {5, "", 5},  {6, "Your blood rage is quickly leaving you.", 1},
                 {7, "", 1}};
    for (const auto& turn : turns)
    {
        mesclr(true);
        add_key_to_buffer('.');
        on_execute = [](command_type) { berserk_penalty_due = true; };
        main_loop_step();
        flush_pending_message();
        EXPECT_EQ(you.berserk_penalty, turn.count);
        EXPECT_EQ(window_text(), turn.message) << turn.count;
        EXPECT_EQ(you.duration[DUR_BERSERKER], turn.berserk_after) << turn.count;
        EXPECT_GE(you.duration[DUR_HASTE], 1);
        EXPECT_GE(you.duration[DUR_MIGHT], 1);
    }
}

TEST_F(MainLoopTest, TheBerserkPenaltyIsSkippedWhenNotDue)
{
    you.duration[DUR_BERSERKER] = 20;
    struct
    {
        const char* what;
        bool due;
        int penalty;
        int front_delay;
    } cases[] = {{"not due", false, 0, -1},
                 {"switched off", true, -1, -1},
                 {"eating", true, 0, DELAY_EAT},
                 {"butchering", true, 0, DELAY_BUTCHER}};
    for (const auto& c : cases)
    {
        berserk_penalty_due = c.due;
        you.berserk_penalty = c.penalty;
        you.delay_queue.clear();
        if (c.front_delay >= 0)
        {
            delay_queue_entry entry;
            entry.type = c.front_delay;
            you.delay_queue.push_back(entry);
        }
        apply_berserk_penalty();
        EXPECT_EQ(you.duration[DUR_BERSERKER], 20) << c.what;
        EXPECT_EQ(you.berserk_penalty, c.penalty) << c.what;
    }
    // Not berserk: nothing to shorten.
    you.delay_queue.clear();
    berserk_penalty_due = true;
    you.berserk_penalty = 0;
    you.duration[DUR_BERSERKER] = 0;
    apply_berserk_penalty();
    EXPECT_EQ(you.berserk_penalty, 0);
}

TEST_F(MainLoopTest, TurnsCountByWhatTheyWereSpentOn)
{
    const place_statistics global_before = you.global_statistics;
    const place_statistics here_before = current_place_statistics();
    auto turn = [](int runmode, bool resting)
    {
        you.run_info.mode = runmode;
        you.delay_queue.clear();
        if (resting)
        {
            delay_queue_entry rest;
            rest.type = DELAY_REST;
            you.delay_queue.push_back(rest);
        }
        you.time_taken = 10;
        add_turn_to_place_statistics();
    };
    turn(-4, false); // interlevel travel
    turn(-3, false); // explore
    turn(-2, false); // explore
    turn(-1, false); // travel
    turn(0, true);   // resting
    turn(0, false);  // the turn the rest was interrupted in
    turn(0, false);  // other

    for (const place_statistics* stats : {&you.global_statistics, &current_place_statistics()})
    {
        const place_statistics& before =
            stats == &you.global_statistics ? global_before : here_before;
        EXPECT_EQ(stats->turns_total - before.turns_total, 7);
        EXPECT_EQ(stats->turns_interlevel - before.turns_interlevel, 1);
        EXPECT_EQ(stats->turns_explore - before.turns_explore, 2);
        EXPECT_EQ(stats->turns_travel - before.turns_travel, 1);
        EXPECT_EQ(stats->turns_resting - before.turns_resting, 2);
        EXPECT_EQ(stats->turns_other - before.turns_other, 1);
        EXPECT_EQ(stats->elapsed_total - before.elapsed_total, 70.0);
        EXPECT_EQ(stats->elapsed_resting - before.elapsed_resting, 20.0);
        EXPECT_TRUE(stats->valid());
    }

    // Turns that are not counted leave the statistics alone.
    you.num_turns = -1;
    turn(0, false);
    EXPECT_EQ(you.global_statistics.turns_total - global_before.turns_total, 7);
}

TEST_F(MainLoopTest, KeysBecomeTheLoopsOwnCommandsOrTheirBindings)
{
    const struct
    {
        int key;
        command_type cmd;
    } cases[] = {{-1, CMD_MORE_PROMPTS_OFF}, {-2, CMD_MORE_PROMPTS_ON},
                 {-3, CMD_REPEAT_KEYS_END},  {MOUSE_KEY_CMD, CMD_NOTHING_TO_DO},
                 {'.', CMD_MOVE_NOWHERE},    {'x', CMD_LOOK_AROUND},
                 {'D', CMD_NO_CMD}};
    for (const auto& c : cases)
        EXPECT_EQ(keycode_to_command(c.key), c.cmd) << c.key;
}

TEST_F(MainLoopTest, NextKeycodeTranslatesTheKeypadAndPutsTheMouseModeBack)
{
    mouse_mode = MOUSE_TARGETING;
    const struct
    {
        std::vector<int> keys;
        int expected;
    } cases[] = {{{'7'}, 'Y'},    {{'3'}, 'N'},    {{'5'}, '5'},
                 {{0, 'H'}, 'k'}, {{0, 'S'}, '.'}, {{'x'}, 'x'}};
    for (const auto& c : cases)
    {
        for (const int key : c.keys)
            add_key_to_buffer(key);
        EXPECT_EQ(next_keycode(), c.expected);
        EXPECT_EQ(mouse_mode, MOUSE_TARGETING);
    }

    // A synthetic key leaves the messages; any other key clears them.
    mpr("Hello.");
    flush_pending_message();
    add_key_to_buffer(-2);
    EXPECT_EQ(next_keycode(), -2);
    EXPECT_EQ(window_text(), "Hello.");
    add_key_to_buffer('x');
    next_keycode();
    EXPECT_EQ(window_text(), "");
}

TEST_F(MainLoopTest, ResetStepStateTakesTheTurnLengthAndClearsTheBlocks)
{
    you.time_taken = 0;
    you.shield_blocks = 3;
    you.redraw_status_bits = 0;
    reset_step_state();
    EXPECT_EQ(you.time_taken, player_speed_factor());
    EXPECT_EQ(you.shield_blocks, 0);
    // The step set the light bits, and the panel drew the lights and
    // cleared them.
    EXPECT_EQ(you.redraw_status_bits, 0);
}

TEST_F(MainLoopTest, AdjacentFeaturesAreCountedAndTheLastOneFoundKept)
{
    const coord_def at = you.pos();
    const dungeon_feature_type saved[3] = {grd(at + coord_def(-1, -1)), grd(at),
                                           grd(at + coord_def(1, 1))};
    grd(at + coord_def(-1, -1)) = DNGN_CLOSED_DOOR;
    grd(at) = DNGN_CLOSED_DOOR;
    grd(at + coord_def(1, 1)) = DNGN_CLOSED_DOOR;
    coord_def delta;
    EXPECT_EQ(count_adjacent_feature(DNGN_CLOSED_DOOR, delta), 3);
    EXPECT_EQ(delta, coord_def(1, 1));

    coord_def untouched(5, 5);
    EXPECT_EQ(count_adjacent_feature(DNGN_OPEN_DOOR, untouched), 0);
    EXPECT_EQ(untouched, coord_def(5, 5));

    grd(at + coord_def(-1, -1)) = saved[0];
    grd(at) = saved[1];
    grd(at + coord_def(1, 1)) = saved[2];
}
} // namespace

// The consistency scans run on every pass that reads a command key, and on
// no pass that runs a queued action instead: an item lying nowhere is
// reported each time a key is read, until it is gone.
TEST_F(MainLoopTest, TheScansRunOnEveryPassThatReadsAKey)
{
    const auto reports = []
    {
        flush_pending_message();
        int n = 0;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            n += stored_message(slot).text == "Unlinked temporary item:"
                     ? std::max(1, stored_message(slot).repeats)
                     : 0;
        clear_message_history();
        return n;
    };
    mitm[7].base_type = OBJ_WEAPONS;
    mitm[7].quantity = 1;
    mitm[7].pos = coord_def(0, 0);
    // Each report is several lines: no "--more--" waits for a key.
    options.show_more_prompt = false;
    clear_message_history();

    add_key_to_buffer('D');
    main_loop_step();
    EXPECT_EQ(1, reports());
    add_key_to_buffer('D');
    main_loop_step();
    EXPECT_EQ(1, reports());

    delay_queue_entry rest;
    rest.type = DELAY_REST;
    you.delay_queue.push_back(rest);
    add_key_to_buffer('D');
    main_loop_step();
    EXPECT_EQ(0, reports());
    you.delay_queue.clear();

    mitm[7].clear();
    add_key_to_buffer('D');
    main_loop_step();
    EXPECT_EQ(0, reports());
}
