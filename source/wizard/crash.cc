#include "wizard/crash.h"

void write_crash_report()
{
    // Interim: see the header.
}
