// What the targeting loop, its key behaviours and the target search share:
// the answer record, what kind of answer may be given and which monsters
// the cycling keys stop at; the behaviour through which the loop reads keys
// and commands, the one-step direction prompt, the help line, the range
// test and the confirmation run when the player selects a cell.
#pragma once

#include <string>

#include "config/command.h"
#include "foundation/coord.h"
#include "world/los_ray.h"

// The answer of choose_target; the caller owns it.
struct target_choice
{
    bool valid = false;       // a usable answer came (a cell, a monster or a direction)
    bool is_target = false;   // a cell was chosen, not a direction
    bool is_self = false;     // the final target is the player's own cell
    bool is_endpoint = false; // a beam aimed at the cell stops there
    bool cancelled = false;   // the player gave up
    bool chose_ray = false;   // ray holds the line of fire on show at the choice
    coord_def target;         // the chosen cell
    coord_def delta;          // the chosen direction, each axis in -1..1
    los_ray ray;              // the line of fire
};

// What kind of answer the targeting loop may give.
enum targeting_restriction
{
    RESTRICT_NONE = 0,      // a cell, or a direction with the shifted direction keys
    RESTRICT_CELL = 1,      // a cell only; shifted direction keys move the cursor 3 cells
    RESTRICT_DIRECTION = 2, // a one-step direction only
};

// Which monsters the monster-cycling keys stop at.
enum targeting_mode
{
    TARG_ANY = 0,
    TARG_ENEMY = 1,
    TARG_FRIEND = 2,
    TARG_HOSTILE = 3,
};

// How the targeting loop reads its keys and commands. Item use derives
// from it to let the player change missiles while aiming.
class targeting_behaviour
{
public:
    explicit targeting_behaviour(bool just_looking = false);
    virtual ~targeting_behaviour();

    // The next key of the targeting context: pending keys are dropped first
    // unless keys are being replayed; the digits come back as the shifted
    // direction letters.
    virtual int next_key();
    // The command for a key (one is read when key is -1). Space in look
    // mode cancels instead of selecting.
    virtual command_type next_command(int key = -1);
    // The loop must print its prompt line again.
    virtual bool prompt_needs_redraw();
    // Called when targeting is cancelled.
    virtual void drop_ammo_choice();

    bool just_looking;
};

// The behaviour choose_target uses when it is given none: made on first
// use, never looking.
targeting_behaviour& default_targeting_behaviour();

// 0..7 from up clockwise for both the cursor-move and the direction command
// of a compass point; -1 for every other command.
int compass_index_of_command(command_type cmd);
// The map step of a compass index 0..7.
coord_def compass_step(int index);

// The one-step direction input: keys, Enter for oneself, Escape, or a click
// that gives the step towards the clicked cell.
void choose_direction(target_choice& out, targeting_behaviour& behaviour);

// The help line of the targeting prompt.
std::string targeting_hint(int restriction);

// range -1 means no limit; otherwise the cell is at most range cells from
// the player.
bool in_target_range(const coord_def& cell, int range);

// Run when a command ends the targeting loop: refuses (with a message) what
// cannot be targeted and asks about aiming at oneself or at nothing; false
// sends the loop back to its prompt. range is -1 for the force selects.
bool confirm_target(const target_choice& choice, int range, int mode, bool may_target_self,
                    bool cancel_at_self);
