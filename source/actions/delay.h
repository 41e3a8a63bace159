// Multi-turn actions queued for the player.
#pragma once

#include <string>

#include "foundation/installed_interface.h"
#include "player/delay_record.h"

enum command_type : int; // foundation/command_type.h

// Offers an interrupt to the queued multi-turn actions; true when an action
// was stopped or pending ones were dropped. The force interrupt carries no
// payload.
bool interrupt_delays(interrupt_kind kind, const interrupt_argument& arg);
bool interrupt_delays(interrupt_kind kind = AI_FORCE_INTERRUPT);

// The kind and text payload (a monster's: how it came into view) of the
// latest offer, and how many were made; a record for whoever wants to know
// what was offered (tests, the repetition).
struct offered_interrupt
{
    int kind = -1;
    std::string text;
    int count = 0;
};
extern offered_interrupt last_interrupt;

// While above 0 every interrupt is ignored; queuing and aborting reset it.
extern int interrupts_blocked;
void block_interrupts(bool block);

// What the latest abort dropped from behind the current action: how many
// entries of each type, and the first parameter of the one nearest the front.
struct dropped_delay_record
{
    int count[NUM_DELAYS] = {};
    int parm1[NUM_DELAYS] = {};
};
extern dropped_delay_record dropped_delay_counts;

// Stops the player's current multi-turn action and drops the pending ones;
// actions that cannot be stopped (eating, putting on armour...) run on.
// Stairs stop only with stop_stair_travel.
void abort_current_delay(bool stop_stair_travel = false);
// Aborts when the current action is a corpse action.
void stop_corpse_delay();
// Forgets the pending weapon swap-back while the player's form can wield.
void forget_swap_back_if_armed_form();

// Queues a multi-turn action; with duration 0 at the front it completes now.
void queue_delay(int type, int duration, int parm1 = 0, int parm2 = 0);
// Inserts the entry in front of the first multidrop, travel or macro entry
// (at the end without one) and returns its index.
int push_delay_entry(const delay_queue_entry& entry);
// Removes the front entry; nothing with an empty queue.
void drop_front_delay();

// Whether a corpse action of the queue (from the front, only while the
// entries are corpse actions; with first_only only the front) works on the
// level item.
bool item_is_corpse_target(int item_index, bool first_only);

// The front queued action takes its turn.
void run_delay_turn();
// Applies the entry's completion, drops it and starts the next action.
void complete_delay(const delay_queue_entry& entry);
void complete_front_delay();
// Drops a queued request to read a key for a macro.
void drop_key_request_delay();
// One step of a Lua macro: given a function name, starts that user function
// as a macro; given none (the empty text), runs its next step.
void step_lua_macro(const std::string& function_name);

// ---------------------------------------------------------------------------
// A run, a rest or a travel step is a command each turn, which the command
// executor above the rules carries out (game/executor.h); start-up installs
// it (see foundation/installed_interface.h).

class command_execution_interface
{
public:
    virtual void execute_command(command_type cmd) = 0;

protected:
    ~command_execution_interface() = default;
};

extern installed_interface<command_execution_interface> command_execution;

// Carries out the command of a run, rest or travel step.
void execute_step_command(command_type cmd);
