// What a command that aims asks and gets back: the answer record of a
// target or direction prompt, what kind of answer may be given, which
// monsters the cycling keys stop at, the behaviour through which the
// prompt reads its keys and commands, and the prompt itself, which the
// commands ask through the `target_prompt` interface that the view answers
// (start-up installs the answer).
#pragma once

#include "foundation/coord.h"
#include "foundation/installed_interface.h"
#include "world/los_ray.h"

enum command_type : int; // foundation/command_type.h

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

// ---------------------------------------------------------------------------
// The target prompt and the level map pick, answered by the view
// (view/directn.h); start-up installs the answer (see
// foundation/installed_interface.h).

class target_prompt_interface
{
public:
    virtual void choose_target(target_choice& out, int restriction, int mode, int range,
                               bool just_looking, bool needs_path, bool unused,
                               bool may_target_self, const char* prompt,
                               targeting_behaviour* behaviour, bool cancel_at_self) = 0;
    virtual void choose_map_cell(coord_def& chosen) = 0;
    // The help screen of the targeting keys, for a behaviour's '?' key.
    virtual void show_keys_help() = 0;

protected:
    ~target_prompt_interface() = default;
};

extern installed_interface<target_prompt_interface> target_prompt;

// The one loop in which the player points at a map cell or picks a
// direction, with the keyboard or the mouse; the answer goes to out. mode
// says which monsters the cycling keys stop at, range (-1: no limit) how
// far a target may lie; just_looking is the look-around command (selecting
// needs no confirmation, Space cancels); needs_path shows the line of fire
// and cycles only to monsters with a clear one. The seventh flag is not
// read. may_target_self lets the player aim at oneself in TARG_ENEMY mode
// without a question; cancel_at_self refuses the player's own cell. No
// behaviour means the default one; no prompt means "Aim". While a command
// is replayed from recorded keys, the loop re-aims at the previous target
// without asking.
void choose_target(target_choice& out, int restriction, int mode, int range, bool just_looking,
                   bool needs_path, bool unused, bool may_target_self, const char* prompt = nullptr,
                   targeting_behaviour* behaviour = nullptr, bool cancel_at_self = false);
// Shows the level map until the player picks a cell (then `chosen` holds
// it) or leaves; the find keys search in rings around the cursor. The
// spells that send the player or a noise to a chosen place ask it.
void choose_level_map_cell(coord_def& chosen);

// Shows the help screen of the targeting keys; the caller redraws its own
// screen.
void show_targeting_keys_help();
