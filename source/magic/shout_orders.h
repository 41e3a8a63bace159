// The shout command and its orders to allies, and the involuntary scream of
// the screaming mutation.
// Used by game/executor and magic/periodic_effects.
#pragma once

#include <string>

// The shout command (forced false): a menu of a shout for attention and the
// orders to allies (attack a new or the previous target, stop, wait, follow).
// Forced, the involuntary scream of the screaming mutation. An order or a
// shout ends the player's turn; staying silent does not.
void shout_orders(bool forced);
// Every ally in sight is pinned to its own cell (follow false, and it
// wanders there) or freed to follow the player (follow true).
void set_allies_patrol(bool follow);
// How loud the shout verb is: "roar" 18 down to "squeak" 4, none 0.
int shout_noise_level(const std::string& verb);
