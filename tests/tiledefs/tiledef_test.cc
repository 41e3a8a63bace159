// The three tile atlases: counts, names and their order, variants, the name
// lookups, the doll part table, the rectangles against the sheet pixels, and
// the assertions of the tables.
#include "tiledefs/tile_sheet_dir.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One atlas's tables behind a common shape, so that a single test loop can run over the three of
// them. The initialisers below are positional and must follow the order of these fields.
struct atlas_ops
{
    const char* sheet;
    // Tile numbers run from first up to but not including end.
    int first, end;
    // The prefix of the names given to numbers that are no named tile. The digits after it count
    // from first, not from 0.
    const char* filler;
    std::function<int(int)> variant_count;
    std::function<const char*(int)> name;
    std::function<const tile_rect&(int)> rect;
    std::function<bool(int, int)> has_variant;
    // Returns whether the name was found, and writes the number through the reference on success.
    std::function<bool(const char*, int&)> by_name;
};

// The table is a local static built on the first call, so all_atlases can take its address during
// static initialisation without depending on an order of globals.
const atlas_ops& dngn()
{
    static const atlas_ops a{"dngn.png",
                             0,
                             TILE_DNGN_MAX,
                             "DNGN_FILLER_",
                             dngn_tile_variant_count,
                             dngn_tile_name,
                             dngn_tile_rect,
                             dngn_tile_has_variant,
                             dngn_tile_by_name};
    return a;
}

const atlas_ops& main_atlas()
{
    static const atlas_ops a{"main.png",
                             0,
                             TILE_MAIN_MAX,
                             "MAIN_FILLER_",
                             main_tile_variant_count,
                             main_tile_name,
                             main_tile_rect,
                             main_tile_has_variant,
                             main_tile_by_name};
    return a;
}

const atlas_ops& player()
{
    // Player numbers continue where the main atlas stops: first is 887 and the last tile is 2022.
    // Numbers of these two atlases therefore never overlap, while dungeon numbers start at 0 again
    // and do overlap with main ones.
    static const atlas_ops a{"player.png",
                             TILE_MAIN_MAX,
                             TILEP_PLAYER_MAX,
                             "PLAYER_FILLER_",
                             player_tile_variant_count,
                             player_tile_name,
                             player_tile_rect,
                             player_tile_has_variant,
                             player_tile_by_name};
    return a;
}

// The pointers stay valid for the whole run, as they lead to function-local statics.
const atlas_ops* all_atlases[] = {&dngn(), &main_atlas(), &player()};

// Compares the prefix alone; the number behind it is checked in
// VariantNumbersCarryFillerNamesAndCountOne.
bool is_filler(const atlas_ops& a, int n)
{
    return std::strncmp(a.name(n), a.filler, std::strlen(a.filler)) == 0;
}

// The histogram of variant counts over the named tiles.
std::map<int, int> variant_histogram(const atlas_ops& a)
{
    // A count not seen before starts at 0 when the map creates its entry, so counts that do not
    // occur are absent from the result and from the expected maps.
    std::map<int, int> h;
    for (int n = a.first; n < a.end; ++n)
        if (!is_filler(a, n))
            ++h[a.variant_count(n)];
    return h;
}

TEST(TileAtlas, CountsAndVariantHistogramsAreAsListed)
{
    // The totals and the histograms support each other. For the dungeon, 89*1 + 2*3 + 36*4 + 2*5 +
    // 4*7 + 1*8 + 4*9 = 321, the number of tiles. A new tile or variant changes both figures.
    EXPECT_EQ(321, TILE_DNGN_MAX);
    EXPECT_EQ(887, TILE_MAIN_MAX);
    EXPECT_EQ(2023, TILEP_PLAYER_MAX);
    EXPECT_EQ((std::map<int, int>{{1, 89}, {3, 2}, {4, 36}, {5, 2}, {7, 4}, {8, 1}, {9, 4}}),
              variant_histogram(dngn()));
    // Main tile 0 is the one filler that is no variant, so it is not counted.
    EXPECT_EQ((std::map<int, int>{{1, 592},
                                  {2, 34},
                                  {3, 7},
                                  {4, 6},
                                  {7, 1},
                                  {8, 3},
                                  {10, 5},
                                  {12, 1},
                                  {14, 3},
                                  {15, 2},
                                  {16, 1}}),
              variant_histogram(main_atlas()));
    // Here the weighted sum is 1136, which is 2023 - 887, because the player atlas starts after
    // the main one.
    EXPECT_EQ((std::map<int, int>{
                  {1, 976}, {2, 39}, {3, 2}, {4, 1}, {6, 3}, {7, 3}, {9, 1}, {11, 1}, {13, 1}}),
              variant_histogram(player()));
}

TEST(TileAtlas, VariantNumbersCarryFillerNamesAndCountOne)
{
    for (const atlas_ops* a : all_atlases)
    {
        int named = 0, variants = 0, other = 0;
        // The loop head has no step: the body moves on by 1 for a lone filler and by the variant
        // count for a named tile. A count that is too small would land on a variant and be tallied
        // under other.
        for (int n = a->first; n < a->end;)
        {
            if (is_filler(*a, n))
            {
                // Only main tile 0 stands alone as a filler.
                EXPECT_EQ(std::string(a->filler) + std::to_string(n - a->first), a->name(n));
                EXPECT_EQ(1, a->variant_count(n));
                ++other;
                ++n;
                continue;
            }
            const int count = a->variant_count(n);
            ++named;
            // Variant 0 is the named tile itself, so the fillers start at 1.
            for (int v = 1; v < count; ++v)
            {
                SCOPED_TRACE(a->name(n));
                // The suffix is relative to the atlas: tile 888 is the second player tile, and 888
                // - 887 gives PLAYER_FILLER_1.
                EXPECT_EQ(std::string(a->filler) + std::to_string(n + v - a->first),
                          a->name(n + v));
                EXPECT_EQ(1, a->variant_count(n + v));
                ++variants;
            }
            n += count;
        }
        SCOPED_TRACE(a->sheet);
        // Named tiles, variants and lone fillers, in that order. Each triple adds up to the size
        // of its atlas, as in 655 + 231 + 1 = 887.
        const std::map<std::string, std::vector<int>> expected = {{"dngn.png", {138, 183, 0}},
                                                                  {"main.png", {655, 231, 1}},
                                                                  {"player.png", {1027, 109, 0}}};
        EXPECT_EQ(expected.at(a->sheet), (std::vector<int>{named, variants, other}));
    }
    EXPECT_STREQ("MAIN_FILLER_0", main_tile_name(0));
    EXPECT_STREQ("DNGN_FILLER_2", dngn_tile_name(TILE_WALL_NORMAL + 1));
    EXPECT_STREQ("PLAYER_FILLER_1", player_tile_name(TILEP_DEMON_BODY + 1));
}

// Holds the number both as a literal and as an enumerator, so a shift of the enumeration is
// noticed even when the table has shifted along with it.
struct telling_row
{
    const atlas_ops& atlas;
    int number;
    int enumerator;
    const char* name;
    int variants;
};

TEST(TileAtlas, TellingRowsHaveTheirNumbersNamesAndVariants)
{
    // A row's number plus its variants gives the next named tile: WALL_NORMAL at 1 with 4 variants
    // is followed by FLOOR_NORMAL at 5. In the player atlas a name can occur twice, as BLADEHAND
    // does at 1819 and 1882.
    const telling_row rows[] = {
        {dngn(), 0, TILE_DNGN_UNSEEN, "DNGN_UNSEEN", 1},
        {dngn(), 1, TILE_WALL_NORMAL, "WALL_NORMAL", 4},
        {dngn(), 5, TILE_FLOOR_NORMAL, "FLOOR_NORMAL", 5},
        {dngn(), 147, TILE_FLOOR_SAND_STONE, "FLOOR_SAND_STONE", 8},
        {dngn(), 155, TILE_WALL_YELLOW_ROCK, "WALL_YELLOW_ROCK", 4},
        {dngn(), 170, TILE_HALO_GRASS, "HALO_GRASS", 9},
        {dngn(), 220, TILE_DNGN_LAVA, "DNGN_LAVA", 4},
        {dngn(), 230, TILE_DNGN_STONE_WALL, "DNGN_STONE_WALL", 4},
        {dngn(), 246, TILE_DNGN_ORCISH_IDOL, "DNGN_ORCISH_IDOL", 1},
        {dngn(), 303, TILE_DNGN_ALTAR_BEOGH, "DNGN_ALTAR_BEOGH", 1},
        {dngn(), 308, TILE_BLOOD, "BLOOD", 5},
        {dngn(), 320, TILE_DNGN_ERROR, "DNGN_ERROR", 1},
        {main_atlas(), 1, TILE_SPWPN_SINGING_SWORD, "SPWPN_SINGING_SWORD", 1},
        {main_atlas(), 73, TILE_WPN_CLUB, "WPN_CLUB", 1},
        {main_atlas(), 74, TILE_WPN_MACE, "WPN_MACE", 2},
        {main_atlas(), 76, TILE_WPN_GREAT_MACE, "WPN_GREAT_MACE", 2},
        {main_atlas(), 310, TILE_THELM_WIZARD_HAT, "THELM_WIZARD_HAT", 2},
        {main_atlas(), 406, TILE_RING_NORMAL_OFFSET, "RING_NORMAL_OFFSET", 14},
        {main_atlas(), 420, TILE_RING_RANDOM_OFFSET, "RING_RANDOM_OFFSET", 15},
        {main_atlas(), 539, TILE_BOOK_PAPER_OFFSET, "BOOK_PAPER_OFFSET", 16},
        {main_atlas(), 675, TILE_GOLD, "GOLD", 1},
        {main_atlas(), 813, TILE_SYM_BOLT_OFS, "SYM_BOLT_OFS", 8},
        {main_atlas(), 847, TILE_CURSOR, "CURSOR", 1},
        {main_atlas(), 862, TILE_ERROR, "ERROR", 1},
        {main_atlas(), 867, TILE_NUM0, "NUM0", 1},
        {main_atlas(), 886, TILE_MDAM_ALMOST_DEAD, "MDAM_ALMOST_DEAD", 1},
        {player(), 887, TILEP_DEMON_BODY, "DEMON_BODY", 6},
        {player(), 893, TILEP_DEMON_HEAD, "DEMON_HEAD", 13},
        {player(), 906, TILEP_DEMON_WINGS, "DEMON_WINGS", 6},
        {player(), 915, TILEP_MONS_GIANT_ANT, "MONS_GIANT_ANT", 1},
        {player(), 918, TILEP_MONS_BUTTERFLY, "MONS_BUTTERFLY", 7},
        {player(), 1290, TILEP_DRACO_BASE, "DRACO_BASE", 9},
        {player(), 1307, TILEP_PLAYER, "PLAYER", 1},
        {player(), 1308, TILEP_MONS_UNKNOWN, "MONS_UNKNOWN", 1},
        {player(), 1309, TILEP_MCACHE_START, "MCACHE_START", 1},
        {player(), 1310, TILEP_SPECIES_HUMAN, "HUMAN", 2},
        {player(), 1376, TILEP_SPECIES_DEEP_DWARF, "DEEP_DWARF", 2},
        {player(), 1381, TILEP_CAPE_RED, "RED", 1},
        {player(), 1819, TILEP_WEAPON_BLADEHAND, "BLADEHAND", 1},
        {player(), 1882, TILEP_OFFHAND_BLADEHAND, "BLADEHAND", 1},
        {player(), 1886, TILEP_HAIRSTYLE_SHORT_BLACK, "SHORT_BLACK", 1},
        {player(), 1913, TILEP_FACIALHAIR_SHORT_BLACK, "SHORT_BLACK", 1},
        {player(), 1937, TILEP_HEADGEAR_FEATHER_WHITE, "FEATHER_WHITE", 11},
        {player(), 2022, TILEP_ERROR, "ERROR", 1},
    };
    for (const telling_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.number, r.enumerator);
        EXPECT_STREQ(r.name, r.atlas.name(r.number));
        EXPECT_EQ(r.variants, r.atlas.variant_count(r.number));
    }
    // The number after each tile's variants is the next named tile.
    EXPECT_STREQ("WALL_YELLOW_ROCK", dngn_tile_name(TILE_FLOOR_SAND_STONE + 8));
    // Tile 406 with 14 variants ends at 419, so 420 must be the next name; likewise 420 + 15 = 435
    // below.
    EXPECT_STREQ("RING_RANDOM_OFFSET", main_tile_name(TILE_RING_NORMAL_OFFSET + 14));
    EXPECT_STREQ("RING_REGENERATION", main_tile_name(TILE_RING_RANDOM_OFFSET + 15));
}

TEST(TileAtlas, HasVariantCoversTheTileAndItsVariantsOnly)
{
    // FLOOR_NORMAL is 5 with 5 variants, so 5 to 9 belong to it and 4 and 10 do not. A number of
    // -1 is a legal question with the answer false, whereas a tile of -1 fails an assertion.
    const struct
    {
        int tile, number;
        bool expected;
    } cases[] = {
        {TILE_FLOOR_NORMAL, TILE_FLOOR_NORMAL, true},
        {TILE_FLOOR_NORMAL, TILE_FLOOR_NORMAL + 4, true},
        {TILE_FLOOR_NORMAL, TILE_FLOOR_NORMAL + 5, false},
        {TILE_FLOOR_NORMAL, TILE_FLOOR_NORMAL - 1, false},
        {TILE_FLOOR_NORMAL, -1, false},
        {TILE_DNGN_UNSEEN, TILE_DNGN_UNSEEN, true},
        {TILE_DNGN_UNSEEN, -1, false},
        {TILE_DNGN_UNSEEN, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, dngn_tile_has_variant(c.tile, c.number)) << c.tile << " " << c.number;
    // The head starts at 893 with 13 variants, which makes 905 the last of them and 906, the
    // wings, the first number outside.
    EXPECT_TRUE(player_tile_has_variant(TILEP_DEMON_HEAD, TILEP_DEMON_HEAD + 12));
    EXPECT_FALSE(player_tile_has_variant(TILEP_DEMON_HEAD, TILEP_DEMON_WINGS));
    EXPECT_TRUE(main_tile_has_variant(TILE_WPN_MACE, TILE_WPN_MACE + 1));
}

TEST(TileAtlas, EveryNameFindsItsLowestNumberInAnyCase)
{
    for (const atlas_ops* a : all_atlases)
    {
        std::map<std::string, int> lowest;
        // Numbers rise and emplace leaves an existing entry alone, so each name keeps the lowest
        // number that carries it.
        for (int n = a->first; n < a->end; ++n)
            if (!is_filler(*a, n))
                lowest.emplace(a->name(n), n);
        for (const auto& [name, number] : lowest)
        {
            std::string lower = name, mixed = name;
            for (size_t i = 0; i < name.size(); ++i)
            {
                // The cast to unsigned char is needed because tolower is undefined for negative
                // values other than EOF.
                lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
                // Lowering the letters at odd positions turns BLOOD into BlOoD, a spelling that
                // matches neither the upper nor the lower form.
                if (i % 2)
                    mixed[i] = lower[i];
            }
            for (const std::string& q : {name, lower, mixed})
            {
                // No tile has the number -5, so a lookup that returns true without writing a
                // result is caught. It is reset for each query to keep an earlier answer from
                // passing.
                int found = -5;
                EXPECT_TRUE(a->by_name(q.c_str(), found)) << q;
                EXPECT_EQ(number, found) << q;
            }
        }
        SCOPED_TRACE(a->sheet);
        // The player atlas has 1027 named tiles but 962 different names. The other 65 tiles repeat
        // a name found at a lower number and cannot be reached by name.
        const std::map<std::string, size_t> rows = {
            {"dngn.png", 138}, {"main.png", 655}, {"player.png", 962}};
        EXPECT_EQ(rows.at(a->sheet), lowest.size());
    }
}

TEST(TileAtlas, LookupsOfTellingAndUnknownNames)
{
    // Apart from letter case a query must match in full: a trailing blank or a blank for an
    // underscore finds nothing, and neither do filler names. Each atlas searches its own names, so
    // error is known to main and player but not to dngn.
    const struct
    {
        const atlas_ops& atlas;
        const char* query;
        int expected; // -1: not found
    } cases[] = {
        {dngn(), "blood", 308},
        {dngn(), "wall_zot_yellow", 114},
        {dngn(), "WALL_NORMAL", 1},
        {dngn(), "Wall_Normal", 1},
        {dngn(), "dngn_error", 320},
        {dngn(), "dngn_filler_2", -1},
        {dngn(), "", -1},
        {dngn(), "wall normal", -1},
        {dngn(), "wall_normal ", -1},
        {dngn(), "error", -1},
        {main_atlas(), "amu_clarity", 490},
        {main_atlas(), "wpn_whip", 91},
        {main_atlas(), "error", 862},
        {main_atlas(), "main_filler_0", -1},
        {main_atlas(), "wall_normal", -1},
        {player(), "bladehand", 1819},
        {player(), "error", 2022},
        {player(), "red", 1381},
        {player(), "pj", 1395},
        {player(), "gandalf", 1815},
        {player(), "animal_skin", 1492},
        {player(), "redodeviva", 1621},
        {player(), "player_filler_1", -1},
    };
    for (const auto& c : cases)
    {
        // A value that none of the cases expects, used to show that a failed lookup leaves the
        // caller's variable untouched.
        int number = 12345;
        const bool found = c.atlas.by_name(c.query, number);
        EXPECT_EQ(c.expected >= 0, found) << c.query;
        EXPECT_EQ(c.expected >= 0 ? c.expected : 12345, number) << c.query;
    }
}

TEST(TileAtlas, DollPartsFollowOneAnotherFromSpeciesToDracoHead)
{
    // Each part starts where the one before it ends: 1310 + 68 = 1378, and so on to 2012 + 11 =
    // 2023. Adding a piece to one part moves the first number of each later part.
    const int first[] = {1310, 1378, 1379, 1380, 1381, 1391, 1420, 1454,
                         1591, 1612, 1820, 1886, 1913, 1922, 2002, 2012};
    const int count[] = {68, 1, 1, 1, 10, 29, 34, 137, 21, 208, 66, 27, 9, 80, 10, 11};
    // Must hold before the loop, which indexes both 16-entry arrays up to this bound; a plain
    // expectation would let it read past them.
    ASSERT_EQ(16, TILEP_PART_MAX);
    for (int p = 0; p < TILEP_PART_MAX; ++p)
    {
        EXPECT_EQ(first[p], tilep_part_first[p]) << p;
        EXPECT_EQ(count[p], tilep_part_count[p]) << p;
    }
    EXPECT_EQ(TILEP_PLAYER_MAX,
              tilep_part_first[TILEP_PART_DRACOHEAD] + tilep_part_count[TILEP_PART_DRACOHEAD]);
    // Finds the part whose half-open range holds n, or -1 when no part does.
    auto part_of = [](int n)
    {
        for (int p = 0; p < TILEP_PART_MAX; ++p)
            if (n >= tilep_part_first[p] && n < tilep_part_first[p] + tilep_part_count[p])
                return p;
        return -1;
    };
    // Number 1377 is a variant of the last species tile and the last number of that part, one
    // before the shadow at 1378.
    EXPECT_EQ(TILEP_PART_SPECIES, part_of(TILEP_SPECIES_DEEP_DWARF + 1));
    EXPECT_EQ(TILEP_PART_SHADOW, part_of(1378));
    // Number 1309 lies directly before the first part, so it belongs to none.
    EXPECT_EQ(-1, part_of(TILEP_MCACHE_START));
    EXPECT_EQ(TILEP_PART_DRACOHEAD, part_of(TILEP_ERROR));
    EXPECT_EQ(TILEP_SHADOW_SHADOW, 1378);
    EXPECT_EQ(TILEP_AURA_TSO, 1379);
    EXPECT_EQ(TILEP_EFFECT_STICKY_FLAME, 1380);
}

// A sheet read back through libpng, 4 bytes a pixel.
struct sheet_image
{
    // Both sizes stay 0 when reading fails. Callers check for a width of 1024 before they touch a
    // pixel.
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Does no range check. In a sheet 1024 wide, pixel (1, 2) has its alpha at (2 * 1024 + 1) * 4
    // + 3 = 8199.
    int alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

sheet_image read_sheet(const std::string& file)
{
    sheet_image img;
    png_image png;
    // libpng's simplified interface expects a cleared structure with its version set before the
    // first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(YOREL_TILE_SHEET_DIR) + "/" + file;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return img;
    // The format has to be chosen before the buffer is sized, because PNG_IMAGE_SIZE derives the
    // bytes per pixel from it.
    png.format = PNG_FORMAT_RGBA;
    img.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 asks for tightly packed rows, which the index arithmetic in alpha and
    // cell_pixels relies on. The sizes are taken over after a successful read, so a broken sheet
    // keeps its width of 0.
    if (png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr))
    {
        img.width = static_cast<int>(png.width);
        img.height = static_cast<int>(png.height);
    }
    png_image_free(&png);
    return img;
}

TEST(TileSheets, RectanglesLieInTheirSheetAndHugTheDrawnPixels)
{
    for (const atlas_ops* a : all_atlases)
    {
        SCOPED_TRACE(a->sheet);
        const sheet_image img = read_sheet(a->sheet);
        // Stops the test before the loop when the sheet could not be read, since the pixel reads
        // below would otherwise run outside an empty buffer.
        ASSERT_EQ(1024, img.width);
        ASSERT_GT(img.height, 0);
        for (int n = a->first; n < a->end; ++n)
        {
            const tile_rect& r = a->rect(n);
            SCOPED_TRACE(n);
            // The ends ex and ey are exclusive. These four checks are assertions because the pixel
            // loops below index the sheet with the same values.
            ASSERT_LE(r.sx, r.ex);
            ASSERT_LE(r.sy, r.ey);
            ASSERT_LE(r.ex, img.width);
            ASSERT_LE(r.ey, img.height);
            // The drawn part, placed at its offset, must still fit into the cell. cell_pixels
            // depends on this to stay inside its buffer.
            EXPECT_LE(r.offset_x + (r.ex - r.sx), r.width);
            EXPECT_LE(r.offset_y + (r.ey - r.sy), r.height);
            // A tile with nothing drawn has an empty rectangle and so no edge to examine.
            if (r.ex == r.sx || r.ey == r.sy)
                continue;
            // Trimmed tight: each edge row and column holds a drawn pixel,
            // unless the image is the whole cell and was never cut.
            bool top = false, bottom = false, left = false, right = false;
            // Walks the first and last row together; ey - 1 is the last row because the end is
            // exclusive. A single pixel that is not fully clear is enough for an edge.
            for (int x = r.sx; x < r.ex; ++x)
            {
                top |= img.alpha(x, r.sy) != 0;
                bottom |= img.alpha(x, r.ey - 1) != 0;
            }
            for (int y = r.sy; y < r.ey; ++y)
            {
                left |= img.alpha(r.sx, y) != 0;
                right |= img.alpha(r.ex - 1, y) != 0;
            }
            EXPECT_TRUE(top && bottom && left && right);
        }
    }
}

TEST(TileSheets, LayoutFollowsTheRowsOfColumnsRule)
{
    for (const atlas_ops* a : all_atlases)
    {
        SCOPED_TRACE(a->sheet);
        // Replays the packing. row_y and row_h are the top and the height so far of the current
        // row; col_x, col_w and col_fill are the left edge, the width so far and the filled height
        // of the current column.
        int row_y = 0, row_h = 0, col_x = 0, col_w = 0, col_fill = 0;
        for (int n = a->first; n < a->end; ++n)
        {
            const tile_rect& r = a->rect(n);
            const int w = r.ex - r.sx, h = r.ey - r.sy;
            int x, y;
            // A picture goes below the previous one when it ends strictly above the bottom of the
            // row. With a row of 32 and a column filled to 10, a height of 20 stacks, while 22
            // reaches 32 exactly and opens a new column.
            if (n != a->first && col_fill + h < row_h)
            {
                x = col_x;
                y = row_y + col_fill;
                col_fill += h;
                // A wider picture widens the whole column, since the next column must start to the
                // right of its widest member.
                col_w = std::max(col_w, w);
            }
            else
            {
                x = n == a->first ? 0 : col_x + col_w;
                // A column that would cross the right edge of the sheet starts a new row instead.
                // row_y moves by the height of the finished row before row_h is cleared, and the
                // new row then grows from this picture.
                if (x + w > 1024)
                {
                    row_y += row_h;
                    row_h = 0;
                    x = 0;
                }
                y = row_y;
                col_x = x;
                col_w = w;
                col_fill = h;
            }
            row_h = std::max(row_h, h);
            // These are assertions because each position depends on those before it: one misplaced
            // tile would make nearly everything after it fail too.
            ASSERT_EQ(x, r.sx) << n;
            ASSERT_EQ(y, r.sy) << n;
        }
        // The sheet may be taller than the packed rows, but it must not cut them off.
        EXPECT_GE(read_sheet(a->sheet).height, row_y + row_h);
    }
    // The first row of the dungeon sheet is 32 whole cells side by side.
    for (int n = 0; n < 32; ++n)
    {
        // 32 cells of 32 pixels fill the width of 1024 exactly, so tile 32 wraps to (0, 32). Cells
        // of full height leave no room for stacking.
        const tile_rect& r = dngn_tile_rect(n);
        EXPECT_EQ(n * 32, r.sx);
        EXPECT_EQ(0, r.sy);
        EXPECT_EQ(32, r.ex - r.sx);
        EXPECT_EQ(32, r.ey - r.sy);
    }
    EXPECT_EQ(0, dngn_tile_rect(32).sx);
    EXPECT_EQ(32, dngn_tile_rect(32).sy);
}

TEST(TileSheets, CellSizesAndTheWholeCellTiles)
{
    for (int n = 0; n < TILE_DNGN_MAX; ++n)
    {
        EXPECT_EQ(32, dngn_tile_rect(n).width) << n;
        EXPECT_EQ(32, dngn_tile_rect(n).height) << n;
    }
    // This range includes its last tile, whereas the demon range below stops before its end.
    for (int n = TILE_NUM0; n <= TILE_TRIED; ++n)
    {
        EXPECT_EQ(8, main_tile_rect(n).width) << n;
        EXPECT_EQ(16, main_tile_rect(n).height) << n;
    }
    for (int n = TILEP_DEMON_BODY; n < TILEP_MONS_PANDEMONIUM_DEMON; ++n)
    {
        EXPECT_EQ(32, player_tile_rect(n).width) << n;
        EXPECT_EQ(48, player_tile_rect(n).height) << n;
    }
    EXPECT_EQ(32, player_tile_rect(TILEP_MONS_PANDEMONIUM_DEMON).height);
    EXPECT_EQ(32, main_tile_rect(TILE_ITEM_SLOT_EQUIP).height);
    // The item type tiles are painted over this game's looks, which needs
    // them whole and untrimmed.
    const std::pair<int, int> type_ranges[] = {{TILE_POT_HEALING, TILE_POT_BLOOD_COAGULATED},
                                               {TILE_WAND_FLAME, TILE_WAND_DISINTEGRATION},
                                               {TILE_STAFF_WIZARDRY, TILE_STAFF_CHANNELING},
                                               {TILE_ROD_SMITING, TILE_ROD_VENOM},
                                               {TILE_RING_REGENERATION, TILE_RING_TELEPORT_CONTROL},
                                               {TILE_AMU_RAGE, TILE_AMU_RESIST_MUTATION}};
    const sheet_image img = read_sheet("main.png");
    // Both ends of each pair are included.
    for (const auto& [lo, hi] : type_ranges)
        for (int n = lo; n <= hi; ++n)
        {
            const tile_rect& r = main_tile_rect(n);
            EXPECT_EQ(0, r.offset_x) << n;
            EXPECT_EQ(0, r.offset_y) << n;
            // A zero offset together with a drawn size equal to the cell size means that nothing
            // was trimmed.
            EXPECT_EQ(r.width, r.ex - r.sx) << n;
            EXPECT_EQ(r.height, r.ey - r.sy) << n;
            // Counts pixels that are less than fully opaque, so half-transparent ones count as
            // well. More than 512 are required, half of a 32 by 32 cell.
            int clear = 0;
            for (int y = r.sy; y < r.ey; ++y)
                for (int x = r.sx; x < r.ex; ++x)
                    clear += img.alpha(x, y) < 255;
            EXPECT_GT(clear, 32 * 32 / 2) << n; // mostly see-through
        }
    // The ring looks leave room for the shift of 5 left and 6 up.
    for (int n = TILE_RING_NORMAL_OFFSET; n < TILE_RING_NORMAL_OFFSET + 14; ++n)
    {
        // With offsets of at least 5 and 6, moving the picture by the shift keeps its left and top
        // edges at 0 or above, inside the cell.
        EXPECT_GE(main_tile_rect(n).offset_x, 5) << n;
        EXPECT_GE(main_tile_rect(n).offset_y, 6) << n;
    }
    // An empty picture is allowed: this tile has a number and a name but a drawn height of 0.
    const tile_rect& pj = player_tile_rect(TILEP_OFFHAND_PJ);
    EXPECT_EQ(pj.sy, pj.ey);
}

// A tile's picture in its whole cell, as the game draws it.
std::vector<unsigned char> cell_pixels(const sheet_image& img, const tile_rect& r)
{
    // The buffer starts as zeros, so whatever the rectangle does not cover stays fully
    // transparent.
    std::vector<unsigned char> out(static_cast<size_t>(r.width) * r.height * 4);
    for (int y = r.sy; y < r.ey; ++y)
        for (int x = r.sx; x < r.ex; ++x)
        {
            const size_t from = (static_cast<size_t>(y) * img.width + x) * 4;
            // The target is relative to the cell: with a cell width of 32 and an offset of (3, 2),
            // the first pixel lands at byte (2 * 32 + 3) * 4 = 268.
            const size_t to =
                (static_cast<size_t>(y - r.sy + r.offset_y) * r.width + (x - r.sx + r.offset_x))
                * 4;
            std::copy(&img.rgba[from], &img.rgba[from + 4], &out[to]);
        }
    return out;
}

TEST(TileSheets, EveryVariantLooksDifferentFromEveryOther)
{
    for (const atlas_ops* a : all_atlases)
    {
        SCOPED_TRACE(a->sheet);
        const sheet_image img = read_sheet(a->sheet);
        ASSERT_EQ(1024, img.width);
        for (int n = a->first; n < a->end; ++n)
        {
            // Fillers have a count of 1, so the pair loops do nothing for them and each variant is
            // compared from its named tile.
            const int count = a->variant_count(n);
            for (int v = 0; v < count; ++v)
                for (int w = v + 1; w < count; ++w)
                    EXPECT_NE(cell_pixels(img, a->rect(n + v)), cell_pixels(img, a->rect(n + w)))
                        << a->name(n) << " + " << v << " and + " << w;
        }
    }
}

// Reports every tile in [first, end) whose picture equals an earlier one's.
void expect_all_pictures_differ(const atlas_ops& a, int first, int end)
{
    const sheet_image img = read_sheet(a.sheet);
    // A failed assertion leaves this helper but not the test that called it, so later calls still
    // run.
    ASSERT_EQ(1024, img.width);
    // Keyed by the complete pixel data, so two tiles collide just when their cells match byte for
    // byte, fully clear pixels included.
    std::map<std::vector<unsigned char>, int> seen;
    for (int n = first; n < end; ++n)
    {
        // On a repeat emplace keeps the old entry, and it then points to the first tile with that
        // picture, which the message names.
        const auto [it, fresh] = seen.emplace(cell_pixels(img, a.rect(n)), n);
        EXPECT_TRUE(fresh) << a.name(n) << " (" << n << ") looks just like " << a.name(it->second)
                           << " (" << it->second << ")";
    }
}

TEST(TileSheets, NoTwoItemTilesShareAPicture)
{
    // Every kind, racial make, look, artefact, missile in flight and corpse
    // of the main sheet, up to the bolts.
    expect_all_pictures_differ(main_atlas(), TILE_SPWPN_SINGING_SWORD, TILE_SYM_BOLT_OFS);
    // The weapons the player's doll can hold, artefacts among them.
    expect_all_pictures_differ(player(), tilep_part_first[TILEP_PART_WEAPON],
                               tilep_part_first[TILEP_PART_WEAPON]
                                   + tilep_part_count[TILEP_PART_WEAPON]);
}

TEST(TileSheets, NoTwoPiecesOfOneDollPartShareAPicture)
{
    // Each part gets a fresh comparison, so pieces of different parts may look the same.
    for (int p = 0; p < TILEP_PART_MAX; ++p)
    {
        SCOPED_TRACE(p);
        expect_all_pictures_differ(player(), tilep_part_first[p],
                                   tilep_part_first[p] + tilep_part_count[p]);
    }
}

TEST(TileSheets, BoltVariantsAreTheEightColourPairsInOrder)
{
    const sheet_image img = read_sheet("main.png");
    ASSERT_EQ(1024, img.width);
    // The mean colour of the bolt's solid pixels: its core.
    auto core = [&](int v)
    {
        // The eight bolts are variants of one tile, so the variant number is simply added to its
        // number.
        const tile_rect& r = main_tile_rect(TILE_SYM_BOLT_OFS + v);
        const std::vector<unsigned char> px = cell_pixels(img, r);
        std::vector<int> sum(3, 0);
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i + 3] >= 250)
            {
                for (int k = 0; k < 3; ++k)
                    sum[k] += px[i + k];
                ++n;
            }
        EXPECT_GT(n, 0) << v;
        // The divisor is at least 1 because the expectation above does not stop the test: a bolt
        // without solid pixels is reported and must not divide by zero.
        for (int& s : sum)
            s /= std::max(n, 1);
        return sum;
    };
    // Indexes into the sums in the byte order of the RGBA pixels.
    enum
    {
        R,
        G,
        B
    };
    // Asks for a clear lead of one channel over another: with lo at 100, a value of 141 passes and
    // 140 does not.
    auto above = [](const std::vector<int>& c, int hi, int lo) { return c[hi] > c[lo] + 40; };
    // The order of these calls is the fact under test, as code that picks a bolt by colour pair
    // counts on the variant number.
    const std::vector<int> blue = core(0), green = core(1), cyan = core(2), red = core(3),
                           magenta = core(4), brown = core(5), light = core(6), dark = core(7);
    EXPECT_TRUE(above(blue, B, R) && above(blue, B, G));
    EXPECT_TRUE(above(green, G, R) && above(green, G, B));
    EXPECT_TRUE(above(cyan, G, R) && above(cyan, B, R));
    EXPECT_TRUE(above(red, R, G) && above(red, R, B));
    EXPECT_TRUE(above(magenta, R, G) && above(magenta, B, G));
    EXPECT_TRUE(above(brown, R, B) && above(brown, G, B));
    // Grey means that the three channels lie close together, here less than 30 apart between the
    // strongest and the weakest.
    for (const std::vector<int>& grey : {light, dark})
        EXPECT_LT(std::max({grey[R], grey[G], grey[B]}) - std::min({grey[R], grey[G], grey[B]}),
                  30);
    // Comparing green alone is enough to tell light from dark, since the check above holds the
    // other channels near it.
    EXPECT_GT(light[G], dark[G] + 40);
}

TEST(TileSheets, LiquidMasksCarryTheirLiquidsTextureBelowASurface)
{
    const sheet_image img = read_sheet("main.png");
    ASSERT_EQ(1024, img.width);
    // The last mask is included in the range.
    for (int n = TILE_MASK_DEEP_WATER; n <= TILE_MASK_LAVA; ++n)
    {
        SCOPED_TRACE(main_tile_name(n));
        const tile_rect& r = main_tile_rect(n);
        const std::vector<unsigned char> px = cell_pixels(img, r);
        // Takes cell coordinates, not sheet coordinates, so rows trimmed from the picture read as
        // transparent.
        auto alpha = [&](int x, int y)
        { return px[(static_cast<size_t>(y) * r.width + x) * 4 + 3]; };
        // A figure's head stays clear; its lower part is covered.
        for (int x = 0; x < r.width; ++x)
        {
            // Checked across the full width: the top row must be fully clear, and the bottom row
            // must be covered with an alpha above 100.
            EXPECT_EQ(0, alpha(x, 0));
            EXPECT_GT(alpha(x, r.height - 1), 100);
        }
        // Ripples, not a flat tint.
        std::map<std::vector<unsigned char>, int> colours;
        // Collects the different colours of the visible pixels. Alpha is left out of the key, so
        // one colour at varying opacity counts once.
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i + 3])
                ++colours[{px[i], px[i + 1], px[i + 2]}];
        EXPECT_GE(colours.size(), 20u);
    }
}

TEST(TileSheetsDeathTest, OutOfRangeArgumentsFailTheirAssertions)
{
    // The first number past the end and the number before the start are both tried. The pattern
    // names the table's source as well as the condition, which shows that the right atlas made the
    // complaint.
    EXPECT_DEATH(dngn_tile_variant_count(TILE_DNGN_MAX),
                 "tiledef-dngn.*idx >= 0 && idx < TILE_DNGN_MAX");
    EXPECT_DEATH(dngn_tile_variant_count(-1), "tiledef-dngn.*idx >= 0 && idx < TILE_DNGN_MAX");
    EXPECT_DEATH(dngn_tile_has_variant(-1, 0), "tiledef-dngn.*tile >= 0 && tile < TILE_DNGN_MAX");
    EXPECT_DEATH(main_tile_name(TILE_MAIN_MAX), "tiledef-main.*idx >= 0 && idx < TILE_MAIN_MAX");
    EXPECT_DEATH(main_tile_has_variant(TILE_MAIN_MAX, TILE_MAIN_MAX),
                 "tile >= 0 && tile < TILE_MAIN_MAX");
    // Tile 886 is valid in the main atlas but lies below the player's first number; the player
    // tables do not accept numbers counted from 0.
    EXPECT_DEATH(player_tile_rect(TILE_MAIN_MAX - 1),
                 "tiledef-player.*idx >= TILE_MAIN_MAX && idx < TILEP_PLAYER_MAX");
    EXPECT_DEATH(player_tile_variant_count(TILEP_PLAYER_MAX),
                 "idx >= TILE_MAIN_MAX && idx < TILEP_PLAYER_MAX");
    // The number 900 is a valid player tile, so the failure comes from the tile argument alone.
    EXPECT_DEATH(player_tile_has_variant(0, 900),
                 "tile >= TILE_MAIN_MAX && tile < TILEP_PLAYER_MAX");
    int n = 0;
    // A null name is a broken precondition, unlike an empty one, which is merely not found.
    EXPECT_DEATH(dngn_tile_by_name(nullptr, n), "tiledef-dngn.*Assertion .str. failed");
    EXPECT_DEATH(player_tile_by_name(nullptr, n), "tiledef-player.*Assertion .str. failed");
}

TEST(TileSheetsDeathTest, RectangleFieldsThatDoNotFitFailByName)
{
    // The eight values are in constructor order: width, height, offset x and y, then sx, sy, ex
    // and ey. Each case breaks one of them, and the assertion must name that one.
    const struct
    {
        int v[8];
        const char* assertion;
    } cases[] = {
        {{256, 32, 0, 0, 0, 0, 32, 32}, "width == _width"},
        {{32, -1, 0, 0, 0, 0, 32, 32}, "height == _height"},
        {{32, 32, 300, 0, 0, 0, 32, 32}, "offset_x == _offset_x"},
        {{32, 32, 0, 256, 0, 0, 32, 32}, "offset_y == _offset_y"},
        {{32, 32, 0, 0, 65536, 0, 32, 32}, "sx == _sx"},
        {{32, 32, 0, 0, 0, -1, 32, 32}, "sy == _sy"},
        {{32, 32, 0, 0, 0, 0, 70000, 32}, "ex == _ex"},
        {{32, 32, 0, 0, 0, 0, 32, 65536}, "ey == _ey"},
    };
    for (const auto& c : cases)
        EXPECT_DEATH(tile_rect(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7]),
                     std::string("tiledefs/tiledef_defines.*") + c.assertion);
    // The largest values that fit are accepted. Nothing is asked here about whether they make a
    // sensible rectangle.
    const tile_rect fits(255, 255, 255, 255, 65535, 65535, 65535, 65535);
    EXPECT_EQ(65535, fits.ey);
}
} // namespace

TEST(TileRectDeathTest, AValueThatDoesNotFitItsFieldFailsInEveryBuild)
{
    // The suite is built optimised (NDEBUG); the atlas tables' own checks
    // still run.
    EXPECT_DEATH(tile_rect(256, 32, 0, 0, 0, 0, 32, 32), "width == _width");
    EXPECT_DEATH(tile_rect(32, 32, 0, 0, 0, 0, 70000, 32), "ex == _ex");
    // The largest coordinate passes here as well, so the check rejects values that do not fit and
    // not the limit itself.
    const tile_rect fits(32, 32, 1, 2, 65535, 0, 32, 32);
    EXPECT_EQ(fits.sx, 65535);
}
