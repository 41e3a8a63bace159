// The ray set, line of sight over small fixture levels and the sight queries.
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/state.h"
#include "monster_fixture.h"
#include "view/viewport.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/los_ray.h"

namespace
{
// The cells of all rays lie end to end in ray_cell_x and ray_cell_y, so a ray starts where the
// lengths of the earlier ones add up to. Rays 0 and 1 have 9 cells each, so ray 2 starts at index
// 18. r must be below the number of rays.
std::vector<coord_def> cells_of_ray(int r)
{
    int off = 0;
    for (int i = 0; i < r; ++i)
        off += ray_lengths[i];
    std::vector<coord_def> cells;
    for (int i = 0; i < ray_lengths[r]; ++i)
        cells.emplace_back(ray_cell_x[off + i], ray_cell_y[off + i]);
    return cells;
}

// Lists n cells with the first one included: from (0, 1) by steps of (1, 1), nine cells end at (8,
// 9).
std::vector<coord_def> line(coord_def from, coord_def step, int n)
{
    std::vector<coord_def> cells;
    for (int i = 0; i < n; ++i, from += step)
        cells.push_back(from);
    return cells;
}
} // namespace

// Pins the size of the table and its first rays, since the bit numbers used by the blocking sets
// follow from the order of the kept cells. The 689 kept cells take one bit each, and 689 bits need
// 22 words of 32.
TEST(RaySet, CountsAndFirstRays)
{
    build_ray_set();
    EXPECT_EQ(ray_set_rays.size(), 457u);
    EXPECT_EQ(ray_lengths.size(), 457u);
    EXPECT_EQ(ray_cell_x.size(), 5785u);
    EXPECT_EQ(kept_cell_x.size(), 689u);
    EXPECT_EQ(ray_set_words(), 22);
    for (int len : ray_lengths)
    {
        EXPECT_GE(len, 9);
        EXPECT_LE(len, 17);
    }

    struct first_ray
    {
        double x, y, slope;
        std::vector<coord_def> cells;
    };
    // The order of the rays matters here, and the doubles are compared exactly, so a change in how
    // the starting points are calculated shows up even if the cells stay the same. Slope 1000
    // serves as vertical. The centre cell (0, 0) is not listed on a ray.
    const first_ray expected[] = {
        {0.5, 0.5, 1000.0, line(coord_def(0, 1), coord_def(0, 1), 9)},
        {0.5, 0.5, 0.0, line(coord_def(1, 0), coord_def(1, 0), 9)},
        {1.0000000000000002e-06, 0.999999, 1.0, line(coord_def(0, 1), coord_def(1, 1), 9)},
        {0.999999, 1.0000000000000002e-06, 1.0, line(coord_def(1, 0), coord_def(1, 1), 9)},
        {1.0 - 1.0000000000000002e-06, 0.999999, 1.0, line(coord_def(1, 1), coord_def(1, 1), 9)},
        {1.0000000000000002e-06,
         0.999999,
         2.0,
         {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {3, 7}, {3, 8}, {4, 9}}},
    };
    for (int r = 0; r < 6; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(ray_set_rays[r].x, expected[r].x);
        EXPECT_EQ(ray_set_rays[r].y, expected[r].y);
        EXPECT_EQ(ray_set_rays[r].slope, expected[r].slope);
        EXPECT_EQ(ray_set_rays[r].quadrant, 0);
        EXPECT_EQ(ray_set_rays[r].ray_index, 0);
        EXPECT_EQ(cells_of_ray(r), expected[r].cells);
    }
}

// Sight is decided on the kept cells, a small part of all ray cells, so dropping the others must
// leave each cell of the square at least one. A cell without a kept entry could never be seen,
// even in an open room.
TEST(RaySet, EverySquareCellButTheCornerIsOnAKeptCell)
{
    build_ray_set();
    bool on_ray[10][10] = {};
    bool kept[10][10] = {};
    for (size_t g = 0; g < ray_cell_x.size(); ++g)
        on_ray[ray_cell_x[g]][ray_cell_y[g]] = true;
    for (size_t m = 0; m < kept_cell_x.size(); ++m)
        kept[kept_cell_x[m]][kept_cell_y[m]] = true;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
        {
            const bool corner = x == 0 && y == 0;
            EXPECT_EQ(on_ray[x][y], !corner) << x << "," << y;
            EXPECT_EQ(kept[x][y], !corner) << x << "," << y;
        }
    // The corner blocks nothing: the centre never hides a cell.
    const uint32_t* corner = blocking_set(0, 0);
    for (int w = 0; w < ray_set_words(); ++w)
        EXPECT_EQ(corner[w], 0u);
    // A cell hides what lies behind it on its rays, never itself.
    const uint32_t* near = blocking_set(1, 0);
    for (size_t m = 0; m < kept_cell_x.size(); ++m)
    {
        if (kept_cell_x[m] == 1 && kept_cell_y[m] == 0)
        {
            // Bit m of a blocking set stands for kept cell m. A wall that set its own bit would
            // vanish from view together with what is behind it. A cell can have several kept
            // entries, so the loop checks them all.
            EXPECT_FALSE(bit_set_test(near, static_cast<int>(m)));
        }
    }
}

// compute_los builds the ray set itself when it is missing, so freeing the buffers is allowed
// between calls. The first build makes sure that there is something to free.
TEST(RaySet, FreedBuffersAreBuiltAgainOnUse)
{
    build_ray_set();
    free_ray_set_buffers();
    EXPECT_FALSE(ray_set_built);
    EXPECT_TRUE(ray_set_rays.empty());
    env_show_grid out;
    feature_grid floor(DNGN_FLOOR);
    compute_los(out, floor, coord_def(40, 35), false, false, false);
    EXPECT_EQ(ray_set_rays.size(), 457u);
    // The array is indexed by offset from the centre plus 9. Offset (8, 1) has squared length 65,
    // just inside the usual radius.
    EXPECT_NE(out[9 + 8][9 + 1], 0);
}

// Gives each test a level to fill and compute sight on, and restores the view, the arena flags and
// the sight radius, which are shared by the whole program.
class LosTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        saved_view = yorel_view;
        saved_arena = yorel_state.arena;
        saved_arena_suspended = yorel_state.arena_suspended;
        // Either flag makes compute_los show the whole square, which would hide the effect of
        // walls and radius from the other tests.
        yorel_state.arena = yorel_state.arena_suspended = false;
    }
    void TearDown() override
    {
        // The radius is not saved but put back to the usual constant, because some tests set
        // another one.
        set_los_radius(LOS_RADIUS);
        yorel_view = saved_view;
        yorel_state.arena = saved_arena;
        yorel_state.arena_suspended = saved_arena_suspended;
        reset_level();
        MonsterWorldTest::TearDown();
    }

    // The visibility array around the centre after the given cells (offsets
    // from the centre) get the feature.
    env_show_grid los_with(const std::vector<coord_def>& cells, dungeon_feature_type feat,
                           bool walls_block = false, bool clouds_transparent = false)
    {
        // The cells stay changed after the call. A test that wants a fresh room for its next call
        // has to fill grd with floor first.
        for (const coord_def& c : cells)
            grd(centre + c) = feat;
        env_show_grid out;
        compute_los(out, grd, centre, walls_block, clouds_transparent, false);
        return out;
    }

    // Offsets run from -9 to 9 in both directions and map to indices 0 to 18.
    static int at(const env_show_grid& out, int dx, int dy) { return out[dx + 9][dy + 9]; }

    // A cloud lives in two places that must agree: the record in its slot and the slot number in
    // cgrid at its cell. Each smoke cell of a test needs its own slot.
    void put_smoke(const coord_def& offset, int slot)
    {
        env.cloud[slot].type = CLOUD_GREY_SMOKE;
        env.cloud[slot].pos = centre + offset;
        cgrid(centre + offset) = slot;
    }

    // Far enough from the edges that the whole square of 19 by 19 cells is on the map. Tests of
    // the edges move it.
    coord_def centre{40, 35};
    view_geometry saved_view;
    bool saved_arena = false;
    bool saved_arena_suspended = false;
};

// A cell is in range when its squared distance is at most the squared radius plus one: for radius
// 8 that is 65, so (8, 1) is the last cell seen in its row and (5, -6), at 61, is well inside.
TEST_F(LosTest, OpenRoomRadiusAndCentre)
{
    const env_show_grid out = los_with({}, DNGN_FLOOR);
    EXPECT_EQ(at(out, 8, 1), DNGN_FLOOR);
    EXPECT_EQ(at(out, -1, -8), DNGN_FLOOR);
    EXPECT_EQ(at(out, 8, 2), 0);  // 68 > 65
    EXPECT_EQ(at(out, -6, 6), 0); // 72
    EXPECT_EQ(at(out, 5, -6), DNGN_FLOOR);
    EXPECT_EQ(at(out, 0, 0), DNGN_FLOOR);
    EXPECT_EQ(at(out, 9, 0), 0);

    // With radius 6 the limit falls to 37: (6, 1) is exactly on it, while (6, 2) has 40 and (7, 0)
    // has 49.
    set_los_radius(6);
    EXPECT_EQ(los_radius_squared, 37);
    const env_show_grid small = los_with({}, DNGN_FLOOR);
    EXPECT_EQ(at(small, 6, 1), DNGN_FLOOR);
    EXPECT_EQ(at(small, -1, 6), DNGN_FLOOR);
    EXPECT_EQ(at(small, 6, 2), 0);
    EXPECT_EQ(at(small, 7, 0), 0);
}

// The ray table covers one quadrant and is mirrored for the others, so the same wall is tried with
// each pair of signs. The floor is laid again before each case because los_with leaves its walls
// behind.
TEST_F(LosTest, SingleWallsHideWhatLiesBehindInEveryQuadrant)
{
    const coord_def signs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const coord_def& s : signs)
    {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        grd.init(DNGN_FLOOR);
        const env_show_grid straight = los_with({coord_def(s.x, 0)}, DNGN_ROCK_WALL);
        EXPECT_EQ(at(straight, s.x, 0), DNGN_ROCK_WALL);
        // Distance 8 is still within the radius, so it is the wall that hides these cells. The
        // cells one row to the side stay visible through rays that miss it.
        for (int d = 2; d <= 8; ++d)
            EXPECT_EQ(at(straight, s.x * d, 0), 0) << d;
        EXPECT_EQ(at(straight, 2 * s.x, s.y), DNGN_FLOOR);
        EXPECT_EQ(at(straight, 3 * s.x, s.y), DNGN_FLOOR);

        grd.init(DNGN_FLOOR);
        const env_show_grid vertical = los_with({coord_def(0, s.y)}, DNGN_ROCK_WALL);
        EXPECT_EQ(at(vertical, 0, 2 * s.y), 0);
        EXPECT_EQ(at(vertical, s.x, 2 * s.y), DNGN_FLOOR);

        grd.init(DNGN_FLOOR);
        const env_show_grid diagonal = los_with({s}, DNGN_STONE_WALL);
        EXPECT_EQ(at(diagonal, s.x, s.y), DNGN_STONE_WALL);
        EXPECT_EQ(at(diagonal, 2 * s.x, 2 * s.y), 0);
        // Offset (5, 5) has squared length 50 and would be seen in an open room; here the diagonal
        // wall hides it.
        EXPECT_EQ(at(diagonal, 5 * s.x, 5 * s.y), 0);
        EXPECT_EQ(at(diagonal, 3 * s.x, 2 * s.y), DNGN_FLOOR);
        EXPECT_EQ(at(diagonal, 2 * s.x, s.y), DNGN_FLOOR);
    }
}

// A ray passes through one opaque cloud and is stopped by the next, so thin smoke does not blind
// the player. As with a wall, the cloud that stops the ray is itself seen.
TEST_F(LosTest, OneSmokeCellIsPassedAndTheSecondStops)
{
    put_smoke(coord_def(1, 0), 0);
    const env_show_grid one = los_with({}, DNGN_FLOOR);
    EXPECT_EQ(at(one, 2, 0), DNGN_FLOOR);
    EXPECT_EQ(at(one, 8, 0), DNGN_FLOOR);

    put_smoke(coord_def(2, 0), 1);
    const env_show_grid two = los_with({}, DNGN_FLOOR);
    EXPECT_EQ(at(two, 1, 0), DNGN_FLOOR);
    EXPECT_EQ(at(two, 2, 0), DNGN_FLOOR);
    EXPECT_EQ(at(two, 3, 0), 0);
    // The cell beside the line is still reached by a ray that does not cross both clouds.
    EXPECT_EQ(at(two, 3, 1), DNGN_FLOOR);

    // With clouds_transparent set, the same two clouds no longer count at all.
    const env_show_grid transparent = los_with({}, DNGN_FLOOR, false, true);
    EXPECT_EQ(at(transparent, 3, 0), DNGN_FLOOR);
}

TEST_F(LosTest, TransparentWallsBlockOnlyWhenAsked)
{
    const env_show_grid through = los_with({coord_def(1, 0)}, DNGN_CLEAR_STONE_WALL);
    EXPECT_EQ(at(through, 1, 0), DNGN_CLEAR_STONE_WALL);
    EXPECT_EQ(at(through, 4, 0), DNGN_FLOOR);

    // walls_block makes clear walls stop sight like rock. The wall itself is still shown, and (4,
    // 1) is seen past it.
    const env_show_grid blocked = los_with({coord_def(1, 0)}, DNGN_CLEAR_STONE_WALL, true);
    EXPECT_EQ(at(blocked, 1, 0), DNGN_CLEAR_STONE_WALL);
    EXPECT_EQ(at(blocked, 4, 0), 0);
    EXPECT_EQ(at(blocked, 4, 1), DNGN_FLOOR);
}

// The array holds the real feature of the cell, not a disguise, so code that shows it to the
// player has to deal with secret doors itself.
TEST_F(LosTest, SecretDoorBlocksAndShowsItsOwnFeature)
{
    const env_show_grid out = los_with({coord_def(1, 0)}, DNGN_SECRET_DOOR);
    EXPECT_EQ(at(out, 1, 0), DNGN_SECRET_DOOR);
    EXPECT_EQ(at(out, 2, 0), 0);
    EXPECT_EQ(at(out, 5, 0), 0);
}

// Three of the four quadrants are mostly off the map here. Their entries must come out as 0, and
// the grid must not be read at negative coordinates.
TEST_F(LosTest, CentreAtTheMapCorner)
{
    centre = coord_def(0, 0);
    grd.init(DNGN_ROCK_WALL);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            grd[x][y] = DNGN_FLOOR;
    env_show_grid out;
    compute_los(out, grd, centre, false, false, false);
    for (int dx = -9; dx <= 9; ++dx)
        for (int dy = -9; dy <= 9; ++dy)
        {
            if (dx < 0 || dy < 0)
            {
                EXPECT_EQ(at(out, dx, dy), 0) << dx << "," << dy;
            }
        }
    EXPECT_EQ(at(out, 0, 0), DNGN_FLOOR);
    EXPECT_EQ(at(out, 8, 1), DNGN_FLOOR);
    // Squared length 16 + 49 = 65, again exactly on the limit.
    EXPECT_EQ(at(out, 4, 7), DNGN_FLOOR);
    EXPECT_EQ(at(out, 8, 2), 0);
}

// The last argument of compute_los lifts both walls and radius: (5, 0) is seen behind the wall and
// (9, 9) far out of range. Only the map still limits the view: from column 3, offset -3 is column
// 0 and offset -4 is outside.
TEST_F(LosTest, ArenaAndShowAllSeeTheWholeSquare)
{
    centre = coord_def(3, 35);
    grd(centre + coord_def(1, 0)) = DNGN_ROCK_WALL;
    env_show_grid out;
    compute_los(out, grd, centre, false, false, true);
    EXPECT_EQ(at(out, 9, 9), DNGN_FLOOR);
    EXPECT_EQ(at(out, 5, 0), DNGN_FLOOR);
    EXPECT_EQ(at(out, -3, 0), DNGN_FLOOR);
    EXPECT_EQ(at(out, -4, 0), 0); // off the map

    // A suspended arena alone has the same effect, without the argument.
    yorel_state.arena_suspended = true;
    env_show_grid arena;
    compute_los(arena, grd, centre, false, false, false);
    EXPECT_EQ(at(arena, 9, -9), DNGN_FLOOR);
    EXPECT_EQ(at(arena, 5, 0), DNGN_FLOOR);
}

// The centre sees itself even in an empty grid. The second grid is filled throughout, so only the
// bounds decide: offsets up to 8 are accepted and 9 is not, although the array has room for it.
// The radius is not applied here, as (8, -8) shows.
TEST_F(LosTest, GridSeesCellAtTheCentreAndTheEdge)
{
    env_show_grid grid(0);
    EXPECT_TRUE(grid_sees_cell(grid, centre, centre));
    grid.init(DNGN_FLOOR);
    EXPECT_TRUE(grid_sees_cell(grid, centre, centre + coord_def(8, -8)));
    EXPECT_FALSE(grid_sees_cell(grid, centre, centre + coord_def(9, 0)));
    EXPECT_FALSE(grid_sees_cell(grid, centre, centre + coord_def(-3, 9)));
}

// update_player_los fills two arrays, one that looks through clear walls and one that does not. A
// cell is seen through a clear wall when it is in the first and not in the second, so a cell in
// plain view answers false to that question.
TEST_F(LosTest, PlayerSightWithAndWithoutTransparentWalls)
{
    grd(centre + coord_def(2, 0)) = DNGN_CLEAR_ROCK_WALL;
    grd(centre + coord_def(0, 2)) = DNGN_ROCK_WALL;
    update_player_los();
    const coord_def behind_glass = centre + coord_def(4, 0);
    EXPECT_TRUE(player_sees_cell(behind_glass));
    EXPECT_FALSE(player_sees_cell_no_trans(behind_glass));
    EXPECT_TRUE(player_sees_cell_through_trans(behind_glass));
    EXPECT_FALSE(player_sees_cell(centre + coord_def(0, 4)));
    EXPECT_TRUE(player_sees_cell_no_trans(centre + coord_def(0, -4)));
    EXPECT_FALSE(player_sees_cell_through_trans(centre + coord_def(0, -4)));

    // The queries see the view of the last update.
    grd(centre + coord_def(0, 2)) = DNGN_FLOOR;
    EXPECT_FALSE(player_sees_cell(centre + coord_def(0, 4)));
}

TEST_F(LosTest, ArenaSightIsTheViewsLineOfSightWindow)
{
    set_view_centre(yorel_view, coord_def(20, 20), true);
    yorel_state.arena = true;
    // A marker value: if the update wrote this array, the 77 would be gone.
    env.player_los_grid_no_trans[3][4] = 77;
    update_player_los();
    // Without a player in the arena only the main array is computed.
    EXPECT_EQ(env.player_los_grid_no_trans[3][4], 77);
    // The window reaches 8 cells each way from (20, 20), so both coordinates run from 12 to 28 and
    // column 11 is outside.
    EXPECT_TRUE(player_sees_cell(coord_def(12, 28)));
    EXPECT_TRUE(player_sees_cell(coord_def(28, 12)));
    EXPECT_FALSE(player_sees_cell(coord_def(11, 20)));
    // The player's array was computed around the window's middle.
    EXPECT_EQ(env.player_los_grid[9 + 9][9 - 9], DNGN_FLOOR);
}

// Outside the window the arena's sight is read around the window's middle,
// where its array was computed, never around the spectator's own cell.
TEST_F(LosTest, ArenaSightOutsideTheWindowIsReadAroundItsMiddle)
{
    // The player's cell is moved 12 columns away from the middle, so that reading the array around
    // the wrong cell gives another answer: offset (-5, 0) would hit a filled entry.
    you.move_to_pos(coord_def(8, 20));
    set_view_centre(yorel_view, coord_def(20, 20), true);
    yorel_state.arena = true;
    update_player_los();
    // Five cells west of the spectator, nine of the middle: not seen.
    EXPECT_FALSE(player_sees_cell(coord_def(3, 20)));
    // Taken as the centre, the spectator's own cell would count as seen by the rule for centres.
    // False shows that the middle of the window was used.
    EXPECT_FALSE(player_sees_cell(coord_def(8, 20)));
}

TEST_F(LosTest, WhoSeesWhom)
{
    grd(centre + coord_def(1, 0)) = DNGN_ROCK_WALL;
    update_player_los();
    set_view_centre(yorel_view, centre, true);

    // Two target numbers are not monsters: MHITNOT, which is never in sight here, and MHITYOU, the
    // player, who always is, in the arena too.
    EXPECT_FALSE(sees_target_index(you, MHITNOT));
    EXPECT_TRUE(sees_target_index(you, MHITYOU));

    // The first goblin stands in the open, the second behind the wall at (1, 0), and the third at
    // squared distance 81, out of range.
    monsters& seen = put_monster(MONS_GOBLIN, centre + coord_def(-3, 2));
    monsters& hidden = put_monster(MONS_GOBLIN, centre + coord_def(4, 0));
    monsters& far = put_monster(MONS_GOBLIN, centre + coord_def(0, 9));
    EXPECT_TRUE(monster_in_fight_or_sight(seen));
    EXPECT_FALSE(monster_in_fight_or_sight(hidden));
    EXPECT_FALSE(monster_in_fight_or_sight(far));
    EXPECT_TRUE(sees_target_index(you, monster_index(seen)));
    EXPECT_FALSE(sees_target_index(you, monster_index(hidden)));

    // Fighting another monster counts wherever it stands.
    hidden.foe = monster_index(far);
    EXPECT_TRUE(monster_in_fight_or_sight(hidden));

    yorel_state.arena = true;
    // In the arena the player's sight no longer makes a monster count, so the goblin that passed
    // above fails now.
    EXPECT_FALSE(monster_in_fight_or_sight(seen));
    EXPECT_TRUE(sees_target_index(you, MHITYOU));
    yorel_state.arena = false;

    const int dead = monster_index(seen);
    // Type -1 marks an empty slot. The cell is still in view, so the answer has to come from the
    // type and not from the position.
    seen.type = -1;
    EXPECT_FALSE(sees_target_index(you, dead));
}

// MAX_MONSTERS is one past the last slot, and the checked array stops the program there.
TEST_F(LosTest, TargetIndexOutsideTheMonstersFails)
{
    EXPECT_DEATH(sees_target_index(you, MAX_MONSTERS), "index < SIZE");
}

// These bounds leave out row 0 and column 0 but include the last ones, x 79 and y 69. Sight itself
// works from (0, 0), so this is not the test for being on the map.
TEST(GridBounds, WiderThanInBounds)
{
    const struct
    {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, false},   {1, 1, true},   {79, 69, true}, {80, 35, false},
                 {40, 70, false}, {0, 35, false}, {79, 1, true},  {40, 0, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(in_grid_bounds_xy(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(in_grid_bounds(coord_def(c.x, c.y)), c.inside);
    }
}

// compute_los settles cells in scan order and skips what cannot matter; it
// must give exactly what the plain rule gives: every kept cell whose bit no
// opaque cell (or second opaque cloud) before it on its ray has set.
static env_show_grid plain_rule_los(const coord_def& centre, bool walls_block)
{
    env_show_grid out(0);
    const int words = ray_set_words();
    const coord_def signs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const coord_def& s : signs)
    {
        // One bit for each kept cell: dead marks those that can no longer be seen, smoke those
        // with one cloud in the way. Both start empty for each quadrant because the same bits
        // stand for other cells there.
        std::vector<uint32_t> dead(words, 0), smoke(words, 0);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
            {
                const coord_def c(centre.x + s.x * i, centre.y + s.y * j);
                // Cells off the map are skipped before the grids are read.
                if (!map_bounds(c))
                    continue;
                const int feat = feature_at(grd, c);
                const uint32_t* block = blocking_set(i, j);
                if (grid_is_opaque(feat) || (walls_block && is_wall_feature(feat)))
                {
                    for (int w = 0; w < words; ++w)
                        dead[w] |= block[w];
                }
                else if (is_opaque_cloud(cgrid(c)))
                {
                    for (int w = 0; w < words; ++w)
                    {
                        // dead must be updated before smoke. The other way round, a cloud would
                        // find its own bits already set and block the ray alone. Two clouds on a
                        // ray block it whichever is scanned first, so the result does not depend
                        // on the scan order.
                        dead[w] |= block[w] & smoke[w];
                        smoke[w] |= block[w];
                    }
                }
            }
        for (size_t m = 0; m < kept_cell_x.size(); ++m)
        {
            // One kept entry that is still alive is enough to show a cell. Cells on the axes
            // belong to two quadrants and are seen if either of them reaches them.
            if (bit_set_test(dead.data(), static_cast<int>(m)))
                continue;
            const coord_def d(s.x * kept_cell_x[m], s.y * kept_cell_y[m]);
            if (map_bounds(centre + d) && d.abs() <= los_radius_squared)
                out[d.x + 9][d.y + 9] = grd(centre + d);
        }
    }
    // The centre has no kept entry and is written separately, even when it is a wall.
    out[9][9] = grd(centre);
    return out;
}

// Random levels of walls, doors, secret doors and smoke, one radius drawn
// from radii for each, compared with the plain rule around a random centre.
static void expect_plain_rule_on_random_levels(int min_radius, int max_radius)
{
    const dungeon_feature_type features[] = {DNGN_ROCK_WALL, DNGN_CLEAR_ROCK_WALL, DNGN_SECRET_DOOR,
                                             DNGN_CLOSED_DOOR};
    for (int seed = 1; seed <= 40; ++seed)
    {
        // The seed fixes the level, radius and centre, so the seed in a failure message is enough
        // to get the same case again.
        seed_random(seed);
        reset_level();
        grd.init(DNGN_FLOOR);
        // Many cells may share a slot here, and the positions stay unset, because the opacity of a
        // cloud is asked by slot number alone.
        for (int k = 0; k < 20; ++k)
            env.cloud[k].type = CLOUD_BLACK_SMOKE;
        // Between 0 and 59, so a cell becomes a wall or door with a chance of up to 59 in 200, and
        // otherwise smoke at half that rate. Levels range from open to crowded.
        const int walls = random2(60);
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                if (x_in_y_chance(walls, 200))
                    grd[x][y] = features[random2(4)];
                else if (x_in_y_chance(walls, 400))
                    cgrid[x][y] = random2(20);
            }
        set_los_radius(random_range(min_radius, max_radius));
        // May be any cell of the map, so edges, corners and centres inside walls are covered as
        // well.
        const coord_def centre(random2(GXM), random2(GYM));
        for (const bool walls_block : {false, true})
        {
            env_show_grid out;
            compute_los(out, grd, centre, walls_block, false, false);
            const env_show_grid expected = plain_rule_los(centre, walls_block);
            for (int dx = 0; dx < 19; ++dx)
                for (int dy = 0; dy < 19; ++dy)
                    ASSERT_EQ(out[dx][dy], expected[dx][dy])
                        << "seed " << seed << " offset " << dx - 9 << "," << dy - 9;
        }
    }
}

TEST_F(LosTest, SameAsThePlainRuleOnRandomLevels) { expect_plain_rule_on_random_levels(3, 8); }

// Beyond the usual radius the sight lines no longer fit the packed words
// and the scan over the whole bit sets serves instead.
TEST_F(LosTest, SameAsThePlainRuleBeyondTheUsualRadius)
{
    // The array still ends at offset 9. With radius 13 the limit is 170, more than the 162 of the
    // corner (9, 9), so the largest radius takes in the whole square.
    expect_plain_rule_on_random_levels(9, 13);
}
