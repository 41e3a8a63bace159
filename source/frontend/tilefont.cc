/*
 * Turns a font file into a texture atlas of 256 character cells, then measures, wraps and draws
 * text with it. render_font must come first, as it fills the metric table that measuring, wrapping
 * and quad building read. It makes its pixels in plain memory, and upload_atlas then hands them to
 * the texture whose size the quad builders divide by. The append methods add quads to a caller's
 * list, while labels are laid out as a character grid and drawn at once.
 */
#include "frontend/tilefont.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <vector>

#include "config/files.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/appearance_words.h"

REVISION("$Rev: 9983 $");

// The colours come from the table the tile painter shares.
static rgba_colour plain(int i)
{
    return {plain_colour_rgb[i].r, plain_colour_rgb[i].g, plain_colour_rgb[i].b};
}
const rgba_colour console_palette[] = {
    plain(0), plain(1), plain(2),  plain(3),  plain(4),  plain(5),  plain(6),  plain(7),
    plain(8), plain(9), plain(10), plain(11), plain(12), plain(13), plain(14), plain(15),
};
static_assert(std::size(console_palette) == WHITE + 1, "one colour per text colour");

// Frees the library (and with it every face) on every path out.
namespace
{
struct freetype_library
{
    FT_Library lib = nullptr;
    ~freetype_library()
    {
        if (lib)
            FT_Done_FreeType(lib);
    }
};
} // namespace

// Both ends are included: 127 passes and 128 does not.
static bool fits_signed_byte(int v) { return v >= -128 && v <= 127; }

// The grey level of a glyph bitmap pixel; 0 outside the bitmap.
static int grey_at(const FT_Bitmap& bmp, int j, int k)
{
    // The outline pass asks for pixels one step beyond each edge and counts on getting 0 there.
    if (j < 0 || k < 0 || j >= static_cast<int>(bmp.width) || k >= static_cast<int>(bmp.rows))
        return 0;
    // Rows are stepped by pitch and not by width, because FreeType may pad a row.
    const int pitch = bmp.pitch < 0 ? -bmp.pitch : bmp.pitch;
    return bmp.buffer[k * pitch + j];
}

static void put_pixel(font_atlas_pixels& atlas, int x, int y, int r, int g, int b, int a)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(atlas.width) || y >= static_cast<int>(atlas.height))
    {
        return;
    }
    // Four bytes a pixel, row by row: in an atlas 256 wide, pixel (3, 2) starts at byte (2 * 256 +
    // 3) * 4 = 2060.
    unsigned char* p = &atlas.pixels[(static_cast<size_t>(y) * atlas.width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// A message of the rendering: kept in `messages` when given, else written
// to the error stream at once.
static void font_message(std::string* messages, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
static void font_message(std::string* messages, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = vformat_whole(format, args);
    va_end(args);
    if (messages)
        *messages += text;
    else
        fputs(text.c_str(), stderr);
}

// Works in two passes over the characters. The first records metrics and finds the extremes, since
// the cell size depends on all glyphs; the second copies the pixels into cells of that size. A
// failure part of the way through returns false with the metric table only partly filled.
bool FTFont::render_font(const char* font_name, int size, bool outline, font_atlas_pixels& atlas,
                         std::string* messages)
{
    if (size < 1 || size > FONT_SIZE_MAX)
    {
        font_message(messages, "Font size %d for '%s' is outside 1 to %d.\n", size, font_name,
                     FONT_SIZE_MAX);
        return false;
    }

    // The font's bytes outlive the library, which reads its faces from them.
    std::vector<unsigned char> bytes;
    // Declared after the bytes, so it is destroyed before them; swapping the two would free the
    // bytes while the face still refers to them.
    freetype_library ft;
    if (FT_Init_FreeType(&ft.lib))
    {
        font_message(messages, "Failed to initialize freetype library.\n");
        return false;
    }

    const std::string path = find_data_file(font_name, false, true);
    if (path.empty())
    {
        font_message(messages, "Could not find font '%s'\n", font_name);
        return false;
    }

    // The library is given the font's bytes, never its name: a name an
    // option gives may be a FIFO or a device, which would block or read
    // without end, and the font worker would then hold up the start.
    const safe_read_result read = read_file_safely(path, FONT_FILE_MAX_BYTES, bytes);
    if (!read.ok())
    {
        font_message(messages, "Could not read font '%s': %s\n", font_name, read.error.c_str());
        return false;
    }
    FT_Face face;
    const FT_Error error =
        FT_New_Memory_Face(ft.lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
    // From memory, a file shorter than every format's header reads past
    // the bytes given: a format unknown as well.
    if (error == FT_Err_Unknown_File_Format || error == FT_Err_Invalid_Stream_Read
        || error == FT_Err_Invalid_Stream_Operation)
    {
        font_message(messages, "Unknown font format for file '%s'\n", path.c_str());
        return false;
    }
    if (error)
    {
        font_message(messages, "Invalid font from file '%s'\n", path.c_str());
        return false;
    }
    if (FT_Set_Pixel_Sizes(face, size, size))
        return false;

    // The smallest left offset starts at 0 and can only fall, so its negation is a pen start that
    // is never negative.
    m_widest_advance = 0;
    m_line_height = 0;
    m_min_left = 0;
    m_glyph_table.reset(new glyph_metrics[256]);

    // The outline adds one pixel on each side: 2 to the width, and half of that at the top and at
    // the bottom.
    const int grow = outline ? 2 : 0;
    int widest_ink = 0, highest_top = 0, lowest_bottom = 0;
    int tops[256] = {};
    for (int c = 0; c < 256; ++c)
    {
        glyph_metrics& g = m_glyph_table[c];
        g = glyph_metrics();
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 means the font lacks the character. Its metrics stay at their defaults, and the
        // second pass skips it too.
        if (!index)
            continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER))
            return false;

        const FT_GlyphSlot slot = face->glyph;
        // FreeType gives the advance in 64ths of a pixel, so 640 becomes 10; a fraction is
        // dropped.
        const int advance = slot->advance.x >> 6;
        const int ink_width = slot->bitmap.width + grow;
        // Rows are counted downwards from the baseline, so ink above it is negative. An outlined
        // glyph with bitmap_top 9 and 12 rows has top -10 and bottom 4, a height of 14, which is
        // its 12 rows and the ring.
        const int top = -slot->bitmap_top - grow / 2;
        const int bottom = static_cast<int>(slot->bitmap.rows) - slot->bitmap_top + grow / 2;
        // Tests the three values about to be stored in the table. One glyph out of range fails the
        // whole font.
        if (!fits_signed_byte(advance) || !fits_signed_byte(ink_width)
            || !fits_signed_byte(slot->bitmap_left))
        {
            font_message(messages, "Glyph %d of '%s' is too large at size %d.\n", c, path.c_str(),
                         size);
            return false;
        }

        m_widest_advance = std::max(m_widest_advance, advance);
        widest_ink = std::max(widest_ink, ink_width);
        highest_top = std::min(highest_top, top);
        lowest_bottom = std::max(lowest_bottom, bottom);
        tops[c] = top;

        g.left = slot->bitmap_left;
        g.advance = advance;
        g.ink_width = ink_width;
        m_min_left = std::min<int32_t>(m_min_left, g.left);
    }

    // From the highest ink of any glyph to the lowest: -10 and 4 give 14. Every quad is this tall,
    // whatever its character.
    m_line_height = lowest_bottom - highest_top;
    const unsigned int cw = next_power_of_two(widest_ink);
    const unsigned int ch = next_power_of_two(m_line_height);
    // Sixteen cells each way, so character c has its cell at column c % 16 and row c / 16, and
    // texture coordinates are plain sixteenths.
    atlas.width = 16 * cw;
    atlas.height = 16 * ch;
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);

    // Character 0's cell is a white block: texture coordinate (0, 0) is then
    // a white texel, for drawing coloured boxes from the same texture.
    for (int y = 0; y < m_line_height; ++y)
        for (int x = 0; x < widest_ink; ++x)
            put_pixel(atlas, x, y, 255, 255, 255, 255);

    // Starts at 1 to leave the white block alone; character 0 therefore never becomes drawable,
    // even if the font has a glyph for it.
    for (int c = 1; c < 256; ++c)
    {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (!index)
            continue;
        // Loaded again because the face's slot holds only the glyph loaded last.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER))
            return false;
        const FT_Bitmap& bmp = face->glyph->bitmap;
        // A blank glyph such as the space keeps the advance from the first pass but gets no quad.
        if (bmp.width == 0 || bmp.rows == 0)
            continue;
        // grey_at reads one byte a pixel with 255 as full, so a bitmap in another format, such as
        // one bit a pixel, is refused.
        if (bmp.pixel_mode != FT_PIXEL_MODE_GRAY || bmp.num_grays != 256)
            return false;

        m_glyph_table[c].drawable = true;
        const int x0 = (c % 16) * cw;
        // Lowers the glyph within its cell so that all cells share one baseline: with the highest
        // top at -10, a glyph whose top is -7 starts 3 rows down. Quads can then all be placed at
        // the same y.
        const int y0 = (c / 16) * ch + (tops[c] - highest_top);
        const int w = bmp.width, h = bmp.rows;
        if (!outline)
        {
            // The texel is white and the coverage goes into alpha, so the vertex colour alone
            // decides the colour of the text.
            for (int k = 0; k < h; ++k)
                for (int j = 0; j < w; ++j)
                    put_pixel(atlas, x0 + j, y0 + k, 255, 255, 255, grey_at(bmp, j, k));
            continue;
        }
        // A one-pixel black ring round the glyph, diagonals excluded.
        for (int k = -1; k <= h; ++k)
            for (int j = -1; j <= w; ++j)
            {
                // A pixel just outside the glyph has centre 0 and takes its alpha from its
                // neighbours: a ring of 200 gives black at alpha 200. A full pixel inside stays
                // white, its alpha capped at 255.
                const int centre = grey_at(bmp, j, k);
                const int ring = std::max({grey_at(bmp, j - 1, k), grey_at(bmp, j, k - 1),
                                           grey_at(bmp, j + 1, k), grey_at(bmp, j, k + 1)});
                // The shift by one puts column -1 and row -1 of the ring inside the cell, matching
                // the 2 added to the ink width.
                put_pixel(atlas, x0 + j + 1, y0 + k + 1, centre, centre, centre,
                          std::min(255, centre + ring));
            }
    }
    return true;
}

// Renders and uploads in one call; a caller that renders elsewhere can run the two steps
// separately.
bool FTFont::open_font(const char* font_name, int size, bool outline)
{
    font_atlas_pixels atlas;
    if (!render_font(font_name, size, outline, atlas))
        return false;
    return upload_atlas(atlas);
}

bool FTFont::upload_atlas(const font_atlas_pixels& atlas)
{
    return m_atlas.upload_pixels(atlas.pixels.data(), atlas.width, atlas.height, true);
}

// The widest line, from a pen start that leaves room for the furthest left overhang. With a
// smallest left of -1, two glyphs of advance 7 and ink 9 measure 1 + 14 + 2 = 17. An empty text
// still measures the pen start.
unsigned int FTFont::measure_width(const std::string& text) const
{
    const int base = -m_min_left;
    int x = base, tail = 0, widest = 0;
    for (const char ch : text)
    {
        if (ch == '\n')
        {
            widest = std::max(widest, x + tail);
            x = base;
            tail = 0;
            continue;
        }
        const glyph_metrics& g = glyph(ch);
        x += g.advance;
        // Overwritten by each glyph, so only the last one of a line adds the ink that reaches past
        // its advance.
        tail = std::max(0, g.ink_width - g.advance);
    }
    return std::max(widest, x + tail);
}

unsigned int FTFont::measure_width(const formatted_text& text) const
{
    return measure_width(formatted_plain_text(text));
}

// One line more than there are newlines, so an empty text is one line high and a closing newline
// adds a line.
int FTFont::measure_height(const std::string& text) const
{
    return (1 + std::count(text.begin(), text.end(), '\n')) * m_line_height;
}

int FTFont::measure_height(const formatted_text& text) const
{
    return measure_height(formatted_plain_text(text));
}

// Takes the text as a single line and returns the index of the first character whose advance or
// ink passes the width, or -1 if all fit. With no left overhang, advance and ink 8 and a width of
// 20, the pen reaches 8, 16, 24, so the result is 2.
int FTFont::first_overflow_index(const std::string& text, unsigned int width) const
{
    int x = -m_min_left;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const glyph_metrics& g = glyph(text[i]);
        x += g.advance;
        if (x + std::max(0, g.ink_width - g.advance) > static_cast<int>(width))
            return i;
    }
    return -1;
}

// Breaks lines by turning spaces into newlines and ends a text that does not fit with full stops.
// The plain copy p is searched and the formatted q is returned; each change swaps one character
// for another, so an index means the same place in both.
formatted_text FTFont::wrap_to_box(const formatted_text& text, unsigned int width,
                                   unsigned int height) const
{
    // Only whole lines count: a height of 30 with lines of 14 allows 2. No room for one line, or a
    // line height of 0, gives an empty text.
    const unsigned int max_lines = m_line_height > 0 ? height / m_line_height : 0;
    if (max_lines < 1)
        return formatted_text();

    formatted_text q = text;
    std::string p = formatted_plain_text(q);
    size_t s = 0;
    unsigned int lines = 0;
    while (true)
    {
        const int f = first_overflow_index(p.substr(s), width);
        if (f == -1)
            return q;

        size_t e = 0;
        // Looks back for the last space, the overflowing character included. A space at the very
        // start of the line is not used, so e stays 0 when there is no place to break. In "hello
        // world" with the overflow at 8, e is 5 and the next line starts at 6.
        for (size_t i = s + f; i > s; --i)
            if (p[i] == ' ')
            {
                e = i - s;
                break;
            }

        ++lines;
        if (lines >= max_lines || e == 0)
        {
            // The cut stands two characters before the first that does not
            // fit; when the line's first or second character already does
            // not fit, it stands at the line's start, never before it, and
            // only the characters the text has become full stops.
            const size_t a = f >= 2 ? s + f - 2 : s;
            // With s 0 and f 10 the stops replace characters 8 and 9 and the text ends at 10
            // characters. If only one character is left from the cut, there is one stop.
            const size_t dots = std::min<size_t>(2, p.size() - a);
            for (size_t i = 0; i < dots; ++i)
                formatted_text_char_at(q, a + i) = '.';
            return formatted_text_substr(q, 0, a + dots);
        }

        // Both copies change together, and the next search starts just after the newline, so it
        // never meets a break made here.
        p[s + e] = '\n';
        formatted_text_char_at(q, s + e) = '\n';
        s = s + e + 1;
    }
}

// Adds a quad for a drawable glyph and moves the pen by its advance either way, so a space only
// leaves a gap. The y given is the top of the line, not the baseline.
void FTFont::append_glyph(std::vector<font_vertex>& out, float& x, float& y, unsigned char c,
                          const rgba_colour& colour) const
{
    const glyph_metrics& g = glyph(c);
    if (g.drawable)
    {
        const float x0 = x + g.left;
        const float x1 = x0 + g.ink_width;
        // Character 65 is in column 1 and row 4, so its cell starts at 1/16 across and 4/16 down.
        const float s0 = (c % 16) / 16.0f;
        const float t0 = (c / 16) / 16.0f;
        const float s1 = s0 + g.ink_width / static_cast<float>(m_atlas.m_tex_width);
        const float t1 = t0 + m_line_height / static_cast<float>(m_atlas.m_tex_height);
        add_font_quad(out, x0, y, x1, y + m_line_height, s0, t0, s1, t1, colour);
    }
    x += g.advance;
}

// Leaves x and y at the pen after the last character, so a further call carries on from there. A
// newline goes back to start_x and draws nothing.
void FTFont::append_text(std::vector<font_vertex>& out, float& x, float& y, const std::string& text,
                         const rgba_colour& colour, float start_x) const
{
    for (const char ch : text)
    {
        if (ch == '\n')
        {
            x = start_x;
            y += m_line_height;
        }
        else
            append_glyph(out, x, y, ch, colour);
    }
}

void FTFont::append_text(std::vector<font_vertex>& out, float& x, float& y, const std::string& text,
                         const rgba_colour& colour) const
{
    // The last argument is passed by value, so the x on entry stays the left margin while the pen
    // moves.
    append_text(out, x, y, text, colour, x);
}

void FTFont::append_formatted(std::vector<font_vertex>& out, float& x, float& y,
                              const formatted_text& text, float start_x) const
{
    // Text before the first colour change is drawn in colour 7. The mask keeps later colours
    // inside the palette: 18 becomes 2.
    int colour = 7;
    for (const formatted_op& op : text.ops)
    {
        if (op.type == FTO_COLOUR)
            colour = op.x & 15;
        else if (op.type == FTO_TEXT)
            append_text(out, x, y, op.text, console_palette[colour], start_x);
    }
}

void FTFont::append_formatted(std::vector<font_vertex>& out, float& x, float& y,
                              const formatted_text& text) const
{
    append_formatted(out, x, y, text, x);
}

// Both arrays hold columns * rows bytes, row by row. A colour byte has the text colour in its low
// four bits and the box colour in its high four: 30 is colour 14 on a box of colour 1. Box colour
// 0 means no box. Bad input leaves the list empty.
void FTFont::build_char_grid(const unsigned char* chars, const unsigned char* colours, int columns,
                             int rows, std::vector<font_vertex>& out) const
{
    out.clear();
    if (!chars || !colours || columns <= 0 || rows <= 0 || !m_glyph_table)
        return;

    // Room for one quad a cell; boxes add more, and the list grows for them.
    out.reserve(static_cast<size_t>(columns) * rows * 4);
    const float lh = m_line_height;
    const float tw = m_atlas.m_tex_width, th = m_atlas.m_tex_height;
    for (int row = 0; row < rows; ++row)
    {
        const float top = row * lh;
        // Starts far enough right that a glyph with a negative left offset does not cross the
        // grid's left edge.
        float pen = -m_min_left;
        for (int col = 0; col < columns; ++col)
        {
            const unsigned char c = chars[row * columns + col];
            const unsigned char k = colours[row * columns + col];
            const glyph_metrics& g = glyph(c);

            // The box starts at the pen and is one widest advance wide,
            // whatever the character's own advance; it samples the atlas's
            // white texel.
            if (k / 16)
            {
                add_font_quad(out, pen, top, pen + m_widest_advance, top + lh, 0, 0, 0, 0,
                              console_palette[k / 16]);
            }
            pen += g.left;
            if (g.drawable)
            {
                const float s0 = (c % 16) / 16.0f;
                const float t0 = (c / 16) / 16.0f;
                add_font_quad(out, pen, top, pen + g.ink_width, top + lh, s0, t0,
                              s0 + g.ink_width / tw, t0 + lh / th, console_palette[k % 16]);
            }
            // The left offset was added before the quad, so the rest is added here: left 1 and
            // advance 8 move the pen 1 and then 7. Columns line up only if the characters have
            // equal advances.
            pen += g.advance - g.left;
        }
    }
}

void FTFont::draw_char_grid(int x, int y, const unsigned char* chars, const unsigned char* colours,
                            int columns, int rows, bool drop_shadow) const
{
    // A font whose atlas never reached OpenGL draws nothing.
    if (!m_atlas.m_handle)
        return;
    std::vector<font_vertex> verts;
    build_char_grid(chars, colours, columns, rows, verts);
    // Also guards the pointers to the first vertex taken below, which an empty list does not have.
    if (verts.empty())
        return;

    render_state state;
    // The colour array is left out so that the shadow can be drawn in one flat colour; it is
    // switched on for the coloured pass alone and off again after it.
    state.vertex_array = state.texcoord_array = state.blend = state.texture = true;
    apply_render_state(state);
    m_atlas.bind_texture();
    // OpenGL reads straight from the list at each draw, so it must stay alive and unchanged until
    // the last one.
    glVertexPointer(2, GL_FLOAT, sizeof(font_vertex), &verts[0].pos_x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(font_vertex), &verts[0].tex_x);

    if (drop_shadow)
    {
        // With the colour array off every quad, boxes too, comes out black
        // through its texture's alpha.
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        glLoadIdentity();
        glTranslatef(static_cast<float>(x) + 1.0f, static_cast<float>(y) + 1.0f, 0.0f);
        glDrawArrays(GL_QUADS, 0, verts.size());
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    // Clears the shadow's offset first; translations add up otherwise.
    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(font_vertex), &verts[0].col);
    glDrawArrays(GL_QUADS, 0, verts.size());
    glDisableClientState(GL_COLOR_ARRAY);
}

// Centres the text on x with its bottom box_margin above y, then moves it to stay 5 pixels inside
// the limits. For x 100, y 50, a width of 41, a height of 28 and a margin of 2, left is 80 and top
// is 20 before any move.
label_layout FTFont::layout_label(int x, int y, const std::string& text, const coord_def& min_pos,
                                  const coord_def& max_pos, unsigned char colour,
                                  unsigned int box_margin) const
{
    label_layout lay;

    // A line's length counts its closing newline.
    lay.rows = 1;
    int line_len = 0;
    for (auto itr = text.begin(); itr != text.end(); ++itr)
    {
        ASSERT(*itr != '\r');
        ++line_len;
        if (*itr == '\n')
        {
            ++lay.rows;
            lay.columns = std::max(lay.columns, line_len);
            line_len = 0;
        }
    }
    // The last line has no newline to close it and is counted here. "ab\nc" gives 3 columns and 2
    // rows.
    lay.columns = std::max(lay.columns, line_len);

    const size_t cells = static_cast<size_t>(lay.columns) * lay.rows;
    lay.chars.assign(cells, ' ');
    lay.colours.assign(cells, colour);
    int row = 0, col = 0;
    for (const char ch : text)
    {
        // The newline is stored in the grid as well, which is why the column count includes it;
        // otherwise it would land in the next row. Short lines keep their padding of spaces.
        lay.chars[row * lay.columns + col] = ch;
        ++col;
        if (ch == '\n')
        {
            ++row;
            col = 0;
        }
    }

    lay.width = measure_width(text);
    lay.height = lay.rows * m_line_height;
    lay.left = x - lay.width / 2;
    lay.top = y - lay.height - static_cast<int>(box_margin);

    const int margin = 5;
    // With a limit of 200, a width of 40 and left at 170, the overshoot is 15 and left becomes
    // 155. The right edge is tested first, so it decides when a label is too wide for both; the
    // bottom edge does the same below.
    if (lay.left + lay.width + margin > max_pos.x)
        lay.left -= lay.left + lay.width + margin - max_pos.x;
    else if (lay.left - margin < min_pos.x)
        lay.left = min_pos.x + margin;
    if (lay.top + lay.height + margin > max_pos.y)
        lay.top -= lay.top + lay.height + margin - max_pos.y;
    else if (lay.top - margin < min_pos.y)
        lay.top = min_pos.y + margin;
    return lay;
}

// The box goes first so that the text lies over it; a box_alpha of 0 leaves it out.
void FTFont::draw_label(int x, int y, const std::string& text, const coord_def& min_pos,
                        const coord_def& max_pos, unsigned char colour, bool drop_shadow,
                        unsigned char box_alpha, unsigned char box_colour,
                        unsigned int box_margin) const
{
    const label_layout lay = layout_label(x, y, text, min_pos, max_pos, colour, box_margin);

    if (box_alpha != 0)
    {
        // Held as a signed int so that subtracting it near the window's edge can go below 0.
        const int m = box_margin;
        rgba_colour c = console_palette[box_colour & 15];
        c.a = box_alpha;
        shape_buffer box;
        box.add_rect(lay.left - m, lay.top - m, lay.left + lay.width + m, lay.top + lay.height + m,
                     c);
        // The box is given in absolute positions, so a translation left by an earlier grid must be
        // cleared.
        glLoadIdentity();
        box.draw();
    }

    draw_char_grid(lay.left, lay.top, lay.chars.data(), lay.colours.data(), lay.columns, lay.rows,
                   drop_shadow);
}
