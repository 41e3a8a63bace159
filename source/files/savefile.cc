#include "files/savefile.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

void write_saved_game(bool leave_game, const char* farewell)
{
    // Interim: the save files are not written yet; leaving only ends the
    // program with the farewell text.
    if (leave_game)
        end_program(EXIT_ORDINARY, false, "%s", farewell ? farewell : "See you soon!");
}
