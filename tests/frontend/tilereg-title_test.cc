// The title region's placement of its picture, without a window.
#include "frontend/tilereg-title.h"

#include <gtest/gtest.h>

// The offset comes from the image size, not from the texture that holds it: (1024 - 800) / 2 = 112
// and (768 - 600) / 2 = 84, whereas 1024 texels in a 1024 pixel window would give 0. The quad
// still spans the full texture, so its far corner has texture coordinate 1.0.
TEST(TitleRegion, PictureIsCentredAtItsNaturalSize)
{
    const struct
    {
        int window_w, window_h, image_w, image_h;
        unsigned tex_w, tex_h;
        int bx, by;
    } cases[] = {
        {1024, 768, 800, 600, 1024, 1024, 112, 84},
        {1025, 768, 800, 600, 1024, 1024, 112, 84}, // an odd difference rounds down
        {640, 480, 800, 600, 1024, 1024, -80, -60}, // larger than the window
    };
    for (const auto& c : cases)
    {
        TitleRegion region(c.window_w, c.window_h, false);
        region.place_picture(c.window_w, c.window_h, c.image_w, c.image_h, c.tex_w, c.tex_h);
        EXPECT_EQ(region.bx, c.bx) << c.window_w;
        EXPECT_EQ(region.by, c.by) << c.window_w;
        EXPECT_EQ(region.tx, c.window_w);
        EXPECT_EQ(region.ty, c.window_h);
        ASSERT_EQ(region.m_picture_quad.size(), 4u);
        const tile_vertex& far = region.m_picture_quad.m_vert[2];
        EXPECT_FLOAT_EQ(far.pos_x, static_cast<float>(c.tex_w));
        EXPECT_FLOAT_EQ(far.pos_y, static_cast<float>(c.tex_h));
        EXPECT_FLOAT_EQ(far.tex_x, 1.0f);
        EXPECT_FLOAT_EQ(region.m_picture_quad.m_vert[0].pos_x, 0.0f);
    }
}

// Nothing calls place_picture here, so the region keeps a grid of no cells and an empty quad. The
// cell size is 1 rather than 0 because pixel_to_cell asserts a positive dx and dy.
TEST(TitleRegion, WithoutAPictureTheRegionIsEmpty)
{
    TitleRegion region(1024, 768, false);
    EXPECT_EQ(region.dx, 1);
    EXPECT_EQ(region.dy, 1);
    EXPECT_EQ(region.mx, 0);
    EXPECT_EQ(region.tx, 0);
    EXPECT_EQ(region.m_picture_quad.size(), 0u);
    int col = 0, row = 0;
    EXPECT_FALSE(region.pixel_to_cell(10, 10, col, row));
    MouseInput click;
    EXPECT_EQ(region.on_mouse_event(click), 0);
}
