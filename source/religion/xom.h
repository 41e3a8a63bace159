// The chaos god's moods and acts, which drawn cards and the other gods'
// business call on.
#pragma once

#include <string>

// Whether the chaos god's next act is a kind one, at the tension (-1: work
// it out); one act of the chaos god, kind or not, of the severity.
// Interim: the chaos god's moods and acts are still to come; a coin flip
// decides the mood, and an act is only noted and does nothing.
bool xom_mood_is_kind(int tension);
bool xom_act(bool kind, int severity, int tension);

// How the chaos god regards the player ("a toy of Xom.", by the god's mood
// and interest); with `capitalise` the first letter is upper case. A player
// who does not worship the god is "a very buggy toy of Xom.".
std::string describe_xom_favour(bool capitalise);
