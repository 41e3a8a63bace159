#include "levelgen/abyss.h"

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10550 $");

void abyss_shift_area()
{
    // Interim: see the header.
    note_interim_call("abyss_shift_area()");
}

void generate_abyss()
{
    // Interim: see the header.
    note_interim_call("generate_abyss()");
}
