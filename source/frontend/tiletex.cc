#include "frontend/tiletex.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/files.h"
#include "foundation/debug.h"
#include "foundation/safe_file.h"
#include "foundation/version.h"

REVISION("$Rev: 9983 $");

unsigned int next_power_of_two(int n)
{
    unsigned int p = 1;
    while (n > 0 && p < static_cast<unsigned int>(n))
        p <<= 1;
    return p;
}

bool surface_to_rgba(SDL_Surface* img, bool pad_to_power_of_two, rgba_pixels& out)
{
    const int bpp = img->format->BytesPerPixel;
    if (bpp != 1 && bpp != 3 && bpp != 4)
        return false;
    // A byte a pixel reads through the palette's colours; a picture file can
    // make a surface without them.
    SDL_Palette* pal = img->format->palette;
    if (bpp == 1 && (!pal || !pal->colors))
        return false;

    const unsigned int w = img->w, h = img->h;
    out.width = pad_to_power_of_two ? next_power_of_two(img->w) : w;
    out.height = pad_to_power_of_two ? next_power_of_two(img->h) : h;

    // A 32-bit image of the target size whose rows lie without gaps is already
    // what OpenGL takes.
    if (bpp == 4 && out.width == w && out.height == h && img->pitch == static_cast<int>(4 * w))
    {
        out.own.clear();
        out.pixels = static_cast<unsigned char*>(img->pixels);
        return true;
    }

    out.own.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    out.pixels = out.own.data();

    SDL_LockSurface(img);
    for (unsigned int y = 0; y < h; ++y)
    {
        const unsigned char* row = static_cast<const unsigned char*>(img->pixels) + y * img->pitch;
        unsigned char* dest = out.pixels + static_cast<size_t>(y) * out.width * 4;
        for (unsigned int x = 0; x < w; ++x, dest += 4)
        {
            if (bpp == 1)
            {
                const unsigned char index = row[x];
                // A byte beyond the palette (a damaged file) reads as
                // transparent black, never past the colours.
                if (index >= pal->ncolors)
                {
                    dest[0] = dest[1] = dest[2] = dest[3] = 0;
                    continue;
                }
                const SDL_Color& c = pal->colors[index];
                dest[0] = c.r;
                dest[1] = c.g;
                dest[2] = c.b;
                // The colour key counts whether or not keying is switched on.
                dest[3] = index == img->format->colorkey ? 0 : 255;
                continue;
            }
            Uint32 value;
            if (bpp == 4)
                memcpy(&value, row + 4 * x, 4);
            else
            {
                const unsigned char* p = row + 3 * x;
                value = p[0] + (p[1] << 8) + (p[2] << 16);
            }
            SDL_GetRGBA(value, img->format, &dest[0], &dest[1], &dest[2], &dest[3]);
        }
    }
    SDL_UnlockSurface(img);
    return true;
}

namespace
{
// libpng reports through these; a fault jumps back to the reader, which
// gives up quietly.
void png_fault(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_note(png_structp, png_const_charp) {}

struct png_reader
{
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Made before the jump point, so a fault skips no destructor.
    std::vector<png_bytep> rows;
    ~png_reader()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

// The largest side decoded ahead; bigger pictures take the ordinary path.
constexpr png_uint_32 MAX_DECODED_SIDE = 8192;
} // namespace

// Whether every chunk of a PNG file's bytes lies within them. The picture
// library reads a chunk by the length its header claims and, from memory,
// goes on past the end: a claim of a gigabyte in a file of a hundred bytes
// keeps it summing missing bytes for minutes.
static bool png_chunks_fit(const std::vector<unsigned char>& bytes)
{
    for (size_t at = 8; at + 12 <= bytes.size();)
    {
        const size_t length = (size_t{bytes[at]} << 24) | (size_t{bytes[at + 1]} << 16)
                              | (size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            return false;
        if (memcmp(bytes.data() + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + length;
    }
    return true;
}

SDL_Surface* load_picture_file(const std::string& path, std::string* error)
{
    std::vector<unsigned char> bytes;
    const safe_read_result read = read_file_safely(path, PICTURE_FILE_MAX_BYTES, bytes);
    if (!read.ok())
    {
        if (error)
            *error = read.error;
        return nullptr;
    }
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0 && !png_chunks_fit(bytes))
    {
        if (error)
            *error = "A chunk of the PNG file runs past the end of the file.";
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* picture = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!picture && error)
        *error = IMG_GetError();
    return picture;
}

bool decode_rgba_png(const std::string& path, bool pad_to_power_of_two, decoded_picture& out)
{
    out = decoded_picture();
    png_reader r;
    r.file = open_file_safely(path, PICTURE_FILE_MAX_BYTES);
    if (!r.file)
        return false;
    unsigned char signature[8];
    if (std::fread(signature, 1, sizeof signature, r.file) != sizeof signature
        || png_sig_cmp(signature, 0, sizeof signature) != 0)
    {
        return false;
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fault, png_note);
    if (!r.png)
        return false;
    r.info = png_create_info_struct(r.png);
    if (!r.info)
        return false;

    // Nothing with a destructor is made after this point: what a fault would
    // skip lives in `r` and `out`.
    if (setjmp(png_jmpbuf(r.png)))
    {
        out = decoded_picture();
        return false;
    }
    png_init_io(r.png, r.file);
    png_set_sig_bytes(r.png, sizeof signature);
    png_read_info(r.png, r.info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // Only the form the tile sheets are written in: the bytes of a row are
    // then the RGBA pixels themselves, with nothing converted.
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGB_ALPHA || interlace != PNG_INTERLACE_NONE
        || w == 0 || h == 0 || w > MAX_DECODED_SIDE || h > MAX_DECODED_SIDE
        || png_get_rowbytes(r.png, r.info) != static_cast<size_t>(w) * 4)
    {
        return false;
    }

    rgba_pixels& px = out.pixels;
    px.width = pad_to_power_of_two ? next_power_of_two(static_cast<int>(w)) : w;
    px.height = pad_to_power_of_two ? next_power_of_two(static_cast<int>(h)) : h;
    px.own.assign(static_cast<size_t>(px.width) * px.height * 4, 0);
    px.pixels = px.own.data();
    r.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        r.rows[y] = px.pixels + static_cast<size_t>(y) * px.width * 4;
    png_read_image(r.png, r.rows.data());
    png_read_end(r.png, nullptr);

    out.path = path;
    out.image_width = static_cast<int>(w);
    out.image_height = static_cast<int>(h);
    return true;
}

GenericTexture::~GenericTexture() { release_texture(); }

bool GenericTexture::load_from_decoded(decoded_picture& picture, bool nearest_only, pixel_hook hook)
{
    rgba_pixels& buf = picture.pixels;
    bool success = false;
    if (!hook || hook(buf.pixels, buf.width, buf.height))
        success = upload_pixels(buf.pixels, buf.width, buf.height, nearest_only);
    m_image_width = picture.image_width;
    m_image_height = picture.image_height;
    return success;
}

bool GenericTexture::load_from_file(const char* filename, bool nearest_only, pixel_hook hook,
                                    bool pad_to_power_of_two, bool fail_if_missing)
{
    const std::string path = find_data_file(filename, fail_if_missing, false);
    if (path.empty())
    {
        fprintf(stderr, "Couldn't find texture '%s'.\n", filename);
        return false;
    }

    std::string why;
    SDL_Surface* img = load_picture_file(path, &why);
    if (!img)
    {
        fprintf(stderr, "%s\nCouldn't load texture '%s'.\n", why.c_str(), path.c_str());
        return false;
    }

    rgba_pixels buf;
    if (!surface_to_rgba(img, pad_to_power_of_two, buf))
    {
        printf("Warning: unsupported format, bpp = %d for '%s'\n", img->format->BytesPerPixel,
               path.c_str());
        SDL_FreeSurface(img);
        return false;
    }

    bool success = false;
    if (!hook || hook(buf.pixels, buf.width, buf.height))
        success = upload_pixels(buf.pixels, buf.width, buf.height, nearest_only);

    m_image_width = img->w;
    m_image_height = img->h;
    SDL_FreeSurface(img);
    return success;
}

// A new texture name, bound, whose colour the vertex colours tint and which
// does not repeat at its edges.
static GLuint new_bound_texture()
{
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    return handle;
}

bool GenericTexture::upload_pixels(const unsigned char* pixels, unsigned int width,
                                   unsigned int height, bool nearest_only)
{
    if (!pixels || width == 0 || height == 0)
        return false;

    m_tex_width = width;
    m_tex_height = height;

    m_handle = new_bound_texture();

    if (nearest_only)
    {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    else
    {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    return true;
}

bool GenericTexture::upload_base_level(const unsigned char* pixels, unsigned int width,
                                       unsigned int height)
{
    if (!pixels || width == 0 || height == 0)
        return false;

    m_tex_width = width;
    m_tex_height = height;

    m_handle = new_bound_texture();
    // Without its smaller levels the texture is complete only when the
    // minifying filter reads the full-size image alone.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return true;
}

void GenericTexture::build_mipmaps(const unsigned char* pixels)
{
    if (!m_handle || !pixels)
        return;
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, m_tex_width, m_tex_height, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels);
}

void GenericTexture::bind_texture() const
{
    ASSERT(m_handle);
    glBindTexture(GL_TEXTURE_2D, m_handle);
}

void GenericTexture::release_texture()
{
    if (!m_handle)
        return;
    GLuint handle = m_handle;
    glDeleteTextures(1, &handle);
    m_handle = 0;
}

void VezazTexture::set_tile_info(int tile_end, tile_info_func info_func)
{
    m_tile_end = tile_end;
    m_info_func = info_func;
}
