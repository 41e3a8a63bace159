/*
 * Runs the level builder on the global grid, env and player, and checks what it leaves there. Most
 * tests set the player's place, often seed the generator, call generate_level or one of its steps,
 * and then count features on the grid. Several put a function in level_attempt_hook that takes the
 * place of one building attempt, so the retry loop around it can be driven to a known outcome.
 * Those functions share the attempts_made counter, which TearDown clears; a test that checks the
 * count over several levels has to reset it in between.
 */
#include "levelgen/dungeon.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "levelgen/dgn_grid.h"
#include "levelgen_fixture.h"
#include "room_layout_fixture.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "travel/travel_exclude.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/traps.h"

namespace
{
int attempts_made = 0;
std::vector<bool> random_maps_seen;

// Hands over to the real builder after counting, so the levels are the ones it would build without
// the hook.
void counting_attempt(int level_number, int level_type)
{
    ++attempts_made;
    build_level_attempt(level_number, level_type);
}

void vetoed_attempt(int, int)
{
    ++attempts_made;
    // The flag is noted during each attempt because generate_level changes it between attempts.
    random_maps_seen.push_back(use_random_maps);
    // Each attempt adds a name of its own, map_1, map_2 and so on, so a rollback missed after any
    // one of them stays visible in the set.
    you.used_unique_map_names.insert(make_stringf("map_%d", attempts_made));
    level_vetoed = true;
}

// The first attempt walls its two staircases apart; the next joins them.
void walled_then_joined_attempt(int, int)
{
    // Counting comes first because the number decides the shape: with attempts_made at 1 the wall
    // at (20, 20) cuts the corridor between x = 10 and x = 30, and with 2 it stays open.
    ++attempts_made;
    grd.init(DNGN_ROCK_WALL);
    for (int x = 10; x <= 30; ++x)
        grd[x][20] = DNGN_FLOOR;
    grd[10][20] = DNGN_STONE_STAIRS_UP_I;
    grd[30][20] = DNGN_STONE_STAIRS_DOWN_II;
    if (attempts_made == 1)
        grd[20][20] = DNGN_ROCK_WALL;
    // The text starts with a space, which is gone by the time it is stored: the second attempt is
    // recorded as "fixture [2]".
    dgn_Build_Method = make_stringf(" fixture [%d]", attempts_made);
}

// Builds a corridor with its two staircases, noting whether a travel
// exclusion was in force at its middle meanwhile.
bool exclusion_seen_while_building = false;
void exclusion_probe_attempt(int, int)
{
    ++attempts_made;
    // The old value is or-ed in, so a sighting in one attempt is not wiped out by a later one.
    // Both the list and the square test are asked, since either could still carry the exclusion.
    exclusion_seen_while_building = exclusion_seen_while_building || !travel_exclusions.empty()
                                    || is_excluded(coord_def(20, 20));
    grd.init(DNGN_ROCK_WALL);
    for (int x = 10; x <= 30; ++x)
        grd[x][20] = DNGN_FLOOR;
    grd[10][20] = DNGN_STONE_STAIRS_UP_I;
    grd[30][20] = DNGN_STONE_STAIRS_DOWN_II;
}

// Both ends are included, and a range relies on the order of the feature enum. To count a single
// feature, pass it twice.
int count_features(int low, int high)
{
    int n = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            n += grd[x][y] >= low && grd[x][y] <= high;
    return n;
}

// The dumps go beside the test executable, in level_dumps/, for a reader to
// look at; nothing checks them.
void write_dump(const std::string& name)
{
    // The link names the running executable, so the dumps land in the same place whatever the
    // working directory is. It exists only where /proc does, as on Linux.
    const std::filesystem::path dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "level_dumps";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / (name + ".txt"));
    // The heading comes from the properties of the level built last, so a dump has to be written
    // before the next level is generated.
    out << env.properties["level_id_key"].get_string() << ": "
        << env.properties["build_method_key"].get_string() << "\n"
        << grid_picture();
}
} // namespace

// The counters live at file level and would carry over into the next test, so they are cleared
// here before the base fixture does its own clean-up.
class LevelBuilderTest : public LevelgenTest
{
protected:
    void TearDown() override
    {
        attempts_made = 0;
        random_maps_seen.clear();
        LevelgenTest::TearDown();
    }
};

TEST_F(LevelBuilderTest, BuildsEveryDungeonLevelFromFixedSeeds)
{
    level_attempt_hook = counting_attempt;
    init_dungeon_lua();
    map_list_scope maps;
    add_fixture_layout_maps();
    for (int level = 0; level < branches[BRANCH_MAIN_DUNGEON].depth; ++level)
    {
        SCOPED_TRACE(make_stringf("level number %d", level));
        you.your_level = level;
        // A seed for each level keeps its result independent of how many random draws the levels
        // before it used.
        seed_random(1000 + level);
        attempts_made = 0;
        ASSERT_TRUE(generate_level(level, LEVEL_DUNGEON));
        EXPECT_FALSE(generating_level);
        EXPECT_GE(attempts_made, 1);

        // The layouts the Dungeon's cascade may choose.
        const std::string method = env.properties["build_method_key"].get_string();
        // The layout is the first word of the method. If there is no space, find gives npos and
        // substr returns the whole text.
        const std::string first = method.substr(0, method.find(' '));
        EXPECT_TRUE(first == "basic" || first == "bigger_room" || first == "plan_main"
                    || first == "roguey_level" || first == "city_level" || first == "spotty_level")
            << method;
        if (first == "basic")
        {
            // The number in brackets counts from 0 while the level id counts from 1, so level 4
            // gives "basic [4]" and "D:5". Without a closing bracket npos + 1 wraps to 0, the cut
            // text is empty and the comparison fails.
            EXPECT_EQ(make_stringf("basic [%d]", level), method.substr(0, method.find(']') + 1));
            EXPECT_EQ("basic", env.properties["layout_type_key"].get_string());
        }
        else if (first == "spotty_level")
        {
            EXPECT_EQ("spotty", env.properties["layout_type_key"].get_string());
        }
        EXPECT_EQ(make_stringf("D:%d", level + 1), env.properties["level_id_key"].get_string());
        EXPECT_EQ(SV_HASH, env.properties["level_vaults_key"].get_type());
        EXPECT_EQ(SV_HASH, env.properties["temp_vaults_key"].get_type());
        EXPECT_EQ(SV_VEC, env.properties["level_extras_key"].get_type());
        // The global is emptied once the level is finished; the layout remains readable from the
        // properties.
        EXPECT_TRUE(dgn_Layout_Type.empty());
        EXPECT_EQ(7, env.floor_colour);
        EXPECT_EQ(6, env.rock_colour);
        EXPECT_EQ(240, env.spawn_rate);
        EXPECT_FALSE(map_colour_grid);

        // The trails put in three staircases each way; the last level
        // turns its way down into hatches up.
        EXPECT_GE(count_features(DNGN_STONE_STAIRS_UP_I, DNGN_STONE_STAIRS_UP_III), 3);
        // The range runs on to the hatch down, so neither a staircase nor a hatch may lead below
        // the last level.
        if (level == branches[BRANCH_MAIN_DUNGEON].depth - 1)
            EXPECT_EQ(0, count_features(DNGN_STONE_STAIRS_DOWN_I, DNGN_ESCAPE_HATCH_DOWN));
        else
            EXPECT_GE(count_features(DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_DOWN_III), 3);
        // The placeholders never survive an attempt.
        EXPECT_EQ(0, count_features(DNGN_BUILDER_SPECIAL_WALL, DNGN_BUILDER_SPECIAL_FLOOR));
        // The border stays wall (a room plan may turn all rock to stone or
        // metal).
        for (int x = 0; x < GXM; ++x)
            ASSERT_TRUE(is_wall_feature(grd[x][0]) && is_wall_feature(grd[x][GYM - 1]))
                << env.properties["build_method_key"].get_string() << "\n" << grid_picture();
        // A low bound that catches a level left almost solid, which the stair and border checks
        // could let through.
        EXPECT_GT(count_features(DNGN_FLOOR, DNGN_FLOOR), 200);
        if (level == 0)
        {
            EXPECT_TRUE(first_level_stairs_connected()) << grid_picture();
        }
        if (level == 0 || level == 5 || level == 12)
            write_dump(make_stringf("D%d", level + 1));
    }
}

TEST_F(LevelBuilderTest, SameSeedBuildsTheSameLevel)
{
    seed_random(7);
    ASSERT_TRUE(generate_level(0, LEVEL_DUNGEON));
    const std::string first = grid_picture();
    // The second build starts from whatever the first one left in the globals, so equal pictures
    // also show that no leftover steers the layout.
    seed_random(7);
    ASSERT_TRUE(generate_level(0, LEVEL_DUNGEON));
    EXPECT_EQ(first, grid_picture());
}

TEST_F(LevelBuilderTest, FirstLevelWithItsStairsWalledApartIsBuiltAgain)
{
    level_attempt_hook = walled_then_joined_attempt;
    ASSERT_TRUE(generate_level(0, LEVEL_DUNGEON));
    // The first attempt fails the stair test and the second passes, so exactly two are made and
    // (20, 20) is floor.
    EXPECT_EQ(2, attempts_made);
    EXPECT_EQ("fixture [2]", env.properties["build_method_key"].get_string());
    EXPECT_EQ(DNGN_FLOOR, grd[20][20]);

    // Deeper levels are never tested for it.
    attempts_made = 0;
    // With the count back at 0 the hook builds the walled corridor again. Here it is accepted at
    // once, so the wall at (20, 20) survives.
    you.your_level = 1;
    ASSERT_TRUE(generate_level(1, LEVEL_DUNGEON));
    EXPECT_EQ(1, attempts_made);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][20]);
}

// The exclusions marked on the level being left are not the new level's:
// the builder's zone and stair checks ask travel's square test, and a circle
// of another level cut every attempt at the next level apart until the
// builder gave up.
TEST_F(LevelBuilderTest, TheLeftLevelsExclusionsAreAsideWhileALevelIsBuilt)
{
    travel_exclusions.clear();
    // The circle is centred on the middle of the corridor that the hook digs, the very square it
    // asks about.
    travel_exclusions.emplace_back(coord_def(20, 20), 4);
    // TearDown does not reset this flag, so it is cleared here before the build.
    exclusion_seen_while_building = false;
    level_attempt_hook = exclusion_probe_attempt;
    you.your_level = 1;
    ASSERT_TRUE(generate_level(1, LEVEL_DUNGEON));
    EXPECT_EQ(1, attempts_made);
    EXPECT_FALSE(exclusion_seen_while_building);
    // The player's exclusions are back for whoever loads the next level's.
    ASSERT_EQ(1u, travel_exclusions.size());
    EXPECT_EQ(coord_def(20, 20), travel_exclusions[0].pos);
    travel_exclusions.clear();
}

TEST_F(LevelBuilderTest, FirstLevelTestNeedsAnUpStaircaseAndAWayDown)
{
    // With neither staircase on the level the answer is false, not an accidental success.
    solid_rock();
    EXPECT_FALSE(first_level_stairs_connected());

    floor_box(10, 10, 20, 10);
    grd[10][10] = DNGN_STONE_STAIRS_UP_I;
    // The up staircase alone is not enough; the walk needs a way down to arrive at.
    EXPECT_FALSE(first_level_stairs_connected());

    // Through a closed door, a secret door and a trap to a hatch down.
    grd[14][10] = DNGN_CLOSED_DOOR;
    grd[16][10] = DNGN_SECRET_DOOR;
    grd[18][10] = DNGN_UNDISCOVERED_TRAP;
    // A hatch serves as the way down just as stairs do, and this one can be reached only by
    // passing the two doors and the trap.
    grd[20][10] = DNGN_ESCAPE_HATCH_DOWN;
    EXPECT_TRUE(first_level_stairs_connected());

    // Deep water blocks the way; up hatches and second up stairs do not
    // count as the start.
    grd[15][10] = DNGN_DEEP_WATER;
    EXPECT_FALSE(first_level_stairs_connected());
    // The corridor is opened again first, so the next refusal can come only from the changed
    // staircase.
    grd[15][10] = DNGN_FLOOR;
    grd[10][10] = DNGN_STONE_STAIRS_UP_II;
    EXPECT_FALSE(first_level_stairs_connected());
}

TEST_F(LevelBuilderTest, TwentyFailedAttemptsInStatisticsModeReturnFalse)
{
    // In this mode running out of attempts returns false to the caller. Without it the process
    // exits, as the next test shows.
    yorel_state.map_stat_gen = true;
    // One name is there beforehand, so a rollback that simply emptied the set would be noticed.
    you.used_unique_map_names = {"kept"};
    level_attempt_hook = vetoed_attempt;
    // Set by hand to act as a call made from inside another build.
    generating_level = true;
    EXPECT_FALSE(generate_level(0, LEVEL_DUNGEON));
    EXPECT_EQ(20, attempts_made);
    // A nested call leaves the flag as it found it.
    EXPECT_TRUE(generating_level);
    // The last five attempts place no random maps.
    ASSERT_EQ(20u, random_maps_seen.size());
    // Index i is attempt i + 1, so attempts 1 to 15 see random maps allowed and attempts 16 to 20
    // do not.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(i < 15, random_maps_seen[i]) << "attempt " << i + 1;
    // Every failed attempt's maps are rolled back.
    EXPECT_EQ(std::set<std::string>{"kept"}, you.used_unique_map_names);
    EXPECT_TRUE(dgn_Layout_Type.empty());
}

TEST_F(LevelBuilderTest, TwentyFailedAttemptsLeaveTheGameAsLastSaved)
{
    // This style runs the test afresh in a new process up to the exit, instead of carrying on in a
    // bare fork, which is risky once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    level_attempt_hook = vetoed_attempt;
    // Level number 3 is shown to the player as D:4, the name the message must carry.
    you.your_level = 3;
    // A failing end, so that the reason reaches the caller too.
    EXPECT_EXIT(generate_level(3, LEVEL_DUNGEON), testing::ExitedWithCode(EXIT_DATA_ERROR),
                "Unable to generate level for 'D:4'!");
}

TEST_F(LevelBuilderTest, ResetLevelStateRestoresEverySentinel)
{
    // Each setting below differs from its reset value. A field already at that value would pass
    // even if reset_level_state never touched it.
    level_vetoed = true;
    use_random_maps = false;
    can_create_vault = false;
    check_vault_connectivity = true;
    dgn_zones = 3;
    dgn_Build_Method = " old";
    dgn_Layout_Type = "old";
    level_unique_map_names.insert("a");
    level_unique_map_tags.insert("b");
    map_mask[5][5] = MMT_VAULT;
    set_cell_colour(coord_def(4, 4), 3);
    env.properties["stale"] = std::string("x");
    env.trap[7].type = TRAP_DART;
    mitm[3].base_type = OBJ_GOLD;
    mitm[3].quantity = 5;
    menv[2].type = MONS_RAT;
    mgrd[3][3] = 2;
    igrd[3][3] = 3;
    cgrid[3][3] = 5;
    env.cloud[5].type = CLOUD_FIRE;
    env.shop[1].type = SHOP_WEAPON;
    env.level_monster_types[9] = MONS_RAT;
    env.markers.add_marker(new map_feature_marker(coord_def(3, 3), DNGN_FLOOR));
    env.floor_colour = env.rock_colour = 4;
    special_room_info.created = true;

    reset_level_state();

    EXPECT_FALSE(level_vetoed);
    EXPECT_TRUE(use_random_maps && can_create_vault);
    EXPECT_FALSE(check_vault_connectivity);
    EXPECT_EQ(0, dgn_zones);
    EXPECT_TRUE(dgn_Build_Method.empty() && dgn_Layout_Type.empty());
    EXPECT_TRUE(level_unique_map_names.empty() && level_unique_map_tags.empty());
    EXPECT_EQ(0, map_mask[5][5]);
    EXPECT_FALSE(map_colour_grid);
    EXPECT_EQ(0, env.grid_colours[4][4]);
    EXPECT_FALSE(env.properties.exists("stale"));
    // With "stale" gone exactly three entries are left, so the table is filled again after being
    // cleared.
    EXPECT_EQ(3, env.properties.size());
    EXPECT_EQ(VEC_MAX_SIZE, env.properties["level_extras_key"].get_vector().get_max_size());
    EXPECT_EQ(DNGN_ROCK_WALL, grd[0][0]);
    EXPECT_EQ(DNGN_ROCK_WALL, grd[40][35]);
    EXPECT_EQ(TRAP_NONE, env.trap[7].type);
    EXPECT_EQ(OBJ_UNASSIGNED, mitm[3].base_type);
    // Several tables mark an empty slot with something other than zero, such as -1 here and 100
    // for a shop, so wiping the memory to zero would not do.
    EXPECT_EQ(-1, menv[2].type);
    EXPECT_EQ(NON_MONSTER, mgrd[3][3]);
    EXPECT_EQ(NON_ITEM, igrd[3][3]);
    EXPECT_EQ(NO_CLOUD, cgrid[3][3]);
    EXPECT_EQ(CLOUD_NONE, env.cloud[5].type);
    EXPECT_EQ(KC_OTHER, env.cloud[5].whose);
    EXPECT_EQ(100, env.shop[1].type);
    EXPECT_EQ(MONS_PROGRAM_BUG, env.level_monster_types[9]);
    EXPECT_EQ(0u, env.markers.size());
    EXPECT_EQ(0, env.floor_colour);
    EXPECT_EQ(0, env.rock_colour);
    EXPECT_EQ(-1, special_room_info.level_number);
    EXPECT_FALSE(special_room_info.created);
    EXPECT_EQ(coord_def(-1, -1), special_room_info.top_left);
}

TEST_F(LevelBuilderTest, LevelFlagsAndSpawnRateFollowTheLevelType)
{
    // The first two rows differ only in their branch, yet the spawn rate goes from 240 to 0: on
    // ordinary levels the branch has a say as well as the level type.
    struct
    {
        int level_type;
        branch_type branch;
        unsigned flags;
        int spawn_rate;
    } const cases[] = {
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, 0, 240},
        {LEVEL_DUNGEON, BRANCH_ECUMENICAL_TEMPLE, 0, 0},
        {LEVEL_LABYRINTH, BRANCH_MAIN_DUNGEON, 5, 0},
        {LEVEL_ABYSS, BRANCH_MAIN_DUNGEON, 7, 50},
        {LEVEL_PANDEMONIUM, BRANCH_MAIN_DUNGEON, 0, 50},
        {LEVEL_PORTAL_VAULT, BRANCH_MAIN_DUNGEON, 0, 0},
    };
    for (const auto& c : cases)
    {
        you.level_type = static_cast<level_kind_type>(c.level_type);
        you.branch = c.branch;
        // 99 is expected in no row, so a field that the reset skipped cannot pass as a right
        // answer.
        env.level_flags = 99;
        env.spawn_rate = 99;
        reset_level_state();
        EXPECT_EQ(c.flags, env.level_flags) << c.level_type << " " << c.branch;
        EXPECT_EQ(c.spawn_rate, env.spawn_rate) << c.level_type << " " << c.branch;
    }
}

TEST_F(LevelBuilderTest, ColoursKeepWhatMapsSetAndFillTheRest)
{
    // A kept colour of 0 means that no map chose one. In the second row floor 12 stays although
    // the Lair's own is 2, while rock 0 is filled with 6. In the labyrinth row the Lair's 2 is
    // ignored and the floor becomes 7.
    struct
    {
        int level_type;
        branch_type branch;
        int kept_floor, kept_rock;
        int floor, rock;
    } const cases[] = {
        {LEVEL_DUNGEON, BRANCH_LAIR, 0, 0, 2, 6},
        {LEVEL_DUNGEON, BRANCH_LAIR, 12, 0, 12, 6}, // a map set only the floor
        {LEVEL_DUNGEON, BRANCH_SNAKE_PIT, 0, 3, 10, 3},
        {LEVEL_DUNGEON, BRANCH_REALM_OF_ZOT, 0, 0, 7, 6}, // the row has 0
        {LEVEL_LABYRINTH, BRANCH_LAIR, 0, 0, 7, 6},       // nothing from the branch
        {LEVEL_PORTAL_VAULT, BRANCH_LAIR, 5, 0, 5, 6},
        {LEVEL_PANDEMONIUM, BRANCH_MAIN_DUNGEON, 0, 0, 7, 6}, // no demons listed
    };
    for (const auto& c : cases)
    {
        you.branch = c.branch;
        env.floor_colour = static_cast<uint8_t>(c.kept_floor);
        env.rock_colour = static_cast<uint8_t>(c.kept_rock);
        settle_level_colours(c.level_type);
        EXPECT_EQ(c.floor, env.floor_colour) << c.level_type << " " << c.branch;
        EXPECT_EQ(c.rock, env.rock_colour) << c.level_type << " " << c.branch;
    }
}

TEST_F(LevelBuilderTest, FirstLevelOfABranchLeadsOutOfIt)
{
    you.branch = BRANCH_ORCISH_MINES;
    // The branch depth counts from 1 and is turned into the absolute level number that the builder
    // takes.
    you.your_level = branch_absolute_depth(BRANCH_ORCISH_MINES, 1);
    seed_random(5);
    ASSERT_TRUE(generate_level(you.your_level, LEVEL_DUNGEON));
    EXPECT_EQ("Orc:1", env.properties["level_id_key"].get_string());
    EXPECT_EQ(0, count_features(DNGN_STONE_STAIRS_UP_I, DNGN_ESCAPE_HATCH_UP));
    const int exits = count_features(DNGN_RETURN_FROM_ORCISH_MINES, DNGN_RETURN_FROM_ORCISH_MINES);
    EXPECT_GE(exits, 3);
    // Each former first up staircase carries a marker of it.
    const std::vector<map_marker*> marks = env.markers.get_all_markers(MARKER_FEATURE);
    // Checked first, because the loop below would pass without testing anything if there were no
    // markers.
    ASSERT_FALSE(marks.empty());
    for (const map_marker* mark : marks)
    {
        // The cast holds because only markers of the feature kind were asked for.
        EXPECT_EQ(DNGN_STONE_STAIRS_UP_I, static_cast<const map_feature_marker*>(mark)->feat);
        EXPECT_EQ(DNGN_RETURN_FROM_ORCISH_MINES, grd(mark->pos));
    }
    EXPECT_GE(count_features(DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_DOWN_III), 3);
}

TEST_F(LevelBuilderTest, BranchStairsFixUpByPlace)
{
    struct
    {
        branch_type branch;
        int depth;
        int up, down, hatches_up;
    } const cases[] = {
        // One-level branch: no staircase or hatch survives.
        {BRANCH_HALL_OF_BLADES, 1, 0, 0, 0},
        // Last level of a longer branch: down stairs become hatches up.
        {BRANCH_ORCISH_MINES, 4, 3, 0, 5},
        // A middle level is left alone.
        {BRANCH_ORCISH_MINES, 2, 3, 4, 1},
        // The Dungeon's first level has no exit feature.
        {BRANCH_MAIN_DUNGEON, 1, 3, 4, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("branch %d depth %d", c.branch, c.depth));
        you.branch = c.branch;
        you.your_level = branch_absolute_depth(c.branch, c.depth);
        solid_rock();
        // Cleared for each case, so markers left by the previous fix-up do not pile up.
        env.markers.clear();
        // Three up and three down stairs and one hatch each way.
        const int feats[] = {82, 83, 84, 85, 86, 87, 88, 89};
        // The eight features stand on row 10 at x = 10, 12 and so on up to 24, with rock between
        // them.
        for (int i = 0; i < 8; ++i)
            grd[10 + 2 * i][10] = static_cast<dungeon_feature_type>(feats[i]);
        fixup_branch_stairs(LEVEL_DUNGEON);
        EXPECT_EQ(c.up, count_features(DNGN_STONE_STAIRS_UP_I, DNGN_STONE_STAIRS_UP_III));
        // This range takes in the three stairs and the hatch, hence 4 on a level left alone. On
        // the last Mines level these four turn into hatches up and join the one already there,
        // which makes 5.
        EXPECT_EQ(c.down, count_features(DNGN_STONE_STAIRS_DOWN_I, DNGN_ESCAPE_HATCH_DOWN));
        EXPECT_EQ(c.hatches_up, count_features(DNGN_ESCAPE_HATCH_UP, DNGN_ESCAPE_HATCH_UP));
    }
}

TEST_F(LevelBuilderTest, TrapsFillTheSlotsMapsLeftFree)
{
    // Floor fills everything inside the border, so traps have no trouble finding a place.
    floor_box(1, 1, 78, 68);
    you.your_level = 10;
    // These two slots stand for traps that a map has already placed. Only the records are set, so
    // they add nothing to the feature counts below.
    env.trap[0].type = TRAP_DART;
    env.trap[1].type = TRAP_ARROW;
    // The number of traps is drawn once here and the generator is then put back, so place_traps
    // rolls the same number. That holds only while it makes this roll before any other.
    save_rng_state();
    const int n = num_traps_for_place(10, current_level_id());
    restore_rng_state();
    place_traps(10);
    // The number rolled is a total that includes the maps' own traps. With n = 5 slots 0 to 4 are
    // used and three new traps appear on the grid; with n = 1 the two earlier ones stay and none
    // is added.
    for (int i = 0; i < MAX_TRAPS; ++i)
        EXPECT_EQ(i < std::max(n, 2), env.trap[i].type != TRAP_NONE) << "slot " << i;
    EXPECT_EQ(std::max(n - 2, 0), count_features(DNGN_UNDISCOVERED_TRAP, DNGN_UNDISCOVERED_TRAP));
    for (int i = 2; i < n; ++i)
        EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(env.trap[i].pos));
}

TEST_F(LevelBuilderTest, TrapsStopWhenNoFloorTurnsUp)
{
    solid_rock();
    you.your_level = 10;
    // No square can take a trap here, so the call has to give up instead of searching on, and it
    // must leave no slot half filled.
    place_traps(10);
    for (const trap_record& trap : env.trap)
        EXPECT_EQ(TRAP_NONE, trap.type);
}

TEST_F(LevelBuilderTest, MonsterCountsByPlace)
{
    for (int seed = 0; seed < 50; ++seed)
    {
        // The branch is set before each count because the function reads it from the player; only
        // the level type is passed in.
        seed_random(seed);
        you.branch = BRANCH_HALL_OF_BLADES;
        const int blades = builder_monster_count(LEVEL_DUNGEON);
        EXPECT_TRUE(blades >= 9 && blades <= 60) << blades;
        you.branch = BRANCH_MAIN_DUNGEON;
        const int plain = builder_monster_count(LEVEL_DUNGEON);
        EXPECT_TRUE(plain >= 3 && plain <= 30) << plain;
        EXPECT_EQ(0, builder_monster_count(LEVEL_ABYSS));
        you.branch = BRANCH_ECUMENICAL_TEMPLE;
        EXPECT_EQ(0, builder_monster_count(LEVEL_DUNGEON));
    }
    // The two Hall of Blades rolls can pass 60 together; the count is cut.
    bool capped = false;
    // The search ends at the first seed that gives exactly 60; the limit of 3000 keeps a failing
    // run finite.
    for (int seed = 0; seed < 3000 && !capped; ++seed)
    {
        seed_random(seed);
        you.branch = BRANCH_HALL_OF_BLADES;
        capped = builder_monster_count(LEVEL_DUNGEON) == 60;
    }
    EXPECT_TRUE(capped);
}

TEST_F(LevelBuilderTest, SpecialRoomCorridorReachesTheFloor)
{
    solid_rock();
    // A walled room with interior (30, 30)-(34, 34), floor to its right.
    floor_box(29, 29, 35, 35, DNGN_BUILDER_SPECIAL_WALL);
    // Laid over the middle of the wall box, this leaves a ring of wall one cell thick around the
    // room.
    floor_box(30, 30, 34, 34, DNGN_BUILDER_SPECIAL_FLOOR);
    floor_box(30, 10, 30, 60);
    floor_box(10, 20, 60, 20);
    floor_box(10, 45, 60, 45);
    floor_box(45, 10, 45, 60);
    special_room_record sr;
    // The record holds the corners of the interior; the wall lies one cell outside them.
    sr.created = true;
    sr.top_left = coord_def(30, 30);
    sr.bottom_right = coord_def(34, 34);
    // Counted after the floor lines are laid, since the column at x = 30 also crosses the wall box
    // at (30, 29) and (30, 35).
    const int wall = count_features(DNGN_BUILDER_SPECIAL_WALL, DNGN_BUILDER_SPECIAL_WALL);
    ASSERT_TRUE(connect_special_room(sr));
    // One cell of the wall was opened, and the corridor ends beside floor.
    EXPECT_EQ(wall - 1, count_features(DNGN_BUILDER_SPECIAL_WALL, DNGN_BUILDER_SPECIAL_WALL));
    bool reaches_floor = false;
    // The outermost cells are skipped so that all four neighbours exist. Cells from 29 to 35 both
    // ways belong to the room itself, so only special floor outside it counts as corridor.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            if ((x < 29 || x > 35 || y < 29 || y > 35) && grd[x][y] == DNGN_BUILDER_SPECIAL_FLOOR
                && (grd[x - 1][y] == DNGN_FLOOR || grd[x + 1][y] == DNGN_FLOOR
                    || grd[x][y - 1] == DNGN_FLOOR || grd[x][y + 1] == DNGN_FLOOR))
            {
                reaches_floor = true;
            }
    EXPECT_TRUE(reaches_floor) << grid_picture(20, 5, 50, 60);
}

TEST_F(LevelBuilderTest, SpecialRoomAgainstTheEdgeStaysUnconnected)
{
    solid_rock();
    special_room_record sr;
    sr.created = true;
    sr.top_left = coord_def(1, 1);
    sr.bottom_right = coord_def(78, 68);
    // The room takes up the whole inside of the map, which leaves no space for a corridor on any
    // side.
    floor_box(1, 1, 78, 68, DNGN_BUILDER_SPECIAL_FLOOR);
    const std::string before = grid_picture();
    EXPECT_FALSE(connect_special_room(sr));
    // A refusal must also leave the grid untouched, with no wall opened on the way.
    EXPECT_EQ(before, grid_picture());
}

TEST_F(LevelBuilderTest, PhasesFollowThePlace)
{
    // Secret doors everywhere but Dis and the Vaults; no traps in the Abyss,
    // whose own builder decides whether it has doors at all (-1: either).
    struct
    {
        branch_type branch;
        int level_type;
        int secret_doors;
        bool traps;
    } const cases[] = {
        {BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 1, true},
        {BRANCH_DIS, LEVEL_DUNGEON, 0, true},
        {BRANCH_VAULTS, LEVEL_DUNGEON, 0, true},
        {BRANCH_MAIN_DUNGEON, LEVEL_ABYSS, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("branch %d level type %d", c.branch, c.level_type));
        you.branch = c.branch;
        you.level_type = static_cast<level_kind_type>(c.level_type);
        // Branches other than the Dungeon are tried on their second level, where they are neither
        // entered nor, for these two, cut down to a single level.
        you.your_level = c.branch == BRANCH_MAIN_DUNGEON ? 8 : branch_absolute_depth(c.branch, 2);
        int secret = 0, traps = 0;
        // One level may lack secret doors or traps by chance, so the counts are summed over eight.
        // Where none are allowed, all eight must be without.
        for (int seed = 0; seed < 8; ++seed)
        {
            seed_random(seed);
            ASSERT_TRUE(generate_level(you.your_level, c.level_type));
            secret += count_features(DNGN_SECRET_DOOR, DNGN_SECRET_DOOR);
            traps += count_features(DNGN_UNDISCOVERED_TRAP, DNGN_UNDISCOVERED_TRAP);
        }
        if (c.secret_doors != -1)
        {
            EXPECT_EQ(c.secret_doors == 1, secret > 0);
        }
        EXPECT_EQ(c.traps, traps > 0);
    }
}
