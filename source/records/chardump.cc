/*
 * Writes plain text files about the game: the character dump in the morgue directory and a picture
 * of the current level. The picture borrows the shared glyph settings, so drawing has to follow a
 * fixed order: save the player's set, switch to the plain one, draw, then restore. The hunger word
 * is looked up from the player's state and species.
 */
#include "records/chardump.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "config/options.h"
#include "files/files.h"
#include "player/player.h"

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "player/food.h"
#include "view/feature_display.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "player/player.h"

REVISION("$Rev: 10533 $");

bool write_character_dump(const std::string& name, bool full_dump, const char* screenshot)
{
    // Interim: see the header.
    note_interim_call("write_character_dump(" + name + "," + std::to_string(full_dump) + ","
                      + (screenshot ? "text" : "null") + ")");
    if (!full_dump)
        return false;
    // The name keeps to the file-name allowlist whatever the caller passed.
    const std::string path = options.morgue_dir + filename_safe_name(name) + ".txt";
    FILE* f = fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool ok = fprintf(f, "%s\n", you.your_name) >= 0;
    // The close comes first in the test so that it happens even after a failed print. Buffered
    // text may reach the disk only here, so its result counts too.
    return fclose(f) == 0 && ok;
}

std::string hunger_level_name()
{
    static const char* const living[] = {"starving",  "near starving",     "very hungry",
                                         "hungry",    "not hungry",        "full",
                                         "very full", "completely stuffed"};
    static const char* const vampire[] = {"bloodless", "near bloodless", "very thirsty",
                                          "thirsty",   "not thirsty",    "full",
                                          "very full", "almost alive"};
    static_assert(std::size(living) == HUNGER_ENGORGED + 1, "one word per hunger state");
    static_assert(std::size(vampire) == std::size(living), "one word per hunger state");
    // The state is the index into the words, so their order has to follow the enum; the assertions
    // above check just the number of words. A state past the last one gets the last word.
    const int state = std::min<int>(you.hunger_state, HUNGER_ENGORGED);
    return you.species == SP_VAMPIRE ? vampire[state] : living[state];
}

// One character of the picture; a feature without a glyph (the unseen
// filler) is a blank, so every line keeps its width.
static char plain_glyph(unsigned glyph)
{
    // The cast to unsigned keeps codes from 128 up from turning negative and being blanked as
    // control characters.
    const unsigned char c = static_cast<unsigned char>(glyph & 0xff);
    return c < ' ' ? ' ' : static_cast<char>(c);
}

void write_map_dump(FILE* file, bool full)
{
    // The picture is drawn in the plain set whatever the player uses; the
    // player's glyphs come back afterwards.
    const FixedVector<int, NUM_DCHAR_TYPES> saved_glyphs = options.char_table;
    init_char_table(0);
    // The feature table is rebuilt after the glyph set changes, here and again after the restore.
    init_feature_table();

    if (full)
    {
        for (int y = 0; y < GYM; ++y)
        {
            std::string line;
            for (int x = 0; x < GXM; ++x)
            {
                unsigned glyph = 0;
                cell_object_glyph(coord_def(0, 0), grd(coord_def(x, y)), &glyph, nullptr, false);
                line += plain_glyph(glyph);
            }
            line += '\n';
            fwrite(line.data(), 1, line.size(), file);
        }
    }
    else
    {
        // The box starts inside out and grows with each known cell: cells (10,5) and (12,7) give
        // columns 10 to 12 and rows 5 to 7. With no known cell top stays below bottom on the map,
        // the drawing loop doesn't run and the file stays empty.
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

    // Both branches must reach this point; a return added above would leave the player's display
    // in the plain set.
    options.char_table = saved_glyphs;
    init_feature_table();
}

void dump_map(const std::string& path, bool full)
{
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return;
    write_map_dump(file, full);
    fclose(file);
}
