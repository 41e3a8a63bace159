// Xom's miscasts: harmless flavour at level 0, real backlashes of wild
// magic at levels 1 to 3. Xom's bad chooser (xom_acts.h) calls them.
#pragma once

#include <string>

// A miscast of Xom of the highest grade 0..3 (asserted), nastier when
// `nasty`: takes its note, rolls the grade, and either prints one harmless
// message or performs a miscast of a random school blamed on Xom. It always
// happens, so the answer is true.
bool xom_miscast(int max_level, bool nasty);

// A body-part word for the miscast's hand texts, and whether it may take a
// plural.
void xom_body_part(std::string& hand, bool& can_plural);

// The harmless effect alone: one strange message among those that the
// terrain in view, the feature underfoot, the body, the gear and the pack
// allow; "Nothing appears to happen... Ominous!" is always among them.
void xom_harmless_miscast();
