// Monsters drinking potions, and what happens to a monster that arrives on
// a cell.
#pragma once

#include "foundation/coord.h"

struct monsters;

// The potion would help the monster now: healing when badly hurt or ailing,
// speed or invisibility when it has neither.
bool monster_should_drink_potion(monsters& mon, int potion_type);
// The monster drinks; gives the identification state the drink earns the
// potion type (1 tried, 4 known).
int monster_drink_potion(monsters& mon, int potion_type);

// After a monster moved from old_cell (its own cell: it did not move) or
// was put on its cell: the move event, the trap, deadly terrain, losing its
// hiding place and bloodstains that jellies and slugs lick up.
void monster_square_effects(monsters& mon, const coord_def& old_cell);
