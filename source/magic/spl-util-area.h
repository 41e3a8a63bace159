// The helpers that spells, abilities, god powers and cards share to apply one
// effect to many cells, to ask for a direction or a target, and to spread
// clouds. Each effect is one cell callback; these decide which cells it is
// called for and add up what it answers.
// Used by 14 files of item_rules, levelgen and magic.
#pragma once

#include "magic/spl-util.h"

// The cells within 8 of the player that he sees, not through glass (with
// `ignore_visibility`, every cell in his line of sight).
int apply_to_visible_squares(cell_func cf, int power, bool ignore_visibility, actor* agent);
// The 3x3 block around the cell, the centre included.
int apply_area_square(cell_func cf, const coord_def& where, int power, actor* agent);
// The up to eight neighbours of the cell.
int apply_area_around_square(cell_func cf, const coord_def& where, int power, actor* agent);
// Up to the number of cells of the 3x3 block (the centre left out when asked)
// with a monster or the player on them, picked at random; a number that
// covers the whole block takes every cell, occupied or not.
int apply_random_around_square(cell_func cf, const coord_def& where, bool exclude_centre, int power,
                               int number_of_targets, actor* agent);
// The cells of the circle of the radius, the auxiliary value handed to each.
int apply_area_within_radius(cell_func cf, const coord_def& where, int power, int radius, int aux,
                             actor* agent);
// Asks for a direction and applies the callback to the neighbouring cell
// there (auxiliary value 1); -1 when the player cancelled.
int spell_direction_prompt(cell_func cf, int power, actor* agent);

// Asks for the target of a beam (restriction and mode as the targeting loop
// takes them; a range below 1 means the beam's own, or 8) and aims the beam
// from the player there; false when the player cancelled.
bool spell_direction(target_choice& spelld, beam& pbolt, int restriction, int mode, int range,
                     bool needs_path, bool may_target_monster, bool may_target_self,
                     const char* prompt, bool cancel_at_self);

// Places a cloud on the cell through the action when the cell is not solid
// and holds no cloud; true when it did.
bool spread_cloud_square(cloud_cell_action action, const coord_def& where, int power,
                         int spread_rate, int type, int whose, int killer);
// Spreads up to `number` clouds from the centre: the centre first, then one
// on each neighbour (straight ones first, each group in a shuffled order),
// and the rest shared out among the directions that took one, spreading on
// from there. Clouds that find no room are not placed. The shuffles draw
// from the runtime's own source, not the game's generator.
void spread_cloud_area(cloud_cell_action action, const coord_def& centre, int power, int number,
                       int type, int whose, int killer, int spread_rate);
