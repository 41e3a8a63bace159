// Textures without a window: the conversion of 32-, 24- and 8-bit surfaces
// to RGBA with padding, loading failures and the pixel hook, empty uploads
// and releases, the tile sheets' fatal failure, and the decoding of a sheet
// ahead of its upload.
#include "frontend/tiletex.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "config/files.h"
#include "frontend/tilereg-image.h"
#include "temp_files.h"
#include "time_limited_child.h"

namespace
{
struct surface_holder
{
    explicit surface_holder(SDL_Surface* s) : surface(s) {}
    ~surface_holder() { SDL_FreeSurface(surface); }
    SDL_Surface* surface;
};

SDL_Surface* rgba_surface(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000,
                                0xff000000);
}

const unsigned char* pixel(const rgba_pixels& p, int x, int y)
{
    return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
}

std::string write_broken_png(const char* name)
{
    const std::string path = test_temp_root() + std::to_string(getpid()) + name;
    std::ofstream(path) << "\x89PNG\r\n\x1a\n but then nothing a picture needs";
    return path;
}
} // namespace

TEST(Textures, PowersOfTwo)
{
    const int cases[][2] = {{-5, 1},  {0, 1},   {1, 1},     {2, 2},      {3, 4},
                            {60, 64}, {64, 64}, {100, 128}, {1025, 2048}};
    for (const auto& c : cases)
        EXPECT_EQ(next_power_of_two(c[0]), static_cast<unsigned int>(c[1])) << c[0];
}

TEST(Textures, PaddedImageSitsTopLeftOnTransparentBlack)
{
    surface_holder img(rgba_surface(100, 60));
    SDL_FillRect(img.surface, nullptr, SDL_MapRGBA(img.surface->format, 10, 20, 30, 255));
    rgba_pixels out;
    ASSERT_TRUE(surface_to_rgba(img.surface, true, out));
    EXPECT_EQ(out.width, 128u);
    EXPECT_EQ(out.height, 64u);
    EXPECT_EQ(pixel(out, 99, 59)[0], 10);
    EXPECT_EQ(pixel(out, 99, 59)[2], 30);
    EXPECT_EQ(pixel(out, 99, 59)[3], 255);
    for (const auto& at : {std::make_pair(100, 0), std::make_pair(0, 60), std::make_pair(127, 63)})
        EXPECT_EQ(std::memcmp(pixel(out, at.first, at.second), "\0\0\0\0", 4), 0);

    // Without padding the same image keeps its size.
    ASSERT_TRUE(surface_to_rgba(img.surface, false, out));
    EXPECT_EQ(out.width, 100u);
    EXPECT_EQ(out.pixels, img.surface->pixels);
}

TEST(Textures, FullSizeRgbaIsUsedInPlaceOtherDepthsConverted)
{
    surface_holder rgba(rgba_surface(64, 64));
    rgba_pixels out;
    ASSERT_TRUE(surface_to_rgba(rgba.surface, true, out));
    EXPECT_EQ(out.pixels, rgba.surface->pixels);
    EXPECT_TRUE(out.own.empty());

    surface_holder rgb(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 24, 0x0000ff, 0x00ff00, 0xff0000, 0));
    ASSERT_EQ(rgb.surface->format->BytesPerPixel, 3);
    SDL_FillRect(rgb.surface, nullptr, SDL_MapRGB(rgb.surface->format, 200, 100, 50));
    ASSERT_TRUE(surface_to_rgba(rgb.surface, true, out));
    EXPECT_NE(out.pixels, rgb.surface->pixels);
    EXPECT_EQ(out.width, 64u);
    const unsigned char expected[] = {200, 100, 50, 255};
    EXPECT_EQ(std::memcmp(pixel(out, 63, 63), expected, 4), 0);

    surface_holder two(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xf800, 0x07e0, 0x1f, 0));
    EXPECT_FALSE(surface_to_rgba(two.surface, true, out));

    surface_holder tiny(rgba_surface(1, 1));
    ASSERT_TRUE(surface_to_rgba(tiny.surface, true, out));
    EXPECT_EQ(out.width, 1u);
    EXPECT_EQ(out.height, 1u);
}

TEST(Textures, PaletteImagesReadRowsAtTheirPitchAndKeyTheColourKey)
{
    surface_holder img(SDL_CreateRGBSurface(SDL_SWSURFACE, 30, 3, 8, 0, 0, 0, 0));
    ASSERT_EQ(img.surface->pitch, 32);
    SDL_Color colours[4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    SDL_SetColors(img.surface, colours, 0, 4);
    img.surface->format->colorkey = 0; // keying itself stays off
    unsigned char* bytes = static_cast<unsigned char*>(img.surface->pixels);
    std::memset(bytes, 3, img.surface->pitch * 3); // the gap after each row too
    for (int y = 0; y < 3; ++y)
    {
        bytes[y * 32 + 0] = 0;
        bytes[y * 32 + 29] = 1 + y % 2;
    }

    rgba_pixels out;
    ASSERT_TRUE(surface_to_rgba(img.surface, true, out));
    EXPECT_EQ(out.width, 32u);
    EXPECT_EQ(out.height, 4u);
    for (int y = 0; y < 3; ++y)
    {
        EXPECT_EQ(pixel(out, 0, y)[3], 0) << y;
        EXPECT_EQ(pixel(out, 1, y)[2], 255) << y;
        EXPECT_EQ(pixel(out, 1, y)[3], 255) << y;
        EXPECT_EQ(pixel(out, 29, y)[y % 2 ? 1 : 0], 255) << y;
        EXPECT_EQ(pixel(out, 30, y)[3], 0) << y; // the padding, not the gap
    }
}

// A damaged palette image may hold bytes beyond its colours; they read as
// transparent black, not as whatever lies past the palette.
TEST(Textures, PaletteBytesBeyondTheColoursAreTransparent)
{
    surface_holder img(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 1, 8, 0, 0, 0, 0));
    SDL_Color colours[6] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {9, 9, 9, 0},
                            {9, 9, 9, 0}, {9, 9, 9, 0},   {9, 9, 9, 0}};
    SDL_SetColors(img.surface, colours, 0, 6);
    img.surface->format->palette->ncolors = 2;
    img.surface->format->colorkey = 7;
    unsigned char* bytes = static_cast<unsigned char*>(img.surface->pixels);
    const unsigned char row[4] = {1, 2, 5, 255};
    std::memcpy(bytes, row, 4);

    rgba_pixels out;
    ASSERT_TRUE(surface_to_rgba(img.surface, false, out));
    const unsigned char red[4] = {255, 0, 0, 255};
    EXPECT_EQ(std::memcmp(pixel(out, 0, 0), red, 4), 0);
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(std::memcmp(pixel(out, x, 0), "\0\0\0\0", 4), 0) << x;
    img.surface->format->palette->ncolors = 256;
}

// A byte a pixel without colours to read it by (a picture file made so) is
// a form the textures cannot take: refused, as every other one is.
TEST(Textures, PaletteImagesWithoutColoursAreRefused)
{
    surface_holder img(SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 8, 0, 0, 0, 0));
    rgba_pixels out;
    SDL_Palette* const palette = img.surface->format->palette;
    SDL_Color* const colours = palette->colors;
    palette->colors = nullptr;
    EXPECT_FALSE(surface_to_rgba(img.surface, true, out));
    palette->colors = colours;
    img.surface->format->palette = nullptr;
    EXPECT_FALSE(surface_to_rgba(img.surface, false, out));
    img.surface->format->palette = palette;

    // A bitmap file whose depth field names no depth, as a fuzzer made it.
    const unsigned char bitmap[] = {
        0x42, 0x4d, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x37, 0x00, 0x00, 0x00,
        0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x7e, 0x00,
        0x01, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98,
        0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98,
        0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98,
        0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98, 0x98,
        0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a,
        0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x13, 0x0b, 0x7e, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00};
    const std::string path = test_temp_root() + std::to_string(getpid()) + "-no-colours.bmp";
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bitmap), sizeof bitmap);
    }
    // Whatever the library makes of it, the conversion answers.
    if (SDL_Surface* loaded = load_picture_file(path))
    {
        surface_holder held(loaded);
        for (const bool padded : {false, true})
        {
            rgba_pixels converted;
            if (surface_to_rgba(loaded, padded, converted))
            {
                EXPECT_GE(converted.width, static_cast<unsigned>(loaded->w));
            }
        }
    }
    std::remove(path.c_str());
}

// A picture of a hundred bytes, as a fuzzer made it, whose transparency
// chunk claims half a gigabyte: the picture library would check the sum of
// the missing bytes for minutes. Refused at once, naming why.
TEST(Textures, AChunkClaimingMoreThanThePictureHoldsIsRefusedAtOnce)
{
    const unsigned char picture[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x02, 0x02, 0x03, 0x00, 0x00,
        0x00, 0xe9, 0xf1, 0x2e, 0xf3, 0x00, 0x00, 0x00, 0x0c, 0x50, 0x4c, 0x54, 0x45, 0x00,
        0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x9b, 0xc0, 0x13,
        0xdc, 0x21, 0x00, 0x00, 0x02, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x80, 0x9b, 0x2b, 0x4e,
        0x18, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x08, 0x99, 0x63, 0x60, 0x50,
        0x65, 0xe0, 0x36, 0x00, 0x00, 0x00, 0xe0, 0x00, 0x61, 0x54, 0x45, 0xca, 0xd6, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
    };
    const std::string png(reinterpret_cast<const char*>(picture), sizeof picture);
    const std::string path = test_temp_root() + std::to_string(getpid()) + "-claims.png";
    std::ofstream(path, std::ios::binary) << png;
    const child_outcome child = run_in_time_limited_child(
        [&]
        {
            std::string why;
            const bool refused = !load_picture_file(path, &why);
            return std::string(refused ? "refused: " : "read: ") + why;
        },
        10);
    EXPECT_TRUE(child.finished);
    EXPECT_NE(child.output.find("refused: "), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("past the end of the file"), std::string::npos) << child.output;
    std::remove(path.c_str());
}

// The title picture may be missing: that load reports and goes on.
TEST(Textures, AMissingPictureNeedNotBeFatal)
{
    GenericTexture tex;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tex.load_from_file("no-such-title.png", true, nullptr, true, false));
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Couldn't find texture 'no-such-title.png'.\n"),
        std::string::npos);
    EXPECT_EQ(tex.m_handle, 0u);
}

// A picture is handed to the libraries as its bytes, read as a regular
// file: a FIFO at a picture's name is refused at once by both decoders,
// naming it, and a picture that is one is still decoded.
TEST(Textures, APictureThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    temp_directory dir;
    const std::string fifo = dir.path + "title.png";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const child_outcome outcome = run_in_time_limited_child(
        [&]
        {
            std::string why;
            SDL_Surface* picture = load_picture_file(fifo, &why);
            decoded_picture ahead;
            const bool decoded = decode_rgba_png(fifo, false, ahead);
            return std::string(picture || decoded ? "decoded" : "") + why;
        });
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.output, fifo + " is a FIFO, not a regular file");

    surface_holder img(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 3, 24, 0x0000ff, 0x00ff00, 0xff0000, 0));
    const std::string bmp = dir.path + "picture.bmp";
    ASSERT_EQ(SDL_SaveBMP(img.surface, bmp.c_str()), 0);
    SDL_Surface* picture = load_picture_file(bmp);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 5);
    EXPECT_EQ(picture->h, 3);
    SDL_FreeSurface(picture);
}

namespace
{
unsigned int hook_width, hook_height;
bool refusing_hook(unsigned char*, unsigned int w, unsigned int h)
{
    hook_width = w;
    hook_height = h;
    return false;
}
} // namespace

TEST(Textures, LoadingFailuresLeaveTheTextureEmpty)
{
    GenericTexture tex;
    const std::string broken = write_broken_png("broken-sheet.png");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tex.load_from_file(broken.c_str(), false));
    // libpng may say why first.
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Couldn't load texture '" + broken + "'.\n"),
        std::string::npos);
    EXPECT_EQ(tex.m_handle, 0u);

    // A hook that refuses: the sizes are recorded, nothing is uploaded.
    surface_holder img(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 60, 24, 0x0000ff, 0x00ff00, 0xff0000, 0));
    const own_test_directory dir;
    const std::string bmp = dir.path + "refused.bmp";
    ASSERT_EQ(SDL_SaveBMP(img.surface, bmp.c_str()), 0);
    EXPECT_FALSE(tex.load_from_file(bmp.c_str(), true, refusing_hook, true));
    EXPECT_EQ(hook_width, 128u);
    EXPECT_EQ(hook_height, 64u);
    EXPECT_EQ(tex.m_image_width, 100);
    EXPECT_EQ(tex.m_image_height, 60);
    EXPECT_EQ(tex.m_handle, 0u);

    const unsigned char px[4] = {};
    tex.m_handle = 0;
    EXPECT_FALSE(tex.upload_pixels(px, 0, 1, true));
    EXPECT_FALSE(tex.upload_pixels(nullptr, 1, 1, true));
    EXPECT_EQ(tex.m_tex_width, 0u);
    tex.release_texture();
    tex.release_texture();
    EXPECT_EQ(tex.m_handle, 0u);

    std::remove(broken.c_str());
    std::remove(bmp.c_str());
}

TEST(TexturesDeathTest, SheetsThatCannotBeHadEndTheProgram)
{
    VezazTexture tex;
    EXPECT_EXIT(load_sheet_or_end(tex, "no-such-sheet.png", nullptr), testing::ExitedWithCode(1),
                "Cannot find data file 'no-such-sheet.png' anywhere, aborting");
    EXPECT_EXIT(tex.load_from_file("no-such-sheet.png", false), testing::ExitedWithCode(1),
                "Cannot find data file 'no-such-sheet.png' anywhere, aborting");
    const std::string broken = write_broken_png("broken-dngn.png");
    EXPECT_EXIT(load_sheet_or_end(tex, broken.c_str(), nullptr), testing::ExitedWithCode(1),
                "Couldn't load texture '.*broken-dngn.png'.\n.*Cannot find data file");
    std::remove(broken.c_str());
    EXPECT_DEATH(tex.bind_texture(), "m_handle");
}

namespace
{
// Writes a w x h picture of the given libpng format, every byte of it
// distinct enough that a misplaced row or channel shows.
std::string write_png(const char* name, int w, int h, png_uint_32 format)
{
    const std::string path = test_temp_root() + std::to_string(getpid()) + name;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = format;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 5);
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr));
    return path;
}

// What the ordinary load makes of a file before its upload.
rgba_pixels through_sdl(const std::string& path, SDL_Surface*& img)
{
    img = IMG_Load(path.c_str());
    rgba_pixels out;
    EXPECT_TRUE(img && surface_to_rgba(img, true, out)) << path;
    return out;
}

void expect_same_as_sdl(const std::string& path)
{
    decoded_picture ahead;
    ASSERT_TRUE(decode_rgba_png(path, true, ahead)) << path;
    SDL_Surface* img = nullptr;
    const rgba_pixels sdl = through_sdl(path, img);
    surface_holder hold(img);
    ASSERT_TRUE(img);
    EXPECT_EQ(ahead.path, path);
    EXPECT_EQ(ahead.image_width, img->w);
    EXPECT_EQ(ahead.image_height, img->h);
    ASSERT_EQ(ahead.pixels.width, sdl.width);
    ASSERT_EQ(ahead.pixels.height, sdl.height);
    EXPECT_EQ(std::memcmp(ahead.pixels.pixels, sdl.pixels,
                          static_cast<size_t>(sdl.width) * sdl.height * 4),
              0)
        << path;
}
} // namespace

// The pictures decoded ahead are, byte for byte, those of the ordinary load,
// padding included: the real sheets, the title picture and a small odd-sized
// picture.
TEST(Textures, SheetsDecodedAheadMatchTheOrdinaryLoad)
{
    for (const char* sheet : {"dngn.png", "player.png", "title.png"})
    {
        const std::string path = find_data_file(sheet);
        ASSERT_FALSE(path.empty()) << sheet;
        expect_same_as_sdl(path);
    }
    const std::string odd = write_png("odd.png", 5, 3, PNG_FORMAT_RGBA);
    expect_same_as_sdl(odd);

    decoded_picture unpadded;
    ASSERT_TRUE(decode_rgba_png(odd, false, unpadded));
    EXPECT_EQ(unpadded.pixels.width, 5u);
    EXPECT_EQ(unpadded.pixels.height, 3u);
    std::remove(odd.c_str());
}

// Anything but a readable 8-bit RGBA file is left to the ordinary load,
// quietly, with nothing kept.
TEST(Textures, DecodingAheadRefusesOtherFilesQuietly)
{
    std::vector<std::string> files = {write_broken_png("ahead-broken.png"),
                                      write_png("ahead-grey.png", 4, 4, PNG_FORMAT_GRAY),
                                      write_png("ahead-rgb.png", 4, 4, PNG_FORMAT_RGB),
                                      write_png("ahead-16.png", 4, 4, PNG_FORMAT_LINEAR_RGB_ALPHA)};
    // A good file cut short inside its pixel data.
    const std::string whole = write_png("ahead-whole.png", 64, 64, PNG_FORMAT_RGBA);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string cut = whole + ".cut";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    files.push_back(cut);
    files.push_back(test_temp_root() + "no-such-picture.png");

    for (const std::string& file : files)
    {
        decoded_picture out;
        out.path = "stale";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(decode_rgba_png(file, true, out)) << file;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << file;
        EXPECT_TRUE(out.path.empty()) << file;
        EXPECT_TRUE(out.pixels.own.empty()) << file;
        std::remove(file.c_str());
    }
    std::remove(whole.c_str());
}
