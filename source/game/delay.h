// Multi-turn actions queued for the player.
#pragma once

#include <string>

// The kinds of multi-turn action in number order with their option names,
// one row each, so that the enum and the name table come from one list.
#define DELAY_KIND_LIST(DELAY)                                                                     \
    DELAY(DELAY_NOT_DELAYED, "not_delayed")                                                        \
    DELAY(DELAY_EAT, "eat")                                                                        \
    DELAY(DELAY_VAMPIRE_FEED, "vampire_feed")                                                      \
    DELAY(DELAY_ARMOUR_ON, "armour_on")                                                            \
    DELAY(DELAY_ARMOUR_OFF, "armour_off")                                                          \
    DELAY(DELAY_JEWELLERY_ON, "jewellery_on")                                                      \
    DELAY(DELAY_MEMORISE, "memorise")                                                              \
    DELAY(DELAY_BUTCHER, "butcher")                                                                \
    DELAY(DELAY_BOTTLE_BLOOD, "bottle_blood")                                                      \
    DELAY(DELAY_OFFER_CORPSE, "offer_corpse")                                                      \
    DELAY(DELAY_WEAPON_SWAP, "weapon_swap")                                                        \
    DELAY(DELAY_PASSWALL, "passwall")                                                              \
    DELAY(DELAY_DROP_ITEM, "drop_item")                                                            \
    DELAY(DELAY_MULTIDROP, "multidrop")                                                            \
    DELAY(DELAY_ASCENDING_STAIRS, "ascending_stairs")                                              \
    DELAY(DELAY_DESCENDING_STAIRS, "descending_stairs")                                            \
    DELAY(DELAY_RECITE, "recite")                                                                  \
    DELAY(DELAY_RUN, "run")                                                                        \
    DELAY(DELAY_REST, "rest")                                                                      \
    DELAY(DELAY_TRAVEL, "travel")                                                                  \
    DELAY(DELAY_MACRO, "macro")                                                                    \
    DELAY(DELAY_MACRO_PROCESS_KEY, "macro_process_key")                                            \
    DELAY(DELAY_INTERRUPTIBLE, "interruptible")                                                    \
    DELAY(DELAY_UNINTERRUPTIBLE, "uninterruptible")

enum delay_type
{
// clang-format off
#define DELAY_KIND_ENUMERATOR(enumerator, name) enumerator,
    DELAY_KIND_LIST(DELAY_KIND_ENUMERATOR)
#undef DELAY_KIND_ENUMERATOR
    NUM_DELAYS // 24: also "no such action"
    // clang-format on
};

// What may interrupt a multi-turn action in number order with the option
// names, one row each, so that the enum and the name table come from one list.
#define INTERRUPT_KIND_LIST(INTERRUPT)                                                             \
    INTERRUPT(AI_FORCE_INTERRUPT, "force")                                                         \
    INTERRUPT(AI_KEYPRESS, "keypress")                                                             \
    INTERRUPT(AI_FULL_HP, "full_hp")                                                               \
    INTERRUPT(AI_FULL_MP, "full_mp")                                                               \
    INTERRUPT(AI_STATUE, "statue")                                                                 \
    INTERRUPT(AI_HUNGRY, "hungry")                                                                 \
    INTERRUPT(AI_MESSAGE, "message")                                                               \
    INTERRUPT(AI_HP_LOSS, "hp_loss")                                                               \
    INTERRUPT(AI_BURDEN_CHANGE, "burden")                                                          \
    INTERRUPT(AI_STAT_CHANGE, "stat")                                                              \
    INTERRUPT(AI_SEE_MONSTER, "monster")                                                           \
    INTERRUPT(AI_MONSTER_ATTACKS, "monster_attack")                                                \
    INTERRUPT(AI_TELEPORT, "teleport")                                                             \
    INTERRUPT(AI_HIT_MONSTER, "hit_monster")

enum interrupt_kind
{
// clang-format off
#define INTERRUPT_KIND_ENUMERATOR(enumerator, name) enumerator,
    INTERRUPT_KIND_LIST(INTERRUPT_KIND_ENUMERATOR)
#undef INTERRUPT_KIND_ENUMERATOR
    NUM_AINTERRUPTS // 14: also "no such kind"
    // clang-format on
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

// The kind and text payload (a monster's: how it came into view) of the
// latest offer, and how many were made.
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

// Appends a multi-turn action to the player's queue.
void queue_delay(int type, int duration, int parm1 = 0, int parm2 = 0);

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
