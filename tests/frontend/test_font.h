// A font made by hand for the front-end tests: every printable character 8
// pixels wide and drawable, the newline with no advance, lines 14 high, over
// a 256 by 512 atlas that is never uploaded (its handle is a made-up name
// that no window test uses).
#pragma once

#include "frontend/tilefont.h"

constexpr uint32_t test_font_atlas_handle = 0x7e57;

inline void make_test_font(FTFont& font, int advance = 8, int line_height = 14)
{
    font.m_glyph_table.reset(new glyph_metrics[256]);
    for (int c = 32; c < 256; ++c)
    {
        glyph_metrics& g = font.m_glyph_table[c];
        g.left = 0;
        g.advance = advance;
        g.ink_width = advance;
        g.drawable = c != ' ';
    }
    font.m_widest_advance = advance;
    font.m_line_height = line_height;
    font.m_min_left = 0;
    font.m_atlas.m_tex_width = 256;
    font.m_atlas.m_tex_height = 512;
    font.m_atlas.m_handle = test_font_atlas_handle;
}
