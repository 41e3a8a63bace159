#include "foundation/installed_interface.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/version.h"

REVISION("$Rev: 10820 $");

void stop_uninstalled_interface(const char* name)
{
    fprintf(stderr, "%s was used before start-up installed it\n", name);
    fflush(stderr);
    abort();
}
