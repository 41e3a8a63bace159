#include "levelgen/dgn_stair_links.h"

#include <vector>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "levelgen/dgn_zones.h"
#include "levelgen/level_connectivity.h"
#include "player/player.h"
#include "travel/travel_pathfind.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10462 $");

// The record of the level above, which the numbering reads and whose
// reachability flags it grows: a stored one, or for a branch's first level a
// local one. A player comes into a branch's first level at its way up
// numbered I and nowhere else: the others lead back to the same entrance,
// but nobody arrives by them. So the local record counts only its first
// staircase as reached and gives each of the three a region of its own:
// the zone of another way up is arrived in only when it is the zone of the
// way in.
static stair_connectivity& previous_level_record(stair_connectivity& first_level)
{
    const int depth = player_branch_depth();
    if (depth <= 1)
    {
        for (int n = 0; n < 3; ++n)
        {
            first_level.region[n] = static_cast<int8_t>(n);
            first_level.connected[n] = n == 0;
        }
        return first_level;
    }
    std::vector<stair_connectivity>& branch = level_connectivity[you.branch];
    if (static_cast<int>(branch.size()) < depth)
        branch.resize(depth);
    return branch[depth - 2];
}

// Region numbers as stored: the first distinct region among the down
// staircases becomes 0, the next 1 and so on, so that any zone number fits
// the record's signed byte. Only equality between regions is ever read.
static void store_regions(const int down_region[3], stair_connectivity& rec)
{
    int seen[3];
    int distinct = 0;
    for (int n = 0; n < 3; ++n)
    {
        if (down_region[n] == -1)
        {
            rec.region[n] = -1;
            continue;
        }
        int k = 0;
        while (k < distinct && seen[k] != down_region[n])
            ++k;
        if (k == distinct)
            seen[distinct++] = down_region[n];
        rec.region[n] = static_cast<int8_t>(k);
    }
}

// The Dungeon's first level may keep fewer than three up staircases (none
// is ever added there). They lead out of the dungeon, so they need no
// numbers; a down staircase counts as reachable when its region holds one of
// them. False when no such region has a way down. The regions of the up
// staircases are the ones arrived in.
static bool record_first_dungeon_level(const int up_region[3], const int down_region[3],
                                       std::vector<bool>* reached_zones)
{
    bool reached[3] = {false, false, false};
    bool any = false;
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < 3; ++i)
            if (down_region[n] != -1 && down_region[n] == up_region[i])
                reached[n] = any = true;
    if (!any)
        return false;
    std::vector<stair_connectivity>& branch = level_connectivity[BRANCH_MAIN_DUNGEON];
    if (branch.empty())
        branch.resize(1);
    store_regions(down_region, branch[0]);
    for (int n = 0; n < 3; ++n)
        branch[0].connected[n] = reached[n];
    if (reached_zones)
    {
        reached_zones->clear();
        for (int i = 0; i < 3; ++i)
            if (up_region[i] > 0)
            {
                if (static_cast<int>(reached_zones->size()) <= up_region[i])
                    reached_zones->resize(up_region[i] + 1, false);
                (*reached_zones)[up_region[i]] = true;
            }
    }
    return true;
}

bool assign_up_stairs(std::vector<bool>* reached_zones)
{
    if (you.level_type != LEVEL_DUNGEON || current_branch().depth == -1
        || (get_branch_flags() & BFLAG_ISLANDED))
    {
        return true;
    }

    // The grid is travel's; borrowed only between its searches.
    ASSERT(!travel_search_running());
    borrow_travel_distance_grid().init(0);
    zone_flood flood(zone_passable);
    int zone = 0;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def c(x, y);
            if (travel_distance_grid(c) == 0 && flood.passable(c))
                flood.fill(c, ++zone, nullptr);
        }

    coord_def up_pos[3], down_pos[3];
    int up_region[3] = {-1, -1, -1};
    int down_region[3] = {-1, -1, -1};
    int highest = 0;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const int feat = grd[x][y];
            const int region = travel_distance_grid[x][y];
            int* regions = nullptr;
            coord_def* positions = nullptr;
            int n = 0;
            if (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III)
            {
                regions = down_region;
                positions = down_pos;
                n = feat - DNGN_STONE_STAIRS_DOWN_I;
            }
            else if (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III)
            {
                regions = up_region;
                positions = up_pos;
                n = feat - DNGN_STONE_STAIRS_UP_I;
            }
            else
                continue;
            if (regions[n] != -1)
                return false; // two staircases of one number
            regions[n] = region;
            positions[n] = coord_def(x, y);
            if (region > highest)
                highest = region;
        }

    const bool some_up_missing = up_region[0] == -1 || up_region[1] == -1 || up_region[2] == -1;
    if (some_up_missing && you.branch == BRANCH_MAIN_DUNGEON && player_branch_depth() == 1)
        return record_first_dungeon_level(up_region, down_region, reached_zones);
    if (some_up_missing)
        return false;

    std::vector<bool> region_connected(highest + 1, false);
    const bool bottom = at_branch_bottom();

    bool has_down[3] = {false, false, false};
    if (!bottom)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (down_region[j] == up_region[i])
                    has_down[i] = true;
    if (!bottom && !has_down[0] && !has_down[1] && !has_down[2])
        return false;

    stair_connectivity first_level;
    stair_connectivity& prev = previous_level_record(first_level);

    // assign_prev[i] = j: down staircase i above leads to the up staircase
    // found as number j here; assign_cur is the reverse.
    int assign_prev[3] = {-1, -1, -1};
    int assign_cur[3] = {-1, -1, -1};
    auto assign = [&](int i, int j)
    {
        assign_prev[i] = j;
        assign_cur[j] = i;
    };
    auto connect_previous_region = [&](int i)
    {
        for (int k = 0; k < 3; ++k)
            if (prev.region[k] == prev.region[i])
                prev.connected[k] = true;
    };

    // At least one reachable staircase above must lead on downwards.
    bool minimal = false;
    for (int i = 0; i < 3 && !minimal; ++i)
    {
        if (!prev.connected[i])
            continue;
        int j = -1;
        if (bottom)
            j = 0;
        else
            for (int k = 0; k < 3 && j == -1; ++k)
                if (has_down[k])
                    j = k;
        if (j == -1)
            continue;
        assign(i, j);
        region_connected[up_region[j]] = true;
        minimal = true;
    }
    if (!minimal)
        return false;

    // Unreachable regions above: lead one of their staircases into a
    // reachable region here, which makes the region above reachable too.
    for (int i = 0; i < 3; ++i)
    {
        if (assign_prev[i] != -1 || prev.connected[i])
            continue;
        bool seen_region = false;
        for (int k = 0; k < i; ++k)
            if (prev.region[k] == prev.region[i])
                seen_region = true;
        if (seen_region)
            continue;
        int j = -1;
        for (int k = 0; k < 3 && j == -1; ++k)
            if (assign_cur[k] == -1 && region_connected[up_region[k]])
                j = k;
        if (j != -1)
        {
            assign(i, j);
            connect_previous_region(i);
            continue;
        }
        for (int k = 0; k < 3 && j == -1; ++k)
            if (assign_cur[k] == -1 && has_down[k])
                j = k;
        if (j != -1)
            assign(i, j);
    }

    // Reachable staircases above: prefer regions here that no route reaches
    // yet and that lead nowhere further, so that they are reached at all.
    for (int i = 0; i < 3; ++i)
    {
        if (!prev.connected[i] || assign_prev[i] != -1)
            continue;
        for (int j = 0; j < 3; ++j)
            if (!has_down[j] && assign_cur[j] == -1 && !region_connected[up_region[j]])
            {
                assign(i, j);
                region_connected[up_region[j]] = true;
                break;
            }
    }

    // Whatever is left, in order.
    for (int i = 0; i < 3; ++i)
    {
        if (assign_prev[i] != -1)
            continue;
        int j = 0;
        while (j < 3 && assign_cur[j] != -1)
            ++j;
        ASSERT(j < 3);
        assign(i, j);
        if (region_connected[up_region[j]])
            connect_previous_region(i);
        else if (prev.connected[i])
            region_connected[up_region[j]] = true;
    }

    if (bottom)
        for (int i = 0; i < 3; ++i)
            if (!region_connected[up_region[i]])
                return false;

    const bool stairs_unique = assign_cur[1] != assign_cur[0] && assign_cur[1] != assign_cur[2];
    ASSERT(stairs_unique);

    for (int j = 0; j < 3; ++j)
        grd(up_pos[j]) = static_cast<dungeon_feature_type>(DNGN_STONE_STAIRS_UP_I + assign_cur[j]);

    std::vector<stair_connectivity>& branch = level_connectivity[you.branch];
    const int depth = player_branch_depth();
    ASSERT(depth >= 1);
    if (static_cast<int>(branch.size()) < depth)
        branch.resize(depth);
    stair_connectivity& rec = branch[depth - 1];
    store_regions(down_region, rec);
    for (int n = 0; n < 3; ++n)
        rec.connected[n] = down_region[n] != -1 && region_connected[down_region[n]];
    if (reached_zones)
        *reached_zones = region_connected;
    return true;
}
