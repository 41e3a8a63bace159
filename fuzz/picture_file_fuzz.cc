// A picture file's bytes as the window reads its pictures: through the
// picture library (`load_picture_file`, the icon's and every tile sheet's
// reader) turned into RGBA pixels with and without the padding to powers of
// two (`surface_to_rgba`), and through the direct decoder of the sheets'
// own form (`decode_rgba_png`), whose pixels must then be the library's.
// The pixels are then handed to the item-appearance painter that every
// load of the item sheet runs, with the looks of a game in progress.
#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/tilereg-image.h"
#include "frontend/tiletex.h"
#include "fuzz_support.h"
#include "player/player.h"

namespace
{
[[noreturn]] void unsound(const char* what)
{
    fprintf(stderr, "%s\n", what);
    abort();
}

bool same_pixels(const rgba_pixels& a, const rgba_pixels& b)
{
    return a.width == b.width && a.height == b.height
           && memcmp(a.pixels, b.pixels, static_cast<size_t>(a.width) * a.height * 4) == 0;
}

// The item sheet's hook paints over its pixels in place, in a copy of its own.
void paint_item_looks(const rgba_pixels& pixels)
{
    std::vector<unsigned char> sheet(pixels.pixels,
                                     pixels.pixels + static_cast<size_t>(pixels.width)
                                                         * pixels.height * 4);
    apply_item_appearances(sheet.data(), pixels.width, pixels.height);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("picture.png", data, size);
    // The looks of the unidentified kinds, as a game in progress has them.
    for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
        for (int i = 0; i < NUM_APPEARANCE_COLUMNS; ++i)
            you.item_appearance[row][i] =
                static_cast<uint8_t>(size ? data[(row * 7 + i) % size] : i);

    std::string why;
    SDL_Surface* picture = load_picture_file(path, &why);
    for (const bool padded : {false, true})
    {
        rgba_pixels library;
        const bool converted = picture && surface_to_rgba(picture, padded, library);
        decoded_picture direct;
        if (decode_rgba_png(path, padded, direct))
        {
            if (!converted)
                unsound("the direct decoder took a picture the library refused");
            if (direct.image_width != picture->w || direct.image_height != picture->h
                || !same_pixels(direct.pixels, library))
            {
                unsound("the direct decoder's pixels differ from the library's");
            }
        }
        if (converted)
            paint_item_looks(library);
    }
    if (picture)
        SDL_FreeSurface(picture);
    return 0;
}
