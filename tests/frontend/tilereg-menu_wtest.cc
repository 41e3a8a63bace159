// The menu region in a real window under X: an item menu with icons lays its
// entries out in two columns with their tiles from the real sheets, and a
// left click on an entry gives that entry's key.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "config/options.h"
#include "foundation/defines.h"
#include "frontend/tilebuf.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilereg-menu.h"
#include "menus/menu.h"
#include "tiledefs/tiledef-main.h"

namespace
{
constexpr int WIN_W = 400, WIN_H = 300;

// An item line with its picture, as the inventory menus give them.
class ItemEntry : public MenuEntry
{
public:
    ItemEntry(const std::string& name, int key, int tile)
        : MenuEntry(name, MENU_LEVEL_ITEM, 1, key), m_tile(tile)
    {
    }
    bool gather_vezaz(std::vector<menu_tile>& tiles) const override
    {
        tiles.push_back({m_tile, SHEET_MAIN});
        return true;
    }
    int m_tile;
};

struct MenuRegionWindowTest : ::testing::Test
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
        saved_icons = options.tile_menu_icons;
    }
    void TearDown() override { options.tile_menu_icons = saved_icons; }

    void render(MenuRegion& region)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        region.draw();
        glFinish();
        frame.assign(WIN_W * WIN_H * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIN_W, WIN_H, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    }
    int lit(int x0, int y0, int w, int h) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const unsigned char* p = &frame[((WIN_H - 1 - y) * WIN_W + x) * 3];
                n += p[0] || p[1] || p[2];
            }
        return n;
    }

    std::vector<unsigned char> frame;
    bool saved_icons = true;
};
} // namespace

TEST_F(MenuRegionWindowTest, AnItemMenuShowsIconsInTwoColumnsAndAClickPicks)
{
    ImageManager im;
    ASSERT_TRUE(im.load_fixed_sheets());
    ASSERT_TRUE(im.load_main_sheet());
    FTFont font;
    ASSERT_TRUE(font.open_font("Vera.ttf", 12, false));
    options.tile_menu_icons = true;

    MenuRegion region(&im, &font);
    region.place_at(0, 0, 4);
    region.fit_to_pixels(WIN_W, WIN_H);
    region.set_column_limit(2);
    const int per_page = region.page_capacity();
    ASSERT_GE(per_page, 12);
    for (int i = 0; i < 12; ++i)
    {
        const ItemEntry sword("long sword", 'a' + i, TILE_WPN_LONG_SWORD);
        region.put_entry(i, sword.display_line(LIGHTGREY), 7, sword);
    }
    region.set_more_prompt(formatted_text_from_text("-more-"));
    render(region);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The first entry of each column: its tile 20 pixels into the column,
    // its text from 58 pixels in.
    const menu_region_line& first = region.m_lines[0];
    int second = -1;
    for (int i = 0; i < 12; ++i)
        if (region.m_lines[i].left > WIN_W / 2 && second == -1)
            second = i;
    ASSERT_NE(second, -1) << "one column only";
    const menu_region_line& other = region.m_lines[second];
    EXPECT_EQ(other.top, 0);
    for (const menu_region_line* line : {&first, &other})
    {
        const int x = 4 + line->left, y = 4 + line->top;
        EXPECT_GT(lit(x, y, 32, 32), 100) << "tile at " << x;
        EXPECT_GT(lit(x + 40, y, 90, 32), 10) << "text at " << x;
    }
    // Nothing between the columns' texts and the next column's tiles.
    EXPECT_EQ(lit(4 + other.left - 14, 4, 10, 32), 0);

    // A click on the first entry of the second column picks it.
    MouseInput click;
    click.kind = MOUSE_PRESS;
    click.button = MOUSE_LEFT;
    click.x = 4 + other.left + 50;
    click.y = 4 + other.top + 10;
    EXPECT_EQ(region.on_mouse_event(click), 'a' + second);
}
