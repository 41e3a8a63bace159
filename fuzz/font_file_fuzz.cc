// A font file's bytes as the window reads a font an option names
// (`FTFont::render_font`): rendered through the font library into the glyph
// atlas and metrics table at the default size, and with the outline at a
// size of its own, then used as the text regions, menus and labels use a
// font: text measured, broken to a box and laid out, a character grid built
// and a label placed. The atlas must be the size its cells make, and the
// metrics of every character must fit it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/format.h"
#include "frontend/tilefont.h"
#include "fuzz_support.h"

namespace
{
[[noreturn]] void unsound(const char* what)
{
    fprintf(stderr, "%s\n", what);
    abort();
}

void check_atlas(const FTFont& font, const font_atlas_pixels& atlas)
{
    if (atlas.pixels.size() != static_cast<size_t>(atlas.width) * atlas.height * 4)
        unsound("the atlas holds another number of pixels than its size");
    if (font.m_line_height < 0 || font.m_widest_advance < 0
        || atlas.height < 16 * static_cast<unsigned int>(font.m_line_height))
    {
        unsound("the font's lines do not fit its atlas cells");
    }
    for (int c = 0; c < 256; ++c)
        if (font.glyph(static_cast<unsigned char>(c)).ink_width * 16
            > static_cast<int>(atlas.width))
        {
            unsound("a glyph is wider than its atlas cell");
        }
}

void use_font(const FTFont& font)
{
    const std::string text = "The orc hits you! <red>You die...</red>\nPress \x01\x7f\xff";
    const formatted_text marked = parse_formatted_text(text);
    font.measure_width(text);
    font.measure_width(marked);
    font.measure_height(text);
    font.measure_height(marked);
    font.first_overflow_index(text, 40);
    font.wrap_to_box(marked, 120, 3 * font.m_line_height);
    std::vector<font_vertex> vertices;
    float x = 0, y = 0;
    font.append_text(vertices, x, y, text, rgba_colour{255, 255, 255});
    font.append_formatted(vertices, x, y, marked);
    std::vector<unsigned char> chars(256), colours(256);
    for (int i = 0; i < 256; ++i)
    {
        chars[i] = static_cast<unsigned char>(i);
        colours[i] = static_cast<unsigned char>(i);
    }
    vertices.clear();
    font.build_char_grid(chars.data(), colours.data(), 16, 16, vertices);
    font.layout_label(20, 10, "a kobold\nasleep", coord_def(0, 0), coord_def(200, 100), 7, 2);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("font.ttf", data, size);
    const struct
    {
        int size;
        bool outline;
    } renderings[] = {{12, false}, {static_cast<int>(size % FONT_SIZE_MAX) + 1, true}};
    for (const auto& r : renderings)
    {
        FTFont font;
        font_atlas_pixels atlas;
        std::string messages;
        if (!font.render_font(path.c_str(), r.size, r.outline, atlas, &messages))
            continue;
        check_atlas(font, atlas);
        use_font(font);
    }
    return 0;
}
