// The yorel executable: the start-up sequence and the main loop.
#include "foundation/debug.h"

int main(int, char**)
{
    // Interim: the start-up sequence, character creation and the main loop
    // are still to come; the program starts and ends cleanly.
    end_program(EXIT_ORDINARY, false);
}
