#include "levelgen/maps.h"

#include "foundation/version.h"
#include "levelgen/dgn_grid.h"

REVISION("$Rev: 10428 $");

std::vector<vault_placement> placed_maps;
std::vector<vault_placement> temp_placed_maps;

void clear_placed_maps()
{
    placed_maps.clear();
    temp_placed_maps.clear();
    map_mask.init(0);
}

bool place_map_at(int, const map_def*, int, bool, bool, bool, const coord_def&)
{
    return false; // Interim: see the header.
}

bool place_and_link(int, const map_def*, int, bool, bool, const coord_def&)
{
    return false; // Interim: see the header.
}
