// Translocation effects of the player's spells: teleports, blinks and their
// control.
#pragma once

struct coord_def;

// Whether the level and the current branch allow teleport control (neither
// carries "no_tele_control").
// Interim: the player's own teleport control is not modelled yet, so the
// warning that a non-quiet call gives a player who has it is never printed.
bool teleport_control_allowed(bool quiet);

// Teleports the player at once to a random floor cell without a monster.
// Interim: teleport control, the Abyss and the messages are still to come;
// when no cell is found in a bounded number of tries the player stays.
void teleport_immediately(bool allow_control = false, bool new_abyss_area = false);

// The halo around the player covers the cell.
// Interim: the halo's radius from the player's god and piety is still to
// come; no cell lies inside a halo.
bool inside_halo(const coord_def& pos);

// The radius of the player's halo: while worshipping the Shining One with at
// least the piety of its first power and no penance, piety / 20, at most 8;
// 0 otherwise.
int halo_radius();

// A short random teleport of the player ("You blink.").
// Interim: the blink itself is still to come; only the message is given.
void blink_randomly(bool allow_partial_control, bool quiet);
// Starts the delayed teleport ("You feel strangely unstable."), or cancels
// one under way.
// Interim: the cancelling message is still to come; a running countdown is
// simply cleared.
void toggle_delayed_teleport();

// The controlled blink: the player picks a cell in sight and blinks there.
// -1 when cancelled.
// Interim: the targeting loop and its refusals are still to come; the call
// is noted as "cast_controlled_blink(power)" and the blink is random.
int cast_controlled_blink(int power, bool quiet_failure, bool safe_cancel);
