/*
 * Tests the level builder's small helpers: what a map glyph means, which altar or unique is drawn,
 * which way a vault's exit faces and how far an area mark spreads. Helpers that draw at random are
 * called many times and checked as a set or against a wide band, so cutting the number of draws
 * could make a correct helper fail by chance. Much of the input and outcome passes through globals
 * such as you, env, can_create_vault and level_vetoed, so steps within a test depend on those
 * before them.
 */
#include "levelgen/dgn_support.h"

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "levelgen/dgn_grid.h"
#include "levelgen/mapdef.h"
#include "levelgen_fixture.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "world/env.h"

using BuilderSupportTest = LevelgenTest;

TEST_F(BuilderSupportTest, PlainGlyphMeanings)
{
    // The expected features are raw numbers, so renumbering the feature enum fails here even if
    // the glyphs keep their meaning. Glyph 0 reads the same as 'x'.
    const std::pair<int, int> cases[] = {
        {'x', 6},  {'X', 8},  {'c', 7},  {'v', 4},   {'b', 5},   {'a', 3},   {'m', 9},   {'n', 10},
        {'o', 11}, {'+', 1},  {'=', 2},  {'w', 62},  {'W', 65},  {'l', 61},  {'>', 85},  {'<', 89},
        {'}', 82}, {'{', 86}, {')', 83}, {'(', 87},  {']', 84},  {'[', 88},  {'A', 98},  {'B', 180},
        {'F', 21}, {'G', 21}, {'I', 12}, {'T', 200}, {'U', 201}, {'V', 206}, {'Y', 202}, {0, 6},
        {'.', 67}, {'@', 67}, {'Z', 67}, {' ', 281},
    };
    // Both halves of a pair are ints, so a failure names the glyph by its code: 'x' prints as 120.
    for (const auto& c : cases)
        EXPECT_EQ(c.second, map_glyph_feature(nullptr, coord_def(), c.first)) << c.first;
}

TEST_F(BuilderSupportTest, KeyedGlyphsChooseTheirFeature)
{
    map_def map;
    map.map.add_line("ab cd");
    const auto key = [&map](int glyph, feature_spec f)
    {
        glyph_spec spec;
        spec.key = glyph;
        spec.feat.choices.push_back(f);
        map.glyph_specs[glyph] = spec;
    };
    feature_spec lava;
    lava.feat = DNGN_LAVA;
    key('a', lava);
    // A choice naming another glyph reads as the glyph looked up.
    feature_spec named;
    named.glyph = 'x';
    key('b', named);
    // The lookup tells only the kind of feature: the 3 set here and the trap's 2 do not show in
    // the results below.
    feature_spec shop;
    shop.shop = 3;
    key('c', shop);
    feature_spec trap;
    trap.trap = 2;
    key('d', trap);

    EXPECT_EQ(DNGN_LAVA, map_glyph_feature(&map, coord_def(0, 0)));
    // 'b' names 'x' (rock) but reads as its own plain meaning.
    EXPECT_EQ(DNGN_GREEN_CRYSTAL_WALL, map_glyph_feature(&map, coord_def(1, 0)));
    // The blank at column 2 has no key and yields NUM_FEATURES, which must be told apart from a
    // real feature.
    EXPECT_EQ(NUM_FEATURES, map_glyph_feature(&map, coord_def(2, 0)));
    EXPECT_EQ(DNGN_ENTER_SHOP, map_glyph_feature(&map, coord_def(3, 0)));
    EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, map_glyph_feature(&map, coord_def(4, 0)));
    // Likewise a keyed '+' naming a glyph stays a door.
    glyph_spec door;
    door.key = '+';
    door.feat.choices.push_back(named);
    map.glyph_specs[door.key] = door;
    // The glyph passed in replaces the one in the cell; the 'a' in the map's corner would have
    // given lava.
    EXPECT_EQ(DNGN_CLOSED_DOOR, map_glyph_feature(&map, coord_def(), '+'));
}

TEST_F(BuilderSupportTest, AltarsByPlace)
{
    // Tallies n draws by feature, so comparing with a map of one entry also proves that nothing
    // else was drawn.
    const auto draw_many = [](int n)
    {
        std::map<int, int> seen;
        for (int i = 0; i < n; ++i)
            ++seen[random_altar_feature()];
        return seen;
    };

    for (branch_type none : {BRANCH_SLIME_PITS, BRANCH_ECUMENICAL_TEMPLE})
    {
        you.branch = none;
        EXPECT_EQ((std::map<int, int>{{DNGN_FLOOR, 50}}), draw_many(50));
    }
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_LABYRINTH;
    EXPECT_EQ((std::map<int, int>{{DNGN_FLOOR, 50}}), draw_many(50));

    // Off the ordinary levels only the general nine.
    you.level_type = LEVEL_ABYSS;
    // This only bounds the pool: a general altar that never came up would go unnoticed.
    for (const auto& kv : draw_many(500))
        EXPECT_TRUE(kv.first == 180 || kv.first == 181 || kv.first == 182 || kv.first == 184
                    || (kv.first >= 186 && kv.first <= 189) || kv.first == 191)
            << kv.first;

    // In the Mines two altars in five are Beogh's.
    you.level_type = LEVEL_DUNGEON;
    you.branch = BRANCH_ORCISH_MINES;
    const std::map<int, int> mines = draw_many(5000);
    // The count check keeps at() from throwing when no such altar was drawn; the test then fails
    // on 0 instead.
    const int beogh = mines.count(DNGN_ALTAR_BEOGH) ? mines.at(DNGN_ALTAR_BEOGH) : 0;
    // Two in five of 5000 is 2000, with a standard deviation of about 35, so a margin of 200
    // leaves chance failures out of the question.
    EXPECT_GT(beogh, 1800);
    EXPECT_LT(beogh, 2200);

    // Elsewhere never Rovirav Ezidi's, Lugonu's or Beogh's.
    you.branch = BRANCH_LAIR;
    const std::map<int, int> lair = draw_many(3000);
    for (int never : {DNGN_ALTAR_ROVIRAV_EZIDI, DNGN_ALTAR_LUGONU, DNGN_ALTAR_BEOGH})
        EXPECT_EQ(0u, lair.count(never));
    // The exact size needs each of the eleven altars to turn up; drawn evenly, each would come
    // about 270 times in 3000.
    EXPECT_EQ(11u, lair.size());

    you.branch = BRANCH_CRYPT;
    // The range test relies on the altars from Zin to Vediredi standing together in the enum.
    for (const auto& kv : draw_many(200))
        EXPECT_TRUE(kv.first >= DNGN_ALTAR_ZIN && kv.first <= DNGN_ALTAR_VEDIREDI) << kv.first;
    you.branch = BRANCH_HALL_OF_BLADES;
    const std::map<int, int> blades = draw_many(200);
    EXPECT_GT(blades.at(DNGN_ALTAR_ZADAVIZ), 150);
}

TEST_F(BuilderSupportTest, UniqueTiers)
{
    const std::set<int> tier0 = {280, 281, 282, 283};
    // The tier is not one unbroken run: 303 is absent and 457 lies far outside it.
    const std::set<int> last = {301, 302, 304, 305, 306, 307, 308, 309, 310, 457};
    std::set<int> seen0, seen_last;
    for (int i = 0; i < 400; ++i)
    {
        seen0.insert(random_list_monster(0));
        seen_last.insert(random_list_monster(9));
    }
    EXPECT_EQ(tier0, seen0);
    EXPECT_EQ(last, seen_last);
    std::set<int> tier4;
    for (int i = 0; i < 2000; ++i)
        tier4.insert(random_list_monster(4));
    // Only the number of distinct monsters is checked for this tier, so swapping one for another
    // would pass.
    EXPECT_EQ(18u, tier4.size());
}

// The first argument says whether the map was placed, the second whether it ends further placing.
// The calls build on each other's flags: can_create_vault is already false before the last one, so
// that call shows only the veto.
TEST_F(BuilderSupportTest, RequiredMapsVetoOrStopFurtherMaps)
{
    EXPECT_TRUE(require_vault_placed(true, false));
    EXPECT_TRUE(can_create_vault);
    EXPECT_FALSE(level_vetoed);
    EXPECT_TRUE(require_vault_placed(true, true));
    EXPECT_FALSE(can_create_vault);
    EXPECT_FALSE(require_vault_placed(false, true));
    EXPECT_TRUE(level_vetoed);
}

TEST_F(BuilderSupportTest, DemonRealmColoursComeFromTheLastTwoDemons)
{
    init_monster_table();
    // Slot 9 decides the floor colour and slot 8 the rock colour.
    env.level_monster_types[9] = MONS_RAT;
    env.level_monster_types[8] = MONS_PROGRAM_BUG;
    set_demon_realm_colours();
    EXPECT_EQ(colour_or_lightgrey(monster_colour(MONS_RAT)), env.floor_colour);
    EXPECT_EQ(6, env.rock_colour);

    // Both colours are cleared so that the result of the first call cannot satisfy the check.
    // NUM_MONSTERS is no monster, and the floor falls back to 7.
    env.floor_colour = env.rock_colour = 0;
    env.level_monster_types[9] = NUM_MONSTERS;
    set_demon_realm_colours();
    EXPECT_EQ(7, env.floor_colour);
}

TEST_F(BuilderSupportTest, PointsOnRegions)
{
    // Five columns from 10 end at 14 and three rows from 20 end at 22, as both ends are inclusive.
    const grid_region r(10, 20, 5, 3);
    for (int i = 0; i < 200; ++i)
    {
        const coord_def in = random_point_in_region(r);
        EXPECT_TRUE(in.x >= 10 && in.x <= 14 && in.y >= 20 && in.y <= 22);
        const coord_def edge = random_point_on_region_edge(r);
        // This rules out the inner cells, x 11 to 13 at y 21; the next check is still needed,
        // since x == 10 alone would accept any y.
        EXPECT_TRUE(edge.x == 10 || edge.x == 14 || edge.y == 20 || edge.y == 22);
        EXPECT_TRUE(edge.x >= 10 && edge.x <= 14 && edge.y >= 20 && edge.y <= 22);
    }
}

TEST_F(BuilderSupportTest, ExitDirectionOfAPlacedMap)
{
    // In a map one cell wide both sides are open, so the position on the level decides: at x 2 the
    // exit faces right, at x 77 left.
    vault_placement column;
    column.size = coord_def(1, 5);
    for (int i = 0; i < 5; ++i)
        column.map.map.add_line(".");
    column.pos = coord_def(2, 30);
    EXPECT_EQ(coord_def(1, 0), vault_exit_direction(column, coord_def(2, 32)));
    column.pos = coord_def(77, 30);
    EXPECT_EQ(coord_def(-1, 0), vault_exit_direction(column, coord_def(77, 32)));

    // A 1 x 1 map: a coin flip chooses the axis.
    vault_placement dot;
    dot.size = coord_def(1, 1);
    dot.map.map.add_line(".");
    dot.pos = coord_def(40, 30);
    // Records which axis each step used; 50 fair flips would all agree about once in 2^49 runs.
    std::set<std::pair<int, int>> axes;
    for (int i = 0; i < 50; ++i)
    {
        const coord_def d = vault_exit_direction(dot, coord_def(40, 30));
        EXPECT_EQ(1, std::abs(d.x) + std::abs(d.y));
        axes.insert({d.x != 0, d.y != 0});
    }
    EXPECT_EQ(2u, axes.size());

    // A wide map: its edges step straight out; an inner cell steps to the
    // first blank neighbour in the order up, left, right, down.
    vault_placement room;
    room.size = coord_def(5, 4);
    room.map.map.add_line(".....");
    room.map.map.add_line("..  .");
    room.map.map.add_line(".....");
    room.map.map.add_line(".....");
    // Subtracting 20 from a level coordinate gives the map cell, so the blanks in the second row
    // lie at (22, 21) and (23, 21).
    room.pos = coord_def(20, 20);
    EXPECT_EQ(coord_def(0, -1), vault_exit_direction(room, coord_def(22, 20)));
    EXPECT_EQ(coord_def(0, 1), vault_exit_direction(room, coord_def(22, 23)));
    EXPECT_EQ(coord_def(-1, 0), vault_exit_direction(room, coord_def(20, 21)));
    // Cell (1, 1) has floor above and to the left, so the blank on its right is the first match.
    EXPECT_EQ(coord_def(1, 0), vault_exit_direction(room, coord_def(21, 21)));
    EXPECT_EQ(coord_def(0, -1), vault_exit_direction(room, coord_def(22, 22)));
    // Cell (1, 2) touches a blank only diagonally, which does not count, so there is no direction.
    EXPECT_EQ(coord_def(0, 0), vault_exit_direction(room, coord_def(21, 22)));
}

TEST_F(BuilderSupportTest, StepAwaySign)
{
    // Below the low bound the sign is positive and above the high bound negative, which leads back
    // inside; between them either sign may come.
    EXPECT_EQ(1, step_away_sign(3, 4, 76));
    EXPECT_EQ(-1, step_away_sign(77, 4, 76));
    std::set<int> middle;
    for (int i = 0; i < 40; ++i)
        middle.insert(step_away_sign(40, 4, 76));
    EXPECT_EQ((std::set<int>{-1, 1}), middle);
}

TEST_F(BuilderSupportTest, AreaMarkerKeepsToItsMargin)
{
    // Zero means unmarked. The same grid holds both the obstacles set beforehand and the cells the
    // spread has reached.
    area_marks marks(0);
    mark_connected_area(2, 40, 35, marks);
    int marked = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const bool inside = x >= 2 && x <= 77 && y >= 2 && y <= 67;
            EXPECT_EQ(inside, marks[x][y] != 0) << x << "," << y;
            marked += marks[x][y] != 0;
        }
    // Columns 2 to 77 and rows 2 to 67 make 76 * 66 = 5016 cells.
    EXPECT_EQ(76 * 66, marked);

    // Marked cells stop the spread; diagonal gaps do not.
    area_marks walls(0);
    for (int y = 0; y < GYM; ++y)
        walls[30][y] = 1;
    // One open cell in the column is enough for the spread to reach the far side.
    walls[30][10] = 0;
    mark_connected_area(0, 10, 10, walls);
    EXPECT_EQ(1, walls[50][50]);
    area_marks sealed(0);
    for (int y = 0; y < GYM; ++y)
        sealed[30][y] = 1;
    // With margin 0 the spread may use the outermost rows, so the wall has to cover the full
    // height to hold it.
    mark_connected_area(0, 10, 10, sealed);
    EXPECT_EQ(0, sealed[50][50]);
    EXPECT_EQ(1, sealed[29][69]);
}

TEST_F(BuilderSupportTest, Predicates)
{
    for (int f = 0; f < NUM_FEATURES; ++f)
    {
        EXPECT_EQ(f == 80 || f == 81 || f == 160, is_critical_feature(f)) << f;
        EXPECT_EQ(f == DNGN_STONE_WALL, is_stone_wall(f)) << f;
    }
    EXPECT_EQ(7, colour_or_lightgrey(0));
    EXPECT_EQ(3, colour_or_lightgrey(3));
}
