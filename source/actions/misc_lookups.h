// Small lookups other subsystems call: random flavour words from the
// miscellaneous text database, and recognising a worn ring of teleport
// control after an uncontrolled teleport. Shop kinds by name are the shops'
// own (item_rules/shopping.h).
#pragma once

#include <string>

// Random words for flavour messages; empty when the database has none.
std::string random_sound_name();
std::string random_smell_name();
std::string random_writing_name();
std::string random_glowing_colour();

// After a teleport the player did not control: when exactly one worn ring is
// unidentified and it is a ring of teleport control, it becomes known. Nothing
// while the player controls teleports by other means.
void identify_teleport_control_ring();
