// The flood that monster placement uses to find a free cell reached through
// connected terrain of one kind (find_contiguous_spot, levelgen/mon_place.h).
#pragma once

#include "foundation/coord.h"
#include "travel/travel_pathfind.h"

// The flood of find_contiguous_spot: it spreads through cells of the wanted
// feature and picks uniformly among the free ones first met.
class newmons_square_find : public travel_pathfind
{
public:
    newmons_square_find(int wanted_feature, const coord_def& start, int max_distance);
    ~newmons_square_find() override;

    // Floods from the start; the chosen cell, or (0, 0) when none.
    coord_def find();
    bool path_step(const coord_def& origin, const coord_def& next) override;

private:
    int feat_wanted;
    coord_def start_pos;
    int max_distance;
    int best_distance = 0;
    int nfound = 0;
};
