// The text screenshot: a room seen by the player, remembered cells, the
// crop to what shows, and the player's character set kept.
#include <gtest/gtest.h>

#include "view/feature_display.h"
#include "view/screenshot.h"
#include "view/viewport.h"
#include "view_fixture.h"
#include "world/map_knowledge.h"

namespace
{
struct ScreenshotTest : ViewTest
{
    void SetUp() override
    {
        ViewTest::SetUp();
        // A 3 x 3 room of floor in rock, the player in its middle.
        grd.init(DNGN_ROCK_WALL);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                grd(you.pos() + coord_def(dx, dy)) = DNGN_FLOOR;
        set_view_centre(yorel_view, you.pos(), true);
        update_player_los();
        redraw_dungeon_view(true, false);
    }

    static void remember_floor(const coord_def& cell)
    {
        env.remembered_map(cell).object = DNGN_FLOOR;
        env.remembered_map(cell).knowledge = MAP_SEEN_FLAG;
    }
};
} // namespace

TEST_F(ScreenshotTest, RoomCroppedToWhatShows)
{
    EXPECT_EQ("#####\n"
              "#...#\n"
              "#.@.#\n"
              "#...#\n"
              "#####\n",
              screenshot());
}

TEST_F(ScreenshotTest, BlankRowsBetweenStayAndTheLeftColumnIsKept)
{
    remember_floor(you.pos() + coord_def(0, 5));
    remember_floor(you.pos() + coord_def(-4, -4));
    EXPECT_EQ(".\n"
              "\n"
              "  #####\n"
              "  #...#\n"
              "  #.@.#\n"
              "  #...#\n"
              "  #####\n"
              "\n"
              "\n"
              "    .\n",
              screenshot());
}

TEST_F(ScreenshotTest, NothingInViewGivesNothing)
{
    // The view looks at a corner of the level far from the player, where
    // nothing is remembered.
    yorel_view.vgrdc = coord_def(5, 5);
    EXPECT_EQ("", screenshot());
}

TEST_F(ScreenshotTest, PlayersCharacterSetIsKept)
{
    options.char_set = 1;
    init_char_table(1);
    init_feature_table();
    const auto table = options.char_table;
    const int wall = feature_glyph(DNGN_ROCK_WALL);
    ASSERT_NE('#', wall);

    EXPECT_EQ("#####\n", screenshot().substr(0, 6));
    for (int kind = 0; kind < NUM_DCHAR_KINDS; ++kind)
        EXPECT_EQ(table[kind], options.char_table[kind]) << kind;
    EXPECT_EQ(wall, feature_glyph(DNGN_ROCK_WALL));
    EXPECT_EQ(1, options.char_set);
}
