// The title picture in a real window under X: drawn at its natural size with
// its centre at the window's centre, in a window larger and one smaller than
// the picture.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <vector>

#include "frontend/tilebuf.h"
#include "frontend/tilereg-title.h"

namespace
{
struct TitleWindowTest : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        int tries = 0;
        while (SDL_Init(SDL_INIT_VIDEO) != 0 && ++tries < 50)
            SDL_Delay(100);
        ASSERT_LT(tries, 50) << SDL_GetError();
    }

    // Opens a w x h window, draws the title region made for it and reads
    // the frame back.
    void render(int w, int h, bool decoded_ahead = false)
    {
        width = w;
        height = h;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_TRUE(SDL_SetVideoMode(w, h, 32, SDL_OPENGL)) << SDL_GetError();
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, w, h, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        init_render_state();
        glClear(GL_COLOR_BUFFER_BIT);
        std::future<decoded_picture> ahead;
        if (decoded_ahead)
        {
            ahead = TitleRegion::start_decoding_picture();
            ASSERT_TRUE(ahead.valid());
        }
        TitleRegion region(w, h, true, decoded_ahead ? &ahead : nullptr);
        image_w = region.m_picture.m_image_width;
        image_h = region.m_picture.m_image_height;
        region.draw();
        glFinish();
        frame.assign(static_cast<size_t>(w * h * 3), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    }

    std::vector<unsigned char> box(int x0, int y0, int w, int h) const
    {
        std::vector<unsigned char> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const unsigned char* p =
                    &frame[static_cast<size_t>(((height - 1 - y) * width + x) * 3)];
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

    int width = 0, height = 0, image_w = 0, image_h = 0;
    std::vector<unsigned char> frame;
};
} // namespace

TEST_F(TitleWindowTest, ThePictureIsCentredInLargerAndSmallerWindows)
{
    render(800, 600);
    ASSERT_GT(image_w, 0) << "title.png was not found";
    ASSERT_LT(image_w, 800);
    ASSERT_LT(image_h, 600);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const int left = (800 - image_w) / 2, top = (600 - image_h) / 2;
    // Nothing outside the picture; the picture itself is not black.
    EXPECT_EQ(lit(0, 0, left, 600), 0);
    EXPECT_EQ(lit(left + image_w, 0, 800 - left - image_w, 600), 0);
    EXPECT_EQ(lit(0, 0, 800, top), 0);
    EXPECT_EQ(lit(0, top + image_h, 800, 600 - top - image_h), 0);
    EXPECT_GT(lit(left, top, image_w, image_h), image_w * image_h / 10);
    const std::vector<unsigned char> centre = box(400 - 16, 300 - 16, 32, 32);

    // A window smaller than the picture shows the same centre.
    render(image_w / 2, image_h / 2);
    EXPECT_EQ(box(image_w / 4 - 16, image_h / 4 - 16, 32, 32), centre);
    EXPECT_GT(lit(0, 0, image_w / 2, image_h / 2), image_w * image_h / 40);
}

// The picture decoded on a worker while the window opens draws the frame the
// ordinary load draws.
TEST_F(TitleWindowTest, ThePictureDecodedAheadDrawsTheSameFrame)
{
    render(800, 600);
    ASSERT_GT(image_w, 0) << "title.png was not found";
    const std::vector<unsigned char> ordinary = frame;
    const int ordinary_w = image_w, ordinary_h = image_h;
    render(800, 600, true);
    EXPECT_EQ(image_w, ordinary_w);
    EXPECT_EQ(image_h, ordinary_h);
    EXPECT_TRUE(frame == ordinary);
}
