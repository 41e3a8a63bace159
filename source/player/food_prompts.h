// The one-by-one offers of food that the eat command makes before it opens
// the pack menu: chunks (for a vampire, corpses) on the floor and in the
// pack, other food on the floor, and the pack's other food.
#pragma once

// 1 something was eaten, 0 nothing offered or all declined, -1 the player
// quit, -2 the player asked for the pack menu.
// Interim: the offers are still to come; nothing is offered (0).
int prompt_eat_chunks();
// 1 eaten, 0 nothing eaten (or the pack menu asked for), -1 quit.
// Interim: the offers are still to come; nothing is offered (0).
int prompt_eat_from_floor();
// True when something from the pack was eaten.
// Interim: the offers are still to come; nothing is offered (false).
bool prompt_eat_from_pack();
