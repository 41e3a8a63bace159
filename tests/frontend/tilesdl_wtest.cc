// The framework's fonts in a real OpenGL context: each distinct font is
// loaded once and shared, the outline flag makes a font of its own, and a
// font that cannot be opened falls back to the default font once; fonts
// rendered ahead on a worker are taken in the order they are asked for.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "config/options.h"
#include "frontend/tilefont.h"
#include "frontend/tilesdl.h"

namespace
{
struct FontLoadTest : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        int tries = 0;
        while (SDL_Init(SDL_INIT_VIDEO) != 0 && ++tries < 50)
            SDL_Delay(100);
        ASSERT_LT(tries, 50) << SDL_GetError();
        ASSERT_TRUE(SDL_SetVideoMode(64, 64, 32, SDL_OPENGL)) << SDL_GetError();
    }
    // The fonts go; no SDL_Quit, as every test runs in a process of its own.
    void TearDown() override { vezaz_framework.shutdown(); }
};
} // namespace

TEST_F(FontLoadTest, FontsAreSharedByFileSizeAndOutline)
{
    VezazFramework& f = vezaz_framework;
    const int plain = f.acquire_font("VeraMono.ttf", 14, true, false);
    ASSERT_GE(plain, 0);
    EXPECT_EQ(f.acquire_font("VeraMono.ttf", 14, true, false), plain);
    const int outlined = f.acquire_font("VeraMono.ttf", 14, true, true);
    EXPECT_NE(outlined, plain);
    EXPECT_NE(f.acquire_font("VeraMono.ttf", 15, false, false), plain);
    EXPECT_EQ(f.m_fonts.size(), 3u);
    EXPECT_TRUE(f.m_fonts[outlined].outline);
}

TEST_F(FontLoadTest, AMissingFontFallsBackToTheDefaultOnce)
{
    VezazFramework& f = vezaz_framework;
    EXPECT_EQ(f.acquire_font("no-such-font.ttf", 20, false, false), -1);
    const int fallback = f.acquire_font("no-such-font.ttf", 20, true, false);
    ASSERT_GE(fallback, 0);
    EXPECT_EQ(f.m_fonts[fallback].file, "VeraMono.ttf");
    EXPECT_EQ(f.m_fonts[fallback].size, 12);
    EXPECT_EQ(f.acquire_font("VeraMono.ttf", 12, false, false), fallback);
}

TEST_F(FontLoadTest, FontsRenderedAheadAreTakenWithTheirMessagesInTurn)
{
    // Window tests run each in a process of their own; the fonts' options
    // are put back all the same.
    std::string* const files[] = {&options.tile_font_crt_file, &options.tile_font_msg_file,
                                  &options.tile_font_stat_file, &options.tile_font_tip_file,
                                  &options.tile_font_lbl_file};
    int* const sizes[] = {&options.tile_font_crt_size, &options.tile_font_msg_size,
                          &options.tile_font_stat_size, &options.tile_font_tip_size,
                          &options.tile_font_lbl_size};
    std::string saved_files[5];
    int saved_sizes[5];
    for (int i = 0; i < 5; ++i)
    {
        saved_files[i] = *files[i];
        saved_sizes[i] = *sizes[i];
    }
    options.tile_font_crt_file = "no-such-font.ttf";
    options.tile_font_crt_size = 20;
    for (std::string* file : {&options.tile_font_msg_file, &options.tile_font_stat_file,
                              &options.tile_font_tip_file, &options.tile_font_lbl_file})
        *file = "VeraMono.ttf";
    options.tile_font_msg_size = options.tile_font_stat_size = options.tile_font_tip_size = 14;
    options.tile_font_lbl_size = 14;

    VezazFramework& f = vezaz_framework;
    testing::internal::CaptureStderr();
    f.start_rendering_fonts();
    // The failed font's message waits for its own turn.
    const int plain = f.acquire_font("VeraMono.ttf", 14, true, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_GE(plain, 0);
    FTFont direct;
    font_atlas_pixels atlas;
    ASSERT_TRUE(direct.render_font("VeraMono.ttf", 14, false, atlas));
    EXPECT_EQ(f.m_fonts[plain].font->m_line_height, direct.m_line_height);
    EXPECT_EQ(f.m_fonts[plain].font->m_widest_advance, direct.m_widest_advance);
    EXPECT_NE(f.m_fonts[plain].font->m_atlas.m_handle, 0u);

    testing::internal::CaptureStderr();
    const int fallback = f.acquire_font("no-such-font.ttf", 20, true, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not find font 'no-such-font.ttf'\n");
    ASSERT_GE(fallback, 0);
    EXPECT_EQ(f.m_fonts[fallback].file, "VeraMono.ttf");
    EXPECT_EQ(f.m_fonts[fallback].size, 12);
    // The outlined label font was rendered ahead too; asked again, the
    // failed font is tried again here and says so again.
    EXPECT_GE(f.acquire_font("VeraMono.ttf", 14, true, true), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.acquire_font("no-such-font.ttf", 20, true, true), fallback);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not find font 'no-such-font.ttf'\n");
    for (int i = 0; i < 5; ++i)
    {
        *files[i] = saved_files[i];
        *sizes[i] = saved_sizes[i];
    }
}
