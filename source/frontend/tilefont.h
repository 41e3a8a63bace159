// Fonts: FTFont renders a font file at a pixel size through FreeType into a
// 16 by 16 glyph atlas with a metrics table for the 256 character codes,
// measures and wraps text, lays text out into font vertices and draws
// character grids and labels. The text regions, the tooltips, the menus and
// the tags over the dungeon view draw with it. The console palette lives here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/format.h"
#include "frontend/tilebuf.h"
#include "frontend/tiletex.h"

// The colours of the console colour numbers 0 to 15 (BLACK to WHITE), opaque.
extern const rgba_colour console_palette[];

struct glyph_metrics
{
    int8_t left = 0;      // pen to the image's left edge
    int8_t advance = 0;   // how far the pen moves
    int8_t ink_width = 0; // image width in the atlas (2 more with an outline)
    bool drawable = false;
};

// Pixel sizes outside 1..FONT_SIZE_MAX are refused, so that every glyph's
// metrics fit their signed bytes.
constexpr int FONT_SIZE_MAX = 64;
// The largest font file read.
constexpr uintmax_t FONT_FILE_MAX_BYTES = 64 * 1024 * 1024;

// A rendered font before its upload: the atlas pixels, RGBA, and its size.
struct font_atlas_pixels
{
    std::vector<unsigned char> pixels;
    unsigned int width = 0;
    unsigned int height = 0;
};

// Where draw_label puts its text: the grid of the label's lines and its box.
struct label_layout
{
    int columns = 0, rows = 0;
    std::vector<unsigned char> chars, colours;
    int left = 0, top = 0;
    int width = 0, height = 0;
};

class FTFont
{
public:
    FTFont() = default;
    FTFont(const FTFont&) = delete;
    FTFont& operator=(const FTFont&) = delete;
    virtual ~FTFont() = default;

    // Renders and uploads the atlas; false (with a message on the error
    // stream) when the font cannot be had. Called once per font.
    bool open_font(const char* font_name, int size, bool outline);
    // The same work without the upload, for open_font, for a rendering on a
    // worker thread and for tests: fills the metrics and the atlas pixels.
    // With `messages`, what would go to the error stream is kept there.
    bool render_font(const char* font_name, int size, bool outline, font_atlas_pixels& atlas,
                     std::string* messages = nullptr);
    // Uploads an atlas made by render_font.
    bool upload_atlas(const font_atlas_pixels& atlas);

    unsigned int measure_width(const std::string& text) const;
    unsigned int measure_width(const formatted_text& text) const;
    int measure_height(const std::string& text) const;
    int measure_height(const formatted_text& text) const;
    // The index of the first character whose image ends past width pixels, or
    // -1 when the whole text fits. Newlines do not restart the line.
    int first_overflow_index(const std::string& text, unsigned int width) const;
    // The text broken into lines at spaces to fit the box; a text that would
    // need more lines, or a word longer than a line, is cut with "..".
    formatted_text wrap_to_box(const formatted_text& text, unsigned int width,
                               unsigned int height) const;

    // Layout into font vertices; the pen (x, y) is left where the text ends.
    void append_glyph(std::vector<font_vertex>& out, float& x, float& y, unsigned char c,
                      const rgba_colour& colour) const;
    void append_text(std::vector<font_vertex>& out, float& x, float& y, const std::string& text,
                     const rgba_colour& colour, float start_x) const;
    void append_text(std::vector<font_vertex>& out, float& x, float& y, const std::string& text,
                     const rgba_colour& colour) const;
    void append_formatted(std::vector<font_vertex>& out, float& x, float& y,
                          const formatted_text& text, float start_x) const;
    void append_formatted(std::vector<font_vertex>& out, float& x, float& y,
                          const formatted_text& text) const;

    // The vertices of a character grid relative to its corner: a box quad for
    // every cell with a background colour, a glyph quad for every drawable
    // character. Empty for missing arrays, no cells or an unopened font.
    void build_char_grid(const unsigned char* chars, const unsigned char* colours, int columns,
                         int rows, std::vector<font_vertex>& out) const;
    // Draws the grid at (x, y), nothing for a font that was never opened; the
    // model-view matrix is left translated there. The corner may lie left of
    // or above the window: a label wider than its room is pushed past it.
    void draw_char_grid(int x, int y, const unsigned char* chars, const unsigned char* colours,
                        int columns, int rows, bool drop_shadow) const;

    // The grid and position of a label standing centred above (x, y), kept
    // 5 pixels inside the corners.
    label_layout layout_label(int x, int y, const std::string& text, const coord_def& min_pos,
                              const coord_def& max_pos, unsigned char colour,
                              unsigned int box_margin) const;
    void draw_label(int x, int y, const std::string& text, const coord_def& min_pos,
                    const coord_def& max_pos, unsigned char colour, bool drop_shadow,
                    unsigned char box_alpha, unsigned char box_colour,
                    unsigned int box_margin) const;

    const glyph_metrics& glyph(unsigned char c) const { return m_glyph_table[c]; }

    std::unique_ptr<glyph_metrics[]> m_glyph_table;
    int32_t m_widest_advance = 0;
    int32_t m_line_height = 0;
    int32_t m_min_left = 0;
    GenericTexture m_atlas;
};
