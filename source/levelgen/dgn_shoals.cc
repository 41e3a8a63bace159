// The Shoals: the laid-out level flooded into a sea, raised islands of
// floor that form exactly their number of land masses, shallow shores grown
// around them, and the stairs (on the branch's last level, the up stairs,
// the rune map and the place maps on the islands). Shops and entrances to
// labyrinths and portal vaults survive the flood.
#include "levelgen/dgn_shoals.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_support.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/maps.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10612 $");

constexpr int MAX_ISLANDS = 10;
constexpr int ISLAND_ROUNDS = 100;
// The sea covers SEA_LOW <= x, y and x < SEA_X_END, y < SEA_Y_END.
constexpr int SEA_LOW = 6;
constexpr int SEA_X_END = GXM - SEA_LOW;
constexpr int SEA_Y_END = GYM - SEA_LOW;
// The separation between centres falls until one fits; this bound is never
// reached in practice and only keeps the search finite.
constexpr int CENTRE_DRAWS = 100000;
constexpr int STAIR_DRAWS = 100000;

static void set_feature(int x, int y, int feat)
{
    grd[x][y] = static_cast<dungeon_feature_type>(feat);
}

// The shops and entrances of the level before the flood, row by row.
static std::vector<std::pair<coord_def, int>> save_critical_features()
{
    std::vector<std::pair<coord_def, int>> saved;
    for (int y = 1; y <= GYM - 2; ++y)
        for (int x = 1; x <= GXM - 2; ++x)
            if (is_critical_feature(grd[x][y]))
                saved.emplace_back(coord_def(x, y), grd[x][y]);
    return saved;
}

// A centre at least roughly sep (squared) from the earlier ones; the
// separation relaxes with every candidate.
static coord_def island_centre(const std::vector<coord_def>& earlier, int islands, int rx, int ry,
                               int sep)
{
    coord_def c;
    for (int draw = 0; draw < CENTRE_DRAWS; ++draw)
    {
        c.x = random2(GXM - 1 - 2 * rx) + rx;
        c.y = random2(GYM - 1 - 2 * ry) + ry;
        const bool ok =
            std::none_of(earlier.begin(), earlier.end(),
                         [&](const coord_def& e) { return distance_squared(c, e) < sep; });
        if (sep && !one_chance_in(islands))
            --sep;
        if (ok)
            break;
    }
    return c;
}

// Raises one island; returns its core, the cell carved nearest its centre
// (the first such in carving order), or (0, 0) when nothing of it lies in
// the sea. Every cell within the inner half of the island's reach is land,
// so the core lies in the island's main body.
static coord_def carve_island(const coord_def& c, int rx, int ry)
{
    const int area = rx * rx * ry * ry;
    coord_def core(0, 0);
    int core_reach = 0;
    for (int x = std::max(SEA_LOW, c.x - rx); x < std::min(c.x + rx, SEA_X_END); ++x)
        for (int y = std::max(SEA_LOW, c.y - ry); y < std::min(c.y + ry, SEA_Y_END); ++y)
        {
            const int ey = c.y - y, ex = c.x - x;
            const int reach = ey * ey * rx * rx + ex * ex * ry * ry;
            const int rolled = roll_dice(2, area) / 4;
            const int wobble = random2(3);
            if (reach <= rolled + wobble + area / 2)
            {
                set_feature(x, y, DNGN_FLOOR);
                if (core.origin() || reach < core_reach)
                {
                    core = coord_def(x, y);
                    core_reach = reach;
                }
            }
        }
    return core;
}

// The land masses that hold an island's core, counted; every other speck of
// land the ragged shores left apart sinks back into the sea.
static int keep_island_masses(const std::vector<coord_def>& cores)
{
    area_marks marks;
    marks.init(0);
    for (int x = SEA_LOW; x < SEA_X_END; ++x)
        for (int y = SEA_LOW; y < SEA_Y_END; ++y)
            if (is_water_feature(grd[x][y]))
                marks[x][y] = 1;
    int masses = 0;
    for (const coord_def& core : cores)
        if (!core.origin() && !marks(core))
        {
            ++masses;
            mark_connected_area(SEA_LOW, core.x, core.y, marks);
        }
    for (int x = SEA_LOW; x < SEA_X_END; ++x)
        for (int y = SEA_LOW; y < SEA_Y_END; ++y)
            if (!marks[x][y])
                set_feature(x, y, DNGN_DEEP_WATER);
    return masses;
}

// Floods the sea and raises the islands until each forms a land mass of its
// own, or the rounds run out; the specks apart from the islands sink. Only
// islands that merge cost another round.
static std::vector<coord_def> raise_islands(int islands, int radius)
{
    std::vector<coord_def> centres;
    std::vector<coord_def> cores;
    for (int round = 0; round < ISLAND_ROUNDS; ++round)
    {
        for (int x = SEA_LOW; x < SEA_X_END; ++x)
            for (int y = SEA_LOW; y < SEA_Y_END; ++y)
                set_feature(x, y, DNGN_DEEP_WATER);

        centres.clear();
        cores.clear();
        for (int i = 0; i < islands; ++i)
        {
            const int t = roll_dice(3, radius) + 2 * radius;
            const int ry = std::clamp(t / 4, 4, 32);
            const int rx = std::min(ry + roll_dice(2, ry) / 3, 37);
            const int sep = (islands / 3 + 2) * radius * radius;
            centres.push_back(island_centre(centres, islands, rx, ry, sep));
            cores.push_back(carve_island(centres.back(), rx, ry));
        }
        if (keep_island_masses(cores) == islands)
            break;
    }
    return centres;
}

static void grow_shores()
{
    for (int x = SEA_LOW; x < SEA_X_END; ++x)
        for (int y = SEA_LOW; y < SEA_Y_END; ++y)
            if (grd[x][y] == DNGN_DEEP_WATER)
            {
                const int n = count_neighbours(x, y, DNGN_FLOOR);
                if (random2(random2(3) + 1) < n)
                    set_feature(x, y, DNGN_SHALLOW_WATER);
            }

    for (int tries = 0; tries < 8; ++tries)
    {
        const int w = random2(3) + 3;
        const int h = random2(3) + 3;
        const int px = random2(58) + 8;
        const int py = random2(48) + 8;
        if (count_feature_in_box(px, py, px + w, py + h, DNGN_DEEP_WATER) != w * h)
            continue;
        for (int x = px; x < px + w; ++x)
            for (int y = py; y < py + h; ++y)
                if (!one_chance_in(3))
                    set_feature(x, y, DNGN_SHALLOW_WATER);
    }

    // Shallow water spreads into the deep sea from its marked cells; the
    // cells turning in a round are marked apart so that they do not feed
    // that same round.
    replace_in_box(SEA_LOW, SEA_LOW, SEA_X_END, SEA_Y_END, DNGN_SHALLOW_WATER, DNGN_WATER_STUCK);
    for (int round = 0; round < 6; ++round)
    {
        for (int x = SEA_LOW; x < SEA_X_END; ++x)
            for (int y = SEA_LOW; y < SEA_Y_END; ++y)
                if (grd[x][y] == DNGN_DEEP_WATER)
                {
                    const int m = count_neighbours(x, y, DNGN_WATER_STUCK);
                    if (random2(m) > 1 && coinflip())
                        set_feature(x, y, DNGN_LAVA);
                }
        replace_in_box(SEA_LOW, SEA_LOW, SEA_X_END, SEA_Y_END, DNGN_LAVA, DNGN_WATER_STUCK);
    }
    replace_in_box(SEA_LOW, SEA_LOW, SEA_X_END, SEA_Y_END, DNGN_WATER_STUCK, DNGN_SHALLOW_WATER);
}

// A random floor cell becomes the stair; without any floor the attempt is
// vetoed.
static void place_stair_on_floor(int stair)
{
    for (int draw = 0; draw < STAIR_DRAWS; ++draw)
    {
        const int x = random2(GXM);
        const int y = random2(GYM);
        if (grd[x][y] == DNGN_FLOOR)
        {
            set_feature(x, y, stair);
            return;
        }
    }
    level_vetoed = true;
}

static bool row_of_three_is_free(const coord_def& c)
{
    for (int dx = -1; dx <= 1; ++dx)
        if (is_critical_feature(grd[c.x + dx][c.y]))
            return false;
    return true;
}

// The branch's last level: the three up stairs in a row on one island, the
// rune map on island 1 and a place map on each further island.
static void furnish_last_level(int level_number, const std::vector<coord_def>& centres)
{
    size_t stairs_on = 0;
    while (stairs_on < centres.size() && !row_of_three_is_free(centres[stairs_on]))
        ++stairs_on;
    if (stairs_on == centres.size())
    {
        stairs_on = 0;
        const coord_def& c = centres[0];
        mprf_channel(MSGCH_ERROR, "Clobbering critical features: %d %d %d.", grd[c.x][c.y],
                     grd[c.x + 1][c.y], grd[c.x - 1][c.y]);
    }
    const coord_def& s = centres[stairs_on];
    set_feature(s.x, s.y, DNGN_STONE_STAIRS_UP_I);
    set_feature(s.x + 1, s.y, DNGN_STONE_STAIRS_UP_II);
    set_feature(s.x - 1, s.y, DNGN_STONE_STAIRS_UP_III);

    // A level without its rune is worth another attempt; only the last
    // attempts, which place no random maps, keep one that lacks it.
    const map_def* vault =
        needed_map(random_map_for_tag("shoal_rune", false), "tagged \"shoal_rune\"");
    if (!vault)
        return;
    if (!place_and_link(level_number, vault, -1, false, false,
                        centres.size() > 1 ? centres[1] : coord_def(-1, -1))
        && use_random_maps)
    {
        level_vetoed = true;
        return;
    }

    for (size_t k = 2; k < centres.size(); ++k)
    {
        const map_def* map = nullptr;
        for (int ask = 0; ask < SHOALS_PLACE_MAP_ASKS && !map; ++ask)
            map = choose_place_vault();
        if (map)
            place_and_link(level_number, map, -1, false, false, centres[k]);
    }
}

void shoals_level(int level_number)
{
    const std::vector<std::pair<coord_def, int>> critical = save_critical_features();
    dgn_Build_Method += make_stringf(" shoals [%d]", level_number);
    dgn_Layout_Type = "shoals";

    const bool last = at_branch_bottom();
    int islands = player_branch_depth() + 1;
    if (last)
        islands += random2(3);
    islands = std::min(islands, MAX_ISLANDS);
    const int radius = islands == 2 ? 20 : 50 / islands;

    const std::vector<coord_def> centres = raise_islands(islands, radius);
    grow_shores();

    for (const auto& [cell, feat] : critical)
        set_feature(cell.x, cell.y, feat);

    if (!last)
    {
        for (int k = 0; k < 3; ++k)
        {
            place_stair_on_floor(DNGN_STONE_STAIRS_DOWN_I + k);
            place_stair_on_floor(DNGN_STONE_STAIRS_UP_I + k);
        }
        return;
    }
    furnish_last_level(level_number, centres);
}
