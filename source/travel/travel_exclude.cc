// Travel exclusions of the current level.
#include "travel/travel_exclude.h"

#include <algorithm>

#include "foundation/defines.h"
#include "foundation/display_effects.h"
#include "foundation/version.h"
#include "player/player.h"
#include "travel/travel_cache.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10590 $");

std::vector<travel_exclusion> travel_exclusions;

travel_exclusion::travel_exclusion(const coord_def& centre, int rad)
    : pos(centre), radius(rad), area(0)
{
    set_area();
}

void travel_exclusion::set_area()
{
    // What the player knows of the squares around the centre stands in for
    // the real map: unseen squares as floor, changed ones as remembered.
    static feature_grid known;
    // The whole grid is copied afresh on each call, so nothing patched in for an earlier centre
    // survives in the shared static buffer.
    known = env.grd;
    for (int dx = -LOS_RADIUS; dx <= LOS_RADIUS; ++dx)
        for (int dy = -LOS_RADIUS; dy <= LOS_RADIUS; ++dy)
        {
            const coord_def p = pos + coord_def(dx, dy);
            if (!in_bounds(p))
                continue;
            if (!cell_seen(p))
                known(p) = DNGN_FLOOR;
            else if (cell_changed(p))
            {
                // A remembered object numbered NUM_REAL_FEATURES or above is no feature the sight
                // can work with, so floor takes its place.
                const int object = remembered_object_at(p);
                known(p) = object < NUM_REAL_FEATURES ? static_cast<dungeon_feature_type>(object)
                                                      : DNGN_FLOOR;
            }
        }
    // The whole-area sight: walls do not limit an exclusion.
    compute_los(area, known, pos, false, false, true);
    uptodate = true;
}

bool travel_exclusion::affects(const coord_def& p) const
{
    const coord_def d = p - pos;
    // With radius 8 the limit is 64 * 17 / 16 = 68, so an offset of (8, 1), which gives 65, passes
    // and (8, 2), which gives 68, does not. With radius 1 the integer division gives 1 and only
    // the centre is left; with radius 0 not even the centre passes.
    if (d.x * d.x + d.y * d.y >= radius * radius * 17 / 16)
        return false;
    if (p == pos)
        return true;
    // Keeps the offset within the grid before area is indexed: a radius above LOS_RADIUS lets
    // farther squares get this far.
    return std::abs(d.x) <= LOS_RADIUS && std::abs(d.y) <= LOS_RADIUS
           && area[d.x + ENV_SHOW_OFFSET][d.y + ENV_SHOW_OFFSET] != 0;
}

bool is_excluded(const coord_def& pos)
{
    return std::any_of(travel_exclusions.begin(), travel_exclusions.end(),
                       [&pos](const travel_exclusion& ex) { return ex.affects(pos); });
}

travel_exclusion* find_exclude_root(const coord_def& pos)
{
    // The pointer goes into travel_exclusions and holds only until an exclusion is added or
    // removed.
    for (travel_exclusion& ex : travel_exclusions)
        if (ex.pos == pos)
            return &ex;
    return nullptr;
}

bool is_exclude_root(const coord_def& pos) { return find_exclude_root(pos) != nullptr; }

int exclude_radius_at(const coord_def& pos)
{
    const travel_exclusion* ex = find_exclude_root(pos);
    return ex ? ex->radius : -1;
}

void refresh_exclusions()
{
    for (travel_exclusion& ex : travel_exclusions)
        ex.set_area();
}

// The travel cache keeps the exclusions of ordinary levels.
static void exclusions_changed() { travel_cache_update_current(); }

void set_exclude(const coord_def& pos, int radius)
{
    if (!level_allows_mapping() || !in_bounds(pos))
        return;
    // The radius counts only when adding: an exclusion already centred here is removed whatever
    // radius is asked for.
    const auto at = std::find_if(travel_exclusions.begin(), travel_exclusions.end(),
                                 [&pos](const travel_exclusion& ex) { return ex.pos == pos; });
    if (at != travel_exclusions.end())
        travel_exclusions.erase(at);
    else
        travel_exclusions.emplace_back(pos, radius);
    exclusions_changed();
}

void update_minimap_around(int x, int y)
{
    for (int cx = x - LOS_RADIUS; cx <= x + LOS_RADIUS; ++cx)
        for (int cy = y - LOS_RADIUS; cy <= y + LOS_RADIUS; ++cy)
            if (in_bounds(cx, cy))
                display_effects->update_minimap_cell(cx, cy);
}

void toggle_exclude(const coord_def& pos)
{
    // The 0 never becomes a radius, since set_exclude removes the exclusion in that case.
    set_exclude(pos, is_exclude_root(pos) ? 0 : EXCLUSION_RADIUS);
    update_minimap_around(pos.x, pos.y);
}

void cycle_exclude_radius(const coord_def& pos)
{
    travel_exclusion* ex = level_allows_mapping() ? find_exclude_root(pos) : nullptr;
    if (!ex)
        return;
    // Once set_exclude has erased the exclusion, ex must not be used again; the calls below need
    // only pos. Shrinking the radius needs no new area, as set_area does not use the radius.
    if (ex->radius == EXCLUSION_RADIUS_SMALL)
        set_exclude(pos, 0);
    else if (ex->radius == EXCLUSION_RADIUS)
        ex->radius = EXCLUSION_RADIUS_SMALL;
    update_minimap_around(pos.x, pos.y);
    exclusions_changed();
}

void clear_excludes()
{
    if (!level_allows_mapping())
        return;
    // Each toggle removes one, newest first.
    for (int i = static_cast<int>(travel_exclusions.size()) - 1; i >= 0; --i)
        if (i < static_cast<int>(travel_exclusions.size()))
        {
            // Copied, because the toggle erases the element this comes from and still needs the
            // square for the minimap afterwards.
            const coord_def centre = travel_exclusions[static_cast<size_t>(i)].pos;
            toggle_exclude(centre);
        }
    // Drops what the toggles left, such as a centre out of bounds, which set_exclude refuses.
    travel_exclusions.clear();
    exclusions_changed();
}

void exclusion_los_update(const std::vector<coord_def>&) {}

void exclusion_los_update_cell(const coord_def&) {}
