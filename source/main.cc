// The yorel executable: the start-up sequence and the main loop.
#include "foundation/debug.h"
#include "foundation/version.h"
#include "help/database.h"

REVISION("$Rev: 10452 $");

int main(int, char**)
{
    platform_startup_hook();

    // Compiles every text database whose sources are newer than its compiled
    // file, and opens all eight; end_program closes them again.
    open_text_databases();

    // Interim: the start-up sequence, character creation and the main loop
    // are still to come; the program starts and ends cleanly.
    end_program(EXIT_ORDINARY, false);
}
