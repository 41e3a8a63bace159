// The level map screen driven with queued keys and mouse events: the start
// on the player, cursor moves and jumps at the map edges, the find keys in
// travel and choose modes, picks, the exit rules, the wizard teleport, map
// clearing, and the calls into travel, exclusions and help.
#include "view/levelmap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/console_input.h"
#include "config/macro.h"
#include "frontend/libgui.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "travel/travel_pathfind.h"
#include "view_fixture.h"
#include "world/map_knowledge.h"

namespace
{
constexpr int ctrl(int c) { return c & 0x1f; }
const coord_def NOT_DRAWN(-100, -100);

class LevelMapTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        options.level_map_title = true;
        options.level_map_cursor_step = 7;
        // The view's origin is spoilt after each note, so a wait without a
        // redraw before it notes NOT_DRAWN.
        key_wait_observer = [this]
        {
            DungeonRegion& view = *vezaz_framework.m_dungeon_region;
            drawn.push_back(view.m_window_origin + coord_def(8, 8));
            view.m_window_origin = NOT_DRAWN - coord_def(8, 8);
        };
    }
    void TearDown() override
    {
        reset_key_buffer();
        flush_mouse_events();
        key_wait_observer = nullptr;
        clear_excludes();
        you.wizard = false;
        you.travel_target_x = you.travel_target_y = 0;
        travel_cache.clear();
        ViewTest::TearDown();
    }

    static void key_codes(const std::vector<int>& typed)
    {
        for (const int key : typed)
            add_key_to_buffer(key);
    }
    static void keys(const std::string& typed)
    {
        for (const char c : typed)
            add_key_to_buffer(static_cast<unsigned char>(c));
    }

    // A feature the player has seen at the cell.
    static void remember(const coord_def& cell, dungeon_feature_type feat = DNGN_FLOOR)
    {
        grd(cell) = feat;
        env.remembered_map(cell).object = static_cast<short>(feat);
        env.remembered_map(cell).knowledge = MAP_SEEN_FLAG;
    }

    // Floor the player has seen over the rectangle: travel lists only the
    // places it can reach over known ground.
    static void remember_floor(const coord_def& tl, const coord_def& br)
    {
        for (int x = tl.x; x <= br.x; ++x)
            for (int y = tl.y; y <= br.y; ++y)
                remember(coord_def(x, y));
    }

    // Runs the screen; the cell chosen, (0, 0) when none.
    coord_def run(bool travel_mode)
    {
        coord_def chosen(0, 0);
        show_level_map(chosen, travel_mode);
        EXPECT_EQ(key_buffer_size(), 0) << "keys left over";
        return chosen;
    }

    // The cursor cell each time the map was drawn before a key was read.
    std::vector<coord_def> drawn;
};

TEST_F(LevelMapTest, WithNothingRememberedTheCursorStartsOnThePlayer)
{
    keys("\x1b");
    EXPECT_EQ(run(true), coord_def(0, 0));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], you.pos());
}

TEST_F(LevelMapTest, CursorMovesAndJumpsStopAtTheMapEdgesAxisByAxis)
{
    // Scroll and jump down: 35, 55, (75 refused) 55, 62, 69, (76 refused);
    // then right by jumps to 75 and steps to 79; then up-right in the
    // corner moves only up.
    keys("++JJJLLLLLllllllu.");
    const coord_def chosen = run(false);
    const std::vector<coord_def> expected = {
        {40, 35}, {40, 55}, {40, 55}, {40, 62}, {40, 69}, {40, 69}, {47, 69}, {54, 69}, {61, 69},
        {68, 69}, {75, 69}, {76, 69}, {77, 69}, {78, 69}, {79, 69}, {79, 69}, {79, 69}, {79, 68},
    };
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(chosen, coord_def(79, 68));

    // The top-left corner the same way; a pick needs no playable cell.
    drawn.clear();
    keys("--KKkkHHHHHhhhhhhb.");
    EXPECT_EQ(run(false), coord_def(0, 1));
    ASSERT_EQ(drawn.size(), 19u);
    EXPECT_EQ(drawn[2], coord_def(40, 15));
    EXPECT_EQ(drawn[6], coord_def(40, 0));
    EXPECT_EQ(drawn[11], coord_def(5, 0));
    EXPECT_EQ(drawn[17], coord_def(0, 0));
}

TEST_F(LevelMapTest, InChooseModeOnlyAPickEndsTheScreen)
{
    // Escape and a key without a command are ignored, and the map is not
    // drawn again for them.
    keys("\x1bqlS");
    EXPECT_EQ(run(false), coord_def(41, 35));
    const std::vector<coord_def> expected = {{40, 35}, NOT_DRAWN, NOT_DRAWN, {41, 35}};
    EXPECT_EQ(drawn, expected);

    // In travel mode both leave without a choice.
    for (const char* key : {"\x1b", "q"})
    {
        keys(std::string("l") + key);
        EXPECT_EQ(run(true), coord_def(0, 0)) << key;
    }
}

TEST_F(LevelMapTest, GoToTargetOnThePlayerReturnsToTheLastTravelDestination)
{
    // No destination yet: nothing happens on the player's cell.
    keys(".l.");
    EXPECT_EQ(run(true), coord_def(41, 35));

    you.travel_target_x = 12;
    you.travel_target_y = 20;
    keys("..");
    EXPECT_EQ(run(true), coord_def(12, 20));
    // Away from the player, or when choosing, the cursor's cell is picked.
    keys(".");
    EXPECT_EQ(run(false), you.pos());
}

TEST_F(LevelMapTest, MouseClicksPickPlayableCellsAndMotionMovesTheCursor)
{
    // The remembered box is taller than the screen and the player in its
    // middle: the player's row is at the screen's middle, under the title;
    // the box's columns are centred in 80.
    remember(coord_def(10, 5));
    remember(coord_def(70, 60));
    ASSERT_EQ(screen_rows(), 25);
    // 24 map rows: the middle one (12) shows row 35, so row 1 shows 24;
    // column 1 shows 10 + 31 - 40 = 1.
    push_mouse_event({30, 13, 0x10});
    push_mouse_event({0, 13, 0x1});
    push_mouse_event({30, 13, 0x10 | 0x4});
    push_mouse_event({5, 3, 0x1});
    key_codes({MOUSE_KEY_CLICK, MOUSE_KEY_CLICK, MOUSE_KEY_CLICK, MOUSE_KEY_CLICK});
    EXPECT_EQ(run(false), coord_def(5, 25));
    // The motion moved the cursor; the click on column 0 picked nothing;
    // a motion with a modifier does nothing.
    const std::vector<coord_def> expected = {{40, 35}, {30, 35}, {30, 35}, {30, 35}};
    EXPECT_EQ(drawn, expected);

    // A short box is shown from the row above its top.
    reset_level();
    grd.init(DNGN_FLOOR);
    remember(you.pos());
    push_mouse_event({7, 2, 0x1});
    key_codes({MOUSE_KEY_CLICK});
    EXPECT_EQ(run(true), coord_def(7, 34));
}

TEST_F(LevelMapTest, FindKeysStepThroughTheTravelPlacesAndWrap)
{
    remember_floor(coord_def(34, 30), coord_def(47, 41));
    remember(coord_def(42, 35), DNGN_STONE_STAIRS_UP_I);
    remember(coord_def(40, 31), DNGN_STONE_STAIRS_UP_II);
    remember(coord_def(46, 40), DNGN_STONE_STAIRS_UP_III);
    remember(coord_def(35, 35), DNGN_STONE_STAIRS_DOWN_I);
    // Nearest first; a different key counts afresh.
    keys("<<<<>.");
    EXPECT_EQ(run(true), coord_def(35, 35));
    const std::vector<coord_def> expected = {{40, 35}, {42, 35}, {40, 31},
                                             {46, 40}, {42, 35}, {35, 35}};
    EXPECT_EQ(drawn, expected);

    // Keys with no such place leave the cursor.
    drawn.clear();
    key_codes({'_', '^', 'E', 'W', 'I', '/', '\t', 27});
    EXPECT_EQ(run(true), coord_def(0, 0));
    for (const coord_def& at : drawn)
        EXPECT_EQ(at, you.pos());
}

TEST_F(LevelMapTest, InChooseModeFindKeysSearchRingsAroundTheFirstSearchOrigin)
{
    // Ring 2 holds the row below and the left column; ring 3 the right
    // column. The origin stays where the first search began.
    remember(coord_def(40, 37), DNGN_STONE_STAIRS_UP_I);
    remember(coord_def(38, 34), DNGN_STONE_STAIRS_UP_II);
    remember(coord_def(43, 35), DNGN_STONE_STAIRS_UP_III);
    // Of the two altars the second is nearer the origin, the first nearer
    // where the cursor stands when the altar key is pressed.
    remember(coord_def(40, 39), DNGN_ALTAR_ZIN);
    remember(coord_def(38, 33), DNGN_ALTAR_ZIN);
    keys("<<<<_.");
    EXPECT_EQ(run(false), coord_def(38, 33));
    const std::vector<coord_def> expected = {{40, 35}, {40, 37}, {38, 34},
                                             {43, 35}, {40, 37}, {38, 33}};
    EXPECT_EQ(drawn, expected);
}

TEST_F(LevelMapTest, EachFindKeyStepsAndWrapsInBothModes)
{
    const struct
    {
        int key;
        dungeon_feature_type feat;
        bool travel_lists_it; // travel's places hold stairs, gates and altars
    } cases[] = {
        {'<', DNGN_STONE_STAIRS_UP_I, true}, {'>', DNGN_STONE_STAIRS_DOWN_I, true},
        {'\t', DNGN_ENTER_LABYRINTH, true},  {'_', DNGN_ALTAR_ZIN, true},
        {'^', DNGN_TRAP_MECHANICAL, false},
    };
    const coord_def near(41, 36), far(36, 35);
    remember_floor(coord_def(36, 35), coord_def(41, 36));
    for (const auto& c : cases)
    {
        for (const bool travel_mode : {false, true})
        {
            if (travel_mode && !c.travel_lists_it)
                continue;
            remember(near, c.feat);
            remember(far, c.feat);
            drawn.clear();
            key_codes({c.key, c.key, c.key, travel_mode ? 27 : '.'});
            const coord_def chosen = run(travel_mode);
            const std::vector<coord_def> expected = {you.pos(), near, far, near};
            EXPECT_EQ(drawn, expected) << c.key << " " << travel_mode;
            EXPECT_EQ(chosen, travel_mode ? coord_def(0, 0) : near) << c.key;
        }
    }
}

TEST_F(LevelMapTest, TheWizardTeleportMovesThePlayerAndLeaves)
{
    // Not a wizard: ignored.
    keys("lT.");
    EXPECT_EQ(run(false), coord_def(41, 35));
    EXPECT_EQ(you.pos(), coord_def(40, 35));

    you.wizard = true;
    keys("lllT");
    EXPECT_EQ(run(false), coord_def(0, 0));
    EXPECT_EQ(you.pos(), coord_def(43, 35));
}

TEST_F(LevelMapTest, MapCommandsReachTravelHelpAndTheRememberedMap)
{
    remember(coord_def(20, 20));
    // The help page takes one Escape, the map the other.
    key_codes({'l', ctrl('w'), '4', 'e', '?', 27, 27});
    run(true);
    // The waypoint goes to the cursor's square and shows its digit there.
    EXPECT_EQ(travel_cache.waypoints[4].pos, coord_def(41, 35));
    EXPECT_EQ(travel_cache.waypoints[4].id, current_level_id());
    EXPECT_EQ(waypoint_at(coord_def(41, 35)), '4');
    EXPECT_EQ(exclude_radius_at(coord_def(41, 35)), 8);

    // On an exclusion's centre the key shrinks it, then removes it.
    key_codes({'l', 'e', 27});
    run(true);
    EXPECT_EQ(exclude_radius_at(coord_def(41, 35)), 1);
    key_codes({'l', 'e', 'l', 'e', 27});
    run(true);
    EXPECT_FALSE(is_exclude_root(coord_def(41, 35)));
    EXPECT_TRUE(is_exclude_root(coord_def(42, 35)));
    key_codes({ctrl('e'), 27});
    run(true);
    EXPECT_FALSE(is_exclude_root(coord_def(42, 35)));

    // Clearing the map forgets the monsters remembered out of view, down to
    // the terrain.
    env.remembered_map(coord_def(20, 20)).object = DNGN_START_OF_MONSTERS + MONS_ORC;
    key_codes({ctrl('c'), 27});
    run(true);
    EXPECT_EQ(remembered_object_at(coord_def(20, 20)), DNGN_FLOOR);

    // Forgetting asks first.
    remember(coord_def(20, 20));
    key_codes({ctrl('f'), 'n', 27});
    run(true);
    EXPECT_TRUE(is_cell_remembered(coord_def(20, 20)));
    key_codes({ctrl('f'), 'y', 27});
    run(true);
    EXPECT_FALSE(is_cell_remembered(coord_def(20, 20)));
}

TEST_F(LevelMapTest, TheTextCursorIsPutBackAndFollowsTheFakeCursorOption)
{
    set_cursor_enabled(false);
    key_codes({'l', 27});
    key_wait_observer = [this] { drawn.push_back(coord_def(cursor_enabled(), 0)); };
    run(true);
    EXPECT_EQ(drawn.front(), coord_def(1, 0));
    EXPECT_FALSE(cursor_enabled());

    drawn.clear();
    options.use_fake_cursor = true;
    set_cursor_enabled(true);
    key_codes({27});
    run(true);
    EXPECT_EQ(drawn.front(), coord_def(0, 0));
    EXPECT_TRUE(cursor_enabled());
}

TEST(LevelMapPlaces, FilterPlacesByKeyAppendsTheMatches)
{
    reset_level();
    grd.init(DNGN_FLOOR);
    const coord_def up(10, 10), down(20, 10), altar(30, 10);
    grd(up) = DNGN_STONE_STAIRS_UP_I;
    grd(down) = DNGN_STONE_STAIRS_DOWN_I;
    grd(altar) = DNGN_ALTAR_ZIN;
    for (const coord_def& c : {up, down, altar})
        env.remembered_map(c).object = static_cast<short>(grd(c));
    const std::vector<coord_def> places = {up, down, altar};
    std::vector<coord_def> out = {coord_def(1, 1)};
    EXPECT_EQ(filter_places_by_key(places, '>', out), 2);
    EXPECT_EQ(out.back(), down);
    EXPECT_EQ(filter_places_by_key(places, '_', out), 3);
    EXPECT_EQ(out.back(), altar);
    EXPECT_EQ(filter_places_by_key(places, '^', out), 3);
    reset_level();
}
} // namespace

TEST_F(LevelMapTest, AnExclusionIsListedAndFoundWithE)
{
    remember_floor(coord_def(30, 30), coord_def(60, 40));
    toggle_exclude(coord_def(50, 35));
    keys("E.");
    EXPECT_EQ(run(true), coord_def(50, 35));
    const std::vector<coord_def> expected = {you.pos(), coord_def(50, 35)};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(travel_distance_grid[50][35], TRAVEL_EXCLUSION_CENTRE);
    EXPECT_EQ(travel_distance_grid[45][35], TRAVEL_EXCLUDED);
    EXPECT_GT(travel_distance_grid[41][35], 0);
}
