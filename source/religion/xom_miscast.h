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
