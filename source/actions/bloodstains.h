// Bloodstains: wounds and butchery mark cells as bloody and spatter the
// neighbours; a new level can be dressed with random bloodstains.
#pragma once

struct coord_def;

// Whether blood may stain the cell: not already bloody, not in a sanctuary,
// not lava or water, not a fountain and not a good god's altar.
bool cell_can_take_blood(const coord_def& cell);

// Blood of the amount at the cell: with chance amount in 20, the cell is
// stained (a cell that cannot take blood is skipped unless spattering);
// with spatter the neighbours get amount / 15 in turn.
void bloodify_cell(const coord_def& cell, int amount, bool spatter, bool smell_alert);

// Blood runs from the cell to its neighbours, each further step one chance
// less likely.
void spread_blood_around(const coord_def& cell, int chance);

// Dresses the current level with 7 to 15 random patches of blood.
void scatter_level_blood();
