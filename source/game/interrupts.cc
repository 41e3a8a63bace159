#include "game/interrupts.h"

void interrupt_delays(bool)
{
    // Interim: see the header.
}
