// The cast command and the list of memorised spells.
#pragma once

// Asks for a spell and casts it (`check_range`: refuse a target out of
// reach); false when cancelled.
// Interim: casting is still to come; the call is only noted in the interim
// call log (false, no time).
bool cast_spell_command(bool check_range);
// Interim: the spell list is still to come; the call is only noted.
void display_spells_command();
