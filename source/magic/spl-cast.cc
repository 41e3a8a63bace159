#include "magic/spl-cast.h"

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

int identify_staff_calls = 0;

void maybe_identify_staff(item_record&, int)
{
    // Interim: see the header.
    ++identify_staff_calls;
}
