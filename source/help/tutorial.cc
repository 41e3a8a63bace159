#include "help/tutorial.h"

void tutorial_hint(int, const coord_def&)
{
    // Interim: see the header.
}
