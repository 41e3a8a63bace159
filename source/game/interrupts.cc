#include "game/interrupts.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void interrupt_delays(bool)
{
    // Interim: see the header.
}
