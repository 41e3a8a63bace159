// The world's turn after every action that took time: the turn counters,
// the level's and the player's per-turn effects, the countdown of the
// player's durations, regeneration, rod recharging, the monsters' turns,
// the game clock with its periodic effects, the clouds and starvation.
#pragma once

struct item_record;

// One world turn, after the player's action has used up its time.
void world_turn();

// Counts one turn off the duration. At its warning threshold the warning is
// printed and the extra taken off as well; a duration that is now 1 or
// below ends with the expiry message. True when it ended in this call.
// Either message may be null.
bool decrement_duration(int dur, const char* expiry_message = nullptr, int extra_decrement = 0,
                        const char* warning_message = nullptr, int channel = -1);

// The value at which a duration's warning is printed; 0 for none.
int duration_warning_threshold(int dur);

// Charges a rod a little; a rod outside the player's hand charges slower.
// True when the item is a rod that gained charge.
bool recharge_rod(item_record& rod, bool in_pack);

// Carries out a banishment that was flagged during the turn.
void handle_pending_banishment();

// The end of the berserk rage: exhaustion, slowness, hunger and half the
// hit points.
void berserk_aftermath();

// The periodic clock's step after an action of `time_taken` units: spawns
// at the 150, 100 and 50 marks, the periodic effects when it runs out.
void advance_periodic_clock(int time_taken);
