#include "player/food_prompts.h"

#include "foundation/version.h"

REVISION("$Rev: 10357 $");

// Interim: see the header for these three.
int prompt_eat_chunks() { return 0; }

int prompt_eat_from_floor() { return 0; }

bool prompt_eat_from_pack() { return false; }
