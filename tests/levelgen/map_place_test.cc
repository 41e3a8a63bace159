// Resolving and positioning level maps: the orientation positions, the
// minivault search, the fit and overwrite rules, the tries and their
// messages, floating positions (anchored, docked, random) and the
// connectivity flood over a map's glyphs.
#include "levelgen/map_place.h"

#include <gtest/gtest.h>

#include "foundation/message_channel.h"
#include "items/item_record.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_float.h"
#include "map_test_fixture.h"

namespace
{
const char* const FIXED = "no_hmirror no_vmirror no_rotate";

// A map with the rows set directly, for the tests that run no Lua.
map_def grid_map(const std::vector<std::string>& lines, int orient = MAP_FLOAT,
                 const std::string& tags = "")
{
    map_def m;
    m.orient = orient;
    m.tags = " " + tags + " ";
    for (const std::string& l : lines)
        m.map.add_line(l);
    return m;
}

TEST_F(MapPlacementTest, OrientationsChooseTheirEdge)
{
    struct Case
    {
        int orient, w, h;
        coord_def pos;
    } cases[] = {
        {MAP_NORTH, 60, 5, {10, 0}},     {MAP_SOUTHEAST, 20, 10, {60, 60}},
        {MAP_ENCOMPASS, 80, 70, {0, 0}}, {MAP_SOUTH, 30, 4, {25, 66}},
        {MAP_WEST, 10, 20, {0, 25}},     {MAP_EAST, 10, 20, {70, 25}},
        {MAP_NORTHWEST, 7, 7, {0, 0}},   {MAP_SOUTHWEST, 7, 3, {0, 67}},
        {MAP_NONE, 4, 4, {0, 0}},
    };
    for (const Case& c : cases)
    {
        map_def m = make_map("edge", c.orient, block(c.w, c.h), FIXED);
        vault_placement place;
        EXPECT_EQ(c.orient, resolve_and_place_map(place, &m, false)) << c.orient;
        EXPECT_EQ(c.pos, place.pos) << c.orient;
        EXPECT_EQ(coord_def(c.w, c.h), place.size) << c.orient;
        EXPECT_EQ(&m, place.map.copied_from);
    }
}

TEST_F(MapPlacementTest, PlacementWorksOnACopy)
{
    map_def m = make_map("copy", MAP_NORTH, rows({"ab", "cd"}));
    vault_placement place;
    ASSERT_NE(-1, resolve_and_place_map(place, &m, false));
    EXPECT_EQ(0, m.map.height()); // the source never ran its Lua
    EXPECT_EQ(2, place.map.map.height());
}

TEST_F(MapPlacementTest, MirrorAndTurnDrawsDoNotDependOnTags)
{
    // A fixed map and a one-cell map (which no mirror or turn changes) use
    // the same draws, so the sequence after them agrees.
    map_def fixed = make_map("fixed", MAP_NORTH, rows({"ab"}), FIXED);
    map_def single = make_map("single", MAP_NORTH, rows({"a"}));
    vault_placement p1, p2;
    seed_random(5);
    resolve_and_place_map(p1, &fixed, false);
    const int after_fixed = random2(1000000);
    seed_random(5);
    resolve_and_place_map(p2, &single, false);
    EXPECT_EQ(after_fixed, random2(1000000));
    EXPECT_EQ("ab", p1.map.map.rows()[0]);
}

TEST_F(MapPlacementTest, MirrorsAndTurnsChangeTheGrid)
{
    // Over a few seeds a 3 x 2 map is seen in more than one shape, and each
    // placed size is the turned or unturned one.
    map_def m = make_map("turn", MAP_FLOAT, rows({"abc", "def"}), "minivault");
    std::set<std::string> shapes;
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        vault_placement place;
        ASSERT_EQ(MAP_FLOAT, resolve_and_place_map(place, &m, false));
        EXPECT_TRUE(place.size == coord_def(3, 2) || place.size == coord_def(2, 3));
        std::string shape;
        for (const std::string& r : place.map.map.rows())
            shape += r + "/";
        shapes.insert(shape);
    }
    EXPECT_GT(shapes.size(), 2u);
}

TEST_F(MapPlacementTest, RequestedCellCentresAFloatingMap)
{
    map_def mini = make_map("mini", MAP_FLOAT, block(5, 5), std::string("minivault ") + FIXED);
    vault_placement place;
    place.pos = coord_def(1, 1);
    ASSERT_EQ(MAP_FLOAT, resolve_and_place_map(place, &mini, false));
    EXPECT_EQ(coord_def(2, 2), place.pos);

    map_def plain = make_map("plain", MAP_FLOAT, block(5, 5), FIXED);
    vault_placement p2;
    p2.pos = coord_def(1, 1);
    ASSERT_EQ(MAP_FLOAT, resolve_and_place_map(p2, &plain, false));
    EXPECT_EQ(coord_def(0, 0), p2.pos);
}

TEST_F(MapPlacementTest, MinivaultSearchNeedsAnOverwritableCell)
{
    map_def mini = make_map("mini", MAP_FLOAT, block(6, 4), "minivault");
    for (uint32_t seed = 1; seed < 6; ++seed)
    {
        seed_random(seed);
        vault_placement place;
        ASSERT_EQ(MAP_FLOAT, resolve_and_place_map(place, &mini, false));
        EXPECT_GE(place.pos.x, 4);
        EXPECT_LE(place.pos.x + place.size.x, 76);
        EXPECT_GE(place.pos.y, 4);
        EXPECT_LE(place.pos.y + place.size.y, 66);
    }

    // Over walls only, no draw is accepted, even without checking.
    grd.init(DNGN_STONE_WALL);
    vault_placement walled;
    EXPECT_EQ(-1, resolve_and_place_map(walled, &mini, false));
    EXPECT_EQ(-1, walled.orient);
}

TEST_F(MapPlacementTest, FailedTriesReportAndGiveUp)
{
    map_def lua_error = make_map("bad", MAP_NORTH, "error('boom')");
    vault_placement place;
    EXPECT_EQ(-1, resolve_and_place_map(place, &lua_error, false));
    EXPECT_EQ(-1, place.orient);
    const std::vector<std::string> said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(0u, said[0].find(std::to_string(MSGCH_ERROR) + ": Lua error: "));
    EXPECT_NE(std::string::npos, said[0].find("boom"));
    // While a level is generated the map fails at its first try: what its
    // Lua did may be half done, so the level's attempt fails, and the map
    // is not chosen again for the level.
    ASSERT_EQ(2u, said.size());
    EXPECT_EQ(std::to_string(MSGCH_ERROR) + ": Map \"bad\" of .des failed.", said[1]);
    EXPECT_EQ(1, stored_message(0).repeats);
    EXPECT_TRUE(level_vetoed);
    EXPECT_TRUE(failed_maps.attempt_failed);
    EXPECT_FALSE(failed_maps.body_read_again);
    EXPECT_EQ(std::set<std::string>{"bad"}, failed_maps.names);
    EXPECT_FALSE(map_not_used(lua_error));

    // In play a map whose Lua raised an error is tried again, one report a
    // try, merged into one entry; the level is not vetoed.
    level_vetoed = false;
    failed_maps = failed_map_record();
    generating_level = false;
    clear_message_history();
    EXPECT_EQ(-1, resolve_and_place_map(place, &lua_error, false));
    flush_pending_message();
    int reports = 0;
    for (int slot = 0; slot < next_message_slot(); ++slot)
        if (stored_message(slot).text.find("Lua error: ") == 0)
            reports += stored_message(slot).repeats;
    EXPECT_EQ(25, reports);
    EXPECT_FALSE(level_vetoed);
    EXPECT_FALSE(failed_maps.attempt_failed);
    generating_level = true;

    clear_message_history();
    map_def refused = make_map("refused", MAP_NORTH, block(3, 3));
    refused.validate.set_file("test.des");
    refused.validate.add(2, "return false");
    EXPECT_EQ(-1, resolve_and_place_map(place, &refused, false));
    EXPECT_TRUE(messages().empty());

    // A map whose Lua builds a grid wider than the level fails its tries.
    map_def huge = make_map("huge", MAP_ENCOMPASS, block(81, 3), FIXED);
    EXPECT_EQ(-1, resolve_and_place_map(place, &huge, false));
    map_def big_float = make_map("bigf", MAP_FLOAT, block(77, 3), "minivault");
    EXPECT_EQ(-1, resolve_and_place_map(place, &big_float, false));

    // The error's text is shown as it is, never read as colour mark-up.
    {
        map_def marked = make_map("marked", MAP_NORTH, "error('<red>x</red>', 0)");
        flush_pending_message();
        clear_message_history();
        int from = 0;
        vault_placement other;
        EXPECT_EQ(-1, resolve_and_place_map(other, &marked, false));
        flush_pending_message();
        const std::vector<std::string> plain = get_recent_messages(from, false, nullptr);
        ASSERT_FALSE(plain.empty());
        EXPECT_EQ(plain[0], "Lua error: <red>x</red>");
        level_vetoed = false;
        failed_maps = failed_map_record();

        // And so is the error of a map's check.
        map_def checked = make_map("checked", MAP_NORTH, block(3, 3));
        checked.validate.set_file("test.des");
        checked.validate.add(2, "error('<red>y</red>', 0)");
        flush_pending_message();
        clear_message_history();
        from = 0;
        vault_placement third;
        resolve_and_place_map(third, &checked, false);
        flush_pending_message();
        bool shown = false;
        for (const std::string& line : get_recent_messages(from, false, nullptr))
            shown = shown || line == "Lua error: <red>y</red>";
        EXPECT_TRUE(shown);
        level_vetoed = false;
        failed_maps = failed_map_record();
    }
}

// The transformers a map's Lua sets up run in C once it has returned, where
// the watchdog sees nothing: each one's work is bounded before it runs, and
// a map whose transformers would pass the level builder's limit fails at its
// first try, without the others (each would take as long).
TEST_F(MapPlacementTest, TransformersPastTheStepLimitFailTheMapOnce)
{
    const struct
    {
        const char* name;
        std::string lua;
        bool placed;
    } cases[] = {
        {"shuffled", block(20, 3, 'a') + "shuffle('ab')", true},
        {"long_shuffle", block(20, 3, 'a') + "shuffle(string.rep('ab', 10000))", false},
        {"long_subst", block(60, 40, 'x') + "subst('x = ' .. string.rep('.', 25000))", false},
    };
    for (const auto& c : cases)
    {
        clear_message_history();
        map_def heavy = make_map(c.name, MAP_FLOAT, c.lua);
        vault_placement place;
        EXPECT_EQ(c.placed, resolve_and_place_map(place, &heavy, false) != -1) << c.name;
        const std::string channel = std::to_string(MSGCH_ERROR) + ": ";
        const std::vector<std::string> expected = {
            channel + "Error: the map's transformers ran past the level builder's limits",
            channel + "Map \"" + c.name + "\" of .des ran past the level builder's limits."};
        EXPECT_EQ(c.placed ? std::vector<std::string>() : expected, messages()) << c.name;
        // One try: the report is not repeated.
        for (int slot = 0; slot < next_message_slot(); ++slot)
            EXPECT_EQ(1, stored_message(slot).repeats) << c.name;
    }
}

TEST_F(MapPlacementTest, FitRules)
{
    // The blank cell (1, 0) may cover anything.
    const map_def m = grid_map({"x x", "xxx"});
    const map_def wet = grid_map({"x x", "xxx"}, MAP_FLOAT, "water_ok");
    const coord_def at(10, 10), size(3, 2);
    EXPECT_TRUE(map_fits_at(m, at, size));

    grd[11][10] = DNGN_LAVA;
    EXPECT_TRUE(map_fits_at(m, at, size));

    struct Case
    {
        const char* what;
        void (*spoil)(const coord_def&);
        bool fits_plain, fits_wet;
    } cases[] = {
        {"lava", [](const coord_def& c) { grd(c) = DNGN_LAVA; }, false, false},
        {"clear wall", [](const coord_def& c) { grd(c) = DNGN_CLEAR_ROCK_WALL; }, false, false},
        {"deep water", [](const coord_def& c) { grd(c) = DNGN_DEEP_WATER; }, false, true},
        {"rock", [](const coord_def& c) { grd(c) = DNGN_ROCK_WALL; }, true, true},
        {"item", [](const coord_def& c) { igrd(c) = 3; }, false, false},
        {"monster", [](const coord_def& c) { mgrd(c) = 4; }, false, false},
        {"other map", [](const coord_def& c) { map_mask(c) = MMT_VAULT; }, false, false},
    };
    for (const Case& c : cases)
    {
        const coord_def cell(12, 11);
        const auto saved_feat = grd(cell);
        c.spoil(cell);
        EXPECT_EQ(c.fits_plain, map_fits_at(m, at, size)) << c.what;
        EXPECT_EQ(c.fits_wet, map_fits_at(wet, at, size)) << c.what;
        grd(cell) = saved_feat;
        igrd(cell) = NON_ITEM;
        mgrd(cell) = NON_MONSTER;
        map_mask(cell) = 0;
    }
    EXPECT_TRUE(map_fits_at(grid_map({}), at, coord_def(0, 0)));
}

TEST_F(MapPlacementTest, CheckedPlacementAvoidsOccupiedCells)
{
    // A northern map in the middle of the top edge cannot go over a monster
    // there when asked to check.
    map_def m = make_map("north", MAP_NORTH, block(10, 3), FIXED);
    put_monster(MONS_GOBLIN, coord_def(36, 1));
    vault_placement place;
    EXPECT_EQ(-1, resolve_and_place_map(place, &m, true));
    EXPECT_EQ(MAP_NORTH, resolve_and_place_map(place, &m, false));
}

TEST_F(MapPlacementTest, OverwritableFeatures)
{
    struct Case
    {
        int feat;
        bool plain, water_ok, walls_ok;
    } cases[] = {
        {DNGN_DEEP_WATER, false, true, false},
        {DNGN_UNSEEN, true, true, true},
        {DNGN_CLOSED_DOOR, true, true, true},
        {DNGN_SECRET_DOOR, true, true, true},
        {DNGN_SHALLOW_WATER, true, true, true},
        {DNGN_FLOOR, true, true, true},
        {DNGN_OPEN_DOOR, true, true, true},
        {DNGN_WAX_WALL, false, false, true},
        {DNGN_PERMAROCK_WALL, false, false, true},
        {DNGN_CLEAR_ROCK_WALL, false, false, false},
        {DNGN_CLEAR_PERMAROCK_WALL, false, false, false},
        {DNGN_LAVA, false, false, false},
        {DNGN_STONE_STAIRS_DOWN_I, false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.plain, can_overwrite_feature(c.feat, false, false)) << c.feat;
        EXPECT_EQ(c.water_ok, can_overwrite_feature(c.feat, true, false)) << c.feat;
        EXPECT_EQ(c.walls_ok, can_overwrite_feature(c.feat, false, true)) << c.feat;
    }
}

TEST_F(MapPlacementTest, ClampIntoLevel)
{
    struct Case
    {
        coord_def in, size;
        int margin;
        coord_def out;
    } cases[] = {
        {{-3, -1}, {5, 5}, 2, {2, 2}},
        {{78, 68}, {5, 5}, 2, {73, 63}},
        {{40, 30}, {5, 5}, 2, {40, 30}},
        {{79, 69}, {80, 70}, 0, {0, 0}},
    };
    for (const Case& c : cases)
    {
        coord_def pos = c.in;
        clamp_into_level(pos, c.size, c.margin);
        EXPECT_EQ(c.out, pos);
    }
}

TEST_F(MapPlacementTest, SolidSides)
{
    map_def empty = grid_map({});
    for (int side = MAP_NORTH; side <= MAP_SOUTHEAST; ++side)
        EXPECT_TRUE(empty.map.side_is_solid(side));
    EXPECT_FALSE(empty.map.side_is_solid(MAP_FLOAT));

    map_def m = grid_map({"xcbv", "x..v", "x..v", "....", "bbbb"});
    EXPECT_TRUE(m.map.side_is_solid(MAP_NORTH));
    EXPECT_TRUE(m.map.side_is_solid(MAP_SOUTH));
    EXPECT_FALSE(m.map.side_is_solid(MAP_EAST));
    EXPECT_FALSE(m.map.side_is_solid(MAP_WEST));
    EXPECT_FALSE(m.map.side_is_solid(MAP_NORTHWEST));
    m.map.rows()[3] = "x..v";
    m.map.hmirror(); // the cache is dropped by every change of the grid
    EXPECT_TRUE(m.map.side_is_solid(MAP_SOUTHEAST));
}

TEST_F(MapPlacementTest, DockingNeedsSizeOnlyForEdges)
{
    // A small map solid all round may dock on corners only.
    map_def small = grid_map({"xxx", "x.x", "xxx"});
    for (uint32_t seed = 1; seed < 10; ++seed)
    {
        seed_random(seed);
        const coord_def p = small.docked_position();
        EXPECT_TRUE(p == coord_def(6, 6) || p == coord_def(71, 6) || p == coord_def(6, 61)
                    || p == coord_def(71, 61))
            << p.x << "," << p.y;
    }
    EXPECT_FALSE(small.large_enough_for_side(MAP_NORTH));
    EXPECT_TRUE(small.large_enough_for_side(MAP_SOUTHEAST));

    std::vector<std::string> wide(10, "x" + std::string(52, '.') + "x");
    wide.front() = wide.back() = std::string(54, 'x');
    map_def w = grid_map(wide);
    EXPECT_TRUE(w.large_enough_for_side(MAP_SOUTH));
    EXPECT_FALSE(w.large_enough_for_side(MAP_EAST));
    EXPECT_EQ(coord_def(13, 6), w.side_position(MAP_NORTH));
    EXPECT_EQ(coord_def(13, 54), w.side_position(MAP_SOUTH));
    EXPECT_EQ(coord_def(20, 30), w.side_position(MAP_EAST));
    EXPECT_EQ(coord_def(6, 30), w.side_position(MAP_WEST));
    EXPECT_EQ(coord_def(-1, -1), w.side_position(MAP_FLOAT));

    map_def open = grid_map({"...", "..."});
    EXPECT_EQ(coord_def(-1, -1), open.docked_position());
}

TEST_F(MapPlacementTest, RandomFloatMargins)
{
    struct Case
    {
        int w, lo, hi;
    } cases[] = {{53, 13, 14}, {60, 9, 11}, {10, 13, 57}};
    for (const Case& c : cases)
    {
        map_def m = grid_map(std::vector<std::string>(5, std::string(c.w, '.')));
        std::set<int> xs;
        for (int i = 0; i < 2000; ++i)
        {
            const coord_def p = m.random_float_position();
            xs.insert(p.x);
            EXPECT_GE(p.y, 13);
            EXPECT_LE(p.y, 70 - 13 - 5);
        }
        EXPECT_EQ(c.lo, *xs.begin()) << c.w;
        EXPECT_EQ(c.hi, *xs.rbegin()) << c.w;
    }
}

TEST_F(MapPlacementTest, AnchoredPositions)
{
    map_def m = grid_map({".@...", ".....", "...@."});
    m.orient = MAP_FLOAT;
    map_anchor_points = {coord_def(20, 20), coord_def(22, 22)};
    EXPECT_EQ(coord_def(19, 20), m.anchored_position());
    // Anchors set: never docked or random.
    EXPECT_EQ(coord_def(19, 20), m.float_position());

    map_anchor_points = {coord_def(20, 20), coord_def(23, 22)};
    EXPECT_EQ(coord_def(-1, -1), m.float_position());
    map_anchor_points = {coord_def(20, 20)};
    EXPECT_EQ(coord_def(-1, -1), m.anchored_position());
    map_anchor_points = {coord_def(78, 1), coord_def(80, 3)};
    EXPECT_EQ(coord_def(-1, -1), m.anchored_position());
}

TEST_F(MapPlacementTest, FloatingMapWithoutRequestUsesFloatRules)
{
    map_def m = make_map("float", MAP_FLOAT, rows({".@.", "...", "..."}), FIXED);
    map_anchor_points = {coord_def(30, 30)};
    vault_placement place;
    ASSERT_EQ(MAP_FLOAT, resolve_and_place_map(place, &m, false));
    EXPECT_EQ(coord_def(29, 30), place.pos);
}

// The connectivity flood over a map's glyphs.
struct FloodCase
{
    const char* what;
    std::vector<std::string> grid;
    coord_def start;
    std::vector<coord_def> needed;
    bool exit, all, any;
};

TEST_F(MapPlacementTest, ConnectivitySearch)
{
    const FloodCase cases[] = {
        {"border floor", {"xxxxx", "x...x", "x....", "xxxxx"}, {1, 1}, {{3, 1}}, true, true, true},
        {"enclosed", {"xxxxx", "x.x.x", "x.x.x", "xxxxx"}, {1, 1}, {{3, 1}}, false, false, false},
        {"inner blank", {"xxxxx", "x.. x", "x...x", "xxxxx"}, {1, 1}, {}, true, true, true},
        {"wall next to flood", {"xxxx", "x..x", "xxxx"}, {1, 1}, {{3, 1}}, false, true, true},
        {"outside grid", {"xxxx", "x..x", "xxxx"}, {1, 1}, {{9, 9}}, false, false, false},
        {"one of two", {"xxxxx", "x.x.x", "xxxxx"}, {1, 1}, {{2, 1}, {3, 1}}, false, false, true},
        {"secret door", {"xxxxx", "x.=.x", "xxxxx"}, {1, 1}, {{3, 1}}, false, true, true},
        {"trap", {"xxxxx", "x.^.x", "xxxxx"}, {1, 1}, {{3, 1}}, false, true, true},
        // A needed cell counts as reached each time a reached neighbour
        // offers it: the start is offered back by its neighbours, and a
        // cell listed twice is struck off once per offer.
        {"start is needed", {"xxxx", "x..x", "xxxx"}, {1, 1}, {{1, 1}}, false, true, true},
        {"listed twice", {"xxxxx", "x...x", "xxxxx"}, {1, 1}, {{2, 1}, {2, 1}}, false, true, true},
    };
    for (const FloodCase& c : cases)
    {
        const map_def m = grid_map(c.grid);
        const map_def::map_feature_finder finder(m);
        const map_def::map_bounds_check bounds(m);
        {
            map_flood f(finder, bounds);
            EXPECT_EQ(c.exit, f.has_exit_from(c.start)) << c.what;
        }
        {
            map_flood f(finder, bounds);
            for (const coord_def& p : c.needed)
                f.add_needed_point(p);
            EXPECT_EQ(c.all, f.points_connected(c.start)) << c.what;
        }
        {
            map_flood f(finder, bounds);
            for (const coord_def& p : c.needed)
                f.add_needed_point(p);
            EXPECT_EQ(c.any, f.any_point_connected(c.start)) << c.what;
        }
    }
}

TEST_F(MapPlacementTest, ConnectivityRefusesOversizedGrids)
{
    const map_def m = grid_map(std::vector<std::string>(3, std::string(81, '.')));
    const map_def::map_feature_finder finder(m);
    const map_def::map_bounds_check bounds(m);
    map_flood f(finder, bounds);
    EXPECT_FALSE(f.has_exit_from(coord_def(1, 1)));
    f.add_needed_point(coord_def(2, 1));
    EXPECT_FALSE(f.points_connected(coord_def(1, 1)));
    EXPECT_FALSE(f.any_point_connected(coord_def(1, 1)));
}
} // namespace
