// Multi-turn actions queued for the player.
#pragma once

#include <string>

// The kinds of multi-turn action, in the order of their option names.
enum delay_type
{
    DELAY_NOT_DELAYED,
    DELAY_EAT,
    DELAY_VAMPIRE_FEED,
    DELAY_ARMOUR_ON,
    DELAY_ARMOUR_OFF,
    DELAY_JEWELLERY_ON,
    DELAY_MEMORISE,
    DELAY_BUTCHER,
    DELAY_BOTTLE_BLOOD,
    DELAY_OFFER_CORPSE,
    DELAY_WEAPON_SWAP,
    DELAY_PASSWALL,
    DELAY_DROP_ITEM,
    DELAY_MULTIDROP,
    DELAY_ASCENDING_STAIRS,
    DELAY_DESCENDING_STAIRS,
    DELAY_RECITE,
    DELAY_RUN,
    DELAY_REST,
    DELAY_TRAVEL,
    DELAY_MACRO,
    DELAY_MACRO_PROCESS_KEY,
    DELAY_INTERRUPTIBLE,
    DELAY_UNINTERRUPTIBLE,
    NUM_DELAYS // 24: also "no such action"
};

// What may interrupt a multi-turn action, in the order of their option names.
enum interrupt_kind
{
    AI_FORCE_INTERRUPT,
    AI_KEYPRESS,
    AI_FULL_HP,
    AI_FULL_MP,
    AI_STATUE,
    AI_HUNGRY,
    AI_MESSAGE,
    AI_HP_LOSS,
    AI_BURDEN_CHANGE,
    AI_STAT_CHANGE,
    AI_SEE_MONSTER,
    AI_MONSTER_ATTACKS,
    AI_TELEPORT,
    AI_HIT_MONSTER,
    NUM_AINTERRUPTS // 14: also "no such kind"
};

// The action named exactly by the text, with the other spellings "armor_on",
// "armor_off", "memorize" and "jewelry_on"; NUM_DELAYS for any other text.
delay_type delay_type_by_name(const std::string& name);
// The option name of an action; the empty text outside 0..23.
std::string delay_name(int delay);
// The interrupt kind named exactly by the text; NUM_AINTERRUPTS otherwise.
interrupt_kind interrupt_kind_by_name(const std::string& name);

// One queued action.
// Interim: the kind, length and two parameters only; running, interrupting
// and finishing actions are still to come.
struct delay_queue_entry
{
    int type = 0;
    int duration = 0;
    int parm1 = 0;
    int parm2 = 0;
};

struct interrupt_argument;

// Offers an interrupt to the queued multi-turn actions; true when something
// stopped.
// Interim: there is no action queue yet; the offer is kept in last_interrupt
// and passed on to the command repetition, which may stop.
bool interrupt_delays(interrupt_kind kind, const interrupt_argument& arg);
bool interrupt_delays(interrupt_kind kind);

// The kind and text payload of the latest offer, and how many were made.
struct offered_interrupt
{
    int kind = -1;
    std::string text;
    int count = 0;
};
extern offered_interrupt last_interrupt;

// Stops the player's current multi-turn action.
// Interim: there is no action queue yet, so there is nothing to stop.
void abort_current_delay();

// A multi-turn action is queued.
bool delay_queue_nonempty();
// The kind of the front (current) action; DELAY_NOT_DELAYED with none.
delay_type current_delay_type();

// The front queued action takes its turn.
// Interim: the action queue does not run yet; nothing happens.
void run_delay_turn();
// Drops a queued request to read a key for a macro.
// Interim: no such request is queued yet.
void drop_key_request_delay();
// Starts the user's Lua function named by a function key as a macro.
// Interim: user functions are not run yet.
void step_lua_macro(const std::string& function_name);
