// tilegen: paints every tile of the three sheets, lays the sheets out and
// writes them as PNGs together with the atlas tables, so a sheet and its
// rectangles always come from the same run. Also paints the title picture
// and the window icon.
//
// usage: tilegen DATA_DIR TABLE_DIR SHEET_DIR ICON_PATH SPECIES_ROWS DOLL_TABLES
//
// SPECIES_ROWS is the game's monster species table, whose colours and map
// letters the monsters' pictures take; DOLL_TABLES the game's tables of the
// doll pieces it picks by the worn item's kind or colour, which those pieces
// are painted as.
#include "art.h"
#include "doll_tables.h"
#include "monster_looks.h"
#include "png_write.h"
#include "sheet_layout.h"
#include "table_writer.h"
#include "tile_list.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct atlas_job
{
    const char* atlas;
    // Whether the sheet's numbers go on from the end of the sheet before it
    // (the player sheet's from the main sheet's), else they start at 0.
    bool follows_previous;
    atlas_naming naming;
    const char* sheet;
};

// A variant whose painter drew it just like an earlier variant of its tile
// gets its own tint, so that every variant can be told apart.
void tint_variant(Canvas& c, const std::string& name, int variant)
{
    const rgba hue = hashed_colour(name + "#" + std::to_string(variant));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            const rgba p = c.get(x, y);
            if (p.a != 0)
                c.set(x, y, with_alpha(mix(p, hue, 0.4), p.a));
        }
}

std::vector<Canvas> paint_atlas(const tile_list& list)
{
    std::vector<Canvas> cells;
    for (const tile_entry& t : list.tiles)
    {
        if (t.name.empty())
        {
            cells.emplace_back(32, 32); // a reserved number keeps an empty image
            continue;
        }
        const std::string part = t.part >= 0 ? list.part_words[t.part] : "";
        std::vector<std::vector<rgba>> earlier;
        for (int v = 0; v < t.variants; ++v)
        {
            Canvas c(t.width, t.height);
            if (list.atlas == "dngn")
                paint_dungeon_tile(c, t.name, v, t.variants);
            else if (list.atlas == "main")
                paint_main_tile(c, t.name, v, t.variants);
            else
                paint_player_tile(c, t.name, part, v, t.variants);
            for (int tries = 0;
                 tries < 4
                 && std::find(earlier.begin(), earlier.end(), c.pixels()) != earlier.end();
                 ++tries)
                tint_variant(c, t.name, v + tries * t.variants);
            earlier.push_back(c.pixels());
            cells.push_back(std::move(c));
        }
    }
    return cells;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 7)
    {
        std::fprintf(stderr,
                     "usage: %s DATA_DIR TABLE_DIR SHEET_DIR ICON_PATH SPECIES_ROWS DOLL_TABLES\n",
                     argv[0]);
        return 2;
    }
    const std::string data_dir = argv[1], table_dir = argv[2], sheet_dir = argv[3], icon = argv[4];
    if (!load_monster_looks(argv[5]))
    {
        std::fprintf(stderr, "%s: no monster rows in %s\n", argv[0], argv[5]);
        return 1;
    }
    if (!load_doll_tables(argv[6]))
    {
        std::fprintf(stderr, "%s: no doll tables in %s\n", argv[0], argv[6]);
        return 1;
    }
    const atlas_job jobs[] = {
        {"dngn",
         false,
         {"dngn", "TILE_", "tile_dngn_type", "TILE_DNGN_MAX", "DNGN_FILLER_", "0", ""},
         "dngn.png"},
        {"main",
         false,
         {"main", "TILE_", "tile_main_type", "TILE_MAIN_MAX", "MAIN_FILLER_", "0", ""},
         "main.png"},
        {"player",
         true,
         {"player", "TILEP_", "tile_player_type", "TILEP_PLAYER_MAX", "PLAYER_FILLER_",
          "TILE_MAIN_MAX", "tiledefs/tiledef-main.h"},
         "player.png"},
    };
    std::vector<Canvas> samples;
    int previous_end = 0;
    for (const atlas_job& job : jobs)
    {
        tile_list list;
        list.atlas = job.atlas;
        list.first_number = job.follows_previous ? previous_end : 0;
        if (!read_tile_list(data_dir + "/" + job.atlas + ".txt", list))
            return 1;
        const std::vector<Canvas> cells = paint_atlas(list);
        // One number per cell: each variant is a cell of its own.
        previous_end = list.first_number + static_cast<int>(cells.size());
        std::vector<placed_tile> rects;
        const int height = layout_sheet(cells, rects);
        if (!write_png(sheet_dir + "/" + job.sheet, compose_sheet(cells, rects, height))
            || !write_atlas_tables(table_dir, list, job.naming, rects))
            return 1;
        // A few telling tiles for the title picture's strip.
        const size_t picks[] = {1, 5, 220, 262, 290, 304};
        if (list.atlas == "dngn")
            for (size_t p : picks)
                samples.push_back(cells[p]);
    }
    if (!write_png(sheet_dir + "/title.png", paint_title(samples))
        || !write_png(icon, paint_icon()))
        return 1;
    return 0;
}
