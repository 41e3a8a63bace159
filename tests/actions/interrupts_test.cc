// Interrupts offered to the action queue: the option matrix, the user's Lua
// hooks, the special rules (stairs, resting until both are full,
// sanctuaries, pending actions, command repetition), the announcement of
// monsters coming into view and the pause of automatic pick-up.
#include "actions/interrupts.h"

#include <gmock/gmock.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "delay_fixture.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/activity_interrupts.h"
#include "player/tutorial_state.h"
#include "world/env.h"
#include "world/los.h"

namespace
{
// Each test fills you.delay_queue or the repetition state, offers one interrupt and then checks
// the returned flag, the queue and the messages. The flag and the queue are checked apart because
// they can disagree: a meal returns true for a hit point loss and still stays queued.
class InterruptTest : public DelayTest
{
protected:
    void SetUp() override
    {
        DelayTest::SetUp();
        ylua.lua_state(); // the hooks are looked up in a live interpreter
    }
    void TearDown() override
    {
        // Lua globals last as long as their interpreter, so a hook defined by one test could
        // answer the interrupts of the next. Assigning nil takes the three hooks out and drops the
        // list of recorded calls with them.
        ylua.lua_execstring("c_interrupt_activity = nil; ch_stop_run = nil; "
                            "c_interrupt_macro = nil; hook_calls = nil");
        // The repetition state is global. Left running, it would take the next test's interrupts
        // before the queue does, so the command, the count and the goal are reset together.
        yorel_state.cmd_repeat_start = false;
        yorel_state.repeat_cmd = CMD_NO_CMD;
        yorel_state.cmd_repeat_count = 0;
        yorel_state.cmd_repeat_goal = 0;
        DelayTest::TearDown();
    }

    // Returns a reference to the placed monster, so a test can change its flags or enchantments
    // afterwards. The hit points are fixed at 8 of 8, and the view is recomputed after the placing
    // so that checks depending on sight match the new position.
    monsters& goblin(const coord_def& where)
    {
        monsters& mon = put_monster(MONS_GOBLIN, where, 3);
        mon.hp = mon.max_hp = 8;
        update_player_los();
        return mon;
    }
};

// The built-in interrupt lines as the rows of the matrix.
std::set<int> stopping_kinds(int type)
{
    // The sets grow by copying: 3 kinds for armour, 5 for butchering, 10 for travel. Each is a
    // copy, so adding to a later one leaves the earlier ones as they are.
    const std::set<int> armour = {AI_FORCE_INTERRUPT, AI_HP_LOSS, AI_MONSTER_ATTACKS};
    std::set<int> butcher = armour;
    butcher.insert({AI_TELEPORT, AI_STAT_CHANGE});
    std::set<int> travel = butcher;
    travel.insert({AI_STATUE, AI_HUNGRY, AI_BURDEN_CHANGE, AI_SEE_MONSTER, AI_HIT_MONSTER});
    std::set<int> all;
    for (int k = 0; k < NUM_AINTERRUPTS; ++k)
        all.insert(k);
    // The table is written out by hand and does not read the options, so a change to a built-in
    // line has to be repeated here on purpose.
    switch (type)
    {
    case DELAY_ARMOUR_ON:
    case DELAY_ARMOUR_OFF:
    case DELAY_DROP_ITEM:
    case DELAY_JEWELLERY_ON:
        return armour;
    // Four kinds: the armour ones and a change of stats. A teleport does not stop memorising,
    // though it stops butchering.
    case DELAY_MEMORISE:
    {
        std::set<int> s = armour;
        s.insert(AI_STAT_CHANGE);
        return s;
    }
    case DELAY_BUTCHER:
    case DELAY_BOTTLE_BLOOD:
    case DELAY_VAMPIRE_FEED:
    case DELAY_PASSWALL:
    case DELAY_MULTIDROP:
    case DELAY_MACRO:
        return butcher;
    // The butchering kinds and hunger, six in all.
    case DELAY_OFFER_CORPSE:
    {
        std::set<int> s = butcher;
        s.insert(AI_HUNGRY);
        return s;
    }
    case DELAY_TRAVEL:
        return travel;
    // Running has 11 kinds, the travel ones plus messages. Resting shares them and adds full HP
    // and full MP, which makes 13.
    case DELAY_RUN:
    case DELAY_REST:
    {
        std::set<int> s = travel;
        s.insert(AI_MESSAGE);
        if (type == DELAY_REST)
            s.insert({AI_FULL_HP, AI_FULL_MP});
        return s;
    }
    // Damage and monsters are absent here, so a hit point loss leaves a queued climb in place.
    // PendingActionsAreDroppedOrTheWholeQueueStops relies on this row.
    case DELAY_ASCENDING_STAIRS:
    case DELAY_DESCENDING_STAIRS:
    case DELAY_RECITE:
        return {AI_FORCE_INTERRUPT, AI_TELEPORT};
    case DELAY_UNINTERRUPTIBLE:
    case DELAY_WEAPON_SWAP:
        return {AI_FORCE_INTERRUPT};
    // A type without a case, such as DELAY_EAT, is expected to stop for every kind. A new delay
    // type lands here too, and with a narrower built-in line it fails the matrix test until it
    // gets its own case.
    default:
        return all;
    }
}
} // namespace

// Reads the option table directly, with no action queued. A difference in a row therefore shows
// here, apart from the way interrupt_delays uses the row, which the next test checks.
TEST_F(InterruptTest, TheBuiltInLinesGiveTheMatrix)
{
    for (int d = 0; d < NUM_DELAYS; ++d)
    {
        const std::set<int> expected = stopping_kinds(d);
        // The checks do not end the test, so a single run lists every cell that differs, named by
        // delay and kind.
        for (int k = 0; k < NUM_AINTERRUPTS; ++k)
            EXPECT_EQ(options.activity_interrupts[d][k], expected.count(k) == 1)
                << delay_name(d) << " / " << interrupt_kind_name(k);
    }
}

TEST_F(InterruptTest, EachRowDecidesWhetherItsActionStops)
{
    // Each action at the front against each kind without a payload; macros
    // ask their own hook first, which stops by default.
    for (int d = DELAY_EAT; d < NUM_DELAYS; ++d)
    {
        // Without a hook a macro stops whatever its row says, so comparing these two types with
        // the matrix would prove nothing.
        if (d == DELAY_MACRO || d == DELAY_MACRO_PROCESS_KEY)
            continue;
        const std::set<int> expected = stopping_kinds(d);
        for (int k = 0; k < NUM_AINTERRUPTS; ++k)
        {
            // A stop removes the action and a refusal leaves it. Rebuilding the queue for each
            // kind gives every offer exactly one action at the front.
            you.delay_queue.clear();
            you.delay_queue.push_back({d, 5, 0, 0, true});
            EXPECT_EQ(interrupt_delays(static_cast<interrupt_kind>(k)), expected.count(k) == 1)
                << delay_name(d) << " / " << interrupt_kind_name(k);
        }
    }
    you.delay_queue.clear();
    you.delay_queue.push_back({DELAY_MACRO, 1, 0, 0, true});
    // The expected row of DELAY_MACRO has no AI_MESSAGE, so this stop can come only from the macro
    // rule and not from the matrix.
    EXPECT_TRUE(interrupt_delays(AI_MESSAGE)) << "no macro hook: stop";
    EXPECT_FALSE(delay_queue_nonempty());
}

// The parts share one queue, so each has to leave it as the next one needs it. The last two use
// the same memorise action: it survives the blocked interrupt and is still there for the sanctuary
// check.
TEST_F(InterruptTest, SpecialRulesOfThePart)
{
    // A meal ignores the stop, though the interrupt counts.
    queue_delay(DELAY_EAT, 3);
    // True here means that the interrupt was accepted, not that the queue changed. Code that calls
    // interrupt_delays must not read the result as proof that the action is gone.
    EXPECT_TRUE(interrupt_delays(AI_HP_LOSS));
    EXPECT_EQ(queue_types(), "eat");
    you.delay_queue.clear();

    // Climbing stairs: a monster does nothing, a teleport stops the climb.
    you.delay_queue.push_back({DELAY_DESCENDING_STAIRS, 2, 0, 0, true});
    // The built-in row for stairs has no AI_SEE_MONSTER. It is switched on here so that the false
    // below can come only from the special rule for climbing.
    options.activity_interrupts[DELAY_DESCENDING_STAIRS][AI_SEE_MONSTER] = true;
    EXPECT_FALSE(interrupt_delays(AI_SEE_MONSTER));
    EXPECT_TRUE(interrupt_delays(AI_TELEPORT));
    EXPECT_EQ(said(), "You stop descending the stairs.");
    EXPECT_FALSE(delay_queue_nonempty());

    // Resting until both HP and MP are full.
    clear_message_history();
    // Two offers test one rest. HP is full while MP stands at 2 of 5, so the full HP interrupt is
    // announced but the rest goes on. With MP raised to 5 both are full and the next offer ends
    // it.
    options.rest_wait_both = true;
    you.hp = you.hp_max = 10;
    you.mp_max = 5;
    you.mp = 2;
    you.delay_queue.push_back({DELAY_REST, 100, 0, 0, true});
    EXPECT_FALSE(interrupt_delays(AI_FULL_HP));
    // The message appears although the rest continues, so announcing and stopping are separate
    // steps.
    EXPECT_EQ(said(), "HP restored.");
    you.mp = 5;
    EXPECT_TRUE(interrupt_delays(AI_FULL_MP));
    EXPECT_FALSE(delay_queue_nonempty());

    // Blocked interrupts are ignored.
    you.delay_queue.push_back({DELAY_MEMORISE, 3, 0, 0, true});
    block_interrupts(true);
    // AI_FORCE_INTERRUPT stands in every row of the expected matrix, so a false for it cannot come
    // from a row.
    EXPECT_FALSE(interrupt_delays(AI_FORCE_INTERRUPT));
    // Blocking has to be lifted before the sanctuary check, which would otherwise pass merely
    // because interrupts were still blocked.
    block_interrupts(false);

    // In a sanctuary nothing stops the current action.
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_1;
    EXPECT_FALSE(interrupt_delays(AI_FORCE_INTERRUPT));
    EXPECT_EQ(queue_types(), "memorise");
}

TEST_F(InterruptTest, PendingActionsAreDroppedOrTheWholeQueueStops)
{
    // A pending non-running action is dropped with what follows it.
    you.delay_queue = {{DELAY_ARMOUR_ON, 3, 0, 0, true},
                       {DELAY_MEMORISE, 3, 0, 0, false},
                       {DELAY_EAT, 3, 0, 0, false}};
    // The armour row lacks AI_STAT_CHANGE, so the front action goes on. The memorise row has it,
    // so that entry is dropped and the meal behind it goes too. The result is true although the
    // running action was not stopped.
    EXPECT_TRUE(interrupt_delays(AI_STAT_CHANGE));
    EXPECT_EQ(queue_types(), "armour_on");

    // A run behind a butchering: the monster that stops the run stops all.
    you.run_info.mode = 1;
    you.delay_queue = {{DELAY_BUTCHER, 3, 7, 200, true}, {DELAY_RUN, 1, 0, 0, false}};
    // The butchering row has no AI_SEE_MONSTER; the kind matches only the run behind it. A run,
    // unlike the memorising above, takes the front action down with it, and the message names the
    // butchering.
    EXPECT_TRUE(interrupt_delays(AI_SEE_MONSTER));
    EXPECT_FALSE(delay_queue_nonempty());
    EXPECT_EQ(said(), "You stop butchering the corpse.");

    // Nothing stops: nothing changes.
    you.delay_queue = {{DELAY_WEAPON_SWAP, 1, 0, 0, true},
                       {DELAY_ASCENDING_STAIRS, 1, 0, 0, false}};
    // Neither of the two rows contains AI_HP_LOSS, so both entries must remain, in the same order.
    EXPECT_FALSE(interrupt_delays(AI_HP_LOSS));
    EXPECT_EQ(queue_types(), "weapon_swap,ascending_stairs");
}

// The general hook has three answers: nil means go on, true means stop, and false leaves the
// choice to the matrix. Each step picks a kind for which the hook and the matrix would differ, or
// one where the matrix must be seen to decide.
TEST_F(InterruptTest, LuaHooksHaveTheirSay)
{
    // The hook also records each call as delay, kind and argument joined by colons. The ASSERT
    // ends the test if the chunk fails, since without the hook the results below would be those of
    // the matrix alone.
    ASSERT_EQ(0, ylua.lua_execstring(
                     "hook_calls = {}\n"
                     "function c_interrupt_activity(delay, kind, arg)\n"
                     "  table.insert(hook_calls, delay .. ':' .. kind .. ':' .. tostring(arg))\n"
                     "  if kind == 'hp_loss' then return nil end\n"
                     "  if kind == 'message' then return true end\n"
                     "  return false\n"
                     "end"));
    you.delay_queue = {{DELAY_MEMORISE, 3, 0, 0, true}};
    // The memorise row contains AI_HP_LOSS, so the matrix alone would stop here. The action stays
    // queued and serves the next offer.
    EXPECT_FALSE(interrupt_delays(AI_HP_LOSS)) << "nil: do not stop";
    static const char text[] = "a message";
    interrupt_argument arg;
    // The kind tells the receiver how to read the pointer in data: as text here, as a monster
    // further down. Only the pointer is handed over, so what it points to must outlive the offer.
    arg.kind = INTERRUPT_DATA_STRING;
    arg.data = text;
    EXPECT_TRUE(interrupt_delays(AI_MESSAGE, arg)) << "true: stop, whatever the matrix";
    EXPECT_FALSE(delay_queue_nonempty());
    // The message emptied the queue, so the action is put back for the third answer.
    you.delay_queue = {{DELAY_MEMORISE, 3, 0, 0, true}};
    EXPECT_TRUE(interrupt_delays(AI_STAT_CHANGE)) << "false: the matrix decides";
    // Lua lists count from 1, so entry 2 is the second offer, the message. It shows that the
    // payload reaches the hook as text. A failed assert in Lua makes the result differ from 0.
    EXPECT_EQ(0, ylua.lua_execstring("assert(hook_calls[2] == 'memorise:message:a message', "
                                     "hook_calls[2])"));

    // A running action asks "ch_stop_run" about monsters.
    ASSERT_EQ(0, ylua.lua_execstring("c_interrupt_activity = nil\n"
                                     "function ch_stop_run(mon) return false end\n"
                                     "function c_interrupt_macro(kind, arg)\n"
                                     "  return kind ~= 'message' end"));
    you.run_info.mode = 1;
    monsters& mon = goblin(you.pos() + coord_def(3, 0));
    interrupt_argument seen;
    seen.kind = INTERRUPT_DATA_MONSTER;
    seen.data = &mon;
    seen.context = "newly seen";
    you.delay_queue = {{DELAY_RUN, 1, 0, 0, true}};
    // The run row contains AI_SEE_MONSTER, and the general hook was removed above, so the false of
    // ch_stop_run is what keeps the run going.
    EXPECT_FALSE(interrupt_delays(AI_SEE_MONSTER, seen));
    // A macro keeps running past what its hook lets pass.
    you.delay_queue = {{DELAY_MACRO, 1, 0, 0, true}};
    // The macro hook answers false for a message and true for other kinds. Without a hook the same
    // offer stopped the macro in EachRowDecidesWhetherItsActionStops.
    EXPECT_FALSE(interrupt_delays(AI_MESSAGE));
    EXPECT_EQ(queue_types(), "macro");
    EXPECT_TRUE(interrupt_delays(AI_HUNGRY)) << "the hook stops what the matrix would not";
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(InterruptTest, DuringARepetitionTheRepetitionDecides)
{
    yorel_state.repeat_cmd = CMD_MOVE_NOWHERE;
    yorel_state.cmd_repeat_count = 1;
    yorel_state.cmd_repeat_goal = 5;
    // The fields are set directly and not by a typed command, so the test first makes sure that
    // they add up to a running repetition.
    ASSERT_TRUE(yorel_state.is_repeating_cmd());
    // No action is queued here, so the true result comes from the repetition, which ends with it.
    EXPECT_TRUE(interrupt_delays(AI_HP_LOSS));
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
}

// A repetition stopped by a monster coming into view names it first; in the
// tutorial the first-monster hint follows that line.
TEST_F(InterruptTest, TheTutorialHintFollowsTheLineOfAMonsterComingIntoView)
{
    const tutorial_state saved_tutorial = options.tutorial;
    options.tutorial = tutorial_state();
    init_tutorial_event_flags(true);
    options.tutorial.events_left = TUTORIAL_EVENTS;
    monsters& mon = goblin(you.pos() + coord_def(2, 1));
    interrupt_argument seen;
    seen.kind = INTERRUPT_DATA_MONSTER;
    seen.data = &mon;
    seen.context = "newly seen";
    yorel_state.repeat_cmd = CMD_SEARCH;
    yorel_state.cmd_repeat_count = 1;
    yorel_state.cmd_repeat_goal = 5;
    clear_message_history();
    EXPECT_TRUE(interrupt_cmd_repeat(yorel_state, AI_SEE_MONSTER, seen));
    // The flag has to be read before the saved tutorial is put back. A flag that is no longer
    // pending means that the hint was given.
    const bool hint_given = !options.tutorial.event_pending[TEV_MONSTER_IN_VIEW];
    options.tutorial = saved_tutorial;

    EXPECT_TRUE(hint_given);
    // A message can still be held back from the history, and the loop below would miss it.
    flush_pending_message();
    std::vector<std::string> order;
    for (int i = 0; i < next_message_slot(); ++i)
    {
        // Reduces the history to an order of words. The goblin's warning becomes "line", another
        // warning keeps its text so that a failure shows it, and tutorial messages in a row count
        // as one "hint". A warning followed by two tutorial messages gives line, hint.
        const message_entry& m = stored_message(i);
        if (m.channel == MSGCH_WARN)
            order.push_back(m.text.find("A goblin comes into view.") != std::string::npos
                                ? "line"
                                : std::string(m.text));
        else if (m.channel == MSGCH_TUTORIAL && (order.empty() || order.back() != "hint"))
            order.push_back("hint");
    }
    EXPECT_EQ((std::vector<std::string>{"line", "hint"}), order);
}

// A hit on scenery (an inert species) that the player perceives lets the
// repetition go on, wherever its cell lies; an unseen one, or a monster
// that is not scenery, stops it.
TEST_F(InterruptTest, HittingPerceivedSceneryLetsARepetitionGoOn)
{
    monsters& plant = put_monster(MONS_PLANT, you.pos() + coord_def(20, 0));
    update_player_los();
    // Fixes the premise: the cell 20 columns away is out of view, so the first offer shows that
    // the cell's visibility is not what decides.
    ASSERT_FALSE(player_sees_cell(plant.pos()));
    interrupt_argument hit;
    hit.kind = INTERRUPT_DATA_MONSTER;
    hit.data = &plant;
    // A repetition that was stopped has to be started again before the next offer, hence the
    // helper. The first offer leaves it running, so the second needs no restart.
    const auto repeat = []
    {
        yorel_state.repeat_cmd = CMD_FIRE;
        yorel_state.cmd_repeat_count = 1;
        yorel_state.cmd_repeat_goal = 5;
    };
    repeat();
    EXPECT_FALSE(interrupt_cmd_repeat(yorel_state, AI_HIT_MONSTER, hit)) << "out of sight";
    EXPECT_TRUE(yorel_state.is_repeating_cmd());
    // The enchantment is the only thing that changes between the two offers: same plant, same
    // cell, same repetition.
    add_enchantment(plant, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_TRUE(interrupt_cmd_repeat(yorel_state, AI_HIT_MONSTER, hit)) << "not perceived";
    repeat();
    hit.data = &goblin(you.pos() + coord_def(1, 0));
    EXPECT_TRUE(interrupt_cmd_repeat(yorel_state, AI_HIT_MONSTER, hit));
}

TEST_F(InterruptTest, MonstersComingIntoViewAreAnnounced)
{
    struct row
    {
        const char* context;
        const char* text;
    };
    // Each context picks its own wording. In the last row the context itself ends the sentence,
    // full stop included.
    const row rows[] = {
        {"newly seen", "A goblin comes into view."},
        {"thin air", "A goblin appears from thin air!"},
        {"surfaced", "A goblin surfaces briefly."},
        {"surfaces", "A goblin surfaces."},
        {"bursts forth shouting", "A goblin bursts forth from the realm of bugdom."},
        {"emerges from the deep", "A goblin emerges from the water."},
        {"leaps out", "A goblin leaps out from hiding!"},
        {"opens the door.", "A goblin opens the door."},
    };
    for (const row& r : rows)
    {
        clear_message_history();
        monsters& mon = goblin(you.pos() + coord_def(2, 1));
        interrupt_argument arg;
        arg.kind = INTERRUPT_DATA_MONSTER;
        arg.data = &mon;
        arg.context = r.context;
        EXPECT_TRUE(warn_of_sighted_monster(AI_SEE_MONSTER, arg, DELAY_BUTCHER)) << r.context;
        EXPECT_NE(said(MSGCH_WARN).find(r.text), std::string::npos) << said(MSGCH_WARN);
        // The call writes to the monster as well: whatever context was passed, "just seen" is left
        // behind.
        EXPECT_EQ(mon.seen_context, "just seen");
    }

    monsters& mon = goblin(you.pos() + coord_def(2, 1));
    interrupt_argument arg;
    arg.kind = INTERRUPT_DATA_MONSTER;
    arg.data = &mon;
    arg.context = "already seen";
    clear_message_history();
    // True although nothing is said: the result tells that the sighting counts, not that a line
    // was printed. Once MF_IN_VIEW is set, the same argument brings the warning.
    EXPECT_TRUE(warn_of_sighted_monster(AI_SEE_MONSTER, arg, DELAY_RUN));
    EXPECT_EQ(said(), "") << "not in view last turn";
    mon.flags |= MF_IN_VIEW;
    EXPECT_TRUE(warn_of_sighted_monster(AI_SEE_MONSTER, arg, DELAY_REST));
    // On the warning channel, as every announcement of a monster in view.
    EXPECT_NE(said(MSGCH_WARN).find("The goblin is too close now for your liking."),
              std::string::npos)
        << said();

    // Only for runs and corpse actions, and only monsters the player sees.
    EXPECT_FALSE(warn_of_sighted_monster(AI_SEE_MONSTER, arg, DELAY_MEMORISE));
    EXPECT_FALSE(warn_of_sighted_monster(AI_HP_LOSS, arg, DELAY_RUN));
    // Three walls in the column next to the player cut off the goblin at (2, 1). It still carries
    // MF_IN_VIEW, so the refusal must come from the recomputed view and not from that flag.
    grd(you.pos() + coord_def(1, 0)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(1, 1)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(1, -1)) = DNGN_ROCK_WALL;
    update_player_los();
    EXPECT_FALSE(warn_of_sighted_monster(AI_SEE_MONSTER, arg, DELAY_RUN));
}

// The option moves between 1 and -1. Pausing twice and resuming twice must change nothing the
// second time, neither the value nor the messages.
TEST_F(InterruptTest, AutopickupPausesAndResumes)
{
    options.autopickup_on = 1;
    pause_autopickup(true);
    EXPECT_EQ(options.autopickup_on, -1);
    pause_autopickup(true);
    EXPECT_EQ(options.autopickup_on, -1);
    pause_autopickup(false);
    EXPECT_EQ(options.autopickup_on, 1);
    pause_autopickup(false);
    EXPECT_EQ(options.autopickup_on, 1);
    const std::string text = said();
    EXPECT_NE(text.find("Deactivating autopickup; reactivate with"), std::string::npos) << text;
    // Searches again from one character past the first match, so a second announcement would be
    // found.
    EXPECT_EQ(text.find("Deactivating", text.find("Deactivating") + 1), std::string::npos)
        << "once";
    EXPECT_NE(text.find("Reactivating autopickup."), std::string::npos) << text;

    // In the tutorial the turn of the unseen attack is kept: the rest
    // reminder warns against resting for a while after it.
    const int saved_turns = you.num_turns;
    options.tutorial.events_left = 10;
    // Set to 0 first, so that the 345 found afterwards can come only from the pause.
    options.tutorial.invisible_noticed_turn = 0;
    you.num_turns = 345;
    pause_autopickup(true);
    EXPECT_EQ(options.tutorial.invisible_noticed_turn, 345u);
    options.tutorial.events_left = 0;
    you.num_turns = saved_turns;
}

// The table through which the records offer interrupts: as the programs fill
// it, the offer reaches the queue; a stand-in entry gets the call; an empty
// entry stops the program naming it.
TEST_F(InterruptTest, TheRecordsOfferInterruptsThroughTheActivityTable)
{
    // Starts the record afresh, so a count of 1 means exactly one offer.
    last_interrupt = offered_interrupt();
    offer_activity_interrupt(AI_HUNGRY);
    EXPECT_EQ(last_interrupt.kind, AI_HUNGRY);
    EXPECT_EQ(last_interrupt.count, 1);

    // Overrides the one call and does not pass it on, so an offer it receives cannot reach the
    // queue through it.
    struct hearing_interrupts : queue_activity_interrupts
    {
        int heard = -1;
        bool interrupt(interrupt_kind kind) override
        {
            heard = kind;
            return true;
        }
    } stand_in;
    {
        // The installation ends with the block, so the table does not keep a pointer to this local
        // object.
        scoped_install<activity_interrupts_interface> use(activity_interrupts, &stand_in);
        EXPECT_TRUE(offer_activity_interrupt(AI_STAT_CHANGE));
    }
    const int heard = stand_in.heard;
    EXPECT_EQ(heard, AI_STAT_CHANGE);
    EXPECT_EQ(last_interrupt.count, 1);
}

// Each EXPECT_EXIT runs its statement in a child process, so the abort does not end the test
// program. Two different entry points are tried, and each must name the empty table in its
// message.
TEST(ActivityInterruptsDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    scoped_install<activity_interrupts_interface> none(activity_interrupts, nullptr);
    EXPECT_EXIT(abort_current_activity(), testing::KilledBySignal(SIGABRT),
                testing::HasSubstr("activity_interrupts was used before start-up installed it"));
    EXPECT_EXIT(activity_monsters_in_view(true, true, false), testing::KilledBySignal(SIGABRT),
                testing::HasSubstr("activity_interrupts was used before start-up installed it"));
}
