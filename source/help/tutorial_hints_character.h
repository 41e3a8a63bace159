// The tutorial hints on the character, gods and advice (events 29 to 79):
// experience and skills, corpses, gods, the character's condition, and the
// advice on resting, running, the level map and exploring.
// Used by help/tutorial.
#pragma once

#include "help/tutorial_hints.h"

hint_outcome compose_character_hint(tutorial_event event, const coord_def& cell, std::string& text);
