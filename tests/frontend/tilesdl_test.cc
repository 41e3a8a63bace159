// The framework without a window: the window size and full-screen choice,
// the headless start and its layers, the title screen and shutting down.
#include "frontend/tilesdl.h"

#include <gtest/gtest.h>

#include "frontend/headless_driver.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-inv.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilereg-title.h"
#include "test_events.h"

using FrameworkTest = HeadlessTest;

TEST_F(FrameworkTest, WindowSizeAndFullScreen)
{
    const struct
    {
        int full_screen_option, width_option, height_option;
        int desktop_w, desktop_h;
        bool full;
        int w, h;
    } cases[] = {
        {2, 0, 0, 1280, 768, true, 1280, 768}, // 768 is below 800
        {2, 0, 0, 1280, 1024, false, 1180, 924},     {2, 0, 0, 1000, 900, true, 1000, 900},
        {0, 0, 0, 850, 560, false, 800, 480}, // never below 800 x 480
        {0, 0, 0, 640, 480, false, 800, 480},        {1, 0, 0, 1920, 1200, true, 1920, 1200},
        {0, 1000, 0, 1280, 1024, false, 1180, 924}, // one size alone does nothing
        {1, 1000, 700, 1280, 1024, true, 1000, 700},
    };
    for (const auto& c : cases)
    {
        options.tile_full_screen = c.full_screen_option;
        options.tile_window_width = c.width_option;
        options.tile_window_height = c.height_option;
        const bool full = want_full_screen(c.desktop_w, c.desktop_h);
        EXPECT_EQ(full, c.full) << c.desktop_w << "x" << c.desktop_h;
        int w = 0, h = 0;
        choose_window_size(c.desktop_w, c.desktop_h, full, w, h);
        EXPECT_EQ(w, c.w) << c.desktop_w << "x" << c.desktop_h;
        EXPECT_EQ(h, c.h) << c.desktop_w << "x" << c.desktop_h;
    }
}

TEST_F(FrameworkTest, HeadlessStartFillsTheLayersInOrder)
{
    EXPECT_FALSE(vezaz_framework.is_open());
    // The first write opens it.
    text_printf("hello");
    ASSERT_TRUE(vezaz_framework.is_open());
    EXPECT_FALSE(vezaz_framework.window_open());
    const VezazFramework& f = vezaz_framework;
    EXPECT_EQ(f.m_layers[LAYER_NORMAL],
              (std::vector<Region*>{f.m_map_region, f.m_dungeon_region, f.m_inventory_region,
                                    f.m_message_region, f.m_stat_region}));
    EXPECT_EQ(f.m_layers[LAYER_CRT], (std::vector<Region*>{f.m_crt_region, f.m_menu_region}));
    ASSERT_EQ(f.m_layers[LAYER_TITLE].size(), 1u);
    EXPECT_EQ(f.m_active_layer, LAYER_CRT);
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_CRT), "hello");

    vezaz_framework.shutdown();
    EXPECT_EQ(TextRegion::current_text_region, nullptr);
    for (const std::vector<Region*>& layer : f.m_layers)
        EXPECT_TRUE(layer.empty());
}

TEST_F(FrameworkTest, NoTitleLayerWithoutTheOption)
{
    options.tile_title_screen = false;
    open();
    EXPECT_TRUE(vezaz_framework.m_layers[LAYER_TITLE].empty());
    EXPECT_EQ(vezaz_framework.m_title_region, nullptr);
}

TEST_F(FrameworkTest, TheTitleShowsOnceUntilAKey)
{
    open();
    mouse_mode = MOUSE_COMMAND;
    // A right click ends the wait as any key would.
    vezaz_framework.queue_event(button_event(SDL_BUTTON_RIGHT, 10, 10));
    vezaz_framework.show_title();
    EXPECT_EQ(vezaz_framework.queued_events(), 0u);
    EXPECT_EQ(vezaz_framework.m_title_region, nullptr);
    EXPECT_TRUE(vezaz_framework.m_layers[LAYER_TITLE].empty());
    // The text screen follows, measured as the screens after it need.
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_CRT);
    EXPECT_EQ(mouse_mode, MOUSE_COMMAND);
    EXPECT_EQ(screen_columns(), vezaz_framework.m_crt_region->mx);
    EXPECT_GT(screen_columns(), 0);

    // A second time the layer is empty, and a key still ends it.
    queue_typed_text("k");
    vezaz_framework.show_title();
    EXPECT_EQ(vezaz_framework.queued_events(), 0u);

    goto_region_xy(1, 1, TEXT_REGION_CRT);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_CRT);
}

// A game started without a window (the soak player) has no OpenGL context:
// painting the main sheet must not try to upload it.
TEST_F(FrameworkTest, HeadlessMainSheetReloadDoesNothing)
{
    open();
    ASSERT_FALSE(vezaz_framework.window_open());
    EXPECT_TRUE(vezaz_framework.reload_main_sheet());
}

// A redraw with a tooltip to draw keeps the inventory's own name label
// from showing through it; without one the label is back.
TEST_F(FrameworkTest, TheInventoryLabelGivesWayToATooltip)
{
    open();
    options.tile_tooltip_ms = 500;
    vezaz_framework.m_tooltip = "a potion\n[R-Click] Info";
    vezaz_framework.redraw();
    EXPECT_TRUE(vezaz_framework.m_inventory_region->under_tooltip);
    vezaz_framework.m_tooltip.clear();
    vezaz_framework.redraw();
    EXPECT_FALSE(vezaz_framework.m_inventory_region->under_tooltip);
}

// With the window suppressed the start-up's initialise() opens headless, and
// an empty key queue asks the driver's key source key by key.
TEST_F(FrameworkTest, DriverSeamsStartHeadlessAndAskForKeys)
{
    set_window_suppressed(true);
    EXPECT_TRUE(vezaz_framework.initialise());
    EXPECT_TRUE(vezaz_framework.is_open());
    EXPECT_FALSE(vezaz_framework.window_open());

    static int asked = 0;
    asked = 0;
    set_headless_key_source([] { return 'a' + asked++; });
    vezaz_framework.queue_key('z');
    EXPECT_EQ('z', get_key());
    EXPECT_EQ('a', get_key());
    EXPECT_EQ('b', get_key());
    EXPECT_EQ(2, asked);

    set_headless_key_source(nullptr);
    set_window_suppressed(false);
}
