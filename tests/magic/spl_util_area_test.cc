// The many-cell helpers of spells and powers: which cells each area function
// hands its callback (at the map's corners and edges too), what it adds up,
// the direction and target prompts driven with queued keys, and the shapes
// and counts of spread clouds.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "config/macro.h"
#include "foundation/runtime_rand.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "spell_fixture.h"
#include "view/targeting.h"

namespace
{
// The calls a counting callback saw, in order.
struct cell_call
{
    coord_def where;
    int power, aux;
    actor* agent;
};
std::vector<cell_call> calls;

// The king's-move distance of an offset.
int steps(const coord_def& d) { return std::max(std::abs(d.x), std::abs(d.y)); }

// Answers 1 for a floor cell, 10 for a cell with a monster, 0 elsewhere.
int count_cell(const coord_def& where, int power, int aux, actor* agent)
{
    calls.push_back({where, power, aux, agent});
    if (mgrd(where) != NON_MONSTER)
        return 10;
    return grd(where) == DNGN_FLOOR ? 1 : 0;
}

std::set<std::pair<int, int>> called_cells()
{
    std::set<std::pair<int, int>> cells;
    for (const cell_call& c : calls)
        cells.insert({c.where.x, c.where.y});
    return cells;
}

// Puts a cloud on the cell as the real cloud placers do, so the spreading
// sees it taken.
std::vector<coord_def> clouds;
int place_test_cloud(const coord_def& where, int, int, int, int, int)
{
    clouds.push_back(where);
    cgrid(where) = static_cast<uint16_t>(clouds.size() - 1);
    return 0;
}

class AreaTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        calls.clear();
        clouds.clear();
        seed_runtime_rand(1);
    }
};
} // namespace

TEST_F(AreaTest, BlocksAroundACellStayInsideThePlayableArea)
{
    const struct
    {
        coord_def centre;
        int with_centre, around;
    } cases[] = {
        {{40, 20}, 9, 8}, {{1, 1}, 4, 3},  {{78, 68}, 4, 3},
        {{40, 1}, 6, 5},  {{1, 30}, 6, 5}, {{78, 1}, 4, 3},
    };
    for (const auto& c : cases)
    {
        calls.clear();
        EXPECT_EQ(apply_area_square(count_cell, c.centre, 7, &you), c.with_centre) << c.centre.x;
        EXPECT_EQ(static_cast<int>(calls.size()), c.with_centre);
        for (const cell_call& call : calls)
        {
            EXPECT_TRUE(in_bounds(call.where));
            EXPECT_LE(steps(call.where - c.centre), 1);
            EXPECT_EQ(call.power, 7);
            EXPECT_EQ(call.aux, 0);
            EXPECT_EQ(call.agent, &you);
        }
        calls.clear();
        EXPECT_EQ(apply_area_around_square(count_cell, c.centre, 7, nullptr), c.around);
        EXPECT_EQ(static_cast<int>(calls.size()), c.around);
        EXPECT_EQ(called_cells().count({c.centre.x, c.centre.y}), 0u);
    }

    // The answers are summed: a wall answers 0, a monster 10; the cells come
    // row by row.
    grd(coord_def(41, 20)) = DNGN_ROCK_WALL;
    put_monster(MONS_HUMAN, coord_def(39, 21));
    calls.clear();
    EXPECT_EQ(apply_area_square(count_cell, coord_def(40, 20), 0, nullptr), 7 + 10);
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls.front().where, coord_def(39, 19));
    EXPECT_EQ(calls[1].where, coord_def(40, 19));
    EXPECT_EQ(calls.back().where, coord_def(41, 21));
}

TEST_F(AreaTest, TheCircleOfARadius)
{
    const struct
    {
        coord_def centre;
        int radius, cells;
    } cases[] = {
        {{40, 20}, 0, 1},  {{40, 20}, 1, 5}, {{40, 20}, 2, 13},
        {{40, 20}, 3, 29}, {{1, 1}, 2, 6},   {{78, 68}, 1, 3},
    };
    for (const auto& c : cases)
    {
        calls.clear();
        EXPECT_EQ(apply_area_within_radius(count_cell, c.centre, 3, c.radius, 42, nullptr), c.cells)
            << c.centre.x << " r" << c.radius;
        for (const cell_call& call : calls)
        {
            const coord_def d = call.where - c.centre;
            EXPECT_LE(d.x * d.x + d.y * d.y, c.radius * c.radius);
            EXPECT_EQ(call.aux, 42);
        }
    }
}

TEST_F(AreaTest, VisibleCellsLeaveOutWhatIsSeenOnlyThroughGlass)
{
    const coord_def me = you.pos();
    grd(me + coord_def(2, 0)) = DNGN_CLEAR_ROCK_WALL;
    grd(me + coord_def(0, 2)) = DNGN_ROCK_WALL;
    update_player_los();

    apply_to_visible_squares(count_cell, 5, false, &you);
    std::set<std::pair<int, int>> seen = called_cells();
    EXPECT_EQ(seen.count({me.x, me.y}), 1u);
    EXPECT_EQ(seen.count({me.x + 4, me.y}), 0u); // behind the glass
    EXPECT_EQ(seen.count({me.x, me.y + 4}), 0u); // behind the wall
    EXPECT_EQ(seen.count({me.x, me.y - 8}), 1u);
    EXPECT_EQ(seen.count({me.x, me.y - 9}), 0u); // out of range
    const size_t plain = calls.size();

    calls.clear();
    apply_to_visible_squares(count_cell, 5, true, &you);
    seen = called_cells();
    EXPECT_EQ(seen.count({me.x + 4, me.y}), 1u);
    EXPECT_EQ(seen.count({me.x, me.y + 4}), 0u); // still out of sight
    EXPECT_GT(calls.size(), plain);
    for (const cell_call& call : calls)
        EXPECT_TRUE(player_sees_cell(call.where));
}

TEST_F(AreaTest, RandomCellsAroundAreTheOccupiedOnesUnlessTheNumberCoversTheBlock)
{
    const coord_def centre = you.pos();
    put_monster(MONS_HUMAN, centre + coord_def(1, 1));
    put_monster(MONS_HUMAN, centre + coord_def(-1, 0));

    // Two occupied neighbours and the player in the centre.
    const struct
    {
        bool exclude_centre;
        int number, expected_calls;
    } cases[] = {
        {true, 3, 2}, {false, 3, 3},  {false, 9, 9}, {true, 8, 8},
        {true, 0, 0}, {false, -1, 0}, {true, 1, 1},
    };
    for (const auto& c : cases)
    {
        calls.clear();
        apply_random_around_square(count_cell, centre, c.exclude_centre, 2, c.number, nullptr);
        EXPECT_EQ(static_cast<int>(calls.size()), c.expected_calls) << c.number;
        if (c.number < 8)
        {
            for (const cell_call& call : calls)
                EXPECT_TRUE(mgrd(call.where) != NON_MONSTER || call.where == you.pos());
        }
        EXPECT_EQ(called_cells().size(), calls.size()); // never one cell twice
    }

    // An empty block with every cell asked for: all nine, occupied or not.
    calls.clear();
    EXPECT_EQ(apply_random_around_square(count_cell, coord_def(10, 10), false, 0, 9, nullptr), 9);

    // With more candidates than places, each candidate is sometimes taken.
    put_monster(MONS_HUMAN, centre + coord_def(0, -1));
    put_monster(MONS_HUMAN, centre + coord_def(1, -1));
    std::set<std::pair<int, int>> ever;
    for (int i = 0; i < 200; ++i)
    {
        calls.clear();
        EXPECT_EQ(apply_random_around_square(count_cell, centre, true, 0, 2, nullptr), 20);
        for (const auto& cell : called_cells())
            ever.insert(cell);
    }
    EXPECT_EQ(ever.size(), 4u);
}

TEST_F(AreaTest, TheDirectionPromptAppliesTheCallbackToTheNeighbourThere)
{
    keys("l");
    EXPECT_EQ(spell_direction_prompt(count_cell, 9, &you), 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].where, you.pos() + coord_def(1, 0));
    EXPECT_EQ(calls[0].aux, 1);
    EXPECT_EQ(calls[0].power, 9);
    std::string said = seen();
    EXPECT_TRUE(has(said, "Which direction? [ESC to cancel]")) << said;
    EXPECT_FALSE(has(said, "Nothing appears to happen."));

    // A wall there answers 0.
    grd(you.pos() + coord_def(0, 1)) = DNGN_ROCK_WALL;
    keys("j");
    EXPECT_EQ(spell_direction_prompt(count_cell, 9, &you), 0);
    said = seen();
    EXPECT_TRUE(has(said, "Nothing appears to happen.")) << said;

    calls.clear();
    keys("\x1b");
    EXPECT_EQ(spell_direction_prompt(count_cell, 9, &you), -1);
    EXPECT_TRUE(calls.empty());
    said = seen();
    EXPECT_TRUE(has(said, "Okay, then.")) << said;
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_F(AreaTest, TheBeamTargetIsAimedFromThePlayer)
{
    // Range 0 and a beam without range: 8 cells.
    target_choice spd;
    beam bolt;
    bolt.range = 0;
    keys("llllllll.");
    ASSERT_TRUE(spell_direction(spd, bolt, RESTRICT_NONE, TARG_ENEMY, 0, true, true, false, nullptr,
                                false));
    EXPECT_EQ(bolt.target, you.pos() + coord_def(8, 0));
    EXPECT_EQ(bolt.source, you.pos());
    EXPECT_EQ(key_buffer_size(), 0);

    // A direction only.
    target_choice dir;
    beam dir_bolt;
    keys("h");
    ASSERT_TRUE(spell_direction(dir, dir_bolt, RESTRICT_DIRECTION, TARG_ENEMY, 5, true, true, false,
                                nullptr, false));
    EXPECT_EQ(dir.delta, coord_def(-1, 0));
    EXPECT_EQ(dir_bolt.source, you.pos());

    // Cancelled: the beam is left alone.
    seen();
    target_choice none;
    beam untouched;
    const coord_def before = untouched.source;
    keys("\x1b");
    EXPECT_FALSE(spell_direction(none, untouched, RESTRICT_NONE, TARG_ENEMY, 4, true, true, false,
                                 nullptr, false));
    EXPECT_EQ(untouched.source, before);
    const std::string said = seen();
    EXPECT_TRUE(has(said, "Okay, then.")) << said;
}

TEST_F(AreaTest, CloudsSpreadFromTheCentreStraightNeighboursFirst)
{
    const coord_def centre(40, 20);
    const auto shape = [&](int number)
    {
        reset_level();
        grd.init(DNGN_FLOOR);
        clouds.clear();
        spread_cloud_area(place_test_cloud, centre, 0, number, 0, 0, 0, 0);
        return clouds;
    };

    for (uint32_t seed : {1u, 2u, 3u})
    {
        seed_runtime_rand(seed);
        std::vector<coord_def> placed = shape(1);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0], centre);

        placed = shape(5);
        ASSERT_EQ(placed.size(), 5u);
        EXPECT_EQ(placed[0], centre);
        for (size_t i = 1; i < placed.size(); ++i)
            EXPECT_EQ((placed[i] - centre).abs(), 1) << "straight neighbours only";

        placed = shape(9);
        ASSERT_EQ(placed.size(), 9u);
        for (const coord_def& c : placed)
            EXPECT_LE(steps(c - centre), 1);

        // Many clouds: each on a cell of its own, each next to an earlier one.
        // The shares that reach crowded cells find less room than they
        // carry, and the rest is not placed.
        placed = shape(40);
        ASSERT_GT(placed.size(), 9u);
        ASSERT_LE(placed.size(), 40u);
        std::set<std::pair<int, int>> cells;
        for (size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_TRUE(cells.insert({placed[i].x, placed[i].y}).second);
            if (i == 0)
                continue;
            const bool touches =
                std::any_of(placed.begin(), placed.begin() + i,
                            [&](const coord_def& e) { return steps(e - placed[i]) == 1; });
            EXPECT_TRUE(touches);
        }
    }
}

TEST_F(AreaTest, CloudsGoOnlyWhereThereIsRoom)
{
    const coord_def centre(40, 20);

    // A centre inside a wall takes none and the neighbours start.
    grd(centre) = DNGN_ROCK_WALL;
    spread_cloud_area(place_test_cloud, centre, 0, 4, 0, 0, 0, 0);
    ASSERT_EQ(clouds.size(), 4u);
    for (const coord_def& c : clouds)
        EXPECT_EQ((c - centre).abs(), 1);

    // A two by two room holds four clouds, however many are asked for.
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    for (int x = 10; x <= 11; ++x)
        for (int y = 10; y <= 11; ++y)
            grd(coord_def(x, y)) = DNGN_FLOOR;
    clouds.clear();
    spread_cloud_area(place_test_cloud, coord_def(10, 10), 0, 10, 0, 0, 0, 0);
    EXPECT_EQ(clouds.size(), 4u);

    // A cell with a cloud already is passed over.
    reset_level();
    grd.init(DNGN_FLOOR);
    cgrid(centre) = 0;
    clouds.clear();
    spread_cloud_area(place_test_cloud, centre, 0, 1, 0, 0, 0, 0);
    ASSERT_EQ(clouds.size(), 1u);
    EXPECT_EQ((clouds[0] - centre).abs(), 1);

    // At the corner of the map the spreading never leaves it.
    reset_level();
    grd.init(DNGN_FLOOR);
    clouds.clear();
    spread_cloud_area(place_test_cloud, coord_def(0, 0), 0, 30, 0, 0, 0, 0);
    EXPECT_FALSE(clouds.empty());
    for (const coord_def& c : clouds)
        EXPECT_TRUE(map_bounds(c));

    // Nothing asked, nothing placed.
    clouds.clear();
    spread_cloud_area(place_test_cloud, centre, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(clouds.empty());
}
