// The run state.
#include "foundation/state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/key_replay.h"
#include "foundation/message.h"
#include "foundation/version.h"

// Keeps the run-wide bookkeeping behind one global object: which command is being repeated or
// redone, which god or monster is acting, and which exit hooks are registered. The refuse calls
// supply a default text and go through the stop calls, which cancel the key replay, abort a
// playing macro, clear the fields and then show the reason. Acting gods form a stack, with the
// current one held apart from the suspended ones, so each entry needs a matching leave in reverse
// order.
REVISION("$Rev: 10451 $");

// No god: the player's records number it 0 (GOD_NO_GOD of player/gods.h,
// which the run state may not include); the run state names it the same.
static constexpr god_type GOD_NO_GOD = static_cast<god_type>(0);

installed_interface<key_replay_interface> key_replay("key_replay");

// Built before every other object of the program with a constructor and
// destroyed after them all, whatever the order the linker puts the objects
// in: code of any layer may ask on whose behalf it runs while the
// program-wide records (world/globals.cc) are built and destroyed.
run_state yorel_state __attribute__((init_priority(1000)));

// The list only borrows the pointer. It is entered before the derived constructor has run, so
// restore() must not be called on it until construction is complete.
yorel_exit_hook::yorel_exit_hook() { yorel_state.exit_hooks.push_back(this); }

yorel_exit_hook::~yorel_exit_hook()
{
    std::vector<yorel_exit_hook*>& hooks = yorel_state.exit_hooks;
    // Removes by value and keeps the order of the rest, so hooks may be destroyed in any order.
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

god_act_state::god_act_state() { reset(); }

void god_act_state::reset()
{
    which_god = GOD_NO_GOD;
    retribution = false;
    depth = 0;
}

run_state::run_state() : prev_cmd(CMD_NO_CMD), repeat_cmd(CMD_NO_CMD)
{
    reset_cmd_repeat();
    cancel_cmd_again();
}

// Command repetition and redo.

bool run_state::is_repeating_cmd() const
{
    // Either all four fields are idle or a goal is set: with a goal of 3 the count may run from 0
    // to 3, and a command must be named.
    ASSERT((cmd_repeat_goal == 0 && cmd_repeat_count == 0 && repeat_cmd == CMD_NO_CMD
            && !cmd_repeat_start)
           || (cmd_repeat_goal > 0 && cmd_repeat_count <= cmd_repeat_goal
               && repeat_cmd != CMD_NO_CMD));
    return repeat_cmd != CMD_NO_CMD;
}

bool run_state::is_replaying_keys() const
{
    // A repetition counts as replaying only once cmd_repeat_start is off; a redo counts at once.
    return doing_prev_cmd_again || (is_repeating_cmd() && !cmd_repeat_start);
}

// Clears together the fields that is_repeating_cmd() checks against each other;
// prev_cmd_repeat_goal is left as it was.
void run_state::reset_cmd_repeat()
{
    cmd_repeat_count = 0;
    repeat_cmd = CMD_NO_CMD;
    cmd_repeat_goal = 0;
    cmd_repeat_start = false;
    prev_repetition_turn = 0;
    repeat_cmd_keys.clear();
}

void run_state::cancel_cmd_again()
{
    doing_prev_cmd_again = false;
    prev_cmd = CMD_NO_CMD;
    prev_cmd_keys.clear();
}

void run_state::stop_cmd_repetition(const std::string& reason)
{
    if (!is_repeating_cmd())
        return;
    if (is_replaying_keys() || cmd_repeat_start)
        key_replay->cancel_replay();
    if (key_replay->playing_macro())
        key_replay->abort_macro();
    reset_cmd_repeat();
    if (!reason.empty())
        mpr(reason);
}

void run_state::stop_cmd_redo(const std::string& reason)
{
    if (!doing_prev_cmd_again)
        return;
    key_replay->cancel_replay();
    if (key_replay->playing_macro())
        key_replay->abort_macro();
    cancel_cmd_again();
    if (!reason.empty())
        mpr(reason);
}

// Each half returns silently when its own kind is not in progress.
void run_state::stop_cmd_any(const std::string& reason)
{
    stop_cmd_repetition(reason);
    stop_cmd_redo(reason);
}

void run_state::refuse_cmd_repeat(const std::string& reason)
{
    stop_cmd_repetition(reason.empty() ? "Can't repeat that command." : reason);
}

void run_state::refuse_cmd_redo(const std::string& reason)
{
    stop_cmd_redo(reason.empty() ? "Can't redo that command." : reason);
}

void run_state::refuse_cmd_any(const std::string& reason)
{
    refuse_cmd_repeat(reason);
    refuse_cmd_redo(reason);
}

// Acting gods.

void run_state::enter_god_action(god_type which_god, bool retribution)
{
    ASSERT(which_god != GOD_NO_GOD);
    // Only a change of god suspends the current record; the same god entering again just deepens
    // it. Entering A, A, B stacks A at depth 2 and starts B at depth 1.
    if (god_act.which_god != GOD_NO_GOD && god_act.which_god != which_god)
    {
        ASSERT(god_act.depth >= 1);
        god_act_stack.push_back(god_act);
        god_act.reset();
    }
    god_act.which_god = which_god;
    // Once set, retribution lasts until this god's depth returns to 0, even if a nested entry
    // passes false.
    god_act.retribution = retribution || god_act.retribution;
    god_act.depth++;
}

void run_state::leave_god_action(god_type which_god)
{
    ASSERT(which_god != GOD_NO_GOD);
    ASSERT(god_act.depth > 0);
    ASSERT(god_act.which_god == which_god);
    god_act.depth--;
    // At depth 0 the god suspended last resumes with its own depth and retribution: after A, A, B,
    // leaving B brings back A at depth 2.
    if (god_act.depth == 0)
    {
        god_act.reset();
        if (!god_act_stack.empty())
        {
            god_act = god_act_stack.back();
            god_act_stack.pop_back();
            ASSERT(god_act.depth >= 1);
            ASSERT(god_act.which_god != GOD_NO_GOD);
            ASSERT(god_act.which_god != which_god);
        }
    }
}

bool run_state::is_god_acting() const
{
    ASSERT(god_act.depth >= 0);
    ASSERT(!(god_act.depth > 0 && god_act.which_god == GOD_NO_GOD));
    ASSERT(!(god_act.depth == 0 && god_act.which_god != GOD_NO_GOD));
    ASSERT(!(god_act.depth == 0 && god_act_stack.size() > 0));
    return god_act.depth > 0;
}

god_type run_state::acting_god() const { return god_act.which_god; }

bool run_state::is_god_retribution() const
{
    ASSERT(is_god_acting());
    return god_act.retribution;
}

std::vector<god_act_state> run_state::other_gods_acting() const
{
    ASSERT(is_god_acting());
    // A copy of the suspended gods, the earliest first; the current god is not in it.
    return god_act_stack;
}

void run_state::clear_god_acting()
{
    ASSERT(!is_god_acting());
    ASSERT(god_act_stack.size() == 0);
    god_act.reset();
}

// Acting monsters.

monsters* run_state::acting_monster() const { return mon_act; }

bool run_state::is_monster_acting() const { return mon_act != nullptr; }

void run_state::clear_monster_acting()
{
    mon_act = nullptr;
    mon_act_stack.clear();
}

// Start-up and the interface.

void run_state::add_startup_error(const std::string& err) { startup_errors.push_back(err); }
