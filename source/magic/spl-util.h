// The memorised spells and their letters, and the helpers that spells and
// powers share to apply an effect over many cells, ask for a
// direction or a target and spread clouds (spl-util-area.cc).
#pragma once

#include <string>

#include "foundation/coord.h"
#include "items/spell_table.h"

class actor;
// The slot 0..24 under the letter ('a'..'z', 'A'..'Z'), or -1.
int spell_letter_to_slot(int letter);
// The spell memorised under the letter; SPELL_NO_SPELL when it holds none.
int spell_for_letter(int letter);
// Empties the slot and frees the letters that named it.
bool forget_spell_slot(int slot);
// Memorises the spell in the first empty slot with the first free letter and
// takes the journal note. The caller makes sure that a slot is free.
bool add_spell_to_memory(spell_type spell);

// ---------------------------------------------------------------------------
// Effects over many cells. A cell callback takes (cell, power, auxiliary
// value, agent or none) and answers what it affected (1 or 0, or a count of
// its own); the area functions add the answers up. The cells come row by
// row, top row first, inside the playable area.

typedef int (*cell_func)(const coord_def& where, int power, int aux, actor* agent);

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

struct target_choice;
struct beam;
// Asks for the target of a beam (restriction and mode as the targeting loop
// takes them; a range below 1 means the beam's own, or 8) and aims the beam
// from the player there; false when the player cancelled.
bool spell_direction(target_choice& spelld, beam& pbolt, int restriction, int mode, int range,
                     bool needs_path, bool may_target_monster, bool may_target_self,
                     const char* prompt, bool cancel_at_self);

// Places one cloud of the kind on the cell for an area spread: (cell, power,
// spread rate, `cloud_type`, `kill_category`, killer type). Its result is
// ignored. The kinds travel as ints: the actor header, which defines the
// kill categories, includes this one.
typedef int (*cloud_cell_action)(const coord_def& where, int power, int spread_rate, int type,
                                 int whose, int killer);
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
