#include "records/hiscores.h"

#include <cstdio>
#include "foundation/version.h"

REVISION("$Rev: 10492 $");

void list_scores(int, int)
{
    // Interim: see the header.
    printf("No scores.\n");
    fflush(stdout);
}
