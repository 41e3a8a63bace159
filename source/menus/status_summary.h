// The closing text of the character overview and the dump's summary: the
// character's current states ("@:"), the form and death's-door sentences,
// the innate abilities, mutations and their sums ("A:"), and the ability
// line, broken to the screen's width.
#pragma once

#include <string>

// Colour mark-up with line feeds; reads `you` afresh on every call and
// changes nothing.
std::string status_mutation_summary();
