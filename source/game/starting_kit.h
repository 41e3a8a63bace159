// The starting kit of each job: its items, skills, spells and god, and the
// starting food of the species.
#pragma once

// Gives the job's kit; false when the player backed out of one of the
// kit's choice screens.
// Interim: the kits and their choice screens are still to come; the pack
// stays empty and the result is true.
bool give_starting_kit();
// Gives the species' starting food.
// Interim: the food is still to come; nothing is given.
void give_starting_food();
