// One pass of the endless main loop: a queued multi-turn action takes its
// turn, or one key is read, turned into a command and executed; the world
// moves on when the turn is over. Also the small operations the loop and the
// door commands share.
#pragma once

#include <ctime>
#include <functional>

enum command_type : int; // foundation/command_type.h

struct coord_def;

// What the step calls for the command, the world's turn and the front queued
// action. The game's own functions by default; tests put doubles here and
// restore_main_loop_services puts the game's back.
struct main_loop_services
{
    std::function<void(command_type)> execute_command;
    std::function<void()> world_turn;
    std::function<void()> run_delay_turn;
};
extern main_loop_services loop_services;
void restore_main_loop_services();

// One pass of the main loop.
void main_loop_step();
// Resets the per-step turn state: the time a turn takes, the shield blocks,
// the text colour and the status panel.
void reset_step_state();
// The next key for a command, read in the default keymap context with the
// command macros and the keypad translations.
int next_keycode();
// The command of a key: the synthetic keys and the mouse "command" code give
// the loop's own commands, every other key its binding in the default
// context.
command_type keycode_to_command(int key);

// Parts of the step that tests drive on their own.
// The play time at a command: the time since the last count and the wait for
// the key, a long wait counting as the idle limit (player/play_time.h).
void account_key_wait(time_t before, time_t after);
// The penalty of a berserk turn: shorter berserk, haste and might.
void apply_berserk_penalty();
// The turn's share of the place statistics.
void add_turn_to_place_statistics();
// Forgets whether the last turn was a rest (for tests).
void reset_place_turn_kind();
