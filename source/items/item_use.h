// Using items: wearing, wielding, eating, reading and the rest.
#pragma once

struct item_record;

// The player can put the armour on now; refusals speak only when verbose.
// Interim: only the body-shape check of the armour kind; the equipment
// slots, curses, transformations and temporary conditions are still to come.
bool can_wear_armour(const item_record& item, bool verbose, bool ignore_temporary);
