#include "help/tutorial.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

void tutorial_hint(int, const coord_def&)
{
    // Interim: see the header.
}

// Interim: see the header for these five.
void tutorial_override_options()
{
}

void reveal_nearby_secret_doors()
{
}

void tutorial_welcome()
{
}

void tutorial_game_restored()
{
}

void tutorial_rest_reminder()
{
}
