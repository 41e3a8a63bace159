// Joining a god at its altar and leaving one: the god's screen and the
// question, the piety and penance that conversion brings, and everything a
// deserted god does about it. Prayer at an altar joins; conversion,
// excommunication and the gods' anger leave through abandon_religion, which
// is declared with the gods.
#pragma once

#include <string>

#include "player/gods.h"

// The player kneels at the altar of the god (not the player's own) and may
// join it after its description screen and two questions. Sets
// `you.turn_is_over` exactly when the visit took the turn.
void offer_to_join_god(god_type god);

// Why the old god minds the new one, for " does not appreciate
// desertion%s!": " for chaos" (Zin, chaotic new god), " for evil" (a good
// god, evil new god), or nothing.
std::string desertion_reason(god_type old_god, god_type new_god);
