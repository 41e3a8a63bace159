// The options record: every setting the init file, the command line and the
// option keys fill, read everywhere in the game.
#pragma once

#include <vector>

#include "monsters/species.h"

// Interim: only the monster glyph overrides that the display table reads; the
// option keys, their defaults and the init-file reader are still to come.
struct option_set
{
    // "mon_glyph" overrides in the order given: {type, glyph or 0, colour or 0}.
    std::vector<monster_display_entry> mon_glyph_override;
};

extern option_set options;

// Appends one monster glyph override.
void push_mon_glyph(option_set& opts, const monster_display_entry& entry);
