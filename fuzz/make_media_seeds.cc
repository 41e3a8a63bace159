// The seeds of the readers of pictures, sounds, fonts and compiled text
// stores (make_seeds.cc runs them): pictures written with the picture
// library in each form it reads and the tile sheets' own, sound files laid
// out by hand in each encoding the audio library decodes, a bitmap font in
// the font library's text format, and text stores made by the game's own
// store code, sound, cut short, without their completion mark and of another
// layout.
#include "make_media_seeds.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <png.h>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "textdb/database.h"
#include "textdb/sqldbm.h"

namespace
{
// Makes small sample files as byte vectors and writes them into one folder per reader below a
// corpus folder. write_media_seeds sets the shared corpus_dir first, because save builds its paths
// from it. Pictures, sounds and the font are put together wholly in memory. Text stores take a
// longer way: the game's store code or SQLite writes them into the scratch folder, and their bytes
// are read back from there. The cut-short seeds take the front part of a good one made just
// before.
std::string corpus_dir;

// A file of the same name is replaced, so running again does not pile up seeds. An empty vector
// leaves a file of length zero.
void save(const std::string& target, const std::string& name,
          const std::vector<unsigned char>& bytes)
{
    const std::string dir = corpus_dir + "/" + target;
    std::filesystem::create_directories(dir);
    FILE* f = fopen((dir + "/" + name).c_str(), "wb");
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<unsigned char> file_bytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (FILE* f = fopen(path.c_str(), "rb"))
    {
        // An int, not a char, so that the byte 0xff stays distinct from EOF.
        int c;
        while ((c = fgetc(f)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        fclose(f);
    }
    return bytes;
}

// ---------------------------------------------------------------------------
// Pictures

void write_to_vector(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the one png_picture gave to png_set_write_fn, its local vector. A picture
    // arrives in several pieces, so each is added at the end.
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but a function must be given: for a null pointer libpng uses its
// own flush, which takes the write pointer for a FILE.
void flush_nothing(png_structp) {}

// A picture of the size and form, its samples a pattern of the position.
std::vector<unsigned char> png_picture(int width, int height, int depth, int colour,
                                       int interlace, bool with_palette)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then yields non-zero.
    // Both structures are freed and the picture becomes an empty vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, write_to_vector, flush_nothing);
    png_set_IHDR(png, info, width, height, depth, colour, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (with_palette)
    {
        // Palette and transparency must be set before png_write_info, which writes their chunks.
        // Two alpha values serve four colours: index 0 is clear, index 1 about half clear (128 of
        // 255), and 2 and 3 count as opaque.
        png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        png_set_PLTE(png, info, palette, 4);
        png_byte alpha[2] = {0, 128};
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_write_info(png, info);
    const int channels = colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : colour == PNG_COLOR_TYPE_RGB     ? 3
                         : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                               : 1;
    // Samples are packed, so the bits of a row are rounded up to whole bytes: 7 pixels of one
    // 2-bit channel are 14 bits, and (14 + 7) / 8 gives 2 bytes.
    const size_t row_bytes = (static_cast<size_t>(width) * channels * depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(row_bytes));
    std::vector<png_bytep> row_pointers;
    for (int y = 0; y < height; ++y)
    {
        // x counts bytes, not pixels, and the cast keeps the value modulo 256: byte 7 of row 1 is
        // 259 + 11 = 270, stored as 14.
        for (size_t x = 0; x < row_bytes; ++x)
            rows[y][x] = static_cast<png_byte>(x * 37 + y * 11);
        // The pointers stay valid because rows has its full height from the start and does not
        // grow.
        row_pointers.push_back(rows[y].data());
    }
    png_write_image(png, row_pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A bitmap of 2 by 2 pixels of 24 bits, the other format the picture
// library takes at the same call.
std::vector<unsigned char> bmp_picture()
{
    std::vector<unsigned char> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                    40,  0,   0,  0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0,
                                    24,  0,   0,  0, 0, 0, 16, 0, 0, 0, 0x13, 0x0b, 0, 0,
                                    0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Each row of two 3-byte pixels is filled up to a multiple of four, 6 to 8 bytes, so the
    // pixels take 16. With the 54 bytes above that makes 70, the size given after the letters BM.
    const unsigned char pixels[] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    b.insert(b.end(), pixels, pixels + sizeof pixels);
    return b;
}

void picture_seeds()
{
    const std::vector<unsigned char> sheet =
        png_picture(5, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, false);
    save("picture_file", "rgba.png", sheet);
    save("picture_file", "rgba-cut.png",
         std::vector<unsigned char>(sheet.begin(), sheet.begin() + sheet.size() * 2 / 3));
    // At 4 by 4 pixels the second and third of Adam7's seven passes hold no pixel, so a reader
    // meets empty passes too.
    save("picture_file", "rgba-interlaced.png",
         png_picture(4, 4, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, false));
    save("picture_file", "rgba-16.png",
         png_picture(2, 2, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, false));
    save("picture_file", "rgb.png",
         png_picture(3, 2, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, false));
    save("picture_file", "grey.png",
         png_picture(3, 3, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, false));
    save("picture_file", "grey-alpha.png",
         png_picture(2, 3, 8, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, false));
    // Indices past the four colours read as transparent black.
    save("picture_file", "palette.png",
         png_picture(4, 2, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, true));
    // Two-bit indices run from 0 to 3, so this picture cannot point outside its four colours. The
    // last two bits of each row are padding.
    save("picture_file", "palette-2bit.png",
         png_picture(7, 2, 2, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, true));
    save("picture_file", "bitmap.bmp", bmp_picture());
}

// ---------------------------------------------------------------------------
// Sounds

void put16(std::vector<unsigned char>& b, unsigned v)
{
    // Low byte first, as RIFF files have it: 22050 is 0x5622 and is stored as 22 56. Bits above
    // the sixteenth are dropped.
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void put32(std::vector<unsigned char>& b, unsigned long v)
{
    put16(b, v & 0xffff);
    put16(b, (v >> 16) & 0xffff);
}

// Copies exactly four characters and no closing NUL, so a shorter tag must be filled with a blank,
// as "fmt " is.
void put_tag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF wave file: its format chunk (with the extra bytes an encoding
// adds) and its data chunk.
std::vector<unsigned char> wave(unsigned encoding, unsigned channels, unsigned long rate,
                                unsigned block_align, unsigned bits,
                                const std::vector<unsigned char>& extra,
                                const std::vector<unsigned char>& samples)
{
    // The format chunk is built apart because its length has to be written before it.
    std::vector<unsigned char> fmt;
    put16(fmt, encoding);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * block_align);
    put16(fmt, block_align);
    put16(fmt, bits);
    // Plain samples carry no length field for extra bytes, so their format chunk stays at 16
    // bytes. The IMA seed has 16 + 2 + 2 = 20.
    if (!extra.empty())
    {
        put16(fmt, static_cast<unsigned>(extra.size()));
        fmt.insert(fmt.end(), extra.begin(), extra.end());
    }
    std::vector<unsigned char> b;
    put_tag(b, "RIFF");
    // The size counts what follows this field: "WAVE", two chunk headers of 8 bytes and both
    // contents. For the 64 samples of the first seed that is 4 + 8 + 16 + 8 + 64 = 100, in a file
    // of 108 bytes.
    put32(b, 4 + 8 + fmt.size() + 8 + samples.size());
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, fmt.size());
    b.insert(b.end(), fmt.begin(), fmt.end());
    put_tag(b, "data");
    put32(b, samples.size());
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

std::vector<unsigned char> pattern(size_t n)
{
    std::vector<unsigned char> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<unsigned char>(i * 29);
    return s;
}

void sound_seeds()
{
    save("sound_file", "u8-mono.wav", wave(1, 1, 8000, 1, 8, {}, pattern(64)));
    const std::vector<unsigned char> stereo = wave(1, 2, 22050, 4, 16, {}, pattern(128));
    save("sound_file", "s16-stereo.wav", stereo);
    // The headers take 44 bytes, so 16 bytes of samples are left while the data chunk still
    // announces 128.
    save("sound_file", "s16-stereo-cut.wav",
         std::vector<unsigned char>(stereo.begin(), stereo.begin() + 60));
    save("sound_file", "no-samples.wav", wave(1, 1, 11025, 2, 16, {}, {}));
    // IMA ADPCM: 4 bits a sample in blocks of 36 bytes (a 4-byte header and
    // 64 samples).
    std::vector<unsigned char> ima_extra;
    // Samples in a block: the block header itself holds the first one, and the 64 packed ones
    // follow.
    put16(ima_extra, 65);
    // Two blocks of 36 bytes. The third byte of an IMA block header is a step index of at most 88;
    // the pattern gives 2 * 29 = 58 and, at byte 38, 1102 modulo 256 = 78, so both are in range.
    save("sound_file", "ima-adpcm.wav", wave(0x11, 1, 8000, 36, 4, ima_extra, pattern(72)));
    // Microsoft ADPCM: the seven standard coefficient pairs.
    std::vector<unsigned char> ms_extra;
    put16(ms_extra, 32);
    put16(ms_extra, 7);
    const int coefficients[7][2] = {{256, 0},   {512, -256}, {0, 0},    {192, 64},
                                    {240, 0},   {460, -208}, {392, -232}};
    for (const auto& c : coefficients)
    {
        // The mask keeps the low 16 bits of a negative number in two's complement: -256 becomes
        // 0xff00.
        put16(ms_extra, static_cast<unsigned>(c[0]) & 0xffff);
        put16(ms_extra, static_cast<unsigned>(c[1]) & 0xffff);
    }
    std::vector<unsigned char> ms_block = pattern(23);
    // The first byte of a block picks one of the seven coefficient pairs, so it must stay below 7
    // whatever pattern yields.
    ms_block[0] = 0;
    save("sound_file", "ms-adpcm.wav", wave(2, 1, 8000, 23, 4, ms_extra, ms_block));
}

// ---------------------------------------------------------------------------
// Fonts

// A bitmap font of 6 by 12 pixels (the size the window asks for) in the
// font library's text format, with a few glyphs of its own drawing and one
// wider than its cell.
std::string bitmap_font()
{
    // The counts in this text must agree with what follows: three property lines, and four
    // characters for the four entries of glyphs.
    std::string f = "STARTFONT 2.1\nFONT -fuzz-seed-medium-r-normal--12-120-72-72-c-60-iso8859-1\n"
                    "SIZE 12 72 72\nFONTBOUNDINGBOX 12 12 0 -2\n"
                    "STARTPROPERTIES 3\nFONT_ASCENT 10\nFONT_DESCENT 2\nDEFAULT_CHAR 32\n"
                    "ENDPROPERTIES\nCHARS 4\n";
    const struct
    {
        int code;
        int width;
        // Twelve hexadecimal words, one for each pixel row from the top. A row is filled up to
        // whole bytes, so 6 pixels take two digits and 12 pixels take four.
        const char* rows;
    } glyphs[] = {
        {32, 6, "00 00 00 00 00 00 00 00 00 00 00 00"},
        {65, 6, "00 20 50 88 88 88 F8 88 88 88 00 00"},
        {103, 6, "00 00 00 00 78 88 88 88 78 08 88 70"},
        {255, 12, "FFF0 8010 8010 8010 8010 8010 8010 8010 8010 8010 8010 FFF0"},
    };
    for (const auto& g : glyphs)
    {
        f += "STARTCHAR c" + std::to_string(g.code) + "\nENCODING " + std::to_string(g.code)
             + "\nSWIDTH 500 0\nDWIDTH " + std::to_string(g.width) + " 0\nBBX "
             + std::to_string(g.width) + " 12 0 -2\nBITMAP\n";
        for (const char* p = g.rows; *p;)
        {
            // Each blank-separated word becomes a line of its own; the last word has no blank
            // after it and runs to the end of the string.
            const char* end = strchr(p, ' ');
            const size_t n = end ? static_cast<size_t>(end - p) : strlen(p);
            f += std::string(p, n) + "\n";
            p += n;
            if (*p == ' ')
                ++p;
        }
        f += "ENDCHAR\n";
    }
    return f + "ENDFONT\n";
}

void font_seeds()
{
    const std::string font = bitmap_font();
    save("font_file", "bitmap.bdf", std::vector<unsigned char>(font.begin(), font.end()));
    save("font_file", "bitmap-cut.bdf",
         std::vector<unsigned char>(font.begin(), font.begin() + font.size() / 2));
}

// ---------------------------------------------------------------------------
// Text stores

// A store compiled from the source text by the game's compiler, with or
// without the mark a finished build writes.
std::vector<unsigned char> compiled_store(const std::string& source, bool complete)
{
    const std::string source_path = fuzz::write_scratch_file("store-source.txt", source);
    const std::string store = fuzz::scratch_dir() + "store-seed";
    // Both calls use the same store path. What the first one left, its mark above all, must not
    // turn up in the store that is to lack the mark.
    for (const char* tail : {".db", ".db-journal"})
        std::remove((store + tail).c_str());
    parse_text_source(source_path, store);
    if (complete)
    {
        // The mark goes in after the whole source has been compiled, and the handle is closed
        // before the file is read back.
        dbm_handle* handle = dbm_open(store.c_str());
        dbm_store(handle, datum_view(DB_COMPLETE_KEY), datum_view("1"));
        dbm_close(handle);
    }
    return file_bytes(store + ".db");
}

// A store written by SQLite alone with the statements given.
std::vector<unsigned char> sql_store(const char* statements)
{
    // The file is removed first, since CREATE TABLE would fail on a table left by the call before.
    const std::string path = fuzz::scratch_dir() + "store-sql.db";
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
    // Closing must come before reading: in write-ahead mode the last connection to close moves the
    // log's contents into the main file, which is the one file kept.
    sqlite3_close(db);
    return file_bytes(path);
}

void text_store_seeds()
{
    const std::string source = "%%%%\nbutchering\n\n<h>Cutting up\n\n<w>c</w> cuts @what@.\n"
                               "%%%%\nwhat\n\nw:5\nthe corpse\n\nw:1\n{{ return \"a bone\" }}\n"
                               "%%%%\nqPlain\n\nWhy is the sky <w>grey</w>?\n"
                               "%%%%\naPlain\n\nBecause @what@ says so.\n%%%%\n";
    const std::vector<unsigned char> sound = compiled_store(source, true);
    save("text_store", "complete.db", sound);
    save("text_store", "without-mark.db", compiled_store(source, false));
    save("text_store", "cut-short.db",
         std::vector<unsigned char>(sound.begin(), sound.begin() + sound.size() / 2));
    save("text_store", "other-columns.db",
         sql_store("CREATE TABLE dbm (key INTEGER, value BLOB, extra);"
                   "INSERT INTO dbm VALUES (1, x'00ff', 3);"
                   "INSERT INTO dbm VALUES ('__build_complete__', '1', NULL);"
                   "INSERT INTO dbm VALUES ('qWhy', NULL, NULL);"));
    // A view answers the same SELECT as a table of these columns, but rows cannot be inserted into
    // it directly.
    save("text_store", "view-not-table.db",
         sql_store("CREATE TABLE t (key TEXT, value TEXT);"
                   "INSERT INTO t VALUES ('__build_complete__', '1');"
                   "CREATE VIEW dbm AS SELECT key, value FROM t;"));
    // The journal mode is stored in the file itself, so whoever opens the seed gets a store in
    // write-ahead mode.
    save("text_store", "write-ahead-log.db",
         sql_store("PRAGMA journal_mode = WAL;"
                   "CREATE TABLE dbm (key TEXT UNIQUE PRIMARY KEY, value TEXT);"
                   "INSERT INTO dbm VALUES ('__build_complete__', '1');"));
    // Shorter than SQLite's 100-byte file header and without its signature.
    save("text_store", "not-a-store.db", std::vector<unsigned char>(64, 'x'));
}
} // namespace

// The game state must be set up before this call, as the text stores need the scratch folder and
// the game's store code.
void write_media_seeds(const std::string& dir)
{
    corpus_dir = dir;
    picture_seeds();
    sound_seeds();
    font_seeds();
    text_store_seeds();
}
