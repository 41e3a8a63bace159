// Casting spells, the list of memorised spells, and what the wielded staff
// knows of them.
#pragma once

struct item_record;

// Identifies a wielded magic staff whose kind answers to a skill the player
// knows well enough, or to the spell just cast (0: none).
// Interim: the staff kinds and their schools are still to come; nothing is
// identified, and the call is only counted in `identify_staff_calls`.
void maybe_identify_staff(item_record& staff, int spell);
extern int identify_staff_calls;

// The divisor, in percent, of a rod's spell power for the worn shield: 100
// without one; the Shields skill halves the excess at 27.
int rod_shield_penalty();

// Asks for a spell and casts it (`check_range`: refuse a target out of
// reach); false when cancelled.
// Interim: casting is still to come; the call is only noted in the interim
// call log (false, no time).
bool cast_spell_command(bool check_range);
// Interim: the spell list is still to come; the call is only noted.
void display_spells_command();
