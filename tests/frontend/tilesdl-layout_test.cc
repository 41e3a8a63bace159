// The screen layout over the headless regions (8 x 16 pixel characters):
// font sizes by window size, the view narrowing beside the status area, the
// short window and the overlaid message area, the caps on the status area
// and the inventory panel, the taller status area and the view geometry the
// layout writes back.
#include <gtest/gtest.h>

#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-inv.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl-layout.h"
#include "test_events.h"
#include "view/view.h"
#include "view/viewport.h"

namespace
{
struct LayoutTest : HeadlessTest
{
    void layout(int w, int h)
    {
        vezaz_framework.m_window_width = w;
        vezaz_framework.m_window_height = h;
        vezaz_layout();
    }
    // Every region of the game layer inside the window; the status area
    // and the inventory to the right of the view. (The minimap is centred
    // over the panel and may reach into the view's border.)
    void expect_sane(int w, int h)
    {
        const VezazFramework& f = vezaz_framework;
        for (const Region* r : f.m_layers[LAYER_NORMAL])
        {
            EXPECT_GE(r->px, 0);
            EXPECT_LE(r->qx, w);
            EXPECT_LE(r->qy, h);
        }
        EXPECT_GE(f.m_stat_region->px, f.m_dungeon_region->qx);
        EXPECT_GE(f.m_inventory_region->px, f.m_dungeon_region->qx);
        EXPECT_EQ(f.m_dungeon_region->mx % 2, 1);
        EXPECT_GE(f.m_dungeon_region->mx, 17);
        EXPECT_EQ(yorel_view.view_size, coord_def(f.m_dungeon_region->mx, f.m_dungeon_region->my));
        EXPECT_EQ(yorel_view.hud_size, coord_def(f.m_stat_region->mx, f.m_stat_region->my));
        EXPECT_EQ(yorel_view.msg_size, coord_def(f.m_message_region->mx, f.m_message_region->my));
    }
};
} // namespace

TEST_F(LayoutTest, FontSizesFollowTheWindowUnlessTheUserChose)
{
    const struct
    {
        int w, h;
        int map, crt, stat, msg, tip, lbl;
    } cases[] = {
        {1280, 1024, 4, 15, 16, 14, 15, 14}, {1024, 700, 4, 15, 16, 14, 15, 14},
        {1024, 650, 3, 14, 14, 12, 13, 12},  {1000, 700, 3, 14, 11, 12, 13, 12},
        {800, 599, 3, 13, 12, 10, 13, 11},   {640, 400, 3, 13, 12, 10, 13, 11},
    };
    for (const auto& c : cases)
    {
        set_default_options(options);
        vezaz_framework.m_window_width = c.w;
        vezaz_framework.m_window_height = c.h;
        set_font_size_defaults();
        EXPECT_EQ(options.tile_map_pixels, c.map) << c.w << "x" << c.h;
        EXPECT_EQ(options.tile_font_crt_size, c.crt) << c.w << "x" << c.h;
        EXPECT_EQ(options.tile_font_stat_size, c.stat) << c.w << "x" << c.h;
        EXPECT_EQ(options.tile_font_msg_size, c.msg) << c.w << "x" << c.h;
        EXPECT_EQ(options.tile_font_tip_size, c.tip) << c.w << "x" << c.h;
        EXPECT_EQ(options.tile_font_lbl_size, c.lbl) << c.w << "x" << c.h;
    }

    set_default_options(options);
    options.tile_font_msg_size = 9;
    options.tile_map_pixels = 2;
    set_font_size_defaults();
    EXPECT_EQ(options.tile_font_msg_size, 9);
    EXPECT_EQ(options.tile_map_pixels, 2);
}

TEST_F(LayoutTest, TheViewNarrowsUntilTheStatusAreaFits)
{
    open(1024, 768);
    // 33 columns and the 42-column status area (336 pixels) pass 1024; 21
    // columns (680 pixels with the border) are the widest that fit. 19 rows
    // leave the 9 message lines their 152 pixels.
    EXPECT_EQ(vezaz_framework.m_dungeon_region->mx, 21);
    EXPECT_EQ(vezaz_framework.m_dungeon_region->my, 19);
    EXPECT_EQ(vezaz_framework.m_stat_region->px, 684);
    EXPECT_EQ(vezaz_framework.m_stat_region->mx, 42);
    EXPECT_FALSE(vezaz_framework.m_message_region->m_overlay);
    EXPECT_EQ(vezaz_framework.m_message_region->qy, 768);
    EXPECT_EQ(vezaz_framework.m_tile_width, 32);
    expect_sane(1024, 768);

    // Never below 17: the status area takes what is left.
    layout(800, 768);
    EXPECT_EQ(vezaz_framework.m_dungeon_region->mx, 17);
    EXPECT_EQ(vezaz_framework.m_stat_region->mx, (800 - 556) / 8);
    expect_sane(800, 768);
}

TEST_F(LayoutTest, AShortWindowShrinksTheTilesAndOverlaysTheMessages)
{
    open(1024, 540);
    EXPECT_EQ(vezaz_framework.m_tile_width, 31);
    EXPECT_EQ(vezaz_framework.m_dungeon_region->dx, 31);
    EXPECT_EQ(yorel_view.view_size, coord_def(17, 17));
    const MessageRegion& msg = *vezaz_framework.m_message_region;
    EXPECT_TRUE(msg.m_overlay);
    EXPECT_EQ(msg.px, 0);
    EXPECT_EQ(msg.py, 0);
    // As wide as the view was before it got its border back.
    EXPECT_EQ(msg.qx, 17 * 31);
    EXPECT_GE(msg.my, 7);
}

TEST_F(LayoutTest, MessagesOverlayTheViewWhenNeitherCanShrink)
{
    // 17 rows of the view (552 pixels) and 7 message lines (120) pass 600.
    open(1024, 600);
    EXPECT_EQ(vezaz_framework.m_dungeon_region->my, 17);
    EXPECT_EQ(vezaz_framework.m_tile_width, 32);
    EXPECT_TRUE(vezaz_framework.m_message_region->m_overlay);
    EXPECT_EQ(vezaz_framework.m_message_region->py, 0);
    EXPECT_EQ(vezaz_framework.m_message_region->my, 7);

    // With room, the message area sits under the view down to the bottom,
    // and never has more lines than its option allows.
    layout(1024, 768);
    EXPECT_FALSE(vezaz_framework.m_message_region->m_overlay);
    EXPECT_EQ(vezaz_framework.m_message_region->py, vezaz_framework.m_dungeon_region->qy);
    EXPECT_EQ(vezaz_framework.m_message_region->my, 9);
    options.msg_max_height = 6;
    layout(1024, 768);
    EXPECT_EQ(vezaz_framework.m_message_region->my, 6);
}

TEST_F(LayoutTest, ATallViewOptionStillLeavesMessageLines)
{
    options.view_max_height = 41;
    open(1024, 600);
    EXPECT_GE(vezaz_framework.m_message_region->my, 7);
    expect_sane(1024, 600);
}

TEST_F(LayoutTest, CapsOnTheStatusAreaAndTheInventoryPanel)
{
    open(2400, 1600);
    EXPECT_EQ(vezaz_framework.m_dungeon_region->mx, 33);
    EXPECT_EQ(vezaz_framework.m_stat_region->mx, 50);
    EXPECT_EQ(vezaz_framework.m_inventory_region->mx, 13);
    EXPECT_EQ(vezaz_framework.m_inventory_region->my, 6);
    // The panel sits 4 pixels above the bottom of the window.
    EXPECT_EQ(vezaz_framework.m_inventory_region->qy, 1600 - 4);
    expect_sane(2400, 1600);
}

TEST_F(LayoutTest, TheStatusAreaGrowsWhenThePanelHasRoomToSpare)
{
    // 1024 x 768: 10 columns of 6 rows; 5 x 10 does not show 52 items.
    open(1024, 768);
    EXPECT_FALSE(options.show_gold_turns);
    EXPECT_EQ(vezaz_framework.m_stat_region->my, 12);

    // 13 x 6: 5 x 13 = 65 items without the last row.
    layout(1600, 1200);
    EXPECT_TRUE(options.show_gold_turns);
    EXPECT_EQ(vezaz_framework.m_stat_region->my, 13);
    EXPECT_EQ(yorel_view.hud_size.y, 13);

    // Once on, it stays on.
    layout(1024, 768);
    EXPECT_EQ(vezaz_framework.m_stat_region->my, 13);
}

TEST_F(LayoutTest, TheMinimapShrinksItsCellsToFit)
{
    options.tile_map_pixels = 6; // 484 pixels wide
    open(1024, 768);
    const MapRegion& map = *vezaz_framework.m_map_region;
    EXPECT_LT(map.dx, 6);
    EXPECT_GE(map.dx, 1);
    EXPECT_EQ(map.dx, map.dy);
    EXPECT_EQ(map.mx, 80);
    EXPECT_EQ(map.my, 70);
    EXPECT_LE(map.qx, 1024);
}

TEST_F(LayoutTest, FullWindowRegionsAndTheFrontEndsViewPositions)
{
    open(1024, 768);
    // Opened headless, the text screen is a terminal's; a layout fits it to
    // the window.
    EXPECT_EQ(vezaz_framework.m_crt_region->mx, 80);
    EXPECT_EQ(vezaz_framework.m_crt_region->my, 25);
    layout(1024, 768);
    EXPECT_EQ(vezaz_framework.m_crt_region->mx, (1024 - 8) / 8);
    EXPECT_EQ(vezaz_framework.m_crt_region->my, (768 - 8) / 16);
    EXPECT_EQ(screen_rows(), vezaz_framework.m_crt_region->my);

    view_geometry geometry;
    layout_view(geometry);
    EXPECT_EQ(geometry.term_pos, coord_def(1, 1));
    EXPECT_EQ(geometry.hudp, coord_def(1, 1));
    EXPECT_EQ(geometry.msg_pos, coord_def(1, 1));
    EXPECT_EQ(geometry.mlist_size, coord_def(0, 0));
    EXPECT_EQ(geometry.view_size, coord_def(17, 17));
    EXPECT_EQ(geometry.hud_size, coord_def(42, 12));
}
