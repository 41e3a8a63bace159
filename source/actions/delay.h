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
// The option name of an interrupt kind; the empty text outside 0..13.
std::string interrupt_kind_name(int kind);

// One queued action, copied by value. The action completes on the turn it is
// found with no duration left.
struct delay_queue_entry
{
    int type = DELAY_NOT_DELAYED;
    int duration = 0;
    int parm1 = 0;
    int parm2 = 0;
    bool started = false; // the start message has been given
};

struct interrupt_argument;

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

// A multi-turn action is queued.
bool delay_queue_nonempty();
// The kind of the front (current) action; DELAY_NOT_DELAYED with none.
delay_type current_delay_type();
bool delay_is_stair_climb();
bool delay_is_blood_drinking();
bool is_running_delay(int type);
bool is_corpse_delay(int type);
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
