// Repeating a command and redoing the previous one, driven through the real
// main loop with queued keys: counts ended by Return and by the command key,
// the refusals, the no-turn rule and its wizard exception, redoing a plain
// command and a repetition, a macro that runs into the repeat command and a
// key pressed during a repetition.
#include "game/command_repeat.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/player_rules.h"

#include "actions/safety.h"
#include "config/key_sequence.h"
#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "game/main_loop.h"
#include "message_fixture.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "temp_files.h"
#include "test_levels.h"
#include "world/env.h"
#include "world/globals.h"
#include "world/los.h"
#include "world/terrain.h"

namespace
{
class CommandRepeatTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        // The front end's layout puts the status panel's text at (1, 1) of
        // its region; the loop's step may draw the panel's lights.
        yorel_view.hudp = coord_def(1, 1);
        options.show_more_prompt = false;
        options.msg_condense_repeats = false;
        go_to(BRANCH_MAIN_DUNGEON, 3);
        for (int x = 30; x < 50; ++x)
            for (int y = 25; y < 45; ++y)
                grd(coord_def(x, y)) = DNGN_FLOOR;
        you.position = coord_def(40, 35);
        you.num_turns = 0;
        restore_main_loop_services();
        reset_key_buffer();
        searches_before = searches_made;
        clear_recording();
        add_key_recorder(&repeat_again_rec);
        dump = test_tmpfile();
        set_msg_dump_file(dump);
        mark_messages();
    }

    void TearDown() override
    {
        set_msg_dump_file(nullptr);
        fclose(dump);
        remove_key_recorder(&repeat_again_rec);
        reset_key_buffer();
        searches_before = searches_made;
        clear_recording();
        macros.clear();
        while (key_waiting())
            get_key();
    }

    static void clear_recording()
    {
        repeat_again_rec.keys.clear();
        repeat_again_rec.paused = false;
    }

    static void keys(const std::string& text)
    {
        for (const char c : text)
            add_key_to_buffer(static_cast<unsigned char>(c));
    }

    // Runs passes of the main loop until no key waits and nothing repeats
    // (at most a bound of passes).
    static void run_queued()
    {
        for (int pass = 0; pass < 100; ++pass)
        {
            if (key_buffer_size() == 0 && !yorel_state.is_repeating_cmd())
                return;
            main_loop_step();
        }
        FAIL() << "the loop did not settle";
    }

    // Every text printed since the mark, whatever its channel (the prompt
    // channel's texts are not kept in the history).
    std::vector<std::string> lines() const
    {
        flush_pending_message();
        fflush(dump);
        std::vector<std::string> all;
        fseek(dump, mark, SEEK_SET);
        char buf[512];
        while (fgets(buf, sizeof(buf), dump))
        {
            std::string line = buf;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            all.push_back(line);
        }
        fseek(dump, 0, SEEK_END);
        return all;
    }

    std::string texts() const
    {
        std::string all;
        for (const std::string& line : lines())
            all += (all.empty() ? "" : "|") + line;
        return all;
    }

    void mark_messages()
    {
        fflush(dump);
        fseek(dump, 0, SEEK_END);
        mark = ftell(dump);
    }

    int searches() const { return searches_made - searches_before; }
    int searches_before = searches_made;

    FILE* dump = nullptr;
    long mark = 0;
};
} // namespace

TEST_F(CommandRepeatTest, ACountEndedByReturnOrByTheCommandKeyRepeatsTheCommand)
{
    for (const std::string typed : {"03\rs", "03s"})
    {
        searches_before = searches_made;
        you.num_turns = 0;
        keys(typed);
        run_queued();
        EXPECT_EQ(searches(), 3) << typed;
        // Each copy took a turn.
        EXPECT_EQ(you.num_turns, 3) << typed;
        EXPECT_FALSE(yorel_state.is_repeating_cmd());
        EXPECT_EQ(key_buffer_size(), 0);
    }
    EXPECT_NE(texts().find("Number of times to repeat, then command key: "), std::string::npos)
        << texts();
    EXPECT_NE(texts().find("Enter command to be repeated: "), std::string::npos);
}

TEST_F(CommandRepeatTest, ASetUpWithoutAUsableCountIsAbandoned)
{
    const struct
    {
        const char* typed;
        const char* last;
    } cases[] = {
        {"0\r", "You must enter the number of times for the command to repeat."},
        {"0s", "You must enter the number of times for the command to repeat."},
        {"00s", "Okay, then."},
        {"02$", "You can't repeat informational commands."},
    };
    for (const auto& c : cases)
    {
        searches_before = searches_made;
        mark_messages();
        keys(c.typed);
        // Keys typed ahead are dropped with the failed set-up.
        keys("ss");
        main_loop_step();
        EXPECT_FALSE(yorel_state.is_repeating_cmd()) << c.typed;
        EXPECT_EQ(key_buffer_size(), 0) << c.typed;
        const std::string all = texts();
        EXPECT_EQ(all.substr(all.rfind('|') + 1), c.last) << c.typed << " [" << all << "]";
        EXPECT_EQ(searches(), 0);
    }
}

TEST_F(CommandRepeatTest, AnEscapeWithKeysWaitingIsTriedAsAMacro)
{
    keys("0\x1b");
    main_loop_step();
    EXPECT_EQ(lines().back(), "Okay, then.");

    // With keys waiting the Escape may start a macro; this one does not.
    keys("03\x1bz");
    main_loop_step();
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(texts().substr(texts().rfind('|') + 1), "That key isn't bound to a macro.");

    // A macro on Escape and the key after it names the command.
    macros[{'\x1b', 'z'}] = {'s'};
    keys("02\x1bz");
    main_loop_step();
    EXPECT_EQ(yorel_state.repeat_cmd, CMD_SEARCH);
    EXPECT_EQ(yorel_state.cmd_repeat_goal, 2);
    yorel_state.reset_cmd_repeat();
}

TEST_F(CommandRepeatTest, TheRepeatabilityTableRefusesWithItsReasons)
{
    const struct
    {
        command_type cmd;
        const char* refusal; // empty when allowed
    } cases[] = {
        {CMD_NO_CMD, "Unknown command, not repeating."},
        {CMD_RUN_LEFT, "Why would you want to repeat a run command?"},
        {CMD_RUN_DOWN_RIGHT, "Why would you want to repeat a run command?"},
        {CMD_GO_UPSTAIRS, "You can't repeat multi-turn commands."},
        {CMD_INTERLEVEL_TRAVEL, "You can't repeat multi-turn commands."},
        {CMD_CYCLE_QUIVER_FORWARD, "You can't repeat that command."},
        {CMD_SUSPEND_GAME, "You can't repeat that command."},
        {CMD_EDIT_PLAYER_TILE, "You can't repeat that command."},
        {CMD_LIST_GOLD, "You can't repeat informational commands."},
        {CMD_READ_MESSAGES, "You can't repeat informational commands."},
        {CMD_DISPLAY_MAP, "You can't repeat map commands."},
        {CMD_MOUSE_MOVE, "You can't repeat mouse clicks or movements."},
        {CMD_REPEAT_CMD, "You can't repeat the repeat command!"},
        {CMD_PREV_CMD_AGAIN, "No previous command to repeat."},
        {CMD_CYCLE_QUIVER_BACKWARD, ""},
        {CMD_WIZARD, ""},
        {CMD_DISARM_TRAP, ""},
        {CMD_FULL_VIEW, ""},
        {CMD_OPEN_DOOR_UP, ""},
        {CMD_MOVE_LEFT, ""},
        {CMD_SEARCH, ""},
        {CMD_MAP_CLEAR_MAP, ""},
    };
    for (const auto& c : cases)
    {
        mark_messages();
        EXPECT_EQ(command_is_repeatable(c.cmd), !*c.refusal) << c.cmd;
        EXPECT_EQ(texts(), c.refusal) << c.cmd;
    }

    // The redo is judged by the command it would redo.
    yorel_state.prev_cmd = CMD_DISPLAY_MAP;
    EXPECT_FALSE(command_is_repeatable(CMD_PREV_CMD_AGAIN));
    yorel_state.prev_cmd = CMD_SEARCH;
    EXPECT_TRUE(command_is_repeatable(CMD_PREV_CMD_AGAIN));
    EXPECT_DEATH(command_is_repeatable(CMD_PREV_CMD_AGAIN, true), "!is_again");
}

TEST_F(CommandRepeatTest, RepeatingNearAMonsterAsksForMovesAndRefusesRests)
{
    init_monster_table();
    monsters& goblin = menv[0];
    goblin = monsters();
    goblin.type = MONS_GOBLIN;
    goblin.hp = goblin.max_hp = 8;
    goblin.position = you.pos() + coord_def(3, 1);
    mgrd(goblin.position) = 0;
    update_player_los();
    ASSERT_FALSE(check_player_safety(false));

    keys("n");
    EXPECT_FALSE(command_is_repeatable(CMD_MOVE_LEFT));
    EXPECT_EQ(lines().at(0), "Really repeat movement command while monsters are nearby? ");
    keys("Y");
    EXPECT_TRUE(command_is_repeatable(CMD_MOVE_UP_RIGHT));
    EXPECT_FALSE(command_is_repeatable(CMD_REST));
    EXPECT_FALSE(command_is_repeatable(CMD_SEARCH));
    EXPECT_EQ(key_buffer_size(), 0);

    // A repetition begun in danger is marked so.
    keys("02");
    add_key_to_buffer('l');
    keys("Y");
    main_loop_step();
    ASSERT_TRUE(yorel_state.is_repeating_cmd());
    EXPECT_TRUE(yorel_state.cmd_repeat_started_unsafe);
    yorel_state.reset_cmd_repeat();
    reset_key_buffer();
}

TEST_F(CommandRepeatTest, TheCountKeyFilterEditsDigitsAndEndsOnAnythingElse)
{
    const struct
    {
        int key, verdict;
    } cases[] = {{'0', 1},  {'9', 1}, {8, 1},    {128, 1}, {300, 1},
                 {'s', -1}, {13, -1}, {' ', -1}, {27, -1}, {-3, -1}};
    for (const auto& c : cases)
    {
        int key = c.key;
        EXPECT_EQ(repeat_count_key_filter(key), c.verdict) << c.key;
        EXPECT_EQ(key, c.key);
    }
}

TEST_F(CommandRepeatTest, AHugeCountIsClampedToTheIntRange)
{
    keys("099999999999999999999999s");
    main_loop_step();
    ASSERT_TRUE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(yorel_state.cmd_repeat_goal, INT_MAX);
    EXPECT_EQ(yorel_state.repeat_cmd, CMD_SEARCH);
    yorel_state.reset_cmd_repeat();
    reset_key_buffer();
}

TEST_F(CommandRepeatTest, ACommandThatTakesNoTurnIsRepeatedOnce)
{
    // Ctrl-X, the full view, is repeatable but takes no time.
    keys("03\x18");
    run_queued();
    const std::vector<std::string> said = lines();
    EXPECT_EQ(std::count(said.begin(), said.end(), "No monsters, items or features are visible."),
              1);
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(lines().back(), "Can't repeat a command which takes no turns (unless it's a wizard "
                              "command), cancelling ");
}

TEST_F(CommandRepeatTest, AWizardCommandIsRepeatedThoughItTakesNoTurn)
{
    options.wiz_mode = 1;
    you.wizard = true;
    options.show_gold_turns = false;
    const int gold = you.gold;
    keys("03&");
    // The wizard key is typed when the command asks for it.
    vezaz_framework.queue_key('$');
    run_queued();
    EXPECT_EQ(you.gold, gold + 3000);
    EXPECT_EQ(you.num_turns, 0);
}

TEST_F(CommandRepeatTest, RedoReplaysAPlainCommandAndARepetition)
{
    keys("s");
    main_loop_step();
    EXPECT_EQ(searches(), 1);
    EXPECT_EQ(yorel_state.prev_cmd, CMD_SEARCH);
    keys("`");
    run_queued();
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(you.num_turns, 2);
    EXPECT_FALSE(yorel_state.doing_prev_cmd_again);

    // A repetition is redone with the same count and command.
    searches_before = searches_made;
    keys("02s");
    run_queued();
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(yorel_state.prev_cmd, CMD_REPEAT_CMD);
    keys("`");
    run_queued();
    EXPECT_EQ(searches(), 4);
    EXPECT_EQ(you.num_turns, 6);
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_FALSE(yorel_state.doing_prev_cmd_again);

    // Nothing to redo.
    yorel_state.prev_cmd = CMD_NO_CMD;
    mark_messages();
    keys("`");
    run_queued();
    EXPECT_EQ(texts(), "No previous command to re-do.");
    EXPECT_EQ(searches(), 4);
}

// The redo key is recorded by the pass that reads it; when the replayed
// command's own pass ends before reading a key (the player cannot act), the
// redo key must not stay in the recorder, or it would become one of the next
// command's keys and a later redo would replay a redo from inside itself.
TEST_F(CommandRepeatTest, TheRedoKeyIsNeverRecordedAsTheNextCommandsKey)
{
    keys("s");
    run_queued();
    ASSERT_EQ(yorel_state.prev_cmd, CMD_SEARCH);
    repeat_again_rec.keys = {'`'};
    you.duration[DUR_PARALYSIS] = 5;
    redo_previous_command();
    you.duration[DUR_PARALYSIS] = 0;
    EXPECT_EQ(std::count(repeat_again_rec.keys.begin(), repeat_again_rec.keys.end(), '`'), 0);

    run_queued();
    keys("s");
    run_queued();
    EXPECT_EQ(yorel_state.prev_cmd_keys, std::deque<int>{'s'});
    const int before = searches();
    keys("`");
    run_queued();
    EXPECT_EQ(searches(), before + 1);
    EXPECT_FALSE(yorel_state.doing_prev_cmd_again);
}

TEST_F(CommandRepeatTest, AMacroThatRunsIntoTheRepeatCommandIsStopped)
{
    // Macros expand over typed keys, not over keys already waiting.
    macros[{'Q'}] = {'0', '3', 's'};
    vezaz_framework.queue_key('Q');
    main_loop_step();
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    // The rest of the macro is dropped, silently.
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(searches(), 0);
    EXPECT_EQ(texts(), "");

    // Nor may a macro redo the previous command.
    macros[{'Q'}] = {'`'};
    yorel_state.prev_cmd = CMD_SEARCH;
    yorel_state.prev_cmd_keys = {'s'};
    vezaz_framework.queue_key('Q');
    main_loop_step();
    EXPECT_EQ(texts(), "Can't re-do previous command from within a macro.");
    EXPECT_EQ(searches(), 0);
}

TEST_F(CommandRepeatTest, AKeyPressedDuringARepetitionInterruptsIt)
{
    keys("05s");
    // The set-up and the first copy.
    main_loop_step();
    main_loop_step();
    EXPECT_EQ(searches(), 1);
    // The end marker of the first copy: the second is queued.
    main_loop_step();
    ASSERT_TRUE(yorel_state.is_repeating_cmd());

    vezaz_framework.queue_key('a');
    mark_messages();
    main_loop_step();
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(texts(), "Key pressed, interrupting command repetition.");
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(searches(), 1);
}

TEST_F(CommandRepeatTest, TheContinuationNeedsARepetition)
{
    EXPECT_DEATH(continue_cmd_repetition(), "yorel_state.is_repeating_cmd\\(\\)");
}
