// The yorel executable: the start-up sequence and the main loop.
#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10452 $");

int main(int, char**)
{
    platform_startup_hook();

    // Interim: the start-up sequence, character creation and the main loop
    // are still to come; the program starts and ends cleanly.
    end_program(EXIT_ORDINARY, false);
}
