/*
 * Remembers in one map which cell of which level holds a notable feature; a bare position is first
 * paired with the current level.
 */
#include "world/overmap.h"

#include <map>

#include "foundation/version.h"

REVISION("$Rev: 10470 $");

namespace
{
std::map<level_pos, int> notable_features;

level_pos here(const coord_def& pos)
{
    level_pos p;
    p.id = current_level_id();
    p.pos = pos;
    return p;
}
} // namespace

void seen_notable_thing(int feat, const coord_def& pos)
{
    notable_features[here(pos)] = feat;
}

bool forget_notable_feature(const level_pos& where)
{
    return notable_features.erase(where) > 0;
}

bool transfer_notable_feature(const coord_def& orig, const coord_def& dest)
{
    const auto found = notable_features.find(here(orig));
    if (found == notable_features.end())
        return false;
    const int feat = found->second;
    // The old entry goes before the new one is written, so a move onto the same cell keeps it; an
    // entry already at the destination is replaced.
    notable_features.erase(found);
    notable_features[here(dest)] = feat;
    return true;
}

int notable_feature_at(const level_pos& where)
{
    const auto found = notable_features.find(where);
    return found == notable_features.end() ? 0 : found->second;
}
