// The rules of running, resting and travel over the run state of
// player/run_state.h: starting a run and checking it step by step, ending
// whatever runs, the travel action set up, and the question before explore
// stops.
#pragma once

// Starts running in a direction of `compass_directions` (8: resting in
// place) in the run mode (2 a run, 100 a rest), and queues the multi-turn
// action that carries it on. The Lua start hook is not called.
void start_running(int direction, int mode);
// Before a step of a run: true, with the run stopped, when the surroundings
// changed since it started (never before the first step).
bool check_stop_running();
void halt_running();
// Travel or explore has been set up (a negative mode): the Lua start hook,
// then the travel action queued.
void start_travel_action();

// True when exploring should stop for the stop reasons (explore stop bits):
// asks "Stop exploring?" when they are among the ones the player wants to be
// asked about.
bool confirm_stop_explore(int stop_bits);
