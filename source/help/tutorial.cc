#include "help/tutorial.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

tutorial_hint_call last_tutorial_hint;

void tutorial_hint(int event, const coord_def&)
{
    // Interim: see the header.
    ++last_tutorial_hint.count;
    last_tutorial_hint.event = event;
}

void tutorial_cell_hints(const coord_def&)
{
    // Interim: see the header.
}

void tutorial_first_item_hint(int item_class)
{
    // Interim: see the header.
    ++last_tutorial_hint.first_item_hints;
    last_tutorial_hint.first_item_class = item_class;
}

// Interim: see the header for these five.
void tutorial_override_options() {}

void reveal_nearby_secret_doors() {}

void tutorial_welcome() {}

void tutorial_game_restored() {}

void tutorial_rest_reminder() {}
