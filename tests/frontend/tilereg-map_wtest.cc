// The minimap in a real window under X: known cells show as squares in their
// kinds' colours, centred in the region, with the view outline round them.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "config/options.h"
#include "frontend/tilebuf.h"
#include "frontend/tilereg-map.h"

namespace
{
constexpr int WIN_W = 320, WIN_H = 200;

struct MinimapWindowTest : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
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

    void read_back()
    {
        glFinish();
        frame.assign(WIN_W * WIN_H * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIN_W, WIN_H, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    }
    rgba_colour at(int x, int y) const
    {
        const unsigned char* p = &frame[((WIN_H - 1 - y) * WIN_W + x) * 3];
        return rgba_colour(p[0], p[1], p[2]);
    }
    int count(int x0, int y0, int w, int h, const rgba_colour& c) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += at(x, y) == c;
        return n;
    }

    std::vector<unsigned char> frame;
};
} // namespace

TEST_F(MinimapWindowTest, KnownCellsInTheirColoursWithTheViewOutline)
{
    set_default_options(options);
    options.tile_wall_col = 8; // green
    MapRegion map(4);
    map.place_at(10, 5, 2);
    map.set_grid_size(60, 45); // 244 x 184 pixels
    map.set_kind(10, 10, MF_FLOOR_SEEN);
    map.set_kind(11, 10, MF_WALL_SEEN);
    map.set_kind(10, 11, MF_YOU);
    map.set_kind(12, 12, MF_STAIRS_DOWN);
    map.set_view_rect(coord_def(9, 9), coord_def(13, 13));
    map.draw();
    EXPECT_FALSE(map.needs_repack);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    read_back();

    // The 3 x 3 box centred: its corner at 10 + (244 - 8) / 2, 5 + (184 - 8) / 2.
    ASSERT_EQ(map.bx, 118);
    ASSERT_EQ(map.by, 88);
    auto centre_of = [&](int x, int y)
    { return at(128 + (x - 10) * 4 + 2, 93 + (y - 10) * 4 + 2); };
    EXPECT_EQ(centre_of(10, 10), map_colour_table[3]);  // lightgrey floor
    EXPECT_EQ(centre_of(11, 10), map_colour_table[8]);  // the user's wall colour
    EXPECT_EQ(centre_of(10, 11), map_colour_table[4]);  // white player
    EXPECT_EQ(centre_of(12, 12), map_colour_table[17]); // magenta stairs
    EXPECT_EQ(centre_of(11, 11), map_colour_table[0]);  // unknown, inside the box
    // Nothing outside the box but the outline.
    EXPECT_EQ(at(128 + 20, 93 + 20), rgba_colour(0, 0, 0));

    // The yellow outline runs one cell outside the box on the near sides and
    // just past the last shown cell on the far sides.
    const rgba_colour yellow = map_colour_table[20];
    EXPECT_GT(count(124, 87, 18, 3, yellow), 8);  // top edge, about y = 89
    EXPECT_GT(count(122, 89, 4, 16, yellow), 8);  // left edge, about x = 124
    EXPECT_GT(count(124, 104, 18, 3, yellow), 8); // bottom edge, about y = 105
    EXPECT_GT(count(139, 89, 4, 16, yellow), 8);  // right edge, about x = 141
    EXPECT_EQ(count(129, 94, 10, 10, yellow), 0);
}
