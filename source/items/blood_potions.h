// Potions of blood and their per-potion timers. Every potion of a blood
// stack carries the turn at which it rots away, kept under "timer" in the
// stack's property table (saved with the item) in descending order: the
// freshest potion first, the oldest last. The stack operations of the item
// layer keep the timers in step through the calls below; the ageing calls
// let fresh blood coagulate and any blood rot away.
#pragma once

#include <cstdint>
#include <string>

struct item_record;
class StoreVector;

// The property that holds the timers.
constexpr const char* BLOOD_TIMER_KEY = "timer";
// A blood stack never holds more potions than its timer vector can.
constexpr int MAX_BLOOD_STACK = 255;
// Turns from creation to rotting away.
constexpr int FRESH_BLOOD_AGE = 2500;
constexpr int COAGULATED_BLOOD_AGE = 500;
// Fresh blood coagulates once its rot turn is this close.
constexpr int BLOOD_COAGULATION_TURNS = 500;

// Creates the timers of every potion of a blood stack: the current turn plus
// `age` (-1: 2500 for fresh blood, 500 for coagulated blood). The rest of the
// property table is cleared and `special` becomes 0.
void init_blood_potion_timers(item_record& stack, int age);
// The stack's timers; a missing record, or one that breaks the rules above
// (as a damaged file may hold), is first rebuilt from `special` like a stack
// made without timers.
StoreVector& blood_potion_timers(item_record& stack);
// Takes the oldest timer off a blood stack and returns it; the caller lowers
// the quantity by one for each call. A missing or damaged record is first
// rebuilt from `special`.
long check_blood_potion_timers(item_record& stack);
// After part of a stack was copied into a new stack with all of the
// source's timers: drops `amount` of the freshest timers (-1: as many as the
// stack has beyond one per potion), so the copy keeps its oldest ones.
void merge_blood_potion_stacks(item_record& stack, int amount);
// Moves the `quant` oldest timers of the source onto the destination, before
// the caller changes the quantities. Nothing happens unless both are valid.
void transfer_blood_potion_timers(item_record& source, item_record& dest, int quant);
// Puts the timers back into descending order.
void sort_blood_potion_timers(StoreVector& timer);
// Trusts the timers: a quantity that disagrees with their count is reported
// and set to it.
void sync_blood_potion_quantity(item_record& stack, int count);
// Whether `adding` potions like `stack` may join it without passing the
// bound of blood stacks; always true for anything but blood.
bool blood_stack_has_room(const item_record& stack, int adding);
// A single potion thrown from a blood stack: the oldest leaves the stack
// (whose quantity the caller lowers) and the thrown potion keeps its time.
void split_thrown_blood_potion(item_record& stack, item_record& thrown);

// Tells that `num_changed` potions of the stack changed: "Two of your 3
// potions of blood coagulate." on the rotten-meat channel. Each "%s" of the
// verb becomes "s" for one potion, nothing for several; the verb is left
// resolved.
void announce_potion_stack_change(const item_record& stack, int num_changed, std::string& verb);
// The ageing of blood stacks and the potions of decay they leave, which
// change the pack, are rules: item_rules/blood_ageing.h.
