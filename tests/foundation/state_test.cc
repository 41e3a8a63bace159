// The run state: command repetition and its interrupts, the acting god and
// monster stacks, exit hooks, start-up errors and the state dump.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/key_replay.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "frontend/libgui.h"
#include "game/newgame_flow.h"
#include "game/startup.h"
#include "message_fixture.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "wizard/debug_dump.h"
#include "world/env.h"
#include "world/los.h"

using testing::HasSubstr;

namespace
{
// Each test assigns a default run state over the global object, so a repetition or an acting god
// left behind by one test doesn't reach the next.
class RunStateTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        // The reset comes before the base set-up, so anything that set-up asks of the run state
        // already sees it at rest.
        state = run_state();
        MessageWindowTest::SetUp();
    }

    // A repetition of the command, set up and past its first pass.
    void start_repeat(command_type cmd, int goal = 5)
    {
        // cmd_repeat_start stays false here, which is what puts the repetition past its first pass
        // and open to interrupts. The goal must not be 0 while repeat_cmd is set, or
        // is_repeating_cmd() asserts.
        state.repeat_cmd = cmd;
        state.cmd_repeat_goal = goal;
        state.cmd_repeat_count = 1;
        state.repeat_cmd_keys = {'s'};
    }

    std::string newest_text()
    {
        // The last message may still be pending and not yet in the history, so it is flushed
        // before the slot is read.
        flush_pending_message();
        // Slot 0 is taken as an empty history; this also keeps the index below from becoming -1.
        if (next_message_slot() == 0)
            return "";
        return std::string(stored_message(next_message_slot() - 1).text);
    }

    // The game's own run state: flushing the key buffer asks it whether keys
    // are being replayed.
    run_state& state = yorel_state;
};

// Three live monster records: the stack looks at each record's type.
struct acting_monsters
{
    // The run state gets pointers into this array, so the object must outlive the actions entered
    // with them.
    monsters slots[3];
    acting_monsters()
    {
        // A record without a valid type fails the assertion in enter_monster_action(), so each one
        // gets a real type first.
        for (monsters& mon : slots)
            mon.type = MONS_GOBLIN;
    }
    monsters* operator[](int i) { return &slots[i]; }
};
} // namespace

TEST_F(RunStateTest, StartsAtRest)
{
    EXPECT_FALSE(state.is_repeating_cmd());
    EXPECT_FALSE(state.is_replaying_keys());
    EXPECT_EQ(state.prev_cmd, CMD_NO_CMD);
    EXPECT_FALSE(state.is_god_acting());
    EXPECT_FALSE(state.is_monster_acting());
}

TEST_F(RunStateTest, RefusingARepeatExplainsOnlyWhileRepeating)
{
    // With nothing repeating, the refusal is silent and the history stays empty.
    state.refuse_cmd_repeat();
    EXPECT_EQ(newest_text(), "");

    start_repeat(CMD_SEARCH);
    EXPECT_TRUE(state.is_replaying_keys());
    state.refuse_cmd_repeat();
    EXPECT_EQ(newest_text(), "Can't repeat that command.");
    EXPECT_FALSE(state.is_repeating_cmd());
    EXPECT_TRUE(state.repeat_cmd_keys.empty());

    // A redo is set up by hand with the flag and the command. Refusing it clears both, so the same
    // command can't be redone afterwards, and the caller's own reason is printed in place of the
    // standard one.
    state.doing_prev_cmd_again = true;
    state.prev_cmd = CMD_SEARCH;
    state.refuse_cmd_redo("Not now.");
    EXPECT_EQ(newest_text(), "Not now.");
    EXPECT_FALSE(state.doing_prev_cmd_again);
    EXPECT_EQ(state.prev_cmd, CMD_NO_CMD);
}

TEST_F(RunStateTest, StoppingARepetitionDropsTheReplayedKeys)
{
    start_repeat(CMD_SEARCH);
    // Two keys still wait in the buffer when the repetition stops. They must go with it, or the
    // game would read them as fresh commands.
    insert_keys_into_buffer({'s', 's'}, false);
    state.stop_cmd_any();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(newest_text(), "") << "an empty reason prints nothing";
}

// What a stopped repetition or redo asks of the key buffer, in order; the
// test's own answer says that a macro is playing.
static std::string key_replay_asked;

// Each call adds its own word to one string, so a single comparison checks which calls were made,
// how often and in what order.
struct recording_key_replay : key_replay_interface
{
    void cancel_replay() override { key_replay_asked += "cancel "; }
    bool playing_macro() override
    {
        key_replay_asked += "playing? ";
        // Answering true leads the stop on to abort_macro(), so the whole chain of calls shows up
        // in the record.
        return true;
    }
    void abort_macro() override { key_replay_asked += "abort "; }
};

TEST_F(RunStateTest, StoppingAsksTheKeyReplayTable)
{
    EXPECT_NE(dynamic_cast<key_buffer_replay*>(key_replay.get()), nullptr)
        << "start-up installs the key buffer";

    // The recorder is declared before the scoped install. Locals are destroyed in reverse order,
    // so the recorder is still alive for as long as the table may point to it.
    recording_key_replay recorder;
    scoped_install<key_replay_interface> use(key_replay, &recorder);

    // The record is a static string that keeps growing, so it is emptied before each part.
    key_replay_asked.clear();
    start_repeat(CMD_SEARCH);
    state.stop_cmd_repetition();
    EXPECT_EQ(key_replay_asked, "cancel playing? abort ");
    EXPECT_FALSE(state.is_repeating_cmd());

    key_replay_asked.clear();
    state.doing_prev_cmd_again = true;
    state.stop_cmd_redo();
    EXPECT_EQ(key_replay_asked, "cancel playing? abort ");
    EXPECT_FALSE(state.doing_prev_cmd_again);

    key_replay_asked.clear();
    // The repetition and the redo were both ended above, so this call finds neither running.
    state.stop_cmd_any();
    EXPECT_EQ(key_replay_asked, "") << "nothing to stop asks nothing";
}

TEST_F(RunStateTest, AnUnfilledKeyReplayEntryStopsTheProgram)
{
    // The statement of a death test runs in a child process, so the null entry installed there
    // doesn't reach the table used by later tests.
    EXPECT_DEATH(
        {
            key_replay.install(nullptr);
            start_repeat(CMD_SEARCH);
            state.stop_cmd_repetition();
        },
        "key_replay was used before start-up installed it");
}

TEST_F(RunStateTest, InterruptsEndRepetitionsByKind)
{
    // Many messages, read back from the history: no "--more--" waits for
    // a key.
    options.show_more_prompt = false;
    // The same interrupt can have different results by command: AI_FULL_MP ends a search with its
    // own message but leaves CMD_GO_DOWNSTAIRS running, and CMD_WIZARD goes on even through
    // AI_FORCE_INTERRUPT.
    const struct
    {
        command_type cmd;
        interrupt_kind kind;
        bool stops;
        const char* text;
    } cases[] = {
        {CMD_GO_DOWNSTAIRS, AI_FORCE_INTERRUPT, true, "Command repetition interrupted."},
        {CMD_GO_DOWNSTAIRS, AI_HP_LOSS, true, "Command repetition interrupted."},
        {CMD_GO_DOWNSTAIRS, AI_TELEPORT, true, "Command repetition interrupted."},
        {CMD_GO_DOWNSTAIRS, AI_FULL_MP, false, ""},
        {CMD_GO_DOWNSTAIRS, AI_MESSAGE, false, ""},
        {CMD_SEARCH, AI_FULL_MP, true, "Magic restored."},
        {CMD_MOVE_NOWHERE, AI_FULL_HP, true, "HP restored."},
        {CMD_MOVE_NOWHERE, AI_MESSAGE, true, "Command repetition interrupted."},
        {CMD_WIZARD, AI_FORCE_INTERRUPT, false, ""},
        {CMD_GO_DOWNSTAIRS, AI_HIT_MONSTER, true, "Command repetition interrupted."},
    };
    for (const auto& c : cases)
    {
        // Rows that stop nothing expect an empty text, so the message of the row before must be
        // gone first.
        clear_message_history();
        // A row that doesn't stop its repetition leaves it running, hence the reset before the
        // next one is set up.
        state.reset_cmd_repeat();
        start_repeat(c.cmd);
        EXPECT_EQ(interrupt_cmd_repeat(state, c.kind, interrupt_argument()), c.stops)
            << c.cmd << " " << c.kind;
        EXPECT_EQ(state.is_repeating_cmd(), !c.stops) << c.cmd << " " << c.kind;
        EXPECT_EQ(newest_text(), c.text) << c.cmd << " " << c.kind;
    }
}

TEST_F(RunStateTest, NothingInterruptsTheFirstPass)
{
    start_repeat(CMD_SEARCH);
    // This flag marks the first pass. While it is set, each kind is refused, even
    // AI_FORCE_INTERRUPT, which stops a search without it.
    state.cmd_repeat_start = true;
    for (int kind = 0; kind < NUM_AINTERRUPTS; ++kind)
        EXPECT_FALSE(
            interrupt_cmd_repeat(state, static_cast<interrupt_kind>(kind), interrupt_argument()))
            << kind;
    EXPECT_TRUE(state.is_repeating_cmd());
}

TEST_F(RunStateTest, AMonsterComingIntoViewStopsTheRepetition)
{
    // A goblin in the player's view of an open level (a copy outside menv:
    // it touches no grid).
    grd.init(DNGN_FLOOR);
    // The goblin will stand two columns east of the player, at 42 against 40, with nothing but
    // floor between them.
    you.move_to_pos(coord_def(40, 35));
    monsters goblin;
    goblin.type = MONS_GOBLIN;
    goblin.hp = 5;
    goblin.position = coord_def(42, 35);
    // Sight is worked out from the grid and the player's position, so this has to follow both
    // changes.
    update_player_los();
    interrupt_argument seen;
    seen.kind = INTERRUPT_DATA_MONSTER;
    // The argument holds a pointer, and its copy below shares it: moving the goblin changes what
    // both arguments report without building them again.
    seen.data = &goblin;
    seen.context = "newly seen";

    start_repeat(CMD_GO_DOWNSTAIRS);
    // With this flag set, the context text decides: "thought gone" is passed over, while "newly
    // seen" can stop the command.
    state.cmd_repeat_started_unsafe = true;
    interrupt_argument old = seen;
    old.context = "thought gone";
    EXPECT_FALSE(interrupt_cmd_repeat(state, AI_SEE_MONSTER, old))
        << "begun unsafe: only newly seen monsters count";
    // Twenty columns away the goblin can't be seen, so even the "newly seen" context has no effect
    // and the repetition goes on to the next check.
    goblin.position = coord_def(60, 35);
    EXPECT_FALSE(interrupt_cmd_repeat(state, AI_SEE_MONSTER, seen)) << "out of the player's sight";
    goblin.position = coord_def(42, 35);
    EXPECT_TRUE(interrupt_cmd_repeat(state, AI_SEE_MONSTER, seen));
    EXPECT_THAT(newest_text(), HasSubstr(" comes into view."));
    EXPECT_EQ(stored_message(next_message_slot() - 1).channel, MSGCH_WARN);
}

TEST_F(RunStateTest, NestedGodActions)
{
    // Entering the same god twice raises the depth to 2 and puts nothing on the stack. The second
    // call also marks the action as retribution, and the mark lasts until the depth is back at 0.
    state.enter_god_action(GOD_ZIN);
    state.enter_god_action(GOD_ZIN, true);
    EXPECT_EQ(state.god_act.depth, 2);
    EXPECT_TRUE(state.is_god_retribution());
    state.leave_god_action(GOD_ZIN);
    EXPECT_TRUE(state.is_god_retribution()) << "retribution stays for the whole action";
    state.leave_god_action(GOD_ZIN);
    EXPECT_FALSE(state.is_god_acting());
    EXPECT_EQ(state.acting_god(), GOD_NO_GOD);

    state.enter_god_action(GOD_ZIN);
    // A different god pushes the acting one, with its depth of 1, onto the stack and starts at
    // depth 1 itself. Leaving brings the pushed god back as it was.
    state.enter_god_action(GOD_XOM);
    EXPECT_EQ(state.acting_god(), GOD_XOM);
    ASSERT_EQ(state.other_gods_acting().size(), 1u);
    EXPECT_EQ(state.other_gods_acting()[0].which_god, GOD_ZIN);
    EXPECT_EQ(state.other_gods_acting()[0].depth, 1);
    state.leave_god_action(GOD_XOM);
    EXPECT_EQ(state.acting_god(), GOD_ZIN);
    EXPECT_EQ(state.god_act.depth, 1);
    EXPECT_TRUE(state.god_act_stack.empty());
    // The last god has to leave before clear_god_acting(), which asserts that none is acting.
    state.leave_god_action(GOD_ZIN);
    state.clear_god_acting();

    // The player's variants take the god from you.religion, so it must be set before entering.
    you.religion = GOD_BEOGH;
    enter_player_god_action(state);
    EXPECT_EQ(state.acting_god(), GOD_BEOGH);
    leave_player_god_action(state);
    EXPECT_FALSE(state.is_god_acting());
}

TEST_F(RunStateTest, GodActionMisuseFails)
{
    // Each death check runs in a child process, so the state here changes only through the plain
    // calls between them.
    EXPECT_DEATH(state.enter_god_action(GOD_NO_GOD), "which_god != GOD_NO_GOD");
    EXPECT_DEATH(state.leave_god_action(GOD_ZIN), "god_act.depth > 0");
    state.enter_god_action(GOD_XOM);
    // Actions must be closed in reverse order: the god that leaves has to be the one acting now.
    EXPECT_DEATH(state.leave_god_action(GOD_ZIN), "god_act.which_god == which_god");
    EXPECT_DEATH(state.clear_god_acting(), "!is_god_acting\\(\\)");
    state.leave_god_action(GOD_XOM);
    // Asking about retribution is itself an error once no god is acting.
    EXPECT_DEATH(state.is_god_retribution(), "is_god_acting\\(\\)");
}

TEST_F(RunStateTest, ActingMonsterStack)
{
    acting_monsters m;
    enter_monster_action(state, m[0]);
    enter_monster_action(state, m[1]);
    enter_monster_action(state, m[2]);
    // Now m[2] acts, with m[0] and m[1] below it on the stack. Leaving must name the acting
    // monster and brings back the one entered before it.
    EXPECT_EQ(state.acting_monster(), m[2]);
    leave_monster_action(state, m[2]);
    EXPECT_EQ(state.acting_monster(), m[1]);

    // Forgetting the acting monster brings back the one below it.
    forget_acting_monster(state, m[1]);
    EXPECT_EQ(state.acting_monster(), m[0]);
    EXPECT_TRUE(state.mon_act_stack.empty());

    enter_monster_action(state, m[1]);
    // Forgetting a monster further down removes its stack entry and leaves the acting one alone,
    // so a later leave can't bring back a forgotten record.
    forget_acting_monster(state, m[0]); // only on the stack
    EXPECT_EQ(state.acting_monster(), m[1]);
    EXPECT_TRUE(state.mon_act_stack.empty());

    EXPECT_DEATH(leave_monster_action(state, m[2]), "ASSERT\\(mon_act == mon\\)");
    EXPECT_DEATH(enter_monster_action(state, nullptr), "ASSERT\\(!invalid_monster\\(mon\\)\\)");
    // The monster below on the stack left the level meanwhile.
    enter_monster_action(state, m[0]);
    // The type is changed in this process, not in the death test's child, so it is saved here and
    // put back after the check.
    const int type = m[1]->type;
    m[1]->type = MONS_NO_MONSTER;
    EXPECT_DEATH(leave_monster_action(state, m[0]), "ASSERT\\(!invalid_monster\\(mon_act\\)\\)");
    m[1]->type = type;
    // At this point m[0] acts with m[1] below it. Unlike clear_god_acting(), this call may be made
    // in the middle of an action and drops both.
    state.clear_monster_acting();
    EXPECT_FALSE(state.is_monster_acting());
}

TEST_F(RunStateTest, StopWithoutATurnAssertsThatNoTurnPassed)
{
    start_repeat(CMD_SEARCH);
    you.turn_is_over = true;
    EXPECT_DEATH(stop_repetition_no_turn(state), "!you.turn_is_over");
    // The assertion was hit in the child, so the repetition is still running here; with the flag
    // down, the same call ends it.
    you.turn_is_over = false;
    stop_repetition_no_turn(state);
    EXPECT_FALSE(state.is_repeating_cmd());
}

TEST_F(RunStateTest, BrokenRepetitionStateFails)
{
    // A command with a goal of 0 is neither a repetition nor a state at rest, so even asking about
    // it asserts.
    state.repeat_cmd = CMD_SEARCH; // no goal
    EXPECT_DEATH(state.is_repeating_cmd(), "cmd_repeat_goal");
}

TEST(ExitHooks, EnterAndLeaveTheList)
{
    // A hook enters the global list when it is constructed and leaves it when destroyed, so the
    // inner block sets how long both stay listed.
    struct counting_hook : yorel_exit_hook
    {
        void restore() override { ++restored; }
        int restored = 0;
    };
    {
        counting_hook a;
        counting_hook b;
        ASSERT_EQ(yorel_state.exit_hooks.size(), 2u);
        for (yorel_exit_hook* hook : yorel_state.exit_hooks)
            hook->restore();
        // One restore() for each hook makes the sum 2, whatever order the list keeps them in.
        EXPECT_EQ(a.restored + b.restored, 2);
    }
    EXPECT_TRUE(yorel_state.exit_hooks.empty());
}

TEST_F(RunStateTest, StartupErrorsShowTitleEntriesAndFooter)
{
    // The screen waits for a key to continue, so Escape is queued before it is shown; the second
    // showing needs a key of its own.
    add_key_to_buffer(ESCAPE);
    show_startup_errors(state);
    EXPECT_EQ(screen_line_text(1), "Warning: Yorel encountered errors during startup:");
    EXPECT_EQ(screen_cell_colour(1, 1), WHITE);
    EXPECT_EQ(screen_line_text(25),
              "[ + : Page down.   - : Page up.                    Esc or Enter to continue.]");
    EXPECT_EQ(screen_cell_colour(1, 25), CYAN);

    state.add_startup_error("Bad option: foo");
    state.add_startup_error("Bad option: bar");
    add_key_to_buffer(ESCAPE);
    show_startup_errors(state);
    EXPECT_EQ(screen_line_text(2), "Bad option: foo");
    EXPECT_EQ(screen_line_text(3), "Bad option: bar");
    EXPECT_EQ(screen_cell_colour(1, 3), LIGHTGREY);
}

TEST_F(RunStateTest, IoInitFallsBackFromUnicode)
{
    // For this setting io_init() switches the option to 0 and queues one start-up error, so
    // initialisation still completes.
    options.char_set = 3;
    io_init(state);
    EXPECT_TRUE(state.io_inited);
    EXPECT_EQ(options.char_set, 0);
    ASSERT_EQ(state.startup_errors.size(), 1u);
    EXPECT_EQ(state.startup_errors[0], "Unicode glyphs are not available, falling back to ASCII.");
}

TEST_F(RunStateTest, TheDumpListsTheStateAndRestoresTheArenaFlags)
{
    state.arena = true;
    state.add_startup_error("oops");
    start_repeat(CMD_SEARCH, 7);
    // Xom enters while Zin acts, so the dump should name Xom as the acting god and list Zin among
    // the others, each at depth 1.
    state.enter_god_action(GOD_ZIN);
    state.enter_god_action(GOD_XOM);
    testing::internal::CaptureStderr();
    dump_run_state(state);
    const std::string dump = testing::internal::GetCapturedStderr();
    EXPECT_THAT(dump, HasSubstr("\nGame state:\n\nmouse_enabled: 0, waiting_for_command: 0, "
                                "terminal_resized: 0\n"));
    EXPECT_THAT(dump, HasSubstr("map_stat_gen: 0, arena: 1, arena_suspended: 0"));
    EXPECT_THAT(dump, HasSubstr("Startup errors:\noops\n\n"));
    EXPECT_THAT(dump, HasSubstr("prev_cmd = CMD_NO_CMD\nrepeat_cmd = CMD_SEARCH\n"));
    // The repeated key appears twice, as its number and as a character: 's' is 115 in ASCII. The
    // count of 1 and the goal of 7 come from start_repeat().
    EXPECT_THAT(dump, HasSubstr("cmd_repeat_start:0, cmd_repeat_count: 1, cmd_repeat_goal:7\n"
                                "prev_cmd_repeat_goal: 0\nKeys being repeated: 115, \n"
                                "As ASCII keys: s\n\n"));
    EXPECT_THAT(dump, HasSubstr("God Xom currently acting with depth 1\n\n"
                                "Other gods acting:\nGod Zin with depth 1\n\n\n"));
    // Dumping must leave the arena flag as it found it, since the game may go on after a dump.
    EXPECT_TRUE(state.arena);
}
