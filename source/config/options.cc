#include "config/options.h"

option_set options;

option_set::option_set()
{
    for (int& setting : channel)
        setting = 15; // each channel's default colour
}

void push_mon_glyph(option_set& opts, const monster_display_entry& entry)
{
    opts.mon_glyph_override.push_back(entry);
}
