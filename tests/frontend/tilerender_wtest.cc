// The rendering layer in a real window under X: the three tile sheets and a
// font load into OpenGL textures, a text region and a tile region draw, and
// the pixels read back show the glyphs and the tile where they belong.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "config/files.h"
#include "frontend/tilebuf.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilereg.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"

// The X and GL libraries keep a few allocations to the end of the process;
// the leak checker of sanitised builds is told to look past them. The GL
// driver (a *_dri.so) is kept loaded to the end in sanitised builds so that
// its name is there to match.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\nleak:libGLX\nleak:libGL.so\nleak:libSDL\nleak:_dri.so\n";
}

namespace
{
constexpr int WIN_W = 320, WIN_H = 200;

struct rgb
{
    int r, g, b;
};

struct WindowTest : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        // The X server may still be starting when the first test runs.
        int tries = 0;
        while (SDL_Init(SDL_INIT_VIDEO) != 0 && ++tries < 50)
            SDL_Delay(100);
        ASSERT_LT(tries, 50) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_TRUE(SDL_SetVideoMode(WIN_W, WIN_H, 32, SDL_OPENGL)) << SDL_GetError();
        glViewport(0, 0, WIN_W, WIN_H);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, WIN_W, WIN_H, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        init_render_state();
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // No SDL_Quit: unloading the GL driver would strand its allocations,
    // and every test runs in a process of its own.

    void read_back()
    {
        glFinish();
        frame.assign(WIN_W * WIN_H * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIN_W, WIN_H, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    }
    // Window pixel with y growing downwards.
    rgb at(int x, int y) const
    {
        const unsigned char* p = &frame[((WIN_H - 1 - y) * WIN_W + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Counts the pixels of a box that satisfy a test.
    template <class F> int count(int x0, int y0, int w, int h, F test) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += test(at(x, y));
        return n;
    }

    std::vector<unsigned char> frame;
};

bool white(const rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool black(const rgb& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// A tile region that shows one tile of the dungeon sheet.
struct one_tile_region : TileRegion
{
    one_tile_region(ImageManager* im, FTFont* font)
        : TileRegion(im, font, 32, 32), tiles(&im->sheet(SHEET_DUNGEON))
    {
    }
    int on_mouse_event(const MouseInput&) override { return 0; }
    void draw() override
    {
        set_cell_transform();
        tiles.draw();
    }
    void clear_contents() override { tiles.clear(); }
    void after_resize() override {}

    tile_buffer tiles;
};
} // namespace

namespace
{
// Every level of a texture, largest first, and its minifying filter.
struct texture_levels
{
    std::vector<std::vector<unsigned char>> levels;
    GLint min_filter = 0;
};

texture_levels read_levels(const GenericTexture& tex)
{
    texture_levels out;
    tex.bind_texture();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &out.min_filter);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint level = 0;; ++level)
    {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        if (w <= 0 || h <= 0)
            break;
        out.levels.emplace_back(static_cast<size_t>(w) * h * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.levels.back().data());
    }
    return out;
}
} // namespace

// Sheets whose smaller levels are built later can be drawn at their natural
// size at once, and end with the very levels and filters of the ordinary
// load.
TEST_F(WindowTest, SheetsWithTheirMipmapsLaterEndAsTheOrdinaryLoad)
{
    ImageManager ordinary;
    ASSERT_TRUE(ordinary.load_fixed_sheets());
    ImageManager later;
    later.start_decoding_fixed_sheets();
    ASSERT_TRUE(later.load_fixed_sheets(true));
    for (int s : {SHEET_DUNGEON, SHEET_PLAYER})
    {
        const texture_levels want = read_levels(ordinary.sheet(s));
        ASSERT_GT(want.levels.size(), 1u) << s;
        EXPECT_EQ(want.min_filter, GL_LINEAR_MIPMAP_NEAREST) << s;
        const texture_levels first = read_levels(later.sheet(s));
        ASSERT_EQ(first.levels.size(), 1u) << s;
        EXPECT_TRUE(first.levels[0] == want.levels[0]) << s;
        EXPECT_EQ(first.min_filter, GL_LINEAR) << s;
        EXPECT_EQ(later.sheet(s).m_tex_width, ordinary.sheet(s).m_tex_width);
        EXPECT_EQ(later.sheet(s).m_tex_height, ordinary.sheet(s).m_tex_height);
        EXPECT_EQ(later.sheet(s).m_image_width, ordinary.sheet(s).m_image_width);
        EXPECT_EQ(later.sheet(s).m_image_height, ordinary.sheet(s).m_image_height);
        EXPECT_EQ(later.sheet(s).m_tile_end, ordinary.sheet(s).m_tile_end);
    }
    later.build_pending_mipmaps();
    for (int s : {SHEET_DUNGEON, SHEET_PLAYER})
    {
        const texture_levels want = read_levels(ordinary.sheet(s));
        const texture_levels got = read_levels(later.sheet(s));
        EXPECT_EQ(got.min_filter, want.min_filter) << s;
        ASSERT_EQ(got.levels.size(), want.levels.size()) << s;
        for (size_t level = 0; level < want.levels.size(); ++level)
            EXPECT_TRUE(got.levels[level] == want.levels[level]) << s << " level " << level;
    }
    // Nothing is left to build a second time.
    later.build_pending_mipmaps();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ordinary.release_sheets();
    later.release_sheets();
}

TEST_F(WindowTest, TheSheetsAndAFontLoad)
{
    ImageManager im;
    ASSERT_TRUE(im.load_fixed_sheets());
    for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
        for (int i = 0; i < NUM_APPEARANCE_COLUMNS; ++i)
            you.item_appearance[row][i] = (row * 7 + i * 3) % 50;
    ASSERT_TRUE(im.load_main_sheet());

    const int ends[] = {TILE_DNGN_MAX, TILEP_PLAYER_MAX, TILE_MAIN_MAX};
    for (int s = 0; s < SHEET_MAX; ++s)
    {
        const VezazTexture& tex = im.sheet(s);
        EXPECT_NE(tex.m_handle, 0u) << s;
        EXPECT_EQ(tex.m_tile_end, ends[s]);
        EXPECT_TRUE(tex.m_info_func);
        EXPECT_EQ(tex.m_tex_width & (tex.m_tex_width - 1), 0u);
        EXPECT_GE(static_cast<int>(tex.m_tex_width), tex.m_image_width);
        EXPECT_GE(static_cast<int>(tex.m_tex_height), tex.m_image_height);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    FTFont font;
    ASSERT_TRUE(font.open_font("VeraMono.ttf", 12, false));
    EXPECT_NE(font.m_atlas.m_handle, 0u);
    im.release_sheets();
    EXPECT_EQ(im.sheet(SHEET_DUNGEON).m_handle, 0u);
}

TEST_F(WindowTest, TextRegionDrawsGlyphsInTheirCells)
{
    FTFont font;
    ASSERT_TRUE(font.open_font("VeraMono.ttf", 16, false));
    CRTRegion text(&font);
    text.set_grid_size(12, 4);
    text.place_at(8, 4, 2);
    TextRegion::current_text_region = &text;
    TextRegion::move_to(3, 2);
    TextRegion::set_colour(15);
    text.write_text("##");
    TextRegion::move_to(1, 4);
    TextRegion::set_colour(15);
    TextRegion::set_background(4);
    text.put_char(' ');

    text.draw();
    read_back();

    const int cw = font.m_widest_advance, lh = font.m_line_height;
    const int ox = 8 + 2, oy = 4 + 2;
    // The two glyphs are white ink inside their own cells, row 1, columns 2-3.
    for (int col : {2, 3})
        EXPECT_GT(count(ox + col * cw, oy + lh, cw, lh, white), cw) << col;
    // Nothing else on rows 0 to 2.
    EXPECT_EQ(count(0, 0, WIN_W, oy + lh, [](const rgb& c) { return !black(c); }), 0);
    EXPECT_EQ(count(ox, oy + lh, 2 * cw, lh, [](const rgb& c) { return !black(c); }), 0);
    EXPECT_EQ(count(ox + 4 * cw, oy + lh, WIN_W - ox - 4 * cw, lh * 2,
                    [](const rgb& c) { return !black(c); }),
              0);
    // The red box of the last row's first cell fills it.
    const int red = count(ox, oy + 3 * lh, cw, lh,
                          [](const rgb& c) { return c.r == 255 && c.g == 48 && c.b == 0; });
    EXPECT_EQ(red, cw * lh);
}

TEST_F(WindowTest, TileRegionDrawsTheTileAtItsCell)
{
    ImageManager im;
    ASSERT_TRUE(im.load_fixed_sheets());
    FTFont font;
    ASSERT_TRUE(font.open_font("Vera.ttf", 12, false));

    // A tile whose image fills its whole 32 by 32 cell.
    int tile = -1;
    for (int t = 0; t < TILE_DNGN_MAX && tile < 0; ++t)
    {
        const tile_rect& r = dngn_tile_rect(t);
        if (r.width == 32 && r.height == 32 && r.ex - r.sx == 32 && r.ey - r.sy == 32)
            tile = t;
    }
    ASSERT_GE(tile, 0);

    one_tile_region region(&im, &font);
    region.set_grid_size(4, 2);
    region.place_at(64, 32, 0);
    region.tiles.add_cell_tile(tile, 2, 1);
    region.draw();
    read_back();

    // The sheet's own pixels, as drawn over black with their alpha.
    SDL_Surface* img = IMG_Load(find_data_file("dngn.png").c_str());
    ASSERT_TRUE(img);
    rgba_pixels sheet;
    ASSERT_TRUE(surface_to_rgba(img, false, sheet));
    const tile_rect& r = dngn_tile_rect(tile);
    int matching = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const unsigned char* p = &sheet.pixels[((r.sy + y) * sheet.width + r.sx + x) * 4];
            const rgb got = at(64 + 2 * 32 + x, 32 + 32 + y);
            const int a = p[3];
            matching += std::abs(got.r - p[0] * a / 255) <= 8
                        && std::abs(got.g - p[1] * a / 255) <= 8
                        && std::abs(got.b - p[2] * a / 255) <= 8;
        }
    SDL_FreeSurface(img);
    EXPECT_GE(matching, 32 * 32 * 95 / 100);

    // Every other cell of the region stays black.
    EXPECT_EQ(count(64, 32, 2 * 32, 64, [](const rgb& c) { return !black(c); }), 0);
    EXPECT_EQ(count(64, 32, 4 * 32, 32, [](const rgb& c) { return !black(c); }), 0);
    EXPECT_EQ(count(64 + 3 * 32, 64, 32, 32, [](const rgb& c) { return !black(c); }), 0);
}

TEST_F(WindowTest, MessageAreaShowsHoverTextUnlessItIsAnOverlay)
{
    FTFont font;
    ASSERT_TRUE(font.open_font("VeraMono.ttf", 14, false));
    const int cw = font.m_widest_advance, lh = font.m_line_height;
    MessageRegion msg(&font);
    msg.set_grid_size(20, 3);
    msg.place_at(0, 40, 0);
    TextRegion::current_text_region = &msg;
    TextRegion::move_to(1, 1);
    TextRegion::set_colour(15);
    msg.write_text("ab");
    msg.m_hover_text = "HHHHHHHHHHHH";

    const auto lit = [](const rgb& c) { return white(c); };
    const auto grey = [](const rgb& c) { return c.r == c.g && c.g == c.b && c.r > 20 && c.r < 60; };

    // Over the dungeon view: the messages on a translucent grey backing as
    // high as the used rows, the hover text not shown.
    msg.set_overlay(true);
    glClear(GL_COLOR_BUFFER_BIT);
    msg.draw();
    read_back();
    EXPECT_EQ(count(4 * cw, 40, 16 * cw, lh, lit), 0);
    EXPECT_GT(count(4 * cw, 40, 16 * cw, lh, grey), 15 * cw * lh);
    EXPECT_EQ(count(0, 40 + lh + 1, 20 * cw, 2 * lh - 2, grey), 0);

    // Otherwise the hover text replaces the messages.
    msg.set_overlay(false);
    glClear(GL_COLOR_BUFFER_BIT);
    msg.draw();
    read_back();
    EXPECT_GT(count(0, 40, 20 * cw, 3 * lh, lit), 12 * 4);
    EXPECT_EQ(count(0, 40, 20 * cw, 3 * lh, grey), 0);
}

// A label wider than the rectangle it must stay in is pushed past the
// window's left edge; the part of it inside the window still shows.
TEST_F(WindowTest, ALabelPushedPastTheLeftEdgeStillShowsItsText)
{
    FTFont font;
    ASSERT_TRUE(font.open_font("VeraMono.ttf", 14, false));
    const std::string text(2 * WIN_W / font.m_widest_advance, 'H');
    const label_layout lay = font.layout_label(WIN_W / 2, WIN_H / 2, text, coord_def(0, 0),
                                               coord_def(WIN_W, WIN_H), 15, 0);
    ASSERT_LT(lay.left, 0);

    font.draw_label(WIN_W / 2, WIN_H / 2, text, coord_def(0, 0), coord_def(WIN_W, WIN_H), 15, false,
                    0, 0, 0);
    read_back();
    const int lh = font.m_line_height;
    EXPECT_GT(count(0, lay.top, WIN_W - 5, lh, white), (WIN_W - 5) / 4);
    EXPECT_EQ(count(0, 0, WIN_W, lay.top, white), 0);
}
