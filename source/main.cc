// The yorel executable: the start-up sequence and the main loop.
#include "config/command_line.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "help/database.h"
#include "world/branch.h"

REVISION("$Rev: 10452 $");

int main(int argc, char** argv)
{
    platform_startup_hook();

    // The branch rows are indexed by their ids everywhere.
    check_branch_table_order();

    read_environment();
    check_command_line(argc, argv);

    // Compiles every text database whose sources are newer than its compiled
    // file, and opens all eight; end_program closes them again.
    open_text_databases();

    // Interim: the init file, the second command-line pass, character
    // creation and the main loop are still to come; the program ends cleanly.
    end_program(EXIT_ORDINARY, false);
}
