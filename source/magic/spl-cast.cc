#include "magic/spl-cast.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10529 $");

bool cast_spell_command(bool check_range)
{
    // Interim: see the header.
    note_interim_call("cast_spell_command(" + std::to_string(check_range) + ")");
    return false;
}

void display_spells_command() { note_interim_call("display_spells_command()"); }
