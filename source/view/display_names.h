// The display's look-up of glyph kinds by their names, for the player's
// "cset" glyph overrides in the options.
#pragma once

#include <string>

// The glyph kind 0..31 of one of the 32 glyph kind names, compared exactly;
// 47 (no kind) for anything else.
int dchar_by_name(const std::string& name);
