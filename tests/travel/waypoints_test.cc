// Waypoints with queued keys: assigned, re-assigned on this level and from
// another, listed, deleted one by one or all at once, refused off ordinary
// levels; their digits on the map; and the destination texts they use.
#include <gtest/gtest.h>

#include "travel_probe.h"
#include "travel/travel_prompts.h"
#include "travel/waypoints.h"
#include "travel_cache_fixture.h"
#include "world/branch.h"

namespace
{
// Runs the waypoint commands on queued keys in a small walled room and checks their messages, the
// entries in travel_cache.waypoints and the digits that waypoint_at() finds on the current level.
// Keys are queued before the command, and said() afterwards returns the printed lines joined by
// "|" and empties the record. The commands keep the digits in step with the table, but a test that
// writes the table itself must call update_waypoint_marks() before it relies on them.
class WaypointTest : public TravelCacheTest
{
protected:
    void SetUp() override
    {
        TravelCacheTest::SetUp();
        draw({"#####", "#.@.#", "#####"});
    }
};
} // namespace

TEST(LevelTargetText, BranchDepthSquareAndEntrance)
{
    // A square of (-1,-1) means that none is given. The Temple is named without a depth,
    // depth_only drops the branch name, no_coordinates drops the square, and a branch number out
    // of range gives an empty text.
    const struct
    {
        int branch, depth;
        coord_def square;
        bool entrance, depth_only, no_coordinates;
        const char* text;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON, 5, {-1, -1}, false, false, false, "D:5"},
        {BRANCH_ECUMENICAL_TEMPLE, 1, {-1, -1}, false, false, false, "Temple"},
        {BRANCH_MAIN_DUNGEON, 5, {12, 34}, false, false, false, "D:5 @ (12,34)"},
        {BRANCH_MAIN_DUNGEON, 5, {12, 34}, false, false, true, "D:5"},
        {BRANCH_LAIR, 1, {-1, -1}, true, false, false, "Lair:1 (entrance)"},
        {BRANCH_LAIR, 1, {-1, -1}, true, true, false, "1 (entrance)"},
        {BRANCH_MAIN_DUNGEON, 5, {-1, -1}, false, true, false, "5"},
        {NUM_BRANCHES, 5, {-1, -1}, false, false, false, ""},
    };
    for (const auto& c : cases)
    {
        travel_target t;
        t.pos.id = level_id{c.branch, c.depth, 0};
        t.pos.pos = c.square;
        t.entrance_only = c.entrance;
        EXPECT_EQ(level_target_text(t, c.depth_only, c.no_coordinates), c.text) << c.text;
    }
}

TEST_F(WaypointTest, AssignedReassignedAndShownOnTheMap)
{
    keys("3");
    // Passing (-1, -1) means the player's own square, which is (12,11) in the drawn room.
    assign_waypoint(-1, -1);
    EXPECT_EQ(said(), "Assign waypoint to what number? (0-9) |Waypoint 3 assigned to D:3.");
    EXPECT_EQ(travel_cache.waypoints[3], at(dlvl(3), 12, 11));
    EXPECT_EQ(waypoint_at(coord_def(12, 11)), '3');
    EXPECT_EQ(waypoint_count(), 1);

    // The level map's cursor on the same level.
    keys("3");
    assign_waypoint(13, 11);
    EXPECT_EQ(said(), "Existing waypoints:|(3) D:3     |"
                      "Assign waypoint to what number? (0-9, D - delete waypoint) |"
                      "Waypoint 3 re-assigned to your current position.");
    EXPECT_EQ(waypoint_at(coord_def(12, 11)), 0);
    EXPECT_EQ(waypoint_at(coord_def(13, 11)), '3');

    // From another level: both places are named.
    you.your_level = 6;
    keys("3");
    assign_waypoint(-1, -1);
    const std::string moved = said();
    // The list and the question are printed first, so only the text after the last "|" is
    // compared.
    EXPECT_EQ(moved.substr(moved.rfind('|') + 1), "Waypoint 3 re-assigned from D:3 to D:7.");
    // Digits belong to the current level, and the waypoint has moved to the player's square on
    // D:7.
    EXPECT_EQ(waypoint_at(coord_def(13, 11)), 0);
    EXPECT_EQ(waypoint_at(coord_def(12, 11)), '3');

    // Any other key, and a level that is not ordinary.
    keys("x");
    assign_waypoint(-1, -1);
    EXPECT_NE(said().find("Okay, then."), std::string::npos);
    you.level_type = LEVEL_ABYSS;
    assign_waypoint(-1, -1);
    EXPECT_EQ(said(), "Sorry, you can't set a waypoint here.");
    // The square held the digit 3 a moment ago, but no digit is shown while the level is not an
    // ordinary one.
    EXPECT_EQ(waypoint_at(coord_def(12, 11)), 0);
    you.level_type = LEVEL_DUNGEON;
}

TEST_F(WaypointTest, ListedFiveToALineAndDeleted)
{
    // Slots 0 to 6 get D:1 to D:7, enough to fill one line of five and start a second.
    for (int n = 0; n < 7; ++n)
        travel_cache.waypoints[static_cast<size_t>(n)] = at(dlvl(n + 1), 5, 5);
    print_waypoints();
    EXPECT_EQ(said(), "(0) D:1     (1) D:2     (2) D:3     (3) D:4     (4) D:5     |"
                      "(5) D:6     (6) D:7     ");

    // Esc leaves at once; a digit of an unset waypoint too.
    keys("d\x1b");
    assign_waypoint(-1, -1);
    EXPECT_NE(said().find("Delete which waypoint? (* - delete all, Esc - exit) |Okay, then."),
              std::string::npos);
    EXPECT_EQ(waypoint_count(), 7);
    // The 5 deletes a waypoint and the prompt asks again; the 9 is unset and ends it, so exactly
    // one of the seven is gone.
    keys("59");
    list_waypoints();
    EXPECT_EQ(waypoint_count(), 6);
    EXPECT_FALSE(travel_cache.waypoints[5].is_known());
    said();

    keys("*");
    list_waypoints();
    EXPECT_EQ(waypoint_count(), 0);
    const std::string all = said();
    EXPECT_EQ(all.substr(all.rfind('|') + 1), "All waypoints deleted. Have a nice day!");

    // The only one, deleted by its digit.
    travel_cache.waypoints[4] = at(dlvl(3), 12, 11);
    // The entry was written straight into the table, so its digit has to be placed here. Otherwise
    // the later check for 0 would hold even if deleting left the digit behind.
    update_waypoint_marks();
    keys("4");
    list_waypoints();
    const std::string one = said();
    EXPECT_EQ(one.substr(one.rfind('|') + 1), "All waypoints deleted. Have a nice day!");
    EXPECT_EQ(waypoint_at(coord_def(12, 11)), 0);
    // With none left the command does nothing.
    list_waypoints();
    EXPECT_EQ(said(), "");
}

TEST_F(WaypointTest, TravellingToAWaypointStartsTravelThere)
{
    draw({"#######", "#.@...#", "#######"});
    travel_cache.waypoints[1] = at(dlvl(3), 15, 11);
    // Waypoint 0 is not set, so no travel may start.
    travel_to_waypoint(0);
    EXPECT_EQ(travel_started().count, 0);
    travel_to_waypoint(1);
    const travel_start_probe started = travel_started();
    EXPECT_EQ(started.count, 1);
    // The waypoint is on the player's own level, yet travel still starts in the interlevel mode.
    EXPECT_EQ(started.mode, RMODE_INTERLEVEL);
    EXPECT_EQ(started.cell, coord_def(15, 11));
    forget_travel_start();
}
