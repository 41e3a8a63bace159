// The shipped level maps at work: every level of every branch generated from
// fixed seeds with the game's own map files loaded, the levels that need a
// fixed structure (the Temple, the branches' rune levels, the Orb's level)
// checked for what they must hold and for a way to it from the stairs, and
// text dumps of sample levels with the maps placed on them.
#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "items/itemprop.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "map_list_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "shipped_levels_fixture.h"
#include "temp_files.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"

namespace
{
// A cell a walker without flight or swimming can stand on; doors count,
// hidden ones too, since searching finds them.
bool walkable(int feat)
{
    if (feat == DNGN_CLOSED_DOOR || feat == DNGN_SECRET_DOOR)
        return true;
    return !grid_is_solid(feat) && !is_deep_liquid_feature(feat);
}

// Every cell reachable on foot from the first stone up staircase (or, on a
// level without one, from the first other staircase or the way out of
// Hell).
std::vector<std::vector<bool>> reachable_from_stairs()
{
    std::vector<std::vector<bool>> seen(GXM, std::vector<bool>(GYM, false));
    coord_def start(-1, -1);
    for (int pass = 0; pass < 2 && start.x < 0; ++pass)
        for (int y = 1; y < GYM - 1 && start.x < 0; ++y)
            for (int x = 1; x < GXM - 1 && start.x < 0; ++x)
            {
                const int f = grd[x][y];
                if (pass == 0 ? grid_is_stone_stair(f) && f >= DNGN_STONE_STAIRS_UP_I
                              : grid_is_staircase(f) || f == DNGN_EXIT_HELL)
                {
                    start = coord_def(x, y);
                }
            }
    if (start.x < 0)
        return seen;
    std::deque<coord_def> queue{start};
    seen[start.x][start.y] = true;
    while (!queue.empty())
    {
        const coord_def c = queue.front();
        queue.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def n(c.x + dx, c.y + dy);
                if (n.x < 0 || n.y < 0 || n.x >= GXM || n.y >= GYM || seen[n.x][n.y])
                    continue;
                if (!walkable(grd[n.x][n.y]))
                    continue;
                seen[n.x][n.y] = true;
                queue.push_back(n);
            }
    }
    return seen;
}

// The items on the floor whose class and (for 255 any) sub type match.
std::vector<const item_record*> floor_items(int base_type, int sub_type = 255)
{
    std::vector<const item_record*> found;
    for (const item_record& item : mitm)
        if (is_valid_item(item) && item.base_type == base_type
            && (sub_type == 255 || item.sub_type == sub_type) && in_bounds(item.pos))
        {
            found.push_back(&item);
        }
    return found;
}

// Glyphs that a walker cannot cross: walls, statues, the idol, deep water
// and lava. Keyed glyphs count as open (they stand for altars, fountains,
// floor and monsters in the shipped maps).
bool glyph_blocks(const map_def& map, int glyph)
{
    if (map.find_glyph_spec(glyph))
        return false;
    return glyph == ' ' || strchr("xXcvbamnowlGFISH", glyph) != nullptr;
}

// The cells of a resolved map that hold something to find (altars, runes,
// the Orb, items, monsters, traps) and that no walker coming in through the
// map's exits can reach. The exits are its '@' cells and the doors on its
// border, or, when it has none, every open cell of its edge and every open
// cell beside a blank (where the builder may join it).
std::vector<coord_def> unreachable_contents(const map_def& map)
{
    const int w = map.map.width(), h = map.map.height();
    auto at = [&](int x, int y)
    { return x < 0 || y < 0 || x >= w || y >= h ? ' ' : map.map.glyph(x, y); };
    std::vector<std::vector<bool>> seen(w, std::vector<bool>(h, false));
    std::deque<coord_def> queue;
    for (int pass = 0; pass < 2 && queue.empty(); ++pass)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const int g = at(x, y);
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                // Exits and doors on the edge; in a map that is the whole
                // level, the staircases and the arch the player arrives on.
                bool start = g == '@' || (border && (g == '+' || g == '='))
                             || (map.orient == MAP_ENCOMPASS
                                 && (strchr("{([<})]>", g) != nullptr || g == 'A'));
                if (pass == 1 && !glyph_blocks(map, g))
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            start = start || at(x + dx, y + dy) == ' ';
                if (start)
                {
                    seen[x][y] = true;
                    queue.push_back(coord_def(x, y));
                }
            }
    while (!queue.empty())
    {
        const coord_def c = queue.front();
        queue.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const int x = c.x + dx, y = c.y + dy;
                if (x < 0 || y < 0 || x >= w || y >= h || seen[x][y] || glyph_blocks(map, at(x, y)))
                    continue;
                seen[x][y] = true;
                queue.push_back(coord_def(x, y));
            }
    }
    std::vector<coord_def> lost;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int g = at(x, y);
            const bool content =
                strchr("BCOPZ|*$%R^~0123456789defghijk", g) != nullptr || map.find_glyph_spec(g);
            if (g != ' ' && content && !seen[x][y])
                lost.push_back(coord_def(x, y));
        }
    return lost;
}

std::string placed_map_names()
{
    std::string names;
    for (const vault_placement& p : placed_maps)
        names += make_stringf(" %s@(%d,%d)", p.map.name.c_str(), p.pos.x, p.pos.y);
    return names;
}

// The dumps go beside the test executable, in level_dumps/, for a reader to
// look at; nothing checks them.
void write_dump(const std::string& name)
{
    const std::filesystem::path dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "level_dumps";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / (name + ".txt"));
    out << env.properties["level_id_key"].get_string() << ": "
        << env.properties["build_method_key"].get_string() << "\nmaps:" << placed_map_names()
        << "\n"
        << grid_picture();
}

std::string file_name_for(const std::string& place)
{
    std::string name = place;
    std::replace(name.begin(), name.end(), ':', '_');
    return "smoke_" + name;
}
} // namespace

TEST_F(ShippedLevelsTest, EveryLevelOfEveryBranchIsBuilt)
{
    // One game's worth: the used map names carry over from level to level,
    // as they do in play.
    int levels = 0, with_maps = 0;
    std::set<std::string> maps_seen;
    for (int branch = 0; branch < NUM_BRANCHES; ++branch)
        for (int depth = 1; depth <= branches[branch].depth; ++depth)
        {
            const std::string place = make_stringf("%s:%d", branches[branch].abbreviation, depth);
            SCOPED_TRACE(place);
            seed_random(4000 + 37 * branch + depth);
            ASSERT_TRUE(build(branch, depth)) << place;
            // A branch of one level goes by its name alone.
            EXPECT_EQ(branches[branch].depth == 1 ? branches[branch].abbreviation : place,
                      env.properties["level_id_key"].get_string());
            ++levels;
            if (!placed_maps.empty())
                ++with_maps;
            for (const vault_placement& p : placed_maps)
                maps_seen.insert(p.map.name);
            if (!placed_maps.empty()
                && (depth == 1 || depth % 5 == 0 || depth == branches[branch].depth))
                write_dump(file_name_for(place));
        }
    // The other level types, as far as their builders go.
    for (const int type : {LEVEL_LABYRINTH, LEVEL_ABYSS, LEVEL_PANDEMONIUM})
    {
        SCOPED_TRACE(make_stringf("level type %d", type));
        seed_random(9000 + type);
        ASSERT_TRUE(build(BRANCH_MAIN_DUNGEON, 15, type));
    }

    // Vaults turn up on a fair share of the levels, and many different ones.
    EXPECT_GE(with_maps, levels / 4) << with_maps << " of " << levels;
    EXPECT_GE(maps_seen.size(), 25u);
}

TEST_F(ShippedLevelsTest, EveryShippedMapResolvesWithItsContentsWithinReach)
{
    int checked = 0;
    for (const map_def& shipped : map_list)
    {
        if (shipped.has_tag("dummy"))
            continue;
        SCOPED_TRACE(shipped.name);
        // Transformers draw afresh each time: several draws per map.
        for (int seed = 1; seed <= 6; ++seed)
        {
            map_def map = shipped;
            if (map.index_only)
                map.load_body();
            seed_random(seed);
            map.reinit();
            ASSERT_EQ("", map.run_lua(true));
            map.fixup();
            ASSERT_EQ("", map.resolve());
            EXPECT_TRUE(map.test_validate(false));
            const std::vector<coord_def> lost = unreachable_contents(map);
            std::string rows;
            for (int y = 0; y < map.map.height(); ++y)
            {
                for (int x = 0; x < map.map.width(); ++x)
                    rows += static_cast<char>(map.map.glyph(x, y));
                rows += '\n';
            }
            EXPECT_TRUE(lost.empty())
                << "seed " << seed << ": " << lost.size() << " cells cut off, the first at "
                << lost[0].x << "," << lost[0].y << "\n"
                << rows;
            if (!lost.empty())
                break;
        }
        ++checked;
    }
    EXPECT_GE(checked, 60);
}

TEST_F(ShippedLevelsTest, TheTempleHoldsEveryGodsAltarWithinReach)
{
    for (const int seed : {11, 12, 13})
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        new_game(seed);
        ASSERT_TRUE(build(BRANCH_ECUMENICAL_TEMPLE, 1));
        ASSERT_TRUE(placed("temple_")) << placed_map_names();
        const auto reach = reachable_from_stairs();
        std::set<int> altars;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (is_altar_feature(grd[x][y]))
                {
                    altars.insert(grd[x][y]);
                    EXPECT_TRUE(reach[x][y]) << "altar at " << x << "," << y << "\n"
                                             << grid_picture();
                }
        EXPECT_EQ(static_cast<size_t>(LAST_ALTAR_FEATURE - DNGN_ALTAR_ZIN + 1), altars.size());
        if (seed == 11)
            write_dump("smoke_temple");
    }
}

TEST_F(ShippedLevelsTest, TheVestibuleHoldsTheFourGatesWithinReach)
{
    for (const int seed : {31, 32, 33})
    {
        SCOPED_TRACE(make_stringf("seed %d", seed));
        new_game(seed);
        ASSERT_TRUE(build(BRANCH_VESTIBULE_OF_HELL, 1));
        ASSERT_TRUE(placed("vestibule_")) << placed_map_names();
        const auto reach = reachable_from_stairs();
        std::set<int> gates;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (grd[x][y] >= DNGN_ENTER_DIS && grd[x][y] <= DNGN_ENTER_TARTARUS)
                {
                    gates.insert(grd[x][y]);
                    EXPECT_TRUE(reach[x][y]) << "gate at " << x << "," << y << "\n"
                                             << grid_picture();
                }
        EXPECT_EQ(4u, gates.size());
        if (seed == 31)
            write_dump("smoke_vestibule");
    }
}

TEST_F(ShippedLevelsTest, RuneLevelsAndTheOrbLevelHoldTheirPrizeWithinReach)
{
    struct prize_case
    {
        int branch;
        const char* map_prefix;
        int base_type;
        int sub_type;
        // The Shoals' islands lie apart across deep water: their rune is
        // reached by swimming or flight, not on foot.
        bool on_foot = true;
    };
    const prize_case cases[] = {
        {BRANCH_SWAMP, "swamp_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_SHOALS, "shoal_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, false},
        {BRANCH_SNAKE_PIT, "snake_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_SLIME_PITS, "slime_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_VAULTS, "vault_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_TOMB, "tomb_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_DIS, "dis_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_GEHENNA, "gehenna_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_COCYTUS, "cocytus_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_TARTARUS, "tartarus_rune_", OBJ_MISCELLANY, MISC_RUNE_OF_ZOT},
        {BRANCH_REALM_OF_ZOT, "zot_orb_", OBJ_ORBS, 255},
    };
    for (const prize_case& c : cases)
        for (const int seed : {21, 22, 23, 24})
        {
            SCOPED_TRACE(make_stringf("%s seed %d", branches[c.branch].abbreviation, seed));
            new_game(seed);
            ASSERT_TRUE(build(c.branch, branches[c.branch].depth));
            ASSERT_TRUE(placed(c.map_prefix)) << placed_map_names();
            const std::vector<const item_record*> prizes = floor_items(c.base_type, c.sub_type);
            ASSERT_EQ(1u, prizes.size());
            const coord_def at = prizes[0]->pos;
            // The prize lies inside the map that put it there.
            const vault_placement& map = *std::find_if(
                placed_maps.begin(), placed_maps.end(),
                [&](const vault_placement& p)
                { return p.map.name.compare(0, strlen(c.map_prefix), c.map_prefix) == 0; });
            EXPECT_TRUE(at.x >= map.pos.x && at.x < map.pos.x + map.size.x && at.y >= map.pos.y
                        && at.y < map.pos.y + map.size.y);
            if (c.base_type == OBJ_MISCELLANY)
            {
                EXPECT_EQ(c.branch, prizes[0]->plus) << "the branch's own rune";
            }
            if (c.on_foot)
            {
                EXPECT_TRUE(reachable_from_stairs()[at.x][at.y]) << grid_picture();
            }
            if (seed == 21)
                write_dump(file_name_for(make_stringf("%s_end", branches[c.branch].abbreviation)));
        }
}
