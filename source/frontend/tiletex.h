// Textures: an image in OpenGL texture memory. GenericTexture loads a PNG from
// the data directories through SDL_image, converts it to RGBA, pads it to
// powers of two and uploads it; VezazTexture is a tile sheet that also knows
// its atlas. The image manager, the title region and the fonts own them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct tile_rect;

// The atlas's rectangle of a tile number.
typedef const tile_rect& (*tile_info_func)(int tile);

// May change the RGBA pixels in place; false cancels the upload.
typedef bool (*pixel_hook)(unsigned char* pixels, unsigned int width, unsigned int height);

// The smallest power of two not below n; 1 for n of 1 or less.
unsigned int next_power_of_two(int n);

// An image turned into width x height RGBA pixels, rows top to bottom, no gaps.
// `pixels` points into `own` or, when the surface's memory already had that
// form, into the surface itself.
struct rgba_pixels
{
    unsigned char* pixels = nullptr;
    unsigned int width = 0;
    unsigned int height = 0;
    std::vector<unsigned char> own;
};

// Converts a surface of 1, 3 or 4 bytes a pixel, its image in the top-left
// corner of a buffer padded to powers of two when asked, the rest transparent
// black (as is a palette byte beyond the palette's colours). False for any other depth, and for
// a byte a pixel without a palette's colours to read it by. The surface
// must stay alive (and is left locked by nothing) while the result may point into it.
bool surface_to_rgba(SDL_Surface* img, bool pad_to_power_of_two, rgba_pixels& out);

// The largest picture file (a tile sheet, the title, the icon) read.
constexpr uintmax_t PICTURE_FILE_MAX_BYTES = 64 * 1024 * 1024;

// Decodes the picture file at `path` with the picture library, handing it
// the file's bytes, never its name: the file is read as a regular file of
// at most PICTURE_FILE_MAX_BYTES (a FIFO or a device at the name, which the
// library would wait on or read without end, is refused), and a PNG file
// whose chunks claim more bytes than it holds is refused before the library
// reads it. nullptr when it
// is refused or cannot be decoded, `error` then saying why; free the
// surface with SDL_FreeSurface.
SDL_Surface* load_picture_file(const std::string& path, std::string* error = nullptr);

// A picture decoded ahead of its upload: the file it came from, its pixels as
// surface_to_rgba lays them out, and its size before padding.
struct decoded_picture
{
    std::string path;
    rgba_pixels pixels;
    int image_width = 0;
    int image_height = 0;
};

// Decodes a PNG file of 8-bit RGBA pixels into `out` without SDL, so that it
// may run on a worker thread while the window opens; the result is the one
// the SDL path gives for that file. False, saying nothing, for a file that
// cannot be read or is of any other form: the caller then loads the file the
// ordinary way, which reports the fault.
bool decode_rgba_png(const std::string& path, bool pad_to_power_of_two, decoded_picture& out);

class GenericTexture
{
public:
    GenericTexture() = default;
    GenericTexture(const GenericTexture&) = delete;
    GenericTexture& operator=(const GenericTexture&) = delete;
    virtual ~GenericTexture();

    // Finds the file, loads and uploads it. A missing file ends the program,
    // unless fail_if_missing is off (the title picture): then it is reported
    // on the error stream and the result is false.
    bool load_from_file(const char* filename, bool nearest_only, pixel_hook hook = nullptr,
                        bool pad_to_power_of_two = true, bool fail_if_missing = true);
    // Uploads a picture decoded ahead (decode_rgba_png), as load_from_file
    // would have after its decoding.
    bool load_from_decoded(decoded_picture& picture, bool nearest_only, pixel_hook hook = nullptr);
    bool upload_pixels(const unsigned char* pixels, unsigned int width, unsigned int height,
                       bool nearest_only);
    // Uploads only the full-size image of a mipmapped texture, sampled
    // linearly until build_mipmaps: what is drawn meanwhile at its natural
    // size looks as it will afterwards. The pixels must stay alive until then.
    bool upload_base_level(const unsigned char* pixels, unsigned int width, unsigned int height);
    // Gives a texture uploaded by upload_base_level, from the same pixels, the
    // mipmaps and filters upload_pixels gives it.
    void build_mipmaps(const unsigned char* pixels);
    void bind_texture() const;
    void release_texture();

    uint32_t m_handle = 0;
    uint32_t m_tex_width = 0;
    uint32_t m_tex_height = 0;
    int32_t m_image_width = 0;
    int32_t m_image_height = 0;
};

class VezazTexture : public GenericTexture
{
public:
    void set_tile_info(int tile_end, tile_info_func info_func);

    int32_t m_tile_end = 0;
    tile_info_func m_info_func = nullptr;
};
