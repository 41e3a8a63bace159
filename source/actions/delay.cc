// The player's queue of multi-turn actions: queuing, running and aborting.
#include "actions/delay.h"

#include <cstdint>

#include "actions/delay_completion.h"
#include "actions/recitation.h"
#include "actions/safety.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "item_rules/drop.h"
#include "item_rules/pack_quantity.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/transform.h"
#include "player_rules/vampire_feed.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "travel/running.h"
#include "travel/travel_step.h"
#include "world/env.h"

REVISION("$Rev: 10447 $");

installed_interface<command_execution_interface> command_execution("command_execution");

void execute_step_command(command_type cmd) { command_execution->execute_command(cmd); }

// The queue and its state.

int interrupts_blocked = 0;
// Filled by abort_current_delay: for each delay type, how many entries were dropped from behind
// the front, and the parm1 of the one that stood nearest the front.
dropped_delay_record dropped_delay_counts;

// Blocks nest, so each call with true needs its matching false. Queuing or aborting an action sets
// the count back to zero.
void block_interrupts(bool block)
{
    if (block)
        ++interrupts_blocked;
    else
        --interrupts_blocked;
}

// Parent actions stay in the queue while other actions are done on their behalf; push_delay_entry
// puts new entries ahead of them.
static bool is_parent_delay(int type)
{
    return type == DELAY_MULTIDROP || type == DELAY_TRAVEL || type == DELAY_MACRO;
}

// Looks only at the unbroken run of corpse actions at the front. With butchering of items 5 and 7
// queued before a weapon swap, both items are found, but with first_only just item 5.
bool item_is_corpse_target(int item_index, bool first_only)
{
    for (const delay_queue_entry& entry : you.delay_queue)
    {
        if (!is_corpse_delay(entry.type))
            return false;
        if (entry.parm1 == item_index)
            return true;
        if (first_only)
            return false;
    }
    return false;
}

// Inserts the entry before the first parent action, or at the end when there is none, and returns
// its index. Pushing a swap onto butcher, travel gives butcher, swap, travel and returns 1;
// pushing onto travel alone returns 0, so the new action runs next.
int push_delay_entry(const delay_queue_entry& entry)
{
    auto& queue = you.delay_queue;
    for (size_t i = 0; i < queue.size(); ++i)
        if (is_parent_delay(queue[i].type))
        {
            queue.insert(queue.begin() + static_cast<long>(i), entry);
            return static_cast<int>(i);
        }
    queue.push_back(entry);
    return static_cast<int>(queue.size()) - 1;
}

void drop_front_delay()
{
    if (!you.delay_queue.empty())
        you.delay_queue.erase(you.delay_queue.begin());
}

// run_delay_turn does nothing while a key request is at the front, so the queue stays put until
// this removes it.
void drop_key_request_delay()
{
    if (current_delay_type() == DELAY_MACRO_PROCESS_KEY)
        drop_front_delay();
}

void queue_delay(int type, int duration, int parm1, int parm2)
{
    ASSERT(!yorel_state.arena);
    ASSERT(!yorel_state.is_repeating_cmd() || type == DELAY_MACRO);

    // A new action starts open to interrupts, whatever blocks were still counted.
    interrupts_blocked = 0;
    // A newly queued swap replaces the memory of an interrupted one, which abort_current_delay may
    // have left here.
    if (type == DELAY_WEAPON_SWAP)
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;

    delay_queue_entry entry;
    entry.type = type;
    entry.duration = duration;
    entry.parm1 = parm1;
    entry.parm2 = parm2;
    // An entry without turns counts as started, so run_delay_turn gives no start message for it.
    entry.started = duration == 0;
    // An action without turns completes now when nothing is ahead of it;
    // behind others it completes on its first turn at the front.
    if (push_delay_entry(entry) == 0 && duration == 0)
        complete_delay(you.delay_queue.front());
}

void stop_corpse_delay()
{
    if (is_corpse_delay(current_delay_type()))
        abort_current_delay(false);
}

// Clears the remembered weapon swap when the player has no special form or is a statue or lich; in
// other forms the memory is kept.
void forget_swap_back_if_armed_form()
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    if (form == TRAN_NONE || form == TRAN_STATUE || form == TRAN_LICH)
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
}

// The corpse a blood-drinking entry works on: in the pack or on the floor.
static item_record* fed_corpse(const delay_queue_entry& entry)
{
    // For feeding, parm1 is 1 for a corpse in the pack, with parm2 its slot; otherwise parm2 is an
    // index into the level's items. Both are range-checked, and null means there is no valid item
    // there.
    item_record* item = nullptr;
    if (entry.parm1 == 1)
    {
        if (entry.parm2 >= 0 && entry.parm2 < ENDOFPACK)
            item = &you.inv[entry.parm2];
    }
    else if (entry.parm2 >= 0 && entry.parm2 < MAX_ITEMS)
        item = &mitm[entry.parm2];
    return item && is_valid_item(*item) ? item : nullptr;
}

// The level corpse a corpse action works on, when it still lies under the
// player.
static item_record* corpse_underfoot(const delay_queue_entry& entry)
{
    if (entry.parm1 < 0 || entry.parm1 >= MAX_ITEMS)
        return nullptr;
    // The entry holds only an index, and the item there may have changed since it was queued, so
    // its class and position are checked again each turn.
    item_record& item = mitm[entry.parm1];
    if (!is_valid_item(item) || item.base_type != OBJ_CORPSES || item.pos != you.pos())
        return nullptr;
    return &item;
}

// Whether the action stays queued (the countdown goes on); false when the
// check has ended this turn.
static bool delay_checks_pass(delay_queue_entry& front)
{
    // After a false return the front entry may be gone and others may have run, so the caller must
    // not touch its reference again.
    switch (front.type)
    {
    case DELAY_VAMPIRE_FEED:
    {
        const int hunger = you.hunger_state;
        const item_record* corpse = fed_corpse(front);
        // State 7 ends feeding for anyone, states 5 and 6 end it in bat form, and 4 to 6 end it on
        // a poisonous corpse. Below 4, even a poisonous corpse is drunk on.
        if (hunger == 7 || ((hunger == 5 || hunger == 6) && player_in_bat_form())
            || (hunger >= 4 && hunger <= 6 && corpse && food_is_poisonous(*corpse)))
        {
            abort_current_delay(false);
            return false;
        }
        return true;
    }
    case DELAY_BUTCHER:
    case DELAY_BOTTLE_BLOOD:
    case DELAY_OFFER_CORPSE:
    {
        if (front.type == DELAY_BOTTLE_BLOOD && you.experience_level <= 5)
        {
            mpr("You cannot bottle blood anymore!");
            abort_current_delay(false);
            return false;
        }
        item_record* corpse = corpse_underfoot(front);
        if (!corpse)
        {
            if (front.type == DELAY_OFFER_CORPSE)
            {
                // An offering whose corpse is gone is dropped without a message, and the next
                // entry gets this same turn.
                drop_front_delay();
                run_delay_turn();
                return false;
            }
            front.duration = 0; // the completion reports the missing corpse
            return true;
        }
        if (corpse->sub_type == CORPSE_SKELETON)
        {
            mpr("The corpse rots away into a skeleton!");
            if (front.type == DELAY_OFFER_CORPSE)
            {
                drop_front_delay();
                run_delay_turn();
                return false;
            }
            if (player_mutation_degree(MUT_SAPROVOROUS) != 3)
                raise_xom_interest(32);
            // With no turns left, run_delay_turn goes straight to complete_delay this turn instead
            // of counting down.
            front.duration = 0;
            return true;
        }
        if (food_is_rotten(*corpse))
        {
            // A parm2 above 99 means the rot has not been reported yet. An offering is given up
            // only in that case; one queued with 99 or less carries on with a rotten corpse.
            if (front.parm2 > 99)
            {
                mpr("The corpse rots.", MSGCH_ROTTEN_MEAT);
                if (front.type == DELAY_OFFER_CORPSE)
                {
                    drop_front_delay();
                    run_delay_turn();
                    return false;
                }
            }
            front.parm2 = 99; // the rot is told once
            if (front.type == DELAY_BOTTLE_BLOOD)
            {
                mpr("You stop bottling this corpse's foul-smelling blood!");
                drop_front_delay();
                run_delay_turn();
                return false;
            }
        }
        // The count of turns worked is kept in the corpse, not in the queue entry, so it outlasts
        // an aborted action.
        ++corpse->plus2;
        return true;
    }
    case DELAY_MULTIDROP:
    {
        auto& list = items_for_multidrop;
        // Skips selections whose pack slot is out of range or now empty. The special slot -2 is
        // let through, and continue_delay takes it off the list without dropping anything.
        while (!list.empty() && list.front().slot != -2
               && (list.front().slot < 0 || list.front().slot >= ENDOFPACK
                   || !is_valid_item(you.inv[list.front().slot])))
        {
            list.erase(list.begin());
        }
        if (list.empty())
        {
            drop_front_delay();
            return false;
        }
        return true;
    }
    default:
        return true;
    }
}

static void give_start_message(const delay_queue_entry& front)
{
    switch (front.type)
    {
    case DELAY_ARMOUR_ON:
        mpr("You start putting on your armour.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_ARMOUR_OFF:
        mpr("You start removing your armour.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_MEMORISE:
        mpr("You start memorising the spell.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_PASSWALL:
        mpr("You begin to meditate on the wall.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_BUTCHER:
    case DELAY_BOTTLE_BLOOD:
    {
        if (front.parm1 < 0 || front.parm1 >= MAX_ITEMS || !is_valid_item(mitm[front.parm1]))
            break;
        mpr_literal(format_whole("You start %s the %s.",
                                 front.type == DELAY_BUTCHER ? "butchering" : "bottling blood from",
                                 item_name(mitm[front.parm1], DESC_PLAIN).c_str()),
                    MSGCH_MULTITURN_ACTION);
        // Bottling reaches this check too, so for this god it counts as the butchering conduct
        // when done in prayer.
        if (you.duration[DUR_PRAYER] && you.religion == GOD_VEDIREDI)
            apply_god_conduct(CONDUCT_BUTCHER, 10, true);
        break;
    }
    default:
        break;
    }
}

// The effect of a turn that does not end the action.
static void continue_delay(delay_queue_entry& front)
{
    switch (front.type)
    {
    case DELAY_EAT:
        mpr("You continue eating.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_VAMPIRE_FEED:
    {
        item_record* corpse = fed_corpse(front);
        // Rot ends the feeding here, before this turn's blood takes effect. The abort removes the
        // entry, so front must not be used after it.
        if (corpse && food_is_rotten(*corpse))
        {
            mpr("This corpse has started to rot.", MSGCH_ROTTEN_MEAT);
            abort_current_delay(false);
            break;
        }
        mpr("You continue drinking.", MSGCH_MULTITURN_ACTION);
        if (corpse)
            vampire_blood_effect(*corpse, 0);
        break;
    }
    case DELAY_ARMOUR_ON:
    case DELAY_ARMOUR_OFF:
    {
        const std::string name = front.parm1 >= 0 && front.parm1 < ENDOFPACK
                                     ? item_name(you.inv[front.parm1], DESC_NOCAP_YOUR)
                                     : std::string("your armour");
        mpr_literal(format_whole(front.type == DELAY_ARMOUR_ON ? "You continue putting on %s."
                                                               : "You continue taking off %s.",
                                 name.c_str()),
                    MSGCH_MULTITURN_ACTION);
        break;
    }
    case DELAY_JEWELLERY_ON:
    case DELAY_WEAPON_SWAP:
        // Turns spent waiting on these two actions cost the player no time.
        you.time_taken = 0;
        break;
    case DELAY_MEMORISE:
        mpr("You continue memorising.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_BUTCHER:
        mpr("You continue butchering the corpse.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_BOTTLE_BLOOD:
        mpr("You continue bottling blood from the corpse.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_PASSWALL:
        mpr("You continue meditating on the rock.", MSGCH_MULTITURN_ACTION);
        break;
    case DELAY_MULTIDROP:
        if (!items_for_multidrop.empty())
        {
            const item_selection first = items_for_multidrop.front();
            // Only the last drop offers the pile on an altar, so that the
            // god answers once for all of it.
            const bool last = items_for_multidrop.size() == 1;
            // The selection was copied, and leaves the list before the drop, so anything the drop
            // sets off finds it already dealt with.
            items_for_multidrop.erase(items_for_multidrop.begin());
            // The drop command lists pack slots only; an element without
            // one (the special slot) drops nothing.
            if (first.slot >= 0 && first.slot < ENDOFPACK)
                drop_item(first.slot, first.quantity, last);
        }
        break;
    default:
        break;
    }
}

// The next command of a run or rest: a rest counts down and searches, a
// run takes its step. A waiting key press halts both.
static command_type next_running_command(int type)
{
    // Travel and explore choose their own command each turn.
    if (type == DELAY_TRAVEL)
        return static_cast<command_type>(travel_step());
    if (key_waiting())
    {
        halt_running();
        return CMD_NO_CMD;
    }
    const runrest& run = you.run_info;
    if (is_resting())
    {
        decrement_run_count();
        display_effects->redraw_if_needed();
        // The countdown has just ended the rest. Health and magic equal to their starting values
        // mean that nothing was recovered, so the rest is reported as a search.
        if (!is_resting() && run.start_hp == you.hp && run.start_mp == you.mp)
            mpr("Done searching.");
        return CMD_MOVE_NOWHERE;
    }
    if (options.travel_delay > 0)
        delay_ms(options.travel_delay);
    return static_cast<command_type>(direction_to_command(run.target.x, run.target.y));
}

// One turn of running, resting or travelling: choose a command, execute it, then look again at the
// run state and the queue, since the command may have changed both.
static void run_running_delay_turn()
{
    // The run was halted between turns, so only its queue entry is left to remove.
    if (running_mode() == 0)
    {
        redraw_turn_counter();
        drop_front_delay();
        return;
    }
    if (you.turn_is_over)
        return;

    const command_type cmd = next_running_command(current_delay_type());
    if (cmd != CMD_NO_CMD)
    {
        // Old messages are cleared before each step, but kept during a rest.
        if (current_delay_type() != DELAY_REST)
            mesclr();
        const coord_def before = you.pos();
        execute_step_command(cmd);
        // A step or search that took no time (a mesmeriser in the way, for
        // one) would be asked for again at once, for ever: it ends the run.
        // So would a travel step that left the player where it was.
        const int now = current_delay_type();
        // The mode is positive for a run or rest and negative for travel. The delay type is read
        // afresh because the command may have put another action in front.
        if (!you.turn_is_over && running_mode() > 0 && (now == DELAY_RUN || now == DELAY_REST))
            halt_running();
        // Travel may also choose commands that are not steps, and those rightly leave the player
        // in place, so only the movement commands are tested against the old position.
        if (!you.turn_is_over && running_mode() < 0 && now == DELAY_TRAVEL && cmd >= CMD_MOVE_LEFT
            && cmd <= CMD_MOVE_DOWN_RIGHT
            && you.pos() == before)
        {
            halt_running();
        }
    }

    // The front is removed only if it is still a running entry; an action that the step queued
    // ahead of it must stay.
    if (running_mode() == 0 && is_running_delay(current_delay_type()))
    {
        drop_front_delay();
        redraw_turn_counter();
        return;
    }
    // The step took no time but put another action in front, as push_delay_entry does with travel.
    // That action gets its turn now, and the run resumes after it.
    if (running_mode() != 0 && !you.turn_is_over && delay_queue_nonempty()
        && !is_running_delay(current_delay_type()))
    {
        run_delay_turn();
    }
}

// Gives the front entry one turn. Recitals, running and macros have their own handlers; the rest
// pass delay_checks_pass, then either count down through continue_delay or finish through
// complete_delay, which calls back here for the next entry.
void run_delay_turn()
{
    if (!delay_queue_nonempty() || current_delay_type() == DELAY_MACRO_PROCESS_KEY)
        return;

    if (current_delay_type() == DELAY_RECITE)
    {
        run_recital_turn(you.delay_queue.front());
        return;
    }

    if (!you.delay_queue.front().started)
    {
        give_start_message(you.delay_queue.front());
        // The message may have raised an interrupt that emptied the queue.
        if (!delay_queue_nonempty())
            return;
        you.delay_queue.front().started = true;
    }

    delay_queue_entry& delay = you.delay_queue.front();
    ASSERT(!yorel_state.is_repeating_cmd() || delay.type == DELAY_MACRO);

    if (is_running_delay(delay.type))
    {
        run_running_delay_turn();
        return;
    }
    if (delay.type == DELAY_MACRO)
    {
        // The empty name becomes a null argument to c_macro: this turn carries on the queued macro
        // and names no new function.
        step_lua_macro("");
        // A macro step that ended no turn is free.
        if (!you.turn_is_over)
            you.time_taken = 0;
        return;
    }

    if (!delay_checks_pass(delay))
        return;

    delay_queue_entry& front = you.delay_queue.front();
    // The test comes before the countdown, so a duration of 3 gives three continuing turns, at 2,
    // 1 and 0 left, and the action completes on the fourth.
    if (front.duration <= 0)
    {
        complete_delay(front);
        return;
    }
    --front.duration;
    continue_delay(front);
}

void complete_delay(const delay_queue_entry& entry)
{
    // The effect may queue or drop entries: work on a copy.
    const delay_queue_entry done = entry;
    // On false the entry is not dropped here and nothing further is started.
    if (!apply_delay_completion(done))
        return;
    you.redraw_weapon = true;
    redraw_status_panel();
    // The entry leaves only after its effect is applied. The next one then runs in the same turn,
    // so a following entry with no turns left also completes now, and so on down the queue.
    drop_front_delay();
    run_delay_turn();
    display_effects->update_inventory_panel();
}

void complete_front_delay()
{
    if (delay_queue_nonempty())
        complete_delay(you.delay_queue.front());
}

// The stop messages are printed after the entry has left the queue, so that
// the message interrupt they raise finds the action already stopped.
void abort_current_delay(bool stop_stair_travel)
{
    interrupts_blocked = 0;
    if (!delay_queue_nonempty())
        return;

    clear_skip_more();
    ASSERT(!yorel_state.arena);
    const delay_queue_entry front = you.delay_queue.front();
    ASSERT(!yorel_state.is_repeating_cmd() || front.type == DELAY_MACRO);

    // Read before the loop below empties the queue; it makes the stop message speak of several
    // corpses.
    const bool corpse_behind =
        you.delay_queue.size() > 1 && is_corpse_delay(you.delay_queue[1].type);

    dropped_delay_counts = dropped_delay_record();
    // Everything behind the front is dropped, even when the front action is one that runs on to
    // its end.
    while (you.delay_queue.size() > 1)
    {
        const delay_queue_entry last = you.delay_queue.back();
        you.delay_queue.pop_back();
        ++dropped_delay_counts.count[last.type];
        // The loop goes from the back forwards, so with several entries of one type the last value
        // written is that of the one nearest the front.
        dropped_delay_counts.parm1[last.type] = last.parm1;
        if (is_running_delay(last.type) && running_mode() != 0)
            halt_running();
    }

    switch (front.type)
    {
    case DELAY_VAMPIRE_FEED:
    {
        drop_front_delay();
        mpr("You stop draining the corpse.");
        apply_god_conduct(CONDUCT_DRINK_BLOOD, 8, true);
        mpr("All blood oozes out of the corpse!");
        if (item_record* corpse = fed_corpse(front))
        {
            // The blood left in it spills at the player's feet, and the
            // corpse is spent.
            const int type = corpse->plus;
            // The turns that were left to drink are used as the amount of blood spilled.
            splash_blood_at(you.pos(), type, front.duration, false, true);
            // The corpse either becomes a skeleton or is used up, never both. The removal follows
            // the entry's parm1: from the pack when it is 1, from the floor otherwise.
            if (mons_type_leaves_skeleton(type) && one_chance_in(3))
                turn_corpse_into_skeleton(*corpse);
            else if (front.parm1 == 1)
                reduce_inventory_quantity(front.parm2, 1);
            else
                dec_floor_item_quantity(front.parm2, 1);
            if (mons_type_is_orc(type))
                apply_god_conduct(CONDUCT_DESECRATE_ORCISH_REMAINS, 2, true);
        }
        run_delay_turn();
        return;
    }
    case DELAY_MEMORISE:
        drop_front_delay();
        mpr("Your memorisation is interrupted.");
        break;
    case DELAY_BUTCHER:
    case DELAY_BOTTLE_BLOOD:
    case DELAY_OFFER_CORPSE:
    {
        const char* verb = front.type == DELAY_BUTCHER        ? "butchering"
                           : front.type == DELAY_BOTTLE_BLOOD ? "bottling blood from"
                                                              : "sacrificing";
        drop_front_delay();
        mpr_printf("You stop %s the corpse%s.", verb, corpse_behind ? "s" : "");
        // The swap queued behind the corpse work was dropped by the loop above, so the player
        // still holds the wrong weapon unless it is remembered here.
        if (dropped_delay_counts.count[DELAY_WEAPON_SWAP] > 0)
        {
            const int slot = dropped_delay_counts.parm1[DELAY_WEAPON_SWAP];
            // The slot is stored plus one, because 0 means that no swap is pending: slot 0 is kept
            // as 1 and slot 5 as 6. Empty hands, slot -1, are kept as 53.
            you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = slot == -1 ? 53 : slot + 1;
            // When the surroundings are not safe the interrupted swap is dealt with at once;
            // otherwise it just stays remembered.
            if (!check_player_safety(false, false, false))
                handle_interrupted_swap(false, true, false);
        }
        break;
    }
    case DELAY_MULTIDROP:
        drop_front_delay();
        // An empty list means that the last item was already dropped, so there is nothing to
        // report as stopped.
        if (!items_for_multidrop.empty())
            mpr("You stop dropping stuff.");
        break;
    case DELAY_ASCENDING_STAIRS:
    case DELAY_DESCENDING_STAIRS:
        // Without the flag a climb goes on, though whatever was queued behind it is already gone.
        if (stop_stair_travel)
        {
            drop_front_delay();
            mpr_printf("You stop %s the stairs.",
                       front.type == DELAY_ASCENDING_STAIRS ? "ascending" : "descending");
        }
        break;
    case DELAY_RECITE:
        drop_front_delay();
        mpr(recital_stop_message(front.duration));
        break;
    case DELAY_RUN:
    case DELAY_REST:
    case DELAY_TRAVEL:
    case DELAY_MACRO:
        drop_front_delay();
        // The entry goes first and the run state second, so that halt_running finds no running
        // action left in the queue.
        if (is_running_delay(front.type) && running_mode() != 0)
            halt_running();
        break;
    case DELAY_INTERRUPTIBLE:
        drop_front_delay();
        break;
    default:
        // Eating, armour, jewellery, the swap-back, passwall, a single drop,
        // a key request and the uninterruptible wait run to their end.
        break;
    }

    if (is_running_delay(front.type))
        redraw_turn_counter();
}

// Starts a macro when given a function name, and carries on the current one when given an empty
// string, as run_delay_turn does each turn.
void step_lua_macro(const std::string& function_name)
{
    // Another action stands at the front, perhaps queued by the macro itself; the macro waits
    // until that is finished.
    if (delay_queue_nonempty() && current_delay_type() != DELAY_MACRO)
        return;
    if (!ylua.has_state())
    {
        mpr("Lua not initialized", MSGCH_DIAGNOSTICS);
        abort_current_delay(false);
        return;
    }
    const char* name = function_name.empty() ? nullptr : function_name.c_str();
    // True means that the macro has more to do. One queue entry stands for it through all its
    // turns, so a new one is added only when the queue is empty.
    if (ylua.lua_call_boolean(false, "c_macro", "s", name))
    {
        if (!delay_queue_nonempty())
            queue_delay(DELAY_MACRO, 1, 0, 0);
        return;
    }
    // False covers both a macro that has finished and one that failed; only a failure leaves an
    // error text. Either way the abort below removes the macro's entry.
    if (!ylua.error.empty())
        mpr_literal("Lua error: " + ylua.error, MSGCH_ERROR);
    abort_current_delay(false);
}
