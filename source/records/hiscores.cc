#include "records/hiscores.h"

#include "foundation/version.h"
#include <cstdio>

REVISION("$Rev: 10492 $");

void list_scores(int, int)
{
    // Interim: see the header.
    printf("No scores.\n");
    fflush(stdout);
}
