// The rotting of the perishable items in the player's pack (chunks, corpses,
// skeletons and blood potions), with the smell that tells of newly rotten
// meat and the sentence that sums up what rotted away. The periodic player
// effects call it.
#pragma once

// Ages the pack's perishable items by elapsed / 20 (integer division).
void rot_inventory_food(int elapsed);

// The smell of newly rotten meat, by how the player takes to it: the first
// draw's result 0..7 and the saprovorous level (a vampire counts as 1).
const char* rotten_smell_text(int draw, int saprovorous);
