// Interlevel travel: the distance in levels, the route search over the
// travel cache choosing the cheaper way, the leg's first staircase, the
// refusals with their texts, the travel-through question, and the target
// level's stairs read from its level file with the current level put back.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "temp_files.h"
#include "travel_probe.h"
#include "config/files.h"
#include "config/options.h"
#include "files/level_files.h"
#include "foundation/debug.h"
#include "travel_cache_fixture.h"
#include "world/branch.h"

namespace
{
class InterlevelTest : public TravelCacheTest
{
protected:
    // D:3 here: a corridor with the player between a staircase three moves
    // west (A) and one four moves east (B).
    void draw_corridor()
    {
        draw({"##########", "#>..@...>#", "##########"});
        get_level_info(current_level_id()).update();
    }
    static constexpr coord_def a_stair = coord_def(11, 11);
    static constexpr coord_def b_stair = coord_def(18, 11);

    static void lead(const coord_def& stair, const level_position& to)
    {
        get_level_info(current_level_id()).update_stair(stair, to);
    }

    // A cached level with stairs (square, destination) and its matrix.
    static level_travel_info&
    cached(const level_id& id, const std::vector<std::pair<coord_def, level_position>>& stairs,
           const std::vector<int16_t>& distances)
    {
        level_travel_info& info = get_level_info(id);
        for (const auto& s : stairs)
        {
            travel_stair stair;
            stair.position = s.first;
            stair.feature = DNGN_STONE_STAIRS_DOWN_I;
            stair.destination = s.second;
            stair.guessed = false;
            info.stairs.push_back(stair);
        }
        info.distances = distances;
        return info;
    }

    static travel_target level_goal(const level_id& id)
    {
        travel_target t;
        t.pos.id = id;
        return t;
    }
};
} // namespace

TEST_F(InterlevelTest, LevelsBetweenFollowsTheBranchEntrances)
{
    known_branch_entries[BRANCH_LAIR] = dlvl(10);
    known_branch_entries[BRANCH_SWAMP] = dlvl(3, BRANCH_LAIR);
    const struct
    {
        level_id a, b;
        int expected;
    } cases[] = {
        {dlvl(3), dlvl(7), 4},
        {dlvl(7), dlvl(3), 4},
        {dlvl(5), dlvl(5), 0},
        {dlvl(2, BRANCH_LAIR), dlvl(12), 4},
        {dlvl(12), dlvl(2, BRANCH_LAIR), 4},
        {dlvl(2, BRANCH_SWAMP), dlvl(1, BRANCH_LAIR), 4},
        {dlvl(2, BRANCH_SWAMP), dlvl(9), 2 + 3 + 1},
        // The Mines' entrance was never seen.
        {dlvl(2, BRANCH_ORCISH_MINES), dlvl(3), -1},
        {dlvl(3), dlvl(2, BRANCH_ORCISH_MINES), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levels_between(c.a, c.b), c.expected)
            << c.a.branch << ":" << c.a.depth << " to " << c.b.branch << ":" << c.b.depth;
}

TEST_F(InterlevelTest, TheRouteWithTheLeastWalkingWins)
{
    draw_corridor();
    // A is nearer, but beyond it D:4 is a long walk to the stairs down.
    lead(a_stair, at(dlvl(4), 5, 5));
    lead(b_stair, at(dlvl(4), 30, 30));
    cached(dlvl(4),
           {{coord_def(5, 5), at(dlvl(3), 11, 11)},
            {coord_def(30, 30), at(dlvl(3), 18, 11)},
            {coord_def(40, 40), at(dlvl(5), 2, 2)}},
           {-1, 25, 100, 25, -1, 10, 100, 10, -1});
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(5)), true));
    EXPECT_EQ(you.run_info.target, b_stair);

    // With the far side of B twice as long, A wins.
    get_level_info(dlvl(4)).distances[5] = get_level_info(dlvl(4)).distances[7] = 200;
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(5)), true));
    EXPECT_EQ(you.run_info.target, a_stair);

    // A square on the current level is its own leg's end.
    travel_target spot;
    spot.pos = at(dlvl(3), 16, 11);
    prepare_target_stairs(spot);
    EXPECT_TRUE(plan_travel_leg(spot, true));
    EXPECT_EQ(you.run_info.target, coord_def(16, 11));
    EXPECT_EQ(said(), "");
}

TEST_F(InterlevelTest, AnEscapeHatchIsNeverTheWayIntoTheGoalLevel)
{
    draw({"##########", "#>..@...>#", "##########"});
    grd(a_stair) = DNGN_ESCAPE_HATCH_DOWN;
    remember(a_stair);
    get_level_info(current_level_id()).update();
    ASSERT_EQ(get_level_info(current_level_id()).stair_at(a_stair)->destination.id, dlvl(4));
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(4)), true));
    EXPECT_EQ(you.run_info.target, b_stair);
}

TEST_F(InterlevelTest, StoredExclusionsOverTheArrivalLeaveNoRoute)
{
    draw({"#######", "#>..@.#", "#######"});
    get_level_info(current_level_id()).update();
    lead(a_stair, at(dlvl(4), 5, 5));
    cached(dlvl(4), {{coord_def(5, 5), at(dlvl(3), 11, 11)}}, {-1})
        .exclusions.emplace_back(coord_def(6, 5), 8);
    EXPECT_FALSE(plan_travel_leg(level_goal(dlvl(4)), true));
    EXPECT_EQ(said(), "Sorry, I don't know how to get there.");
    EXPECT_FALSE(plan_travel_leg(level_goal(dlvl(4)), false));
    EXPECT_EQ(said(), "");
}

// A known trap in the one-cell corridor that joins the player's part of the
// level to its stairs cuts the level in two for travel, as a level explored
// on foot leaves it: two more known traps lie in the loop around the
// player, each with a way round, so travel reaches both sides of them, yet
// nothing beyond the corridor's trap, and G finds no way to the level
// below. Crossing the trap on foot, a hook that allows the trap, or flying
// for good opens the way.
TEST_F(InterlevelTest, AKnownTrapInTheOnlyCorridorCutsTheLevelForTravel)
{
    draw({"#########",
          "#>......#",
          "####^####",
          "#...^...#",
          "#.#####.#",
          "#...@.^.#",
          "#.......#",
          "#########"});
    const coord_def corridor_trap(14, 12), beyond(14, 11), before(14, 13);
    get_level_info(current_level_id()).update();
    lead(a_stair, at(dlvl(4), 5, 5));

    // Both sides of the traps in the loop are reached, the way round; the
    // corridor's trap is reached only as a hazard.
    flood_from(you.pos());
    for (const coord_def& side :
         {coord_def(15, 15), coord_def(17, 15), coord_def(13, 13), coord_def(15, 13)})
        EXPECT_GT(travel_distance_grid(side), 0) << side.x << "," << side.y;
    EXPECT_EQ(travel_distance_grid(corridor_trap), TRAVEL_HAZARD);
    EXPECT_EQ(travel_distance_grid(beyond), 0);
    EXPECT_EQ(travel_distance_grid(a_stair), 0);
    EXPECT_NE(next_step(coord_def(13, 13)), coord_def(0, 0));
    EXPECT_NE(next_step(coord_def(15, 13)), coord_def(0, 0));
    EXPECT_EQ(next_step(beyond), coord_def(0, 0));
    EXPECT_EQ(next_step(a_stair), coord_def(0, 0));
    said();
    EXPECT_FALSE(plan_travel_leg(level_goal(dlvl(4)), true));
    EXPECT_EQ(said(), "Sorry, I don't know how to get there.");

    // A hook that lets travel cross darts opens the corridor.
    set_trap_hook("return name == 'dart'");
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(4)), true));
    EXPECT_EQ(you.run_info.target, a_stair);
    set_trap_hook("");

    // So does flying with control.
    you.species = SP_KENKU;
    you.experience_level = 15;
    you.duration[DUR_LEVITATION] = 50;
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(4)), true));
    you.duration[DUR_LEVITATION] = 0;
    you.species = SP_HUMAN;
    you.experience_level = 1;

    // Walked over on foot, the trap is behind the player: from there the
    // stairs are found, and the way back is cut instead.
    you.move_to_pos(beyond);
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(4)), true));
    EXPECT_EQ(you.run_info.target, a_stair);
    EXPECT_EQ(next_step(before), coord_def(0, 0));
}

TEST_F(InterlevelTest, WithoutARouteTravelHeadsForTheNearestKnownLevel)
{
    draw({"#######", "#>..@.#", "#######"});
    get_level_info(current_level_id()).update();
    lead(a_stair, at(dlvl(4), 5, 5));
    // D:4's stairs down lead to D:5, whose stairs are not known.
    cached(dlvl(4), {{coord_def(5, 5), at(dlvl(3), 11, 11)}, {coord_def(9, 9), at(dlvl(5), 7, 7)}},
           {-1, 6, 6, -1});
    EXPECT_TRUE(plan_travel_leg(level_goal(dlvl(8)), true));
    EXPECT_EQ(you.run_info.target, a_stair);
}

TEST_F(InterlevelTest, ALongWayRoundAsksToTravelThrough)
{
    draw({"#######", "#>..@.#", "#######"});
    grd(a_stair) = DNGN_STONE_STAIRS_UP_I;
    remember(a_stair);
    get_level_info(current_level_id()).update();
    // The only known way to D:4 goes up through D:2.
    lead(a_stair, at(dlvl(2), 5, 5));
    cached(dlvl(2), {{coord_def(5, 5), at(dlvl(3), 11, 11)}, {coord_def(9, 9), at(dlvl(4), 7, 7)}},
           {-1, 6, 6, -1});
    translevel_target = level_goal(dlvl(4));
    travel_start_level = dlvl(3);
    travel_level_limit = 1;
    keys("n");
    EXPECT_FALSE(plan_travel_leg(translevel_target, true));
    EXPECT_EQ(said(), "Have to go through D:2. Continue? ");
    keys("y");
    EXPECT_TRUE(plan_travel_leg(translevel_target, true));
    EXPECT_EQ(you.run_info.target, a_stair);
    // Asked once for this destination.
    said();
    EXPECT_TRUE(plan_travel_leg(translevel_target, true));
    EXPECT_EQ(said(), "");
}

TEST_F(InterlevelTest, StartingTravelSetsTheRunStateAndQueuesTheAction)
{
    draw_corridor();
    start_travel(coord_def(16, 11));
    travel_start_probe started = travel_started();
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(started.mode, RMODE_INTERLEVEL);
    EXPECT_EQ(started.cell, coord_def(16, 11));
    EXPECT_EQ(you.run_info.target, coord_def(0, 0));
    EXPECT_EQ(travel_target_text, "D:3 @ (16,11)");
    EXPECT_EQ(travel_start_level, dlvl(3));
    EXPECT_EQ(travel_level_limit, 0);
    EXPECT_EQ(you.travel_target_x, 16);
    forget_travel_start();

    // Rock, and the player's own square: nothing starts.
    start_travel(coord_def(16, 10));
    start_travel(you.pos());
    EXPECT_EQ(travel_started().count, 0);

    // Off an ordinary level it is plain travel.
    you.level_type = LEVEL_ABYSS;
    start_travel(coord_def(16, 11));
    started = travel_started();
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(started.mode, RMODE_TRAVEL);
    EXPECT_EQ(started.cell, coord_def(16, 11));
    forget_travel_start();
    start_travel_to(level_goal(dlvl(5)));
    EXPECT_EQ(said(), "Sorry, you can't auto-travel out of here.");
    you.level_type = LEVEL_DUNGEON;
}

TEST_F(InterlevelTest, EachRefusalSaysWhy)
{
    draw_corridor();
    translevel_target = level_goal(dlvl(3));
    start_translevel_travel(false);
    EXPECT_EQ(said(), "You're already here!");
    translevel_target.pos.pos = you.pos();
    start_translevel_travel(false);
    EXPECT_EQ(said(), "You're already here!");
    // Enter at the prompt keeps the destination, and nothing is chosen
    // yet: only the prompt is shown.
    translevel_target = travel_target();
    keys("\r");
    start_translevel_travel(true);
    EXPECT_EQ(said(), "(D) Dungeon        |Where to? (? - help) ");

    temp_directory saves("yorel-tc-saves");
    options.save_dir = saves.path;
    start_travel_to(level_goal(dlvl(7)));
    EXPECT_EQ(said(), "Level memory is imperfect, aborting.");
    EXPECT_EQ(travel_started().count, 0);
    options.save_dir.clear();
}

TEST_F(InterlevelTest, TheTargetLevelIsReadAsideAndTheCurrentOnePutBack)
{
    temp_directory saves("yorel-tc-level");
    options.save_dir = saves.path;
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Wayfarer");

    // D:5 as the player left it: the corridor, stored in its file.
    draw_corridor();
    write_level_file(4, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
    get_level_info(dlvl(5)).stairs = get_level_info(dlvl(3)).stairs;
    travel_cache.levels.erase(dlvl(3));

    // D:3 here is another map.
    draw({"#####", "#.@>#", "#####"}, coord_def(30, 30));
    grd(coord_def(11, 11)) = DNGN_ROCK_WALL;
    const level_environment before = env;
    travel_target spot;
    spot.pos = at(dlvl(5), 14, 11);
    ASSERT_TRUE(load_target_stairs(spot));
    ASSERT_EQ(target_stairs.size(), 2u);
    EXPECT_EQ(target_stairs[0].distance, 3);
    EXPECT_EQ(target_stairs[1].distance, 4);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            ASSERT_EQ(env.grd[x][y], before.grd[x][y]) << x << "," << y;
    EXPECT_EQ(env.remembered_map(coord_def(14, 11)).object,
              before.remembered_map(coord_def(14, 11)).object);
    EXPECT_TRUE(travel_exclusions.empty());

    // A damaged file of D:6: whatever part of it was read, or however the
    // read ended, the level here is as it was.
    {
        std::ifstream in(
            level_file_name(you.your_name, 4, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 40u);
        for (size_t i = 24; i < bytes.size(); i += 3)
            bytes[i] = static_cast<char>(0xff);
        std::ofstream(level_file_name(you.your_name, 5, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
                      std::ios::binary)
            << bytes;
    }
    set_end_program_interceptor([](int, const std::string& text)
                                { throw std::runtime_error(text); });
    spot.pos = at(dlvl(6), 14, 11);
    try
    {
        load_target_stairs(spot);
    }
    catch (const std::runtime_error&)
    {
        // The read ended the game: the level is put back all the same.
    }
    set_end_program_interceptor(nullptr);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            ASSERT_EQ(env.grd[x][y], before.grd[x][y]) << x << "," << y;

    // A level never stored: the read fails and the level is as it was.
    travel_exclusions.emplace_back(coord_def(31, 31), 1);
    spot.pos = at(dlvl(7), 14, 11);
    EXPECT_FALSE(load_target_stairs(spot));
    EXPECT_EQ(env.grd(coord_def(33, 31)), DNGN_STONE_STAIRS_DOWN_I);
    EXPECT_EQ(env.grd(coord_def(11, 11)), DNGN_ROCK_WALL);
    ASSERT_EQ(travel_exclusions.size(), 1u);
    options.save_dir.clear();
    you.your_name[0] = 0;
}
