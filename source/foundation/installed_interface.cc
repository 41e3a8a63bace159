/*
 * Ends the program when installed_interface's operator-> finds no answer, one plain function
 * shared by the template's instantiations.
 */
#include "foundation/installed_interface.h"

#include <string>

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10820 $");

void stop_uninstalled_interface(const char* name)
{
    crash_with_message(std::string(name) + " was used before start-up installed it\n");
}
