// The framework's fonts in a real OpenGL context: each distinct font is
// loaded once and shared, the outline flag makes a font of its own, and a
// font that cannot be opened falls back to the default font once.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
