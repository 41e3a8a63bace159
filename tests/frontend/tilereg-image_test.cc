// The item looks painted into the main sheet: which look each appearance
// byte chooses, the ring looks' shift, the blend of the type tile's drawing
// over its look, the refusal of unfit type tiles, and the sheet index check.
#include "frontend/tilereg-image.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/player.h"
#include "tiledefs/tiledef-main.h"

namespace
{
// A sheet as large as the main atlas, transparent, with chosen tiles filled.
struct MainSheetTest : ::testing::Test
{
    // The sheet is made just large enough for the main tiles: ex and ey are exclusive ends, so
    // their largest values are its width and height. Each pixel takes four bytes, and zero bytes
    // make it transparent, so a test sees only the tiles it fills itself.
    MainSheetTest()
    {
        for (int t = 0; t < TILE_MAIN_MAX; ++t)
        {
            width = std::max<unsigned int>(width, main_tile_rect(t).ex);
            height = std::max<unsigned int>(height, main_tile_rect(t).ey);
        }
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        // The player record is a global that outlives one test, so appearance bytes set by an
        // earlier test would otherwise choose the looks here.
        for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
            for (int i = 0; i < NUM_APPEARANCE_COLUMNS; ++i)
                you.item_appearance[row][i] = 0;
    }

    void fill(int tile, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    {
        const tile_rect& rect = main_tile_rect(tile);
        for (int y = rect.sy; y < rect.ey; ++y)
            for (int x = rect.sx; x < rect.ex; ++x)
            {
                // Rows lie one after another with no gap, four bytes to a pixel, so pixel (x, y)
                // starts at (y * width + x) * 4.
                unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = a;
            }
    }
    // A pixel of a tile's cell, (x, y) inside the cell.
    std::vector<int> cell_pixel(int tile, int x, int y) const
    {
        // The caller must keep x and y inside the tile's rectangle, because a larger value reads a
        // neighbouring tile of the sheet. The bytes are returned as ints so that a failed
        // comparison prints numbers, not characters.
        const tile_rect& rect = main_tile_rect(tile);
        const unsigned char* p =
            &pixels[(static_cast<size_t>(rect.sy + y) * width + rect.sx + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Each look of a block filled with its own red level.
    void fill_looks(int first, int count)
    {
        // The red level tells which look was painted: look 0 is 100, look 13 is 113. The looks are
        // opaque, so a red level read back is not mixed with anything under it.
        for (int i = 0; i < count; ++i)
            fill(first + i, 100 + i, 7, 7, 255);
    }

    unsigned int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};
} // namespace

TEST_F(MainSheetTest, AppearanceBytesChooseTheLooks)
{
    fill_looks(TILE_POTION_OFFSET, 14);
    fill_looks(TILE_WAND_OFFSET, 12);
    fill_looks(TILE_STAFF_OFFSET, 10);
    fill_looks(TILE_ROD_OFFSET, 10);
    fill_looks(TILE_RING_NORMAL_OFFSET, 14);
    fill_looks(TILE_AMU_NORMAL_OFFSET, 14);

    // The bytes are picked so that a wrong divisor shows. For the staff, 45 / 4 is 11 and 11 mod
    // 10 is 1, while 45 mod 10 would give 5. Rings and amulets share row 3 and use 13 looks: 27
    // mod 13 is 1, while 27 mod 14 would give 13.
    struct
    {
        int row, entry, byte;
        int type_tile, look;
    } cases[] = {
        {1, 3, 30, TILE_POT_HEALING + 3, 2}, // 30 mod 14
        {1, 26, 13, TILE_POT_BLOOD_COAGULATED, 13},
        {0, 19, 25, TILE_WAND_DISINTEGRATION, 1},   // 25 mod 12
        {5, 0, 45, TILE_STAFF_WIZARDRY, 1},         // (45 / 4) mod 10
        {5, 13, 87, TILE_ROD_SMITING, 1},           // (87 / 4) mod 10
        {3, 23, 13, TILE_RING_TELEPORT_CONTROL, 0}, // 13 mod 13
        {3, 35, 12, TILE_AMU_RAGE, 12},
        {3, 44, 27, TILE_AMU_RESIST_MUTATION, 1},
    };
    for (const auto& c : cases)
        you.item_appearance[c.row][c.entry] = c.byte;

    EXPECT_TRUE(apply_item_appearances(pixels.data(), width, height));
    for (const auto& c : cases)
    {
        // The type tiles were left transparent, so the look's colour comes through the blend
        // unchanged. For byte 30 in row 1 that is look 2, a red level of 102.
        EXPECT_EQ(cell_pixel(c.type_tile, 16, 16), (std::vector<int>{100 + c.look, 7, 7, 255}))
            << main_tile_name(c.type_tile);
    }
    // Entry 0 of every row meant look 0.
    EXPECT_EQ(cell_pixel(TILE_POT_HEALING, 16, 16)[0], 100);
}

TEST_F(MainSheetTest, UnreadRowsChangeNothing)
{
    fill_looks(TILE_POTION_OFFSET, 14);
    fill_looks(TILE_RING_NORMAL_OFFSET, 14);
    // Painting works in place and blends over what the look left, so the second run must start
    // from the same unpainted sheet as the first.
    const std::vector<unsigned char> blank = pixels;
    apply_item_appearances(pixels.data(), width, height);
    const std::vector<unsigned char> painted = pixels;

    pixels = blank;
    for (int i = 0; i < NUM_APPEARANCE_COLUMNS; ++i)
    {
        you.item_appearance[2][i] = 3 * i + 1;
        you.item_appearance[4][i] = 5 * i + 2;
    }
    apply_item_appearances(pixels.data(), width, height);
    // The whole sheet is compared, so a single pixel changed by the bytes of row 2 or 4 fails the
    // test.
    EXPECT_EQ(pixels, painted);
}

TEST_F(MainSheetTest, RingLooksAreShiftedUpAndLeft)
{
    const tile_rect& look = main_tile_rect(TILE_RING_NORMAL_OFFSET);
    fill(TILE_RING_NORMAL_OFFSET, 1, 2, 3, 255);
    ASSERT_TRUE(paint_appearance_tile(pixels.data(), width, height, TILE_RING_NORMAL_OFFSET,
                                      TILE_RING_REGENERATION, -5, -6));
    // The look's image is trimmed, and its offsets say where it sits in the full cell. A shift of
    // -5, -6 moves that corner five pixels left and six up, so (x, y) is the first opaque pixel
    // and its left and upper neighbours stay transparent.
    const int x = look.offset_x - 5, y = look.offset_y - 6;
    EXPECT_EQ(cell_pixel(TILE_RING_REGENERATION, x, y)[3], 255);
    EXPECT_EQ(cell_pixel(TILE_RING_REGENERATION, x - 1, y)[3], 0);
    EXPECT_EQ(cell_pixel(TILE_RING_REGENERATION, x, y - 1)[3], 0);
    // The size of the trimmed image gives the opposite corner: the last opaque column is x + w -
    // 1, and the one after it must be untouched.
    const int w = look.ex - look.sx, h = look.ey - look.sy;
    EXPECT_EQ(cell_pixel(TILE_RING_REGENERATION, x + w - 1, y + h - 1)[3], 255);
    EXPECT_EQ(cell_pixel(TILE_RING_REGENERATION, x + w, y + h - 1)[3], 0);
}

TEST_F(MainSheetTest, TypeDrawingIsBlendedOverItsLook)
{
    struct
    {
        // Own alpha weighs the type drawing against the look, for alpha as for colour. With alpha
        // 128, red is 200 * 127 / 255 = 99.6, cut to 99, and alpha is (128 * 128 + 255 * 127) /
        // 255 = 191.25, cut to 191.
        unsigned char own[4];
        std::vector<int> result;
    } cases[] = {
        {{0, 0, 0, 128}, {99, 49, 0, 191}},
        {{9, 9, 9, 0}, {200, 100, 0, 255}},
        {{9, 8, 7, 255}, {9, 8, 7, 255}},
    };
    for (const auto& c : cases)
    {
        // Both tiles are filled again for each case, since painting overwrites the type tile with
        // the blended result.
        fill(TILE_POTION_OFFSET, 200, 100, 0, 255);
        fill(TILE_POT_HEALING, c.own[0], c.own[1], c.own[2], c.own[3]);
        ASSERT_TRUE(paint_appearance_tile(pixels.data(), width, height, TILE_POTION_OFFSET,
                                          TILE_POT_HEALING));
        EXPECT_EQ(cell_pixel(TILE_POT_HEALING, 16, 16), c.result) << int(c.own[3]);
    }
}

TEST_F(MainSheetTest, UnfitTypeTilesKeepTheirDrawing)
{
    // The look tiles are trimmed (offsets, a smaller image): never a target.
    fill(TILE_POTION_OFFSET + 1, 50, 50, 50, 255);
    const std::vector<unsigned char> before = pixels;
    // The arguments are the wrong way round on purpose: the look is the target here. A refusal
    // must return false and leave the sheet byte for byte as it was.
    EXPECT_FALSE(paint_appearance_tile(pixels.data(), width, height, TILE_POT_HEALING,
                                       TILE_POTION_OFFSET + 1));
    EXPECT_EQ(pixels, before);
    // A sheet smaller than the atlas says is refused as well.
    EXPECT_FALSE(
        paint_appearance_tile(pixels.data(), 64, 64, TILE_POTION_OFFSET, TILE_POT_HEALING));
}

TEST(ImageManagerDeathTest, SheetIndexIsChecked)
{
    ImageManager im;
    EXPECT_EQ(im.sheet(SHEET_MAIN).m_handle, 0u);
    // The second argument is a pattern sought in the error output of the dying child process, so
    // the test passes only if this assertion stops it.
    EXPECT_DEATH(im.sheet(3), "index < SIZE");
}
