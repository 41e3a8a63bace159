// The level picture of the dump: the whole feature grid, or the box of the
// cells the player knows.
#include "records/chardump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/options.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
// The picture as write_map_dump writes it.
std::string picture(bool full)
{
    FILE* file = tmpfile();
    write_map_dump(file, full);
    std::string text;
    rewind(file);
    for (int c; (c = fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    fclose(file);
    return text;
}
} // namespace

TEST(MapDump, RememberedBoxAndFullGrid)
{
    EXPECT_EQ("", picture(false)); // nothing known yet

    for (int x = 10; x <= 12; ++x)
        for (int y = 5; y <= 6; ++y)
        {
            env.remembered_map[x][y].object = DNGN_FLOOR;
            env.remembered_map[x][y].knowledge = MAP_SEEN_FLAG;
        }
    env.remembered_map[11][6].object = 0; // known box, nothing remembered
    const std::string box = picture(false);
    ASSERT_EQ(8u, box.size()) << box;
    EXPECT_EQ('\n', box[3]);
    EXPECT_EQ(' ', box[5]);
    EXPECT_EQ(box[0], box[1]);

    // The full picture shows the real grid, the player's glyphs kept.
    const int saved_glyph = options.char_table[0];
    grd(coord_def(0, 0)) = DNGN_ROCK_WALL;
    grd(coord_def(1, 0)) = DNGN_FLOOR;
    const std::string full = picture(true);
    EXPECT_EQ(70u * 81u, full.size());
    EXPECT_NE(full[0], full[1]);
    EXPECT_EQ(box[0], full[1]);
    EXPECT_EQ(saved_glyph, options.char_table[0]);

    // An unopenable path writes nothing and says nothing.
    dump_map("/nonexistent-dir/level.map", true);
}
