// The terrain that travel may cross.
#include "travel/travel_terrain.h"

#include <set>

#include "foundation/version.h"
#include "travel/travel.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10453 $");

// Interim: see the header. Made on first use: the option defaults clear it
// while the global options are constructed, before this file's objects may
// exist.
static std::set<int>& forbidden_features()
{
    static std::set<int> features;
    return features;
}

int forbid_travel_feature(const std::string& name)
{
    int feat = -1;
    if (name.find("deep water") != std::string::npos)
        feat = DNGN_DEEP_WATER;
    else if (name.find("shallow water") != std::string::npos)
        feat = DNGN_SHALLOW_WATER;
    if (feat != -1)
        forbidden_features().insert(feat);
    return feat;
}

bool travel_feature_forbidden(int feat) { return forbidden_features().count(feat) != 0; }

void init_travel_terrain()
{
    // Interim: see travel.h.
    forbidden_features().clear();
}

bool is_travelsafe_square(const coord_def& c, bool, bool ignore_knowledge)
{
    // Interim: see travel.h.
    if (!ignore_knowledge && !is_cell_remembered(c))
        return false;
    return is_traversable(grd(c));
}

void set_travel_terrain_for_player(bool) {} // Interim: see travel.h.
