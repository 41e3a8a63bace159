// The inventory panel in a real window under X: a pack drawn from the tile
// sheets shows its slot backgrounds and item tiles, the count digits, the
// equipment frame and the name label over the cell under the pointer.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "frontend/tilebuf.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilereg-inv-panel.h"
#include "frontend/tilereg-inv.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"

namespace
{
constexpr int WIN_W = 320, WIN_H = 200;
// The panel's top-left corner: room above it for the label.
constexpr int PX = 32, PY = 64;

struct InventoryWindowTest : ::testing::Test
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
    }

    // Draws the cells with the pointer on a cell (or none) and reads back.
    void render(InventoryRegion& region, const std::vector<inventory_cell>& cells,
                const coord_def& cursor)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        region.set_cells(static_cast<int>(cells.size()), cells.data());
        region.move_cursor(cursor);
        region.draw();
        glFinish();
        frame.assign(WIN_W * WIN_H * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIN_W, WIN_H, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    }

    // The pixels of a box of the last frame, y growing downwards.
    std::vector<unsigned char> box(int x0, int y0, int w, int h) const
    {
        std::vector<unsigned char> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const unsigned char* p = &frame[((WIN_H - 1 - y) * WIN_W + x) * 3];
                out.insert(out.end(), p, p + 3);
            }
        return out;
    }
    int lit(int x0, int y0, int w, int h) const
    {
        const std::vector<unsigned char> b = box(x0, y0, w, h);
        int n = 0;
        for (size_t i = 0; i < b.size(); i += 3)
            n += b[i] || b[i + 1] || b[i + 2];
        return n;
    }
    int white(int x0, int y0, int w, int h) const
    {
        const std::vector<unsigned char> b = box(x0, y0, w, h);
        int n = 0;
        for (size_t i = 0; i < b.size(); i += 3)
            n += b[i] > 200 && b[i + 1] > 200 && b[i + 2] > 200;
        return n;
    }

    std::vector<unsigned char> frame;
};

inventory_cell cell_for_slot(int slot)
{
    inventory_cell cell;
    fill_inventory_cell(cell, you.inv[slot]);
    cell.item_index = slot;
    return cell;
}
} // namespace

TEST_F(InventoryWindowTest, APackWithTilesCountsAndFrames)
{
    ImageManager im;
    ASSERT_TRUE(im.load_fixed_sheets());
    ASSERT_TRUE(im.load_main_sheet());
    FTFont font;
    ASSERT_TRUE(font.open_font("Vera.ttf", 12, false));

    InventoryRegion region(&im, &font, 32, 32);
    region.place_at(PX, PY, 0);
    region.set_grid_size(4, 2);

    item_record& potions = you.inv[0];
    potions.base_type = OBJ_POTIONS;
    potions.sub_type = 1;
    potions.quantity = 12;
    potions.pos = ITEM_IN_INVENTORY;
    potions.link = 0;
    item_record& sword = you.inv[1];
    sword.base_type = OBJ_WEAPONS;
    sword.sub_type = WPN_LONG_SWORD;
    sword.quantity = 1;
    sword.pos = ITEM_IN_INVENTORY;
    sword.link = 1;

    inventory_cell counted = cell_for_slot(0);
    ASSERT_EQ(counted.shown_count, 12);
    inventory_cell uncounted = counted;
    uncounted.shown_count = -1;
    inventory_cell equipped = cell_for_slot(1);
    equipped.cell_flags |= INVCELL_EQUIPPED;
    inventory_cell plain = cell_for_slot(1);

    // Pack cells: the potions, the wielded sword, one empty slot.
    render(region, {counted, equipped, inventory_cell()}, NO_CURSOR);
    EXPECT_FALSE(region.needs_repack);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(lit(PX + i * 32, PY, 32, 32), 100) << "cell " << i;
    // Cells without an entry stay black, and nothing is drawn above.
    EXPECT_EQ(lit(PX + 96, PY, 32, 32), 0);
    EXPECT_EQ(lit(PX, PY + 32, 128, 32), 0);
    EXPECT_EQ(lit(0, 0, WIN_W, PY), 0);
    const std::vector<unsigned char> digits = box(PX + 3, PY + 1, 16, 16);
    const std::vector<unsigned char> framed = box(PX + 32, PY, 32, 32);

    // Without the count the digits' corner changes; without the frame the
    // sword's cell does.
    render(region, {uncounted, plain, inventory_cell()}, NO_CURSOR);
    EXPECT_NE(box(PX + 3, PY + 1, 16, 16), digits);
    EXPECT_NE(box(PX + 32, PY, 32, 32), framed);
    const std::vector<unsigned char> bare = box(PX + 32, PY, 32, 32);

    // The pointer over the sword: a cursor on the cell and a white label
    // on a dark box above it.
    render(region, {uncounted, plain, inventory_cell()}, coord_def(1, 0));
    EXPECT_GT(white(0, 0, WIN_W, PY), 10);
    EXPECT_NE(box(PX + 32, PY, 32, 32), bare);

    // The pointer over the empty slot: no label.
    render(region, {uncounted, plain, inventory_cell()}, coord_def(2, 0));
    EXPECT_EQ(white(0, 0, WIN_W, PY), 0);
}
