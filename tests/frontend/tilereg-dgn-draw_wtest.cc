// The dungeon view drawn in a real window under X: a small scripted level
// (a wall, floors, a door, an item, an armed monster and the player's doll)
// with the real tile sheets; the pixels read back show each tile where it
// belongs, a draw without a change rebuilds nothing, and the berserk wash
// and a label show over the view.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "frontend/tilebuf.h"
#include "frontend/tiledoll.h"
#include "frontend/tilefont.h"
#include "frontend/tilemcache.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-image.h"
#include "frontend/tiletex.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "view/viewport.h"
#include "world/env.h"

namespace
{
constexpr int WIN_W = 320, WIN_H = 200;
constexpr int VIEW_W = 5, VIEW_H = 3;

struct rgb
{
    int r, g, b;
};

// The pixels of a sheet as OpenGL holds them.
struct sheet_pixels
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(y * width + x) * 4]; }
};

struct DungeonWindowTest : ::testing::Test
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

        ASSERT_TRUE(images.load_fixed_sheets());
        ASSERT_TRUE(images.load_main_sheet());
        ASSERT_TRUE(font.open_font("VeraMono.ttf", 12, false));
        for (int s = 0; s < SHEET_MAX; ++s)
            read_sheet(s);

        init_monster_table();
        build_item_prop_index();
        saved_doll = current_player_doll;
        you.move_to_pos(coord_def(40, 35));
        yorel_view.view_size = coord_def(VIEW_W, VIEW_H);
        view = std::make_unique<DungeonRegion>(&images, &font, 32, 32);
        view->set_grid_size(VIEW_W, VIEW_H);
        view->place_at(0, 0, 0);
        // The player stands in view cell (2, 1).
        view->m_window_origin = you.pos() - coord_def(2, 1);
        view->m_cell_words.assign(2 * VIEW_W * VIEW_H, 0);
    }
    void TearDown() override
    {
        view.reset();
        current_player_doll = saved_doll;
        mcache_destroy_all();
    }

    void read_sheet(int s)
    {
        const VezazTexture& tex = images.sheet(s);
        sheet_pixels& out = sheets[s];
        out.width = static_cast<int>(tex.m_tex_width);
        out.height = static_cast<int>(tex.m_tex_height);
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        tex.bind_texture();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    }

    void set_cell(int x, int y, uint32_t fg, uint32_t bg)
    {
        view->m_cell_words[2 * (y * VIEW_W + x)] = fg;
        view->m_cell_words[2 * (y * VIEW_W + x) + 1] = bg;
    }

    void draw_and_read()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        view->draw();
        glFinish();
        frame.assign(WIN_W * WIN_H * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIN_W, WIN_H, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    }
    rgb at(int x, int y) const
    {
        const unsigned char* p = &frame[((WIN_H - 1 - y) * WIN_W + x) * 3];
        return {p[0], p[1], p[2]};
    }

    // The share of a tile's opaque pixels that show in the window where the
    // tile belongs in view cell (x, y), moved by (ox, oy).
    double shows(int sheet, int tile, int x, int y, int ox = 0, int oy = 0) const
    {
        const tile_rect& r = images.sheet(sheet).m_info_func(tile);
        const int left = x * 32 + r.offset_x + ox + 16 - r.width / 2;
        const int top = y * 32 + r.offset_y + oy + 32 - r.height;
        int opaque = 0, matching = 0;
        for (int j = 0; j < r.ey - r.sy; ++j)
            for (int i = 0; i < r.ex - r.sx; ++i)
            {
                const unsigned char* p = sheets[sheet].at(r.sx + i, r.sy + j);
                if (p[3] != 255)
                    continue;
                ++opaque;
                const rgb got = at(left + i, top + j);
                matching += std::abs(got.r - p[0]) <= 8 && std::abs(got.g - p[1]) <= 8
                            && std::abs(got.b - p[2]) <= 8;
            }
        return opaque ? static_cast<double>(matching) / opaque : 0.0;
    }

    mutable ImageManager images;
    FTFont font;
    sheet_pixels sheets[SHEET_MAX];
    std::unique_ptr<DungeonRegion> view;
    std::vector<unsigned char> frame;
    doll_record saved_doll;
};
} // namespace

TEST_F(DungeonWindowTest, TheScriptedLevelShowsEveryTileWhereItBelongs)
{
    const uint32_t floor = TILE_FLOOR_NORMAL;
    const coord_def door_cell = view->m_window_origin + coord_def(4, 1);
    env.tile_flavours(door_cell).floor = TILE_FLOOR_NORMAL + 1;

    monsters& orc = menv[0];
    orc = monsters();
    orc.type = MONS_ORC;
    orc.position = view->m_window_origin + coord_def(3, 1);
    orc.hp = orc.max_hp = 10;
    item_record& club = mitm[0];
    club.base_type = OBJ_WEAPONS;
    club.sub_type = WPN_CLUB;
    club.quantity = 1;
    orc.inv[MSLOT_WEAPON] = 0;
    const uint32_t orc_entry = mcache_create_for_monster(orc);
    ASSERT_NE(orc_entry, 0u);

    const int figure = species_doll_base(SP_HUMAN, 1);
    current_player_doll = doll_record();
    current_player_doll[TILEP_PART_SPECIES] = figure;

    set_cell(0, 1, 0, TILE_WALL_NORMAL);
    set_cell(1, 1, 0, floor);
    set_cell(2, 1, TILEP_PLAYER, floor);
    set_cell(3, 1, orc_entry, floor);
    set_cell(4, 1, 0, TILE_DNGN_CLOSED_DOOR);
    set_cell(1, 0, TILE_WPN_CLUB, floor);
    draw_and_read();
    EXPECT_FALSE(view->m_pack_needed);

    EXPECT_GE(shows(SHEET_DUNGEON, TILE_WALL_NORMAL, 0, 1), 0.95);
    EXPECT_GE(shows(SHEET_DUNGEON, TILE_FLOOR_NORMAL, 1, 1), 0.95);
    EXPECT_GE(shows(SHEET_MAIN, TILE_WPN_CLUB, 1, 0), 0.95);
    EXPECT_GE(shows(SHEET_PLAYER, figure, 2, 1), 0.9);
    // The club lies over the orc's hand, the orc over the floor.
    EXPECT_GE(shows(SHEET_PLAYER, TILEP_WEAPON_CLUB_SLANT, 3, 1, 0, 2), 0.95);
    EXPECT_GE(shows(SHEET_PLAYER, TILEP_MONS_ORC, 3, 1), 0.5);
    EXPECT_GE(shows(SHEET_DUNGEON, TILE_DNGN_CLOSED_DOOR, 4, 1), 0.95);
    // Nothing of the door or the orc bleeds into the plain floor cell.
    EXPECT_LT(shows(SHEET_DUNGEON, TILE_DNGN_CLOSED_DOOR, 1, 1), 0.5);
    EXPECT_LT(shows(SHEET_PLAYER, TILEP_MONS_ORC, 1, 1), 0.5);

    // Without a change nothing is rebuilt, however the words change.
    set_cell(0, 1, 0, floor);
    draw_and_read();
    EXPECT_GE(shows(SHEET_DUNGEON, TILE_WALL_NORMAL, 0, 1), 0.95);
    view->m_pack_needed = true;
    draw_and_read();
    EXPECT_GE(shows(SHEET_DUNGEON, TILE_FLOOR_NORMAL, 0, 1), 0.95);
    EXPECT_LT(shows(SHEET_DUNGEON, TILE_WALL_NORMAL, 0, 1), 0.5);
}

TEST_F(DungeonWindowTest, TheBerserkWashAndALabelGoOverTheView)
{
    for (int y = 0; y < VIEW_H; ++y)
        for (int x = 0; x < VIEW_W; ++x)
            set_cell(x, y, 0, TILE_FLOOR_NORMAL);
    draw_and_read();
    const std::vector<unsigned char> plain = frame;
    const auto count_changed = [&](int x0, int y0, int w, int h)
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const size_t i = ((WIN_H - 1 - y) * WIN_W + x) * 3;
                n += frame[i] != plain[i] || frame[i + 1] != plain[i + 1]
                     || frame[i + 2] != plain[i + 2];
            }
        return n;
    };

    // A label stands centred above its cell, here the player's right-hand
    // neighbour, and is drawn white.
    view->add_view_tag(VIEW_TAG_MARKER, "XXXX", you.pos() + coord_def(1, 0));
    draw_and_read();
    EXPECT_GT(count_changed(64, 0, 64, 32), 20);
    EXPECT_EQ(count_changed(0, 40, WIN_W, WIN_H - 40), 0);
    int white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 64; x < 128; ++x)
        {
            const rgb c = at(x, y);
            white += c.r > 220 && c.g > 220 && c.b > 220;
        }
    EXPECT_GT(white, 10);
    view->clear_view_tags(VIEW_TAG_MARKER);

    // The wash reddens the whole view: green and blue lose about two fifths.
    you.duration[DUR_BERSERKER] = 5;
    draw_and_read();
    int reddened = 0, lit = 0;
    for (int y = 0; y < VIEW_H * 32; ++y)
        for (int x = 0; x < VIEW_W * 32; ++x)
        {
            const size_t i = ((WIN_H - 1 - y) * WIN_W + x) * 3;
            if (plain[i + 1] < 60)
                continue;
            ++lit;
            reddened += frame[i + 1] < plain[i + 1] * 0.7 && frame[i] >= plain[i] * 0.55;
        }
    EXPECT_GT(lit, 0);
    EXPECT_GT(reddened, lit * 9 / 10);
    // Outside the view's grid the window stays as it was.
    EXPECT_EQ(count_changed(VIEW_W * 32 + 1, 0, 40, VIEW_H * 32), 0);
}
