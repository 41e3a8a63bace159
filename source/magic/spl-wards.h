// The player's wards and senses that run on a timed duration: Forescry, See
// Invisible, the condensation and divine shields with the divine shield's
// end, Stoneskin and Silence; and Detect Secret Doors. The spell dispatch,
// the gods' powers, a card and the world turn call them (the icy shield's
// end is end_icy_shield in spells1.h).
#pragma once

void cast_forescry(int power);
void cast_see_invisible(int power);
// Fizzles while a shield is worn or the ring of flames burns.
void cast_condensation_shield(int power);
void cast_divine_shield();
void end_divine_shield();
// Refused to the undead (a Vampire with blood to spare excepted), to forms
// other than blade hands or statue, and beside stone or ice armour.
void cast_stoneskin(int power);
void cast_silence(int power);
// Each secret door in view within 8 cells is found with the chance of two
// draws; "You detect secret doors!" or "You detect nothing.".
void cast_detect_secret_doors(int power);
// The traps the player does not know of, closer than random2(8) +
// min(power, 50) + 8 cells, come to light and go on his map; their number.
int cast_detect_traps(int power);
