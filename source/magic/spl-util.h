// The memorised spells and their letters. The helpers that spells and powers
// share to apply an effect over many cells, ask for a direction or a target
// and spread clouds are in magic/spl-util-area.h.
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

struct target_choice;
struct beam;

// Places one cloud of the kind on the cell for an area spread: (cell, power,
// spread rate, `cloud_type`, `kill_category`, killer type). Its result is
// ignored. The kinds travel as ints: the actor header, which defines the
// kill categories, includes this one.
typedef int (*cloud_cell_action)(const coord_def& where, int power, int spread_rate, int type,
                                 int whose, int killer);
