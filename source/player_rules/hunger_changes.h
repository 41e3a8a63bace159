// Changing the nutrition counter and reacting to a new hunger state: the
// hungry interrupt, a vampire's limits on forms and rage, the state's
// message and the chaos god's amusement at a starving player in a
// labyrinth. Everything that changes the counter goes through add_nutrition,
// spend_nutrition or set_hunger.
#pragma once

// Gains nutrition (nothing for the fully undead), capped at 12000; unless
// suppress_message, a gain that leaves the state as it was is told.
void add_nutrition(int amount, bool suppress_message = false);
// Loses nutrition (nothing for the fully undead). blood_scaled lets a
// vampire's thin blood pay less: abilities, evocations and rod spells ask
// for it. A zero amount with suppress_message only recomputes the state.
void spend_nutrition(int amount, bool suppress_message = false, bool blood_scaled = false);
// Moves the counter to the value through the two operations above.
void set_hunger(int value, bool suppress_message);
// Clamps the counter, recomputes the state and reacts to a change (the
// hungry interrupt, a vampire's limits on forms and rage, the state's
// message); true when the state changed.
bool update_hunger_state(bool suppress_message);
// "You feel slightly less hungry." and the like: a gain (positive) or loss
// (negative) that did not change the state.
void nutrition_change_message(int amount);
