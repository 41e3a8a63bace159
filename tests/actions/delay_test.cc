// The multi-turn action queue: where entries go, how they count down,
// complete and chain, what an abort does to each kind, the checks on
// corpses and on the multidrop list, the names, and Lua macros.
#include "actions/delay.h"

#include <string>
#include <vector>

#include "config/ylua.h"
#include "delay_fixture.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "game/executor.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "world/env.h"
#include "world/map_knowledge.h"

namespace
{
// A fresh goblin corpse under the player in level item slot 7.
item_record& corpse_underfoot()
{
    // The reference points into the global item array, so a caller that changes the result changes
    // the very item a queued action looks up by its index, 7. Only the record is filled in. The
    // floor list of the cell is left alone, and a caller that needs it must set igrd itself.
    item_record& corpse = mitm[7];
    corpse.clear();
    corpse.base_type = OBJ_CORPSES;
    corpse.sub_type = CORPSE_BODY;
    corpse.plus = MONS_GOBLIN;
    // Freshness counts downwards. Callers queue corpse actions with 200 to match this value, and
    // lower it to 50 for a rotting corpse.
    corpse.special = 200;
    corpse.quantity = 1;
    corpse.pos = you.pos();
    return corpse;
}
} // namespace

TEST_F(DelayTest, EntriesGoInFrontOfMultidropTravelAndMacros)
{
    // The arguments are the kind, the turns and up to two parameters whose meaning depends on the
    // kind. Travel is queued first, yet the meal queued after it ends up at the front.
    queue_delay(DELAY_TRAVEL, 1);
    queue_delay(DELAY_EAT, 3);
    EXPECT_EQ(queue_types(), "eat,travel");
    queue_delay(DELAY_DESCENDING_STAIRS, 2, 1);
    EXPECT_EQ(queue_types(), "eat,descending_stairs,travel");
    queue_delay(DELAY_MACRO, 1);
    EXPECT_EQ(queue_types(), "eat,descending_stairs,macro,travel");
    // push_delay_entry returns the index the entry landed on: eat 0, stairs 1, rest 2, with macro
    // and travel moved back to 3 and 4.
    delay_queue_entry rest;
    rest.type = DELAY_REST;
    EXPECT_EQ(push_delay_entry(rest), 2) << "in front of the macro";
    EXPECT_EQ(current_delay_type(), DELAY_EAT);
    // Queuing alone does not start an action. The flag is set once run_delay_turn reaches the
    // entry.
    EXPECT_FALSE(you.delay_queue.front().started);
}

TEST_F(DelayTest, AnActionWithoutTurnsCompletesAtOnceOnlyAtTheFront)
{
    queue_delay(DELAY_EAT, 0, 0, -1);
    EXPECT_EQ(said(), "You finish eating.");
    EXPECT_FALSE(delay_queue_nonempty());

    // Behind another action it waits for its turn at the front, then
    // completes in the same turn as the action before it.
    clear_message_history();
    queue_delay(DELAY_MEMORISE, 1);
    queue_delay(DELAY_UNINTERRUPTIBLE, 0);
    EXPECT_EQ(queue_types(), "memorise,uninterruptible");
    run_delay_turn();
    EXPECT_EQ(said(), "You start memorising the spell.|You continue memorising.");
    EXPECT_EQ(queue_types(), "memorise,uninterruptible");
    // The first run took memorise from 1 turn to 0 but left it in the queue. This run finds 0 at
    // the front, finishes it and goes straight on to the entry behind, which has no turns to wait
    // for. An action of n turns thus needs n + 1 runs to leave the queue.
    run_delay_turn();
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(DelayTest, StartAndContinueMessages)
{
    // The messages are those of two runs, joined by a bar. An empty string means the kind says
    // nothing on the multi-turn channel.
    struct row
    {
        int type;
        const char* messages;
    };
    const row rows[] = {
        {DELAY_EAT, "You continue eating.|You continue eating."},
        {DELAY_MEMORISE, "You start memorising the spell.|You continue memorising.|"
                         "You continue memorising."},
        {DELAY_PASSWALL, "You begin to meditate on the wall.|You continue meditating on the rock.|"
                         "You continue meditating on the rock."},
        {DELAY_JEWELLERY_ON, ""},
        {DELAY_UNINTERRUPTIBLE, ""},
    };
    for (const row& r : rows)
    {
        clear_message_history();
        // Two turns and two runs bring the duration from 2 to 0 without finishing, so no
        // completion message or effect mixes with the expected text.
        queue_delay(r.type, 2);
        run_delay_turn();
        run_delay_turn();
        EXPECT_EQ(said(MSGCH_MULTITURN_ACTION), r.messages) << delay_name(r.type);
        // This must be an ASSERT, because front() on an empty queue is undefined.
        ASSERT_TRUE(delay_queue_nonempty()) << delay_name(r.type);
        EXPECT_EQ(you.delay_queue.front().duration, 0);
        // Clearing by hand drops the entry without completing it, so the next row starts from an
        // empty queue.
        you.delay_queue.clear();
    }
}

TEST_F(DelayTest, AbortingStopsOnlyTheKindsThatMayStop)
{
    // stair_travel is handed to the abort, and stays tells whether the front entry survives it.
    // Ascending stairs appears with both values because only the flag makes it stop.
    struct row
    {
        int type;
        bool stair_travel;
        bool stays;
        const char* message;
    };
    const row rows[] = {
        {DELAY_EAT, false, true, ""},
        {DELAY_ARMOUR_ON, false, true, ""},
        {DELAY_WEAPON_SWAP, false, true, ""},
        {DELAY_DROP_ITEM, false, true, ""},
        {DELAY_UNINTERRUPTIBLE, false, true, ""},
        {DELAY_MEMORISE, false, false, "Your memorisation is interrupted."},
        {DELAY_BUTCHER, false, false, "You stop butchering the corpse."},
        {DELAY_BOTTLE_BLOOD, false, false, "You stop bottling blood from the corpse."},
        {DELAY_OFFER_CORPSE, false, false, "You stop sacrificing the corpse."},
        {DELAY_ASCENDING_STAIRS, false, true, ""},
        {DELAY_ASCENDING_STAIRS, true, false, "You stop ascending the stairs."},
        {DELAY_DESCENDING_STAIRS, true, false, "You stop descending the stairs."},
        {DELAY_MULTIDROP, false, false, ""},
        {DELAY_REST, false, false, ""},
        {DELAY_MACRO, false, false, ""},
        {DELAY_INTERRUPTIBLE, false, false, ""},
    };
    for (const row& r : rows)
    {
        clear_message_history();
        // The second entry is appended directly because queue_delay would put memorise in front of
        // a multidrop or macro, and the abort would then meet the wrong kind.
        queue_delay(r.type, 5);
        // A pending entry behind the front is always dropped.
        you.delay_queue.push_back({DELAY_MEMORISE, 3, 0, 0, false});
        // A nonzero start shows that the abort itself resets the counter, also for the kinds that
        // stay in the queue.
        interrupts_blocked = 2;
        abort_current_delay(r.stair_travel);
        EXPECT_EQ(interrupts_blocked, 0);
        EXPECT_EQ(queue_types(), r.stays ? delay_name(r.type) : "") << delay_name(r.type);
        EXPECT_EQ(said(), r.message) << delay_name(r.type);
        // The count is 1 in each row, so it does not add up over the aborts. In the memorise row
        // the front entry stops too, but only the one behind it is counted as dropped.
        EXPECT_EQ(dropped_delay_counts.count[DELAY_MEMORISE], 1);
        you.delay_queue.clear();
    }
}

TEST_F(DelayTest, AbortedCorpseActionsLeaveThePendingSwapBack)
{
    queue_delay(DELAY_BUTCHER, 4, 7);
    queue_delay(DELAY_BUTCHER, 4, 8);
    // Without turns the swap would complete at once at the front, but behind the two butcherings
    // it waits, so the abort still finds it. The two corpses in a row make the message plural.
    queue_delay(DELAY_WEAPON_SWAP, 0, -1);
    EXPECT_EQ(queue_types(), "butcher,butcher,weapon_swap");
    abort_current_delay(false);
    EXPECT_EQ(said(), "You stop butchering the corpses.");
    // The attribute keeps the slot plus one, which leaves 0 free to mean that no swap is pending.
    // Bare hands, queued as -1, would give 0 by that sum and so have the value 53 of their own.
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 53) << "bare hands";
    EXPECT_FALSE(delay_queue_nonempty());

    queue_delay(DELAY_BOTTLE_BLOOD, 4, 7);
    queue_delay(DELAY_WEAPON_SWAP, 0, 2);
    abort_current_delay(false);
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 3) << "slot + 1";
    // Queuing a swap forgets the pending one.
    queue_delay(DELAY_MEMORISE, 2);
    // Memorise holds the front, so this swap has not run yet. The 3 left by the abort above goes
    // to 0 through the queuing alone.
    queue_delay(DELAY_WEAPON_SWAP, 1, 2);
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 0);
}

TEST_F(DelayTest, CorpseActionsFollowTheCorpse)
{
    // High enough for bottling blood. The last part lowers the level to 5 to have it refused.
    you.experience_level = 10;
    item_record& corpse = corpse_underfoot();
    // Parameter 7 is the item index and 200 the freshness at queuing. Equal to the corpse's own
    // value, it means no rotting has happened since.
    queue_delay(DELAY_BUTCHER, 3, 7, 200);
    run_delay_turn();
    EXPECT_EQ(said().rfind("You start butchering the ", 0), 0u) << said();
    // The turn of work is recorded on the corpse, not just in the queue entry.
    EXPECT_EQ(corpse.plus2, 1);
    EXPECT_TRUE(item_is_corpse_target(7, true));
    EXPECT_FALSE(item_is_corpse_target(8, false));

    // Gone: butchering completes at once.
    corpse.quantity = 0;
    // Two of the three turns are still left here, so it is the missing corpse that ends the
    // action.
    run_delay_turn();
    EXPECT_FALSE(delay_queue_nonempty());

    // Rotting: an offering is dropped and the next action starts now.
    clear_message_history();
    corpse_underfoot().special = 50;
    // The action was queued at 150 and the corpse is now at 50. The drop between the two is what
    // counts as rotting during the work.
    queue_delay(DELAY_OFFER_CORPSE, 3, 7, 150);
    queue_delay(DELAY_MEMORISE, 2);
    run_delay_turn();
    EXPECT_EQ(said(MSGCH_ROTTEN_MEAT), "The corpse rots.");
    EXPECT_EQ(queue_types(), "memorise");
    EXPECT_TRUE(you.delay_queue.front().started);
    you.delay_queue.clear();

    // Rotting blood stops the bottling; a skeleton is told.
    clear_message_history();
    // Here the queued value equals the corpse's 50, so bottling stops over the state of the blood
    // and not over a drop since queuing.
    queue_delay(DELAY_BOTTLE_BLOOD, 3, 7, 50);
    run_delay_turn();
    EXPECT_NE(said().find("You stop bottling this corpse's foul-smelling blood!"),
              std::string::npos);
    EXPECT_FALSE(delay_queue_nonempty());
    clear_message_history();
    // The helper restores quantity and freshness first, so the skeleton subtype is the only thing
    // wrong with this corpse.
    corpse_underfoot().sub_type = CORPSE_SKELETON;
    queue_delay(DELAY_BUTCHER, 3, 7, 200);
    run_delay_turn();
    EXPECT_NE(said().find("The corpse rots away into a skeleton!"), std::string::npos);
    EXPECT_FALSE(delay_queue_nonempty()) << "completes at once";

    // Too young a character no longer bottles blood.
    clear_message_history();
    you.experience_level = 5;
    queue_delay(DELAY_BOTTLE_BLOOD, 3, 7, 200);
    run_delay_turn();
    EXPECT_NE(said().find("You cannot bottle blood anymore!|You stop bottling blood from the "
                          "corpse."),
              std::string::npos);
    EXPECT_FALSE(delay_queue_nonempty());
    mitm[7].clear();
}

TEST_F(DelayTest, AStoppedFeedSpillsTheBloodAndSpendsTheCorpse)
{
    // A floor corpse: the blood left (the remaining turns) stains the cell
    // and the corpse is gone or a skeleton.
    for (int i = 0; i < 6; ++i)
    {
        clear_message_history();
        // The stain of the previous pass is wiped, or the check below would pass without new
        // blood.
        env.remembered_map(you.pos()).flags &= ~MAP_BLOODY_FLAG;
        item_record& corpse = corpse_underfoot();
        // The helper fills only the record. The cell must also list slot 7 for the corpse to
        // really lie on the floor when it is taken away.
        igrd(you.pos()) = 7;
        queue_delay(DELAY_VAMPIRE_FEED, 25, 0, 7);
        abort_current_delay(false);
        EXPECT_EQ(said(), "You stop draining the corpse.|All blood oozes out of the corpse!");
        EXPECT_TRUE(cell_is_bloody(you.pos()));
        // Either outcome is accepted, and the six passes give both a chance to come up.
        EXPECT_TRUE(!is_valid_item(corpse) || corpse.sub_type == CORPSE_SKELETON);
        EXPECT_FALSE(delay_queue_nonempty());
    }
    mitm[7].clear();
    igrd(you.pos()) = NON_ITEM;

    // A pack corpse of a kind without a skeleton leaves the pack.
    item_record& carried = you.inv[4];
    carried = corpse_underfoot();
    // The floor original goes once it is copied, so the carried corpse is the only one left.
    mitm[7].clear();
    carried.plus = MONS_GIANT_COCKROACH;
    // A carried item has no place on the map: its position is (-1, -1) and its link repeats the
    // pack slot.
    carried.pos = coord_def(-1, -1);
    carried.link = 4;
    // The first parameter is 1 for the pack and 0 for the floor, and the second is the slot there.
    queue_delay(DELAY_VAMPIRE_FEED, 5, 1, 4);
    abort_current_delay(false);
    EXPECT_FALSE(is_valid_item(you.inv[4]));
}

TEST_F(DelayTest, MultidropSkipsItemsThatAreGone)
{
    item_selection gone;
    gone.slot = 3;
    gone.quantity = 1;
    items_for_multidrop = {gone, gone};
    // Slot 3 is emptied, so both selections name an item that no longer exists. The list is pruned
    // to nothing and the action ends in one run, although two turns were queued.
    you.inv[3].clear();
    queue_delay(DELAY_MULTIDROP, 2);
    run_delay_turn();
    EXPECT_FALSE(delay_queue_nonempty());
    EXPECT_EQ(said(), "");

    // The special slot stops the pruning.
    item_selection special;
    special.slot = -2;
    items_for_multidrop = {gone, special, gone};
    queue_delay(DELAY_MULTIDROP, 3);
    run_delay_turn();
    ASSERT_TRUE(delay_queue_nonempty());
    // Of the three entries the leading one is pruned, the special one stops the pruning and is
    // used up by this turn, and the last one stays although its item is gone too.
    EXPECT_EQ(items_for_multidrop.size(), 1u) << "the special slot was worked off";
}

TEST_F(DelayTest, NamesOfActionsAndInterrupts)
{
    // The expected values are plain numbers, so a reordered enumeration shows up here. Both
    // spellings lead to one kind, case matters, and an unknown or empty name gives 24, one past
    // the last kind.
    const std::pair<const char*, int> names[] = {
        {"not_delayed", 0},      {"eat", 1},        {"armour_on", 3}, {"armor_on", 3},
        {"armor_off", 4},        {"jewelry_on", 5}, {"memorize", 6},  {"memorise", 6},
        {"uninterruptible", 23}, {"Eat", 24},       {"", 24},         {"macro", 20},
    };
    for (const auto& n : names)
        EXPECT_EQ(delay_type_by_name(n.first), n.second) << n.first;
    EXPECT_EQ(delay_name(24), "");
    EXPECT_EQ(delay_name(DELAY_MACRO_PROCESS_KEY), "macro_process_key");
    EXPECT_EQ(interrupt_kind_by_name("hit_monster"), AI_HIT_MONSTER);
    // Only a whole name matches: the beginning of "hp_loss" is not enough and gives the end
    // marker.
    EXPECT_EQ(interrupt_kind_by_name("hp"), NUM_AINTERRUPTS);
    EXPECT_EQ(interrupt_kind_name(AI_HP_LOSS), "hp_loss");
    EXPECT_EQ(interrupt_kind_name(14), "");
}

TEST_F(DelayTest, ALuaMacroRunsStepByStep)
{
    ASSERT_EQ(0, ylua.lua_execstring("macro_steps = 0\n"
                                     "function test_macro_steps()\n"
                                     "  macro_steps = 1; coroutine.yield()\n"
                                     "  macro_steps = 2; coroutine.yield()\n"
                                     "  macro_steps = 3\n"
                                     "end"));
    // The first step runs up to the first yield before the call returns, and the unfinished
    // function leaves a macro entry in the queue.
    step_lua_macro("test_macro_steps");
    EXPECT_EQ(current_delay_type(), DELAY_MACRO);
    EXPECT_EQ(0, ylua.lua_execstring("assert(macro_steps == 1)"));
    you.turn_is_over = false;
    run_delay_turn();
    EXPECT_EQ(current_delay_type(), DELAY_MACRO);
    EXPECT_EQ(you.time_taken, 0) << "a macro step takes no time of its own";
    // This resumes after the second yield. The function sets 3 and returns, so no further step is
    // queued.
    run_delay_turn();
    EXPECT_EQ(0, ylua.lua_execstring("assert(macro_steps == 3)"));
    EXPECT_FALSE(delay_queue_nonempty()) << "the function ended";

    // A failing macro ends with its error.
    ASSERT_EQ(0, ylua.lua_execstring("function test_macro_fails() error('broken', 0) end"));
    // The error level 0 in the script keeps Lua from putting a source position before the text, so
    // the message can be compared whole.
    step_lua_macro("test_macro_fails");
    EXPECT_EQ(said(MSGCH_ERROR), "Lua error: broken");
    EXPECT_FALSE(delay_queue_nonempty());

    // The error's text is shown as it is, never read as colour mark-up.
    ASSERT_EQ(0, ylua.lua_execstring("function test_macro_fails() error('<red>x</red>', 0) end"));
    clear_message_history();
    int from = 0;
    step_lua_macro("test_macro_fails");
    flush_pending_message();
    EXPECT_EQ(get_recent_messages(from, false, nullptr),
              std::vector<std::string>{"Lua error: <red>x</red>"});
    // The interpreter is shared by the whole program, so the globals defined here are removed
    // again.
    ylua.lua_execstring("test_macro_steps = nil; test_macro_fails = nil; macro_steps = nil");
}

namespace
{
struct recording_executor : command_execution_interface
{
    // Starts as no command, so a step that never reaches the executor fails the comparison.
    command_type last_step_command = CMD_NO_CMD;
    void execute_command(command_type cmd) override { last_step_command = cmd; }
};
} // namespace

TEST_F(DelayTest, RunAndRestStepsGoToTheCommandExecutionEntry)
{
    // Start-up installs the command executor.
    EXPECT_NE(dynamic_cast<executor_commands*>(command_execution.get()), nullptr);

    recording_executor recorder;
    {
        // The recorder is declared outside these braces because it has to outlive its
        // installation.
        scoped_install<command_execution_interface> use(command_execution, &recorder);
        execute_step_command(CMD_MOVE_NOWHERE);
    }
    EXPECT_EQ(recorder.last_step_command, CMD_MOVE_NOWHERE);

    // The statement runs in a child process, so the executor removed there is still installed here
    // afterwards.
    EXPECT_DEATH(
        {
            command_execution.install(nullptr);
            execute_step_command(CMD_MOVE_LEFT);
        },
        "command_execution was used before start-up installed it");
}
