/*
 * Encodes a canvas row by row through libpng, reusing one row buffer. Success is reported only
 * after the file has closed without error.
 */
#include "png_write.h"

#include <cstdio>
#include <png.h>
#include <vector>

bool write_png(const std::string& path, const Canvas& img)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        std::fprintf(stderr, "tilegen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp, so a failure in a later png_ call lands back here with
    // setjmp nonzero, and one branch cleans up for creation and writing alike. The null test must
    // come first: info is also null when png is, and png_jmpbuf needs a valid png.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        std::fprintf(stderr, "tilegen: libpng failed on %s\n", path.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img.width(), img.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The game decodes every sheet at each start: rows without filters and
    // the fastest deflate level decode in a fraction of the time, for a
    // bigger file.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(img.width()) * 4);
    for (int y = 0; y < img.height(); ++y)
    {
        for (int x = 0; x < img.width(); ++x)
        {
            const rgba c = img.get(x, y);
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show only here.
    return std::fclose(f) == 0;
}
