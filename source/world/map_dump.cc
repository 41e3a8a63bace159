// The picture of the level beside the character dump, also written by the
// level scripts' debugging call.
#include "world/map_dump.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "config/options.h"
#include "foundation/FixVec.h"
#include "foundation/safe_file.h"
#include "foundation/version.h"
#include "world/env.h"
#include "world/feature_table.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10812 $");

// One character of the picture; a feature without a glyph (the unseen
// filler) is a blank, so every line keeps its width.
static char plain_glyph(unsigned glyph)
{
    const unsigned char c = static_cast<unsigned char>(glyph & 0xff);
    return c < ' ' ? ' ' : static_cast<char>(c);
}

void write_map_dump(FILE* file, bool full)
{
    // The picture is drawn in the plain set whatever the player uses; the
    // player's glyphs come back afterwards.
    const FixedVector<int, NUM_DCHAR_TYPES> saved_glyphs = options.char_table;
    init_char_table(0);
    init_feature_table();

    if (full)
    {
        for (int y = 0; y < GYM; ++y)
        {
            std::string line;
            for (int x = 0; x < GXM; ++x)
            {
                // A real feature's own row: no cell decides its glyph.
                line += plain_glyph(
                    static_cast<unsigned>(feature_display_entry(grd(coord_def(x, y))).glyph));
            }
            line += '\n';
            fwrite(line.data(), 1, line.size(), file);
        }
    }
    else
    {
        int left = GXM - 1, right = 0, top = GYM - 1, bottom = 0;
        for (int y = 0; y < GYM; ++y)
            for (int x = 0; x < GXM; ++x)
                if (env.remembered_map[x][y].known())
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        for (int y = top; y <= bottom; ++y)
        {
            std::string line;
            for (int x = left; x <= right; ++x)
                line += plain_glyph(remembered_cell_glyph(env.remembered_map[x][y]));
            line += '\n';
            fwrite(line.data(), 1, line.size(), file);
        }
    }

    options.char_table = saved_glyphs;
    init_feature_table();
}

void dump_map(const std::string& path, bool full)
{
    SafeFileWriter file(path);
    if (!file.is_open())
        return;
    write_map_dump(file.file(), full);
    file.commit();
}

// A full dump is GYM lines of GXM printable characters.
static bool is_full_map_dump(const std::string& text)
{
    const size_t line = static_cast<size_t>(GXM) + 1;
    if (text.size() != line * GYM)
        return false;
    for (size_t at = 0; at < text.size(); ++at)
    {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (at % line == line - 1 ? c != '\n' : c < ' ' || c > '~')
            return false;
    }
    return true;
}

bool dump_map_for_script(const std::string& path)
{
    // Only a regular file is read (a link is not followed) for the check.
    struct stat st;
    std::string there;
    const bool replaces =
        lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && read_file_safely(path, static_cast<uintmax_t>(GXM + 1) * GYM, there).ok()
        && is_full_map_dump(there);
    SafeFileWriter file(path);
    if (!file.is_open())
        return false;
    write_map_dump(file.file(), true);
    return replaces ? file.commit() : file.commit_as_new();
}
