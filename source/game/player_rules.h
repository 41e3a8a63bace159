// Small player rules shared by the command executor, the world turn and
// other subsystems.
// Interim: only the name of the player's hands and the speed conversion;
// searching, going berserk and the other rules are still to come.
#pragma once

#include <string>

// The player's hands as the current form shapes them: "hand", "claw",
// "front leg", "scythe-like blade" or "foreclaw", with "s" when plural.
std::string your_hand(bool plural);

// Sends the player berserk ("You feel mighty!") when the player may rage;
// true when it happened.
// Interim: the durations, hit points and speed of the rage are still to
// come; the berserk duration is set to a fixed 10 turns.
bool player_go_berserk(bool intentional);

// The time units an action of a creature of the speed takes: 100 / speed,
// rounded up with the chance of the remainder. A speed of 0 or less counts
// as 10, one above 100 as 100.
int speed_to_duration(int speed);

// Looks for secret doors and hidden traps around the player, over the whole
// search radius.
// Interim: searching is still to come; nothing is found and the call is
// only noted in the interim call log.
void search_for_hidden_features();
