#include "records/hiscores.h"

#include <cstdio>

void list_scores(int, int)
{
    // Interim: see the header.
    printf("No scores.\n");
    fflush(stdout);
}
