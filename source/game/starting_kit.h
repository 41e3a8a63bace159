// The starting kit of each job: the items in the pack and what is wielded
// and worn, the starting skill levels (on the Human scale), and for the
// religious jobs the god and the piety; the species' starting food; and the
// emptying of a pack slot that a choice left without an item. The new-game
// flow calls the kit once per pass of character creation.
#pragma once

// Gives the job's kit; false at once when the player went back from one of
// the kit's choice screens (what was given so far stays in the record).
bool give_starting_kit();
// Adds the species' food or drink to the pack, not equipped.
void give_starting_food();
// Empties pack slot 0..51 and takes it out of every equipment slot.
void clear_starting_item(int slot);
