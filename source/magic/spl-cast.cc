#include "magic/spl-cast.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10529 $");

int identify_staff_calls = 0;

void maybe_identify_staff(item_record&, int)
{
    // Interim: see the header.
    ++identify_staff_calls;
}

bool cast_spell_command(bool check_range)
{
    // Interim: see the header.
    note_interim_call("cast_spell_command(" + std::to_string(check_range) + ")");
    return false;
}

void display_spells_command() { note_interim_call("display_spells_command()"); }
