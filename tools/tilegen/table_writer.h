// Writes an atlas's C++ tables (enumerators, variant counts, names,
// rectangles, name index and, for the doll sheet, the doll part table).
#pragma once

#include "sheet_layout.h"
#include "tile_list.h"

#include <string>
#include <vector>

struct atlas_naming
{
    std::string func_prefix;   // "dngn", "main", "player"
    std::string enum_prefix;   // "TILE_" or "TILEP_"
    std::string enum_type;     // "tile_dngn_type" ...
    std::string max_name;      // "TILE_DNGN_MAX" ...
    std::string filler;        // "DNGN_FILLER_" ...
    std::string first_expr;    // how the header spells the first number: "0" or "TILE_MAIN_MAX"
    std::string extra_include; // header the first number comes from, or empty
};

// One entry per tile number, the variant numbers expanded.
struct numbered_tile
{
    int number;
    std::string name;       // table name (a filler name for a variant number)
    std::string enumerator; // empty for fillers
    int variant_count;
};

std::vector<numbered_tile> number_tiles(const tile_list& list, const atlas_naming& naming);

bool write_atlas_tables(const std::string& dir, const tile_list& list, const atlas_naming& naming,
                        const std::vector<placed_tile>& rects);
