#include "levelgen/dgn_stairs.h"

#include <vector>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_flood.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_stair_links.h"
#include "levelgen/dgn_zones.h"
#include "levelgen/dungeon.h"
#include "levelgen/level_connectivity.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_terrain.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10463 $");

// At most this many staircases of a kind are listed; any further ones stay.
static constexpr int MAX_LISTED_STAIRS = 20;

static bool on_vault_cell(const coord_def& c) { return !map_mask_allows(c, MMT_VAULT); }

static void drop_stair(std::vector<coord_def>& list, int e, int replacement)
{
    grd(list[e]) = static_cast<dungeon_feature_type>(replacement);
    list[e] = list.back();
    list.pop_back();
}

// Removes staircases of the list that staircase i reaches, by the feature
// they hold, while more than three remain.
static void thin_reachable_stairs(std::vector<coord_def>& list, bool keep_map_stairs,
                                  int replacement)
{
    for (size_t i = 0; i < list.size() && list.size() > 3; ++i)
        for (size_t e = i + 1; e < list.size() && list.size() > 3;)
        {
            if (keep_map_stairs && on_vault_cell(list[e]))
            {
                ++e;
                continue;
            }
            feature_grid_flood flood(grd, flood_bound_in_bounds);
            flood.add_feat(grd(list[e]));
            const dungeon_feature_type own = grd(list[i]);
            grd(list[i]) = DNGN_FLOOR;
            const coord_def found = flood.find_first_from(list[i], map_mask);
            grd(list[i]) = own;
            if (found.x != 0)
                drop_stair(list, static_cast<int>(e), replacement);
            else
                ++e;
        }
}

// Fixes one kind; false when a surplus could only have come off maps.
static bool fixup_stair_kind(std::vector<coord_def>& list, bool keep_map_stairs, int base,
                             int replacement, bool add_missing)
{
    thin_reachable_stairs(list, keep_map_stairs, replacement);

    while (list.size() > 3)
    {
        const int c = static_cast<int>(list.size());
        int e = random2(c);
        if (keep_map_stairs)
        {
            int tried = 0;
            while (tried < c && on_vault_cell(list[e]))
            {
                e = (e + 1) % c;
                ++tried;
            }
            if (tried == c)
                return false;
        }
        drop_stair(list, e, replacement);
    }

    if (list.empty())
        return true;

    if (add_missing)
        while (list.size() < 3)
        {
            coord_def c;
            int draws = 0;
            do
            {
                if (++draws > STAIR_FLOOR_DRAW_LIMIT)
                {
                    level_vetoed = true;
                    return true;
                }
                c.x = random2(GXM);
                c.y = random2(GYM);
            } while (grd(c) != DNGN_FLOOR);
            grd(c) = static_cast<dungeon_feature_type>(base);
            list.push_back(c);
        }

    if (list.size() != 3)
        return true; // the first Dungeon level's single way out

    const size_t num_stairs = list.size();
    ASSERT(num_stairs == 3);
    const std::vector<coord_def>& stair_list = list;
    for (int g = 0; g <= 3; ++g)
    {
        const int s1 = g % 3;
        const int s2 = (s1 + 1) % 3;
        ASSERT(grd(stair_list[s2]) >= base && grd(stair_list[s2]) <= base + 3);
        if (grd(stair_list[s2]) == grd(stair_list[s1]))
        {
            const int feat = grd(stair_list[s2]);
            grd(stair_list[s2]) = static_cast<dungeon_feature_type>(base + (feat - base + 1) % 3);
        }
    }
    return true;
}

bool fixup_stair_counts(bool keep_map_stairs)
{
    std::vector<coord_def> up, down;
    for (int x = 1; x < GXM; ++x)
        for (int y = 1; y < GYM; ++y)
        {
            const int feat = grd[x][y];
            if (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III
                && down.size() < MAX_LISTED_STAIRS)
            {
                down.emplace_back(x, y);
            }
            else if (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III
                     && up.size() < MAX_LISTED_STAIRS)
            {
                up.emplace_back(x, y);
            }
        }

    const bool zot = player_in_branch(BRANCH_REALM_OF_ZOT);
    const bool first_dungeon_level =
        player_in_branch(BRANCH_MAIN_DUNGEON) && player_branch_depth() == 1;

    bool result =
        fixup_stair_kind(up, keep_map_stairs, DNGN_STONE_STAIRS_UP_I,
                         zot ? DNGN_GRANITE_STATUE : DNGN_ESCAPE_HATCH_UP, !first_dungeon_level);
    if (level_vetoed)
        return result;
    if (!fixup_stair_kind(down, keep_map_stairs, DNGN_STONE_STAIRS_DOWN_I,
                          zot ? DNGN_GRANITE_STATUE : DNGN_ESCAPE_HATCH_DOWN, true))
    {
        result = false;
    }
    return result;
}

// A floor cell of the zone becomes an escape hatch down: the first of up to
// 2000 random draws that lands on one, else the first in row order; false
// when the zone has no floor cell.
static bool put_hatch_in_zone(int zone)
{
    for (int tries = 0; tries < 2000; ++tries)
    {
        const int hx = random2(GXM);
        const int hy = random2(GYM);
        if (grd[hx][hy] == DNGN_FLOOR && travel_distance_grid[hx][hy] == zone)
        {
            grd[hx][hy] = DNGN_ESCAPE_HATCH_DOWN;
            return true;
        }
    }
    for (int hy = 0; hy < GYM; ++hy)
        for (int hx = 0; hx < GXM; ++hx)
            if (grd[hx][hy] == DNGN_FLOOR && travel_distance_grid[hx][hy] == zone)
            {
                grd[hx][hy] = DNGN_ESCAPE_HATCH_DOWN;
                return true;
            }
    return false;
}

// Every zone without a way down, and without a hatch down of its own, gets
// an escape hatch down on one of its floor cells, so that no walk from the
// stairs ends in it; false when such a zone has no floor cell.
static bool add_hatches_to_dead_ends()
{
    // The grid is travel's; borrowed only between its searches.
    ASSERT(!travel_search_running());
    borrow_travel_distance_grid().init(0);
    zone_flood flood(zone_passable_unmasked);
    int zone = 0;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def c(x, y);
            if (travel_distance_grid(c) != 0 || !flood.passable(c))
                continue;
            ++zone;
            auto way_down = [](const coord_def& p)
            { return is_down_exit_feature(grd(p)) || grd(p) == DNGN_ESCAPE_HATCH_DOWN; };
            if (!flood.fill(c, zone, way_down) && !put_hatch_in_zone(zone))
                return false;
        }
    return true;
}

// The ways into other places: branches, the Hells, the Abyss, Pandemonium,
// Labyrinths and portals.
static bool is_level_entrance(int feat)
{
    return is_branch_entrance_feature(feat) || is_special_area_entrance(feat);
}

// True when a walk from c (doors and hidden doors passable) meets a way up.
static bool walks_to_way_up(const coord_def& c)
{
    // The grid is travel's; borrowed only between its searches.
    ASSERT(!travel_search_running());
    borrow_travel_distance_grid().init(0);
    zone_flood flood(zone_passable);
    return flood.fill(c, 1, [](const coord_def& p) { return is_up_exit_feature(grd(p)); });
}

// Moves the entrance at a cell to a floor cell outside maps that passes the
// test (up to 2000 random draws, then the first in row order). An entrance
// inside a map, one with a marker (a portal's destination, a gate's arrival)
// or one with no such cell to go to stays: false.
template <typename cell_test>
static bool move_entrance(const coord_def& at, const cell_test& wanted)
{
    if (on_vault_cell(at) || !env.markers.get_markers_at(at).empty())
        return false;
    auto fits = [&wanted](const coord_def& c)
    { return grd(c) == DNGN_FLOOR && !on_vault_cell(c) && wanted(c); };
    coord_def to(-1, -1);
    for (int tries = 0; tries < 2000 && to.x < 0; ++tries)
    {
        const int x = random2(GXM);
        const coord_def c(x, random2(GYM));
        if (fits(c))
            to = c;
    }
    for (int y = 0; y < GYM && to.x < 0; ++y)
        for (int x = 0; x < GXM && to.x < 0; ++x)
            if (fits(coord_def(x, y)))
                to = coord_def(x, y);
    if (to.x < 0)
        return false;
    grd(to) = grd(at);
    grd(at) = DNGN_FLOOR;
    return true;
}

// An entrance no walk from a way up reaches moves to a cell from which one
// does; false (the level is vetoed) when it cannot.
static bool reach_entrance(const coord_def& at)
{
    return walks_to_way_up(at) || move_entrance(at, walks_to_way_up);
}

static bool is_rune(const item_record& item)
{
    return item.quantity > 0 && item.base_type == OBJ_MISCELLANY
           && item.sub_type == MISC_RUNE_OF_ZOT && in_bounds(item.pos);
}

// A way up of the right zone is not enough: the staircase there may be one
// that no route from the top of the branch leads to. Once the staircases are
// numbered, travel's grid holds the zones and reached says which of them a
// route arrives in; an entrance of another zone moves into one of those, and
// a rune of another zone (it lies in its map) vetoes the level.
static bool entrances_and_runes_arrived_at(const std::vector<bool>& reached)
{
    auto arrived = [&reached](const coord_def& c)
    {
        const int zone = travel_distance_grid(c);
        return zone > 0 && zone < static_cast<int>(reached.size()) && reached[zone];
    };
    for (const item_record& item : mitm)
        if (is_rune(item) && !arrived(item.pos))
            return false;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def c(x, y);
            if (is_level_entrance(grd(c)) && !arrived(c) && !move_entrance(c, arrived))
                return false;
        }
    return true;
}

void verify_level_connectivity(int maps_placed_before)
{
    if (level_vetoed)
        return;

    const bool islanded = (get_branch_flags() & BFLAG_ISLANDED) != 0;
    const bool dungeon = you.level_type == LEVEL_DUNGEON;

    // Maps placed after the layout must not have split the level, and on an
    // ordinary Dungeon-kind level every zone needs a way out; one count of
    // the zones answers both.
    const bool maps_may_split =
        dgn_zones != 0 && static_cast<int>(placed_maps.size()) != maps_placed_before;
    const bool exits_needed = dungeon && !islanded;
    if (maps_may_split || exits_needed)
    {
        const zone_tally tally = tally_disconnected_zones();
        if ((maps_may_split && tally.zones > dgn_zones) || (exits_needed && tally.stairless > 0))
        {
            level_vetoed = true;
            return;
        }
    }

    if (!fixup_stair_counts(true) && !level_vetoed)
        fixup_stair_counts(false);
    if (level_vetoed)
        return;

    // On an ordinary level every way elsewhere must be reached on foot from
    // a way up; on the other kinds of level, where the arrival is not by
    // the stairs, a branch entrance needs some staircase.
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def c(x, y);
            if (dungeon ? !is_level_entrance(grd(c)) : !is_branch_entrance_feature(grd(c)))
                continue;
            if (dungeon)
            {
                if (!reach_entrance(c))
                {
                    level_vetoed = true;
                    return;
                }
                continue;
            }
            feature_grid_flood flood(grd, flood_bound_in_bounds);
            for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_UP_III; ++f)
                if (f != DNGN_ESCAPE_HATCH_DOWN)
                    flood.add_feat(f);
            if (flood.find_first_from(c, map_mask).x == 0)
            {
                level_vetoed = true;
                return;
            }
        }

    bool ok;
    if (islanded || !dungeon)
        ok = true;
    else if (at_branch_bottom())
        ok = count_disconnected_zones(true) == 0;
    else
        ok = add_hatches_to_dead_ends();

    if (!ok)
    {
        level_vetoed = true;
        return;
    }

    // The numbering may mark staircases of the level above as reached
    // through this attempt's layout, also when it then fails; an attempt
    // rejected from here on gives them back, since the next attempt builds
    // another layout and must not count on routes through this one.
    stair_connectivity* above = nullptr;
    stair_connectivity above_before;
    const int depth = dungeon ? player_branch_depth() : 0;
    if (depth >= 2 && static_cast<int>(level_connectivity[you.branch].size()) >= depth)
    {
        above = &level_connectivity[you.branch][depth - 2];
        above_before = *above;
    }
    std::vector<bool> reached_zones;
    if (!assign_up_stairs(&reached_zones)
        || (dungeon && !islanded && !entrances_and_runes_arrived_at(reached_zones)))
    {
        level_vetoed = true;
        if (above)
            *above = above_before;
    }
}

// A hatch lands on the floor cell nearest the old position among the cells
// a stone staircase reaches, so that the arrival is not cut off.
static coord_def nearest_floor_linked_to_stairs(const coord_def& from)
{
    // The grid is travel's; borrowed only between its searches.
    ASSERT(!travel_search_running());
    FixedArray<int, GXM, GYM>& grid = borrow_travel_distance_grid();
    grid.init(0);
    set_travel_terrain_for_player(false);
    coord_def best(0, 0);
    int best_dist = -1;
    std::vector<coord_def> queue;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            if (grid[x][y] || !grid_is_stone_stair(grd[x][y]))
                continue;
            queue.assign(1, coord_def(x, y));
            grid[x][y] = 1;
            for (size_t head = 0; head < queue.size(); ++head)
            {
                const coord_def c = queue[head];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const coord_def n(c.x + dx, c.y + dy);
                        if (!map_bounds(n) || grid(n) || !connectable_cell(n))
                            continue;
                        grid(n) = 1;
                        queue.push_back(n);
                        if (grd(n) != DNGN_FLOOR)
                            continue;
                        const int d = (n - from).abs();
                        if (best_dist < 0 || d < best_dist)
                        {
                            best = n;
                            best_dist = d;
                        }
                    }
            }
        }
    return best;
}

// A random cell holding the feature (any open feature, floor and above,
// for NUM_FEATURES), map cells included; count is the number of such cells.
static coord_def random_open_cell(int feature, int& count)
{
    coord_def taken(0, 0);
    for (int cx = 0; cx < GXM; ++cx)
        for (int cy = 0; cy < GYM; ++cy)
        {
            const int f = grd[cx][cy];
            if (feature == NUM_FEATURES ? f < DNGN_FLOOR : f != feature)
                continue;
            if (one_chance_in(++count))
                taken = coord_def(cx, cy);
        }
    return taken;
}

// The n-th offset of the search around the old position: 0, 1, -1, 2, -2...
static int search_offset(int n) { return n % 2 ? (n + 1) / 2 : -((n + 1) / 2); }

coord_def find_arrival_position(int feature, int x, int y, bool find_closest)
{
    if (feature == DNGN_EXIT_PORTAL_VAULT)
    {
        const coord_def p = find_feature_marker(DNGN_EXIT_PORTAL_VAULT);
        if (in_bounds(p))
        {
            if (map_marker* mark = env.markers.find_marker(p, MARKER_FEATURE))
                env.markers.remove_marker(mark);
            return p;
        }
        feature = DNGN_FLOOR;
    }

    if (is_hatch_feature(feature))
    {
        const coord_def p = nearest_floor_linked_to_stairs(coord_def(x, y));
        if (in_bounds(p))
            return p;
    }

    if (feature == DNGN_STONE_ARCH)
    {
        const coord_def p = find_feature_marker(DNGN_STONE_ARCH);
        if (in_bounds(p) && grd(p) == DNGN_STONE_ARCH)
            return p;
    }

    if (feature == DNGN_ENTER_LABYRINTH)
    {
        const coord_def p = find_feature_marker(DNGN_ENTER_LABYRINTH);
        if (in_bounds(p))
            return p;
        feature = DNGN_FLOOR;
    }

    if (feature == current_branch().exit_stairs)
    {
        const coord_def p = find_feature_marker(DNGN_STONE_STAIRS_UP_I);
        if (in_bounds(p) && grd(p) == feature)
            return p;
    }

    const coord_def origin = in_bounds(x, y) ? coord_def(x, y) : coord_def(0, 0);
    coord_def taken(0, 0);
    int count = 0;
    int best = 11301;
    auto search = [&](auto wanted, bool closest_only)
    {
        for (int m = 0; m < GXM; ++m)
            for (int n = 0; n < GYM; ++n)
            {
                const int cx = (origin.x + search_offset(m) + GXM) % GXM;
                const int cy = (origin.y + search_offset(n) + GYM) % GYM;
                if (!wanted(grd[cx][cy]))
                    continue;
                ++count;
                const int d = (cx - origin.x) * (cx - origin.x) + (cy - origin.y) * (cy - origin.y);
                bool take;
                if (closest_only)
                    take = find_closest ? d < best : one_chance_in(count);
                else
                    take = (find_closest && d < best) || one_chance_in(count);
                if (take)
                {
                    taken = coord_def(cx, cy);
                    best = d;
                }
            }
    };

    search([feature](int f) { return f == feature; }, true);

    if (!count)
    {
        best = 11301;
        const int low =
            feature < DNGN_STONE_STAIRS_UP_I ? DNGN_STONE_STAIRS_DOWN_I : DNGN_STONE_STAIRS_UP_I;
        search([low](int f) { return f >= low && f <= low + 3; }, false);
    }

    if (!count)
    {
        for (int cx = 0; cx < GXM; ++cx)
            for (int cy = 0; cy < GYM; ++cy)
            {
                const coord_def c(cx, cy);
                if (grd(c) < DNGN_FLOOR)
                    continue;
                if (you.level_type != LEVEL_DUNGEON && !map_mask_allows(c, MMT_VAULT))
                    continue;
                if (one_chance_in(++count))
                    taken = c;
            }
        const coord_def p = find_feature_marker(feature);
        if (in_bounds(p))
            return p;
        if (you.level_type == LEVEL_PORTAL_VAULT && feature != DNGN_STONE_ARCH)
            return find_arrival_position(DNGN_STONE_ARCH, x, y, find_closest);
        // A level that is one map from edge to edge (a portal vault) has
        // no open cell outside it; the player still has to land, so take
        // a map cell: plain floor where there is any, else any open cell.
        if (!count)
            taken = random_open_cell(DNGN_FLOOR, count);
        if (!count)
            taken = random_open_cell(NUM_FEATURES, count);
        const bool found = count > 0;
        ASSERT(found);
    }
    return taken;
}
