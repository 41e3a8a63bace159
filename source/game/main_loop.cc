/*
 * Drives the game one pass at a time: after some housekeeping, a helpless player loses the turn, a
 * queued action takes its turn, or one key is read and its command run. The command, the world's
 * turn and the queued action are reached through loop_services. The pass and the functions it
 * calls share you.turn_is_over and you.time_taken, which are reset before any of them can spend
 * the turn. yorel_state and repeat_again_rec carry the recorded keys from one pass to the next,
 * for repeating and redoing commands.
 */
#include "game/main_loop.h"

#include "actions/delay.h"
#include "actions/movement.h"
#include "actions/safety.h"
#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "game/executor.h"
#include "game/world_turn.h"
#include "help/tutorial.h"
#include "help/tutorial_triggers.h"
#include "item_rules/autopickup.h"
#include "item_rules/pickup.h"
#include "items/identify.h"
#include "levelgen/monster_grid_check.h"
#include "monster_rules/monsters_in_view.h"
#include "player/place_stats.h"
#include "player/play_time.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_rates.h"
#include "religion/piety.h"
#include "wizard/debug_checks.h"
#include "world/globals.h"

REVISION("$Rev: 10444 $");

// Whether the turn before was spent resting: the turn in which a rest is
// interrupted still counts as resting.
static bool last_turn_was_rest = false;

main_loop_services loop_services;

void restore_main_loop_services()
{
    loop_services.execute_command = execute_command;
    loop_services.world_turn = world_turn;
    loop_services.run_delay_turn = run_delay_turn;
}

static void call_execute_command(command_type cmd)
{
    // An empty slot is filled on first use. The restore sets all three slots, so a double placed
    // in another one is replaced as well.
    if (!loop_services.execute_command)
        restore_main_loop_services();
    loop_services.execute_command(cmd);
}

static void call_world_turn()
{
    if (!loop_services.world_turn)
        restore_main_loop_services();
    loop_services.world_turn();
}

static void call_run_delay_turn()
{
    if (!loop_services.run_delay_turn)
        restore_main_loop_services();
    loop_services.run_delay_turn();
}

void reset_step_state()
{
    // Set afresh, so that a longer or shorter turn before does not carry over into this one.
    you.time_taken = player_speed_factor();
    you.shield_blocks = 0;
    set_text_colour(LIGHTGREY);
    you.redraw_status_bits |= 0x7F7F00;
    redraw_status_panel();
}

int next_keycode()
{
    flush_input_buffer(FLUSH_BEFORE_COMMAND);
    // Holds the mouse in command mode until the function returns, so it covers the read below.
    mouse_mode_guard guard(MOUSE_COMMAND);
    const int key = getch_keypad(getch_with_command_macros(), KMC_DEFAULT);
    // A synthetic key is not a key press by the player, so it leaves the messages on the screen.
    if (!is_synthetic_key(key))
        mesclr();
    return key;
}

command_type keycode_to_command(int key)
{
    switch (key)
    {
    case -1:
        return CMD_MORE_PROMPTS_OFF;
    case -2:
        return CMD_MORE_PROMPTS_ON;
    // The mark that start_repetition_keys puts into the key buffer behind the first run of a
    // repeated command.
    case -3:
        return CMD_REPEAT_KEYS_END;
    // main_loop_step does not execute this command, so such a mouse event costs no turn.
    case MOUSE_KEY_CMD:
        return CMD_NOTHING_TO_DO;
    default:
        return key_to_command(key, KMC_DEFAULT);
    }
}

void account_key_wait(time_t before, time_t after)
{
    count_play_time(you, static_cast<long>(before), static_cast<long>(after));
}

void apply_berserk_penalty()
{
    if (!berserk_penalty_due)
        return;
    // Eating, butchering, a counter of -1 or no berserk leave the counter as it is; -1 must not
    // reach the increment, which would make it 0 and switch the penalty on.
    const delay_type front = current_delay_type();
    if (front == DELAY_EAT || front == DELAY_BUTCHER || you.berserk_penalty == -1
        || you.duration[DUR_BERSERKER] == 0)
    {
        return;
    }

    // The counter is also the amount taken, so the loss grows with each call: from 0, three calls
    // take 1, 2 and 3, which is 6 in all.
    ++you.berserk_penalty;
    switch (you.berserk_penalty)
    {
    case 2:
        mpr("You feel a strong urge to attack something.", MSGCH_DURATION);
        break;
    case 4:
        mpr("You feel your anger subside.", MSGCH_DURATION);
        break;
    case 6:
        mpr("Your blood rage is quickly leaving you.", MSGCH_DURATION);
        break;
    }

    // The penalty shortens berserk but never ends it by itself.
    for (const int dur : {DUR_BERSERKER, DUR_MIGHT, DUR_HASTE})
    {
        // With 3 left and a penalty of 4 the result is -1, which is raised to 1.
        you.duration[dur] -= you.berserk_penalty;
        if (you.duration[dur] < 1)
            you.duration[dur] = 1;
    }
}

void reset_place_turn_kind() { last_turn_was_rest = false; }

void add_turn_to_place_statistics()
{
    if (you.num_turns == -1)
        return;

    // A turn goes into the totals and into exactly one of the kinds below, with the same time. An
    // explore turn of 10, for example, adds 1 and 10 to both the total and the explore figures.
    place_statistics delta;
    delta.turns_total = 1;
    delta.elapsed_total = you.time_taken;

    const bool resting_now = current_delay_type() == DELAY_REST;
    switch (running_mode())
    {
    case -4: // interlevel travel
        delta.turns_interlevel = 1;
        delta.elapsed_interlevel = you.time_taken;
        break;
    case -3: // explore
    case -2: // explore, greedy
        delta.turns_explore = 1;
        delta.elapsed_explore = you.time_taken;
        break;
    case -1: // travel
        delta.turns_travel = 1;
        delta.elapsed_travel = you.time_taken;
        break;
    default:
        if (resting_now)
            last_turn_was_rest = true;
        // The flag is cleared only after this test, which gives the first turn after a rest to
        // resting: rest, rest, walk, walk counts as three resting turns and one other.
        if (last_turn_was_rest)
        {
            delta.turns_resting = 1;
            delta.elapsed_resting = you.time_taken;
        }
        else
        {
            delta.turns_other = 1;
            delta.elapsed_other = you.time_taken;
        }
        if (!resting_now)
            last_turn_was_rest = false;
        break;
    }

    you.global_statistics += delta;
    // Must be a reference, so that the sum lands in the stored record and not in a copy.
    place_statistics& here = current_place_statistics();
    here += delta;
    you.global_statistics.assert_valid();
    here.assert_valid();
}

static void give_tutorial_hints(bool safe)
{
    tutorial_state& tut = options.tutorial;
    tut.hint_shown_this_turn = false;

    // The net comes before everything else. The Abyss takes the last branch even when the player
    // is safe, so no advice to rest is given there.
    if (you.attribute[ATTR_HELD])
        tutorial_hint(TEV_HELD_BY_NET);
    else if (safe && you.level_type != LEVEL_ABYSS)
    {
        // Doubling avoids the rounding of a halved maximum: 7 of 15 gives 14 < 15 and counts as
        // below half, while 15 / 2 would round to 7 and miss it.
        if (you.hp * 2 < you.hp_max || you.mp * 2 < you.mp_max)
            tutorial_rest_reminder();
        else if (running_mode() == 0 && you.hp == you.hp_max && you.mp == you.mp_max)
        {
            // At most one piece of advice per pass, from turns 200, 500 and 700 on. An earlier one
            // still pending holds back the later ones: at turn 800 with all three pending, running
            // comes first.
            if (you.num_turns > 199 && tut.event_pending[TEV_RUN_ADVICE])
                tutorial_hint(TEV_RUN_ADVICE);
            else if (you.num_turns > 499 && tut.event_pending[TEV_LEVEL_MAP_ADVICE])
                tutorial_hint(TEV_LEVEL_MAP_ADVICE);
            else if (you.num_turns > 699 && tut.event_pending[TEV_AUTOEXPLORE_ADVICE])
                tutorial_hint(TEV_AUTOEXPLORE_ADVICE);
        }
    }
    else
    {
        // The two tests are independent, so both hints can be asked for in the same pass.
        if (you.hp * 2 < you.hp_max)
            tutorial_hint(TEV_LOW_HP);
        if (tut.tutorial_kind == 1 && you.mp <= 0)
            tutorial_hint(TEV_NO_MAGIC);
    }
}

// The recorded keys become the repeated command's keys, and the first
// repetition's end is marked in the key buffer.
static void start_repetition_keys()
{
    // An empty recording would leave nothing to repeat, and pop_front below needs at least one
    // key.
    ASSERT(repeat_again_rec.keys.size() > 0);
    yorel_state.cmd_repeat_start = false;
    yorel_state.repeat_cmd_keys = repeat_again_rec.keys;
    // The repeat command's set-up kept its own keys (count and command key)
    // for a redo.
    if (!yorel_state.doing_prev_cmd_again && yorel_state.prev_cmd != CMD_REPEAT_CMD)
    {
        yorel_state.prev_cmd_keys = repeat_again_rec.keys;
        // The first key chose the repetition, unless a macro typed it.
        if (!is_processing_macro())
            yorel_state.prev_cmd_keys.pop_front();
    }
    repeat_again_rec.paused = true;
    // When next_keycode reads this back, keycode_to_command turns it into CMD_REPEAT_KEYS_END.
    add_key_to_buffer(-3);
}

void main_loop_step()
{
    yorel_state.clear_monster_acting();
    religion_turn_end();
    check_mesmerisers();
    reset_turn_damage_record(you);
    flush_pending_message();

    if (yorel_state.is_replaying_keys() && yorel_state.is_repeating_cmd() && key_waiting())
    {
        // A waiting key stops the replay. It is read and dropped below, so that it does not run as
        // a command in the next pass, and this pass ends without a world turn.
        yorel_state.stop_cmd_repetition("Key pressed, interrupting command repetition.");
        yorel_state.prev_cmd = CMD_NO_CMD;
        getch_default();
        return;
    }

    update_monsters_in_view();
    // Must be cleared before the queued action and the command run, since the tests after them
    // take a set flag as their doing.
    you.turn_is_over = false;
    reset_step_state();

    const bool safe = check_player_safety(false);

    if (options.tutorial.events_left > 0)
        give_tutorial_hints(safe);

    if (you.cannot_act())
    {
        // A repeated wizard command goes on even while the player cannot act; other repetitions
        // end here.
        if (yorel_state.repeat_cmd != CMD_WIZARD)
            yorel_state.stop_cmd_repetition("Cannot move, cancelling command repetition.");
        call_world_turn();
        return;
    }

    // While actions are queued the skipping of prompts stays in force; the first pass with an
    // empty queue ends it.
    if (!delay_queue_nonempty())
        clear_skip_more();
    if (autopickup_pending())
        pickup();
    if (autoinscribe_pending())
        autoinscribe_all_items();

    call_run_delay_turn();

    // A macro that feeds keys needs the key reading below, so it alone falls through while it is
    // at the front of the queue.
    if (delay_queue_nonempty() && current_delay_type() != DELAY_MACRO_PROCESS_KEY)
    {
        // A queued action may set the time to zero; the world then stands still, but the pass
        // still ends without reading a key.
        if (you.time_taken)
            call_world_turn();
        return;
    }

    // Reached when the queue is empty or a macro is at its front, yet the turn was spent: the
    // world moves and no key is read.
    if (you.turn_is_over)
    {
        call_world_turn();
        return;
    }

    // Prepare for input.
    repeat_again_rec.paused = yorel_state.is_replaying_keys() && !yorel_state.cmd_repeat_start;
    yorel_state.input_line_curr = 0;
    flush_pending_message();
    drop_key_request_delay();
    yorel_state.waiting_for_command = true;
    set_mouse_input_mode(true, false);
    // Remembered because the cursor stays hidden while the command runs; both ways out below put
    // it back.
    const bool cursor_was_shown = cursor_enabled();
    set_cursor_enabled(false);
    check_item_links();
    check_monster_grid();

    // The clock is read right around the key, so the wait excludes the work done before and after
    // it.
    const time_t before = play_clock_now();
    const int key = next_keycode();
    const time_t after = play_clock_now();
    account_key_wait(before, after);

    const bool user_function = is_user_function_key(key);
    // A user function has no command of its own. CMD_NOTHING_TO_DO keeps the execution below from
    // running, yet differs from CMD_NO_CMD, so its keys are still kept for a redo.
    const command_type cmd = user_function ? CMD_NOTHING_TO_DO : keycode_to_command(key);

    // The first run of a repetition keeps the repeat command as the one a
    // redo replays.
    const bool new_previous_command = cmd != CMD_PREV_CMD_AGAIN && cmd != CMD_REPEAT_CMD
                                      && cmd != CMD_NO_CMD && !yorel_state.is_replaying_keys()
                                      && !yorel_state.cmd_repeat_start;
    // The lines typed for the command before go before this one runs: a
    // user function runs right here, and the lines it reads are its own,
    // which a redo replays to it.
    if (new_previous_command)
        yorel_state.input_line_strs.clear();
    if (user_function)
        step_lua_macro(user_function_name(key));

    yorel_state.waiting_for_command = false;

    if (new_previous_command)
        yorel_state.prev_cmd = cmd;

    if (cmd != CMD_MOUSE_MOVE)
        set_mouse_input_mode(false, false);

    // A user function may already have spent the turn.
    if (!you.turn_is_over && cmd != CMD_NOTHING_TO_DO)
        call_execute_command(cmd);

    // Recording stops here, so keys read later in the pass do not become part of the command.
    repeat_again_rec.paused = true;
    if (cmd != CMD_MOUSE_MOVE)
        set_mouse_input_mode(false, true);

    // Those commands ran their own passes.
    if (cmd == CMD_REPEAT_CMD || cmd == CMD_PREV_CMD_AGAIN)
    {
        set_cursor_enabled(cursor_was_shown);
        return;
    }

    set_cursor_enabled(cursor_was_shown);
    if (autoinscribe_pending())
        autoinscribe_all_items();

    if (you.turn_is_over)
    {
        // Comes before the world's turn, which thus already sees the shortened durations.
        apply_berserk_penalty();
        call_world_turn();
    }
    else
        redraw_dungeon_view(true, false);

    // Has to come before the recorder is cleared below, because it copies the recorded keys.
    if (yorel_state.is_repeating_cmd() && yorel_state.cmd_repeat_start)
        start_repetition_keys();

    // An unbound key leaves the last command as it was, and so its keys: a
    // redo after it replays that command, not the unbound key.
    if (!yorel_state.is_replaying_keys() && !yorel_state.cmd_repeat_start
        && yorel_state.prev_cmd != CMD_NO_CMD && cmd != CMD_NO_CMD
        && !repeat_again_rec.keys.empty())
    {
        yorel_state.prev_cmd_keys = repeat_again_rec.keys;
    }

    // A multi-pass macro keeps its command's keys across the passes.
    if (!is_processing_macro())
        key_recorder_clear(repeat_again_rec);

    add_turn_to_place_statistics();

    yorel_state.clear_god_acting();
}
