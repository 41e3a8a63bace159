// The display's look-ups by name: the glyph kinds by their names and the
// features by their descriptions, for the player's glyph and feature
// overrides in the options.
#pragma once

#include <string>
#include <vector>

class base_pattern;

// The glyph kind 0..31 of one of the 32 glyph kind names, compared exactly;
// 47 (no kind) for anything else.
int dchar_by_name(const std::string& name);

// The features 0..280 whose plain description is not empty and matches the
// pattern, in increasing order; none for an invalid pattern.
std::vector<int> features_by_description(const base_pattern& pattern);
