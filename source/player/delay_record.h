// The player's queue of multi-turn actions as a record: the kinds of action
// and of what may interrupt one, with their option names, one queued entry,
// what an interrupt carries, and the queries that only read the queue.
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

// What an interrupt's payload points to.
enum interrupt_data_kind
{
    INTERRUPT_DATA_NONE = 0,
    INTERRUPT_DATA_INT = 1,     // an int
    INTERRUPT_DATA_STRING = 2,  // a NUL-terminated text
    INTERRUPT_DATA_MONSTER = 3, // a monster
    INTERRUPT_DATA_COORD = 4    // a coord_def (for hp_loss: damage and death source)
};

// What an interrupt carries; built by the caller and handed to the Lua hooks
// as the signature letter "A".
struct interrupt_argument
{
    int kind = INTERRUPT_DATA_NONE;
    const void* data = nullptr;
    // For monsters: how it came into view; otherwise empty.
    std::string context;
};

// Queries of the queue (the player's delay_queue).

// A multi-turn action is queued.
bool delay_queue_nonempty();
// The kind of the front (current) action; DELAY_NOT_DELAYED with none.
delay_type current_delay_type();
bool delay_is_stair_climb();
bool delay_is_blood_drinking();
bool is_running_delay(int type);
bool is_corpse_delay(int type);
