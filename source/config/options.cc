#include "config/options.h"

option_set options;

void push_mon_glyph(option_set& opts, const monster_display_entry& entry)
{
    opts.mon_glyph_override.push_back(entry);
}
