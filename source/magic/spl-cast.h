// Casting spells and what the wielded staff knows of them.
#pragma once

struct item_record;

// Identifies a wielded magic staff whose kind answers to a skill the player
// knows well enough, or to the spell just cast (0: none).
// Interim: the staff kinds and their schools are still to come; nothing is
// identified, and the call is only counted in `identify_staff_calls`.
void maybe_identify_staff(item_record& staff, int spell);
extern int identify_staff_calls;
