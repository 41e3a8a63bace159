// The minimap: its colours from the options, the bounding box of the known
// cells and its centring, the squares and the view outline, the kind
// precedence of the framework's operations, and the mouse: travel on a left
// click and the far view while the right button is held.
#include <gtest/gtest.h>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilesdl.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player_rules/player_move.h"
#include "tile_fixture.h"
#include "travel/travel.h"
#include "travel_probe.h"
#include "view/view.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"

namespace
{
// A region of 4-pixel cells over the 80 x 70 map with a border of 2: 324 x
// 284 pixels.
struct OwnMap
{
    OwnMap() : map(4)
    {
        map.place_at(100, 50, 2);
        map.set_grid_size(80, 70);
    }
    MapRegion map;
};

TEST(MapColours, TheTableAndTheDefaults)
{
    const struct
    {
        int index;
        rgba_colour colour;
    } table[] = {
        {0, {0, 0, 0}},      {1, {128, 128, 128}}, {4, {255, 255, 255}}, {5, {0, 64, 255}},
        {7, {0, 32, 128}},   {13, {0, 128, 128}},  {17, {192, 0, 255}},  {19, {96, 0, 128}},
        {20, {255, 255, 0}}, {21, {255, 255, 64}}, {22, {128, 128, 0}},  {23, {165, 91, 0}},
    };
    for (const auto& t : table)
        EXPECT_EQ(map_colour_table[t.index], t.colour) << t.index;

    set_default_options(options);
    MapRegion map(3);
    const int defaults[MF_MAX] = {0, 3,  1,  3,  5, 23, 8,  14, 15, 14, 10,
                                  5, 17, 11, 11, 2, 2,  20, 7,  13, 4};
    for (int k = 0; k < MF_MAX; ++k)
        EXPECT_EQ(map.kind_colours[k], defaults[k]) << k;
    EXPECT_EQ(options.tile_window_col, 20);
}

TEST(MapColours, ReadAtConstructionTheOutlineAtEachRebuild)
{
    set_default_options(options);
    options.tile_floor_col = 9;
    options.tile_feature_col = 18;
    options.tile_player_col = 16;
    OwnMap own;
    MapRegion& map = own.map;
    EXPECT_EQ(map.kind_colours[MF_FLOOR_SEEN], 9);
    EXPECT_EQ(map.kind_colours[MF_FLOOR_MAPPED], 9);
    EXPECT_EQ(map.kind_colours[MF_GATEWAY], 18);
    EXPECT_EQ(map.kind_colours[MF_LANDMARK], 18);
    EXPECT_EQ(map.kind_colours[MF_YOU], 16);

    // Later option changes reach the squares only through load_colours; the
    // outline takes tile_window_col whenever it is rebuilt.
    map.set_kind(10, 10, MF_FLOOR_SEEN);
    map.set_view_rect(coord_def(10, 10), coord_def(11, 11));
    options.tile_floor_col = 4;
    options.tile_window_col = 14;
    map.rebuild_buffers();
    EXPECT_EQ(map.cell_rects.m_vert[0].col, map_colour_table[9]);
    EXPECT_EQ(map.view_outline.m_vert[0].col, map_colour_table[14]);
    map.load_colours();
    map.rebuild_buffers();
    EXPECT_EQ(map.cell_rects.m_vert[0].col, map_colour_table[4]);
    set_default_options(options);
}

TEST(MapRegion, TheBoundingBoxAndItsCentring)
{
    OwnMap own;
    MapRegion& map = own.map;
    ASSERT_EQ(map.tx, 324);
    ASSERT_EQ(map.ty, 284);
    EXPECT_TRUE(map.bounds_empty());
    EXPECT_EQ(map.kinds.size(), 80u * 70u);

    // Nothing known draws nothing, not even a view rectangle.
    map.set_view_rect(coord_def(5, 5), coord_def(22, 22));
    map.draw();
    EXPECT_TRUE(map.needs_repack);
    EXPECT_EQ(map.cell_rects.size(), 0u);
    EXPECT_EQ(map.view_outline.size(), 0u);

    // One cell: its square's corner at the middle of the region.
    map.needs_repack = false;
    map.set_kind(10, 20, MF_FLOOR_SEEN);
    EXPECT_FALSE(map.needs_repack);
    EXPECT_EQ(map.known_left, 10);
    EXPECT_EQ(map.known_right, 10);
    EXPECT_EQ(map.known_top, 20);
    EXPECT_EQ(map.known_bottom, 20);
    EXPECT_EQ(map.bx, 162);
    EXPECT_EQ(map.by, 142);

    map.set_kind(30, 25, MF_WALL_SEEN);
    EXPECT_EQ(map.bx, (324 - 20 * 4) / 2);
    EXPECT_EQ(map.by, (284 - 5 * 4) / 2);
    // A cell set back to nothing keeps the box until it is refitted.
    map.set_kind(30, 25, MF_BLANK);
    EXPECT_EQ(map.known_right, 30);
    map.shrink_bounds();
    EXPECT_EQ(map.known_right, 10);
    EXPECT_EQ(map.known_bottom, 20);
    EXPECT_EQ(map.bx, 162);
    // An odd span rounds toward zero.
    map.set_kind(13, 20, MF_WALL_SEEN);
    EXPECT_EQ(map.bx, (324 - 12) / 2);

    // A layout to the same grid keeps the kinds; a new grid forgets them
    // but keeps the box.
    map.place_at(100, 50, 2);
    map.set_grid_size(80, 70);
    EXPECT_EQ(map.kind_at(10, 20), MF_FLOOR_SEEN);
    map.set_grid_size(70, 80);
    EXPECT_EQ(map.kinds.size(), 70u * 80u);
    EXPECT_EQ(map.kind_at(10, 20), MF_BLANK);
    EXPECT_EQ(map.known_left, 10);
    map.shrink_bounds();
    EXPECT_TRUE(map.bounds_empty());
    map.set_grid_size(80, 70);

    // Clearing empties the box, the kinds and the buffers, and nothing else.
    map.set_kind(3, 4, MF_YOU);
    map.rebuild_buffers();
    map.needs_repack = false;
    map.far_view_active = true;
    map.clear_contents();
    EXPECT_TRUE(map.bounds_empty());
    EXPECT_EQ(map.kind_at(3, 4), MF_BLANK);
    EXPECT_EQ(map.view_from, coord_def(-1, -1));
    EXPECT_EQ(map.view_to, coord_def(-1, -1));
    EXPECT_EQ(map.cell_rects.size(), 0u);
    EXPECT_FALSE(map.needs_repack);
    EXPECT_TRUE(map.far_view_active);
}

TEST(MapRegion, SquaresAndTheViewOutline)
{
    set_default_options(options);
    OwnMap own;
    MapRegion& map = own.map;
    map.set_kind(10, 20, MF_STAIRS_DOWN);
    map.set_kind(11, 21, MF_YOU);
    map.set_view_rect(coord_def(9, 19), coord_def(26, 36));
    map.rebuild_buffers();

    // Columns first, then rows; the unknown cells inside the box are drawn
    // in the unseen colour.
    ASSERT_EQ(map.cell_rects.size(), 16u);
    const struct
    {
        float x, y;
        int colour;
    } squares[] = {{0, 0, 17}, {0, 1, 0}, {1, 0, 0}, {1, 1, 4}};
    for (int i = 0; i < 4; ++i)
    {
        const colour_vertex& v = map.cell_rects.m_vert[static_cast<size_t>(4 * i)];
        EXPECT_EQ(v.pos_x, squares[i].x) << i;
        EXPECT_EQ(v.pos_y, squares[i].y) << i;
        EXPECT_EQ(v.col, map_colour_table[squares[i].colour]) << i;
        EXPECT_EQ(map.cell_rects.m_vert[static_cast<size_t>(4 * i + 2)].pos_x, squares[i].x + 1);
    }

    // The outline's far edge lies one pixel into the cell past the view.
    ASSERT_EQ(map.view_outline.size(), 8u);
    float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
    for (const colour_vertex& v : map.view_outline.m_vert)
    {
        min_x = std::min(min_x, v.pos_x);
        min_y = std::min(min_y, v.pos_y);
        max_x = std::max(max_x, v.pos_x);
        max_y = std::max(max_y, v.pos_y);
        EXPECT_EQ(v.col, map_colour_table[20]);
    }
    EXPECT_FLOAT_EQ(min_x, -1);
    EXPECT_FLOAT_EQ(min_y, -1);
    EXPECT_FLOAT_EQ(max_x, 16.25f);
    EXPECT_FLOAT_EQ(max_y, 16.25f);

    // Without a view rectangle only the squares.
    map.set_view_rect(coord_def(-1, -1), coord_def(-1, -1));
    map.rebuild_buffers();
    EXPECT_EQ(map.view_outline.size(), 0u);
    EXPECT_EQ(map.cell_rects.size(), 16u);
}

TEST(MapRegionDeathTest, KindsAboveAByteAndCellsOffTheMap)
{
    OwnMap own;
    EXPECT_DEATH(own.map.set_kind(1, 1, 256), "\\(unsigned int\\)f <= \\(unsigned char\\)~0");
    EXPECT_DEATH(MapRegion(0), "pixsz > 0");
}

// The framework's operations over a headless front end, on the fixture's
// floor level with the player at (40, 35).
class MinimapTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        vezaz_framework.initialise_headless();
        vezaz_framework.m_dungeon_region->set_grid_size(17, 17);
        yorel_view.vgrdc = you.pos();
        update_player_los();
        vezaz_framework.clear_minimap();
        map().far_view_active = false;
        mouse_mode = MOUSE_COMMAND;
        travelled = travel_started();
    }
    static MapRegion& map() { return *vezaz_framework.m_map_region; }
    static void remember(const coord_def& c, unsigned object, unsigned knowledge)
    {
        env.remembered_map(c).object = object;
        env.remembered_map(c).knowledge = static_cast<unsigned short>(knowledge);
    }
    // The window pixel over a map cell, with the box as it stands.
    static MouseInput event_at(const coord_def& cell, int kind, int button = 0)
    {
        MouseInput e;
        e.kind = kind;
        e.button = button;
        e.x = map().px + map().bx + (cell.x - map().known_left) * map().dx + map().dx / 2;
        e.y = map().py + map().by + (cell.y - map().known_top) * map().dy + map().dy / 2;
        return e;
    }
    static MouseInput off_the_map()
    {
        MouseInput e;
        e.kind = MOUSE_MOVE;
        e.x = map().px - 50;
        e.y = map().py + 10;
        return e;
    }
    travel_start_probe travelled;
};

TEST_F(MinimapTest, ThePrecedenceRules)
{
    const coord_def far(10, 10); // out of sight
    const coord_def near = you.pos() + coord_def(2, 1);
    const struct
    {
        coord_def cell;
        unsigned knowledge;
        int given, shown;
    } cases[] = {
        {you.pos(), MAP_SEEN_FLAG, MF_WALL_SEEN, MF_YOU},
        {you.pos(), 0, MF_MONSTER_HOSTILE, MF_YOU},
        {near, MAP_SEEN_FLAG, MF_FLOOR_SEEN, MF_FLOOR_SEEN},
        {far, MAP_SEEN_FLAG, MF_WALL_SEEN, MF_WALL_SEEN},
        // Known only by mapping, or with something detected on it.
        {far, MAP_MAPPED_FLAG, MF_FLOOR_SEEN, MF_FLOOR_MAPPED},
        {far, MAP_MAPPED_FLAG, MF_WALL_SEEN, MF_WALL_MAPPED},
        {near, MAP_SEEN_FLAG | MAP_DETECTED_ITEM, MF_FLOOR_SEEN, MF_FLOOR_MAPPED},
        {near, MAP_SEEN_FLAG | MAP_DETECTED_MONSTER, MF_WALL_SEEN, MF_WALL_MAPPED},
        {far, MAP_MAPPED_FLAG, MF_DOORWAY, MF_DOORWAY},
        {far, MAP_MAPPED_FLAG, MF_WATER_CELL, MF_WATER_CELL},
        // A remembered monster no longer there stays hostile.
        {far, MAP_SEEN_FLAG, MF_MONSTER_HOSTILE, MF_MONSTER_HOSTILE},
    };
    for (const auto& c : cases)
    {
        remember(c.cell, DNGN_FLOOR, c.knowledge);
        vezaz_framework.set_minimap_cell(c.cell.x, c.cell.y, c.given);
        EXPECT_EQ(map().kind_at(c.cell.x, c.cell.y), c.shown)
            << c.cell.x << "," << c.cell.y << " " << c.given;
    }

    // Monsters are told apart while one stands on the cell.
    const struct
    {
        int type;
        monster_attitude attitude;
        int shown;
    } monsters_cases[] = {
        {MONS_GOBLIN, ATT_HOSTILE, MF_MONSTER_HOSTILE},
        {MONS_GOBLIN, ATT_FRIENDLY, MF_MONSTER_ALLY},
        {MONS_GOBLIN, ATT_NEUTRAL, MF_MONSTER_NEUTRAL},
        {MONS_GOBLIN, ATT_GOOD_NEUTRAL, MF_MONSTER_NEUTRAL},
        {MONS_FUNGUS, ATT_HOSTILE, MF_MONSTER_PLANT},
        {MONS_FUNGUS, ATT_FRIENDLY, MF_MONSTER_ALLY},
    };
    for (const auto& m : monsters_cases)
    {
        put_monster(m.type, near).attitude = m.attitude;
        vezaz_framework.set_minimap_cell(near.x, near.y, MF_MONSTER_HOSTILE);
        EXPECT_EQ(map().kind_at(near.x, near.y), m.shown) << m.type << " " << m.attitude;
        // Only a hostile kind is refined.
        vezaz_framework.set_minimap_cell(near.x, near.y, MF_ITEM_HEAP);
        EXPECT_EQ(map().kind_at(near.x, near.y), MF_ITEM_HEAP);
    }
}

TEST_F(MinimapTest, UpdatingACellFromTheRememberedMap)
{
    const coord_def c(20, 15);
    const struct
    {
        unsigned object;
        int feature;
        int shown;
    } cases[] = {
        {DNGN_STONE_STAIRS_UP_I, DNGN_FLOOR, MF_STAIRS_UP},
        {DNGN_STONE_STAIRS_DOWN_III, DNGN_FLOOR, MF_STAIRS_DOWN},
        {DNGN_ESCAPE_HATCH_UP, DNGN_FLOOR, MF_STAIRS_UP},
        {DNGN_EXIT_HELL, DNGN_FLOOR, MF_STAIRS_UP},
        {DNGN_ENTER_LAIR, DNGN_FLOOR, MF_GATEWAY},
        {DNGN_RETURN_FROM_ZOT, DNGN_FLOOR, MF_GATEWAY},
        {DNGN_ENTER_PORTAL_VAULT, DNGN_FLOOR, MF_GATEWAY},
        {DNGN_ENTER_SHOP, DNGN_FLOOR, MF_LANDMARK},
        {DNGN_ALTAR_VEZU, DNGN_FLOOR, MF_LANDMARK},
        {DNGN_FOUNTAIN_BLOOD, DNGN_FLOOR, MF_LANDMARK},
        {DNGN_LAVA, DNGN_FLOOR, MF_LAVA_CELL},
        {DNGN_SHALLOW_WATER, DNGN_FLOOR, MF_WATER_CELL},
        {DNGN_TRAP_MAGICAL, DNGN_FLOOR, MF_TRAP_CELL},
        {DNGN_UNDISCOVERED_TRAP, DNGN_FLOOR, MF_FLOOR_SEEN},
        {DNGN_OPEN_DOOR, DNGN_FLOOR, MF_DOORWAY},
        {DNGN_SECRET_DOOR, DNGN_FLOOR, MF_WALL_SEEN},
        {DNGN_GRANITE_STATUE, DNGN_FLOOR, MF_WALL_SEEN},
        {258, DNGN_FLOOR, MF_ITEM_HEAP},       // a remembered weapon
        {257, DNGN_FLOOR, MF_MONSTER_HOSTILE}, // an exposed invisible monster
        // A cloud shows the feature under it.
        {280, DNGN_DEEP_WATER, MF_WATER_CELL},
        {280, DNGN_ROCK_WALL, MF_WALL_SEEN},
        // A remembered monster.
        {DNGN_START_OF_MONSTERS + MONS_GOBLIN, DNGN_FLOOR, MF_MONSTER_HOSTILE},
        {0, DNGN_FLOOR, MF_BLANK},
    };
    for (const auto& t : cases)
    {
        remember(c, t.object, MAP_SEEN_FLAG);
        grd(c) = static_cast<dungeon_feature_type>(t.feature);
        vezaz_framework.update_minimap_cell(c.x, c.y);
        EXPECT_EQ(map().kind_at(c.x, c.y), t.shown) << t.object;
    }

    // A detected monster on an unseen floor: the monster, known apart while
    // it is still there.
    remember(c, DNGN_START_OF_MONSTERS + MONS_GOBLIN, MAP_DETECTED_MONSTER);
    put_monster(MONS_GOBLIN, c).attitude = ATT_FRIENDLY;
    vezaz_framework.update_minimap_cell(c.x, c.y);
    EXPECT_EQ(map().kind_at(c.x, c.y), MF_MONSTER_ALLY);

    // Refitting after forgetting shrinks the box.
    remember(coord_def(5, 5), DNGN_FLOOR, MAP_SEEN_FLAG);
    vezaz_framework.update_minimap_cell(5, 5);
    EXPECT_EQ(map().known_left, 5);
    remember(coord_def(5, 5), 0, 0);
    vezaz_framework.update_minimap_cell(5, 5);
    EXPECT_EQ(map().known_left, 5);
    vezaz_framework.refit_minimap();
    EXPECT_EQ(map().known_left, 20);

    // A level that forbids mapping keeps what the minimap showed.
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    remember(c, DNGN_LAVA, MAP_SEEN_FLAG);
    vezaz_framework.update_minimap_cell(c.x, c.y);
    vezaz_framework.set_minimap_cell(c.x, c.y, MF_LAVA_CELL);
    EXPECT_EQ(map().kind_at(c.x, c.y), MF_MONSTER_ALLY);
}

TEST_F(MinimapTest, ForgettingTheLevelMapRefitsIt)
{
    remember(coord_def(5, 5), DNGN_FLOOR, MAP_SEEN_FLAG);
    vezaz_framework.update_minimap_cell(5, 5);
    EXPECT_EQ(map().known_left, 5);
    forget_level_map(100, false);
    EXPECT_EQ(map().kind_at(5, 5), MF_BLANK);
    EXPECT_GT(map().known_left, 5);
}

TEST_F(MinimapTest, CellsOffTheMapFail)
{
    EXPECT_DEATH(vezaz_framework.update_minimap_cell(80, 3), "index < SIZE");
    EXPECT_DEATH(vezaz_framework.update_minimap_cell(3, -1), "index < SIZE");
}

TEST_F(MinimapTest, LeftClicksTravel)
{
    vezaz_framework.set_minimap_cell(30, 30, MF_FLOOR_SEEN);
    vezaz_framework.set_minimap_cell(50, 40, MF_FLOOR_SEEN);
    const coord_def target(45, 32);
    remember_for_travel(target);
    EXPECT_EQ(map().on_mouse_event(event_at(target, MOUSE_PRESS, MOUSE_LEFT)), MOUSE_KEY_CMD);
    EXPECT_EQ(travel_started().count, travelled.count + 1);
    EXPECT_EQ(travel_started().cell, target);
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), target);
    // Next to the player it is a step.
    EXPECT_EQ(map().on_mouse_event(event_at(you.pos() + coord_def(0, -1), MOUSE_PRESS, MOUSE_LEFT)),
              'k');

    // With a small box a click can land beyond the level: travel refuses it.
    vezaz_framework.clear_minimap();
    vezaz_framework.set_minimap_cell(78, 60, MF_FLOOR_SEEN);
    EXPECT_EQ(map().on_mouse_event(event_at(coord_def(84, 62), MOUSE_PRESS, MOUSE_LEFT)), 0);
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), coord_def(84, 62));
    EXPECT_EQ(travel_started().count, travelled.count + 1);
}

TEST_F(MinimapTest, TheFarViewFollowsTheHeldRightButton)
{
    vezaz_framework.set_minimap_cell(10, 10, MF_FLOOR_SEEN);
    vezaz_framework.set_minimap_cell(70, 60, MF_FLOOR_SEEN);
    DungeonRegion& view = *vezaz_framework.m_dungeon_region;
    const coord_def normal = yorel_view.vgrdc - coord_def(8, 8);

    const coord_def a(20, 30), b(25, 33);
    EXPECT_EQ(map().on_mouse_event(event_at(a, MOUSE_PRESS, MOUSE_RIGHT)), 0);
    EXPECT_TRUE(map().far_view_active);
    EXPECT_EQ(view.m_window_origin, a - coord_def(8, 8));
    EXPECT_EQ(map().on_mouse_event(event_at(b, MOUSE_MOVE)), 0);
    EXPECT_EQ(view.m_window_origin, b - coord_def(8, 8));
    EXPECT_EQ(map().on_mouse_event(event_at(b, MOUSE_RELEASE, MOUSE_RIGHT)), 0);
    EXPECT_FALSE(map().far_view_active);
    EXPECT_EQ(view.m_window_origin, normal);

    // Without the button held a move only moves the cursor.
    EXPECT_EQ(map().on_mouse_event(event_at(a, MOUSE_MOVE)), 0);
    EXPECT_EQ(view.m_window_origin, normal);

    // Leaving the minimap while holding it ends the far view; the release
    // outside then does nothing.
    map().on_mouse_event(event_at(a, MOUSE_PRESS, MOUSE_RIGHT));
    ASSERT_TRUE(map().far_view_active);
    map().on_mouse_event(off_the_map());
    EXPECT_FALSE(map().far_view_active);
    EXPECT_EQ(view.m_window_origin, normal);
    MouseInput release = off_the_map();
    release.kind = MOUSE_RELEASE;
    release.button = MOUSE_RIGHT;
    EXPECT_EQ(map().on_mouse_event(release), 0);
    EXPECT_EQ(view.m_window_origin, normal);
}

TEST_F(MinimapTest, OnlyTheMainLoopUsesTheMouse)
{
    vezaz_framework.set_minimap_cell(30, 30, MF_FLOOR_SEEN);
    std::string tip;
    EXPECT_TRUE(map().tooltip_text(tip));
    EXPECT_EQ(tip, "[L-Click] Travel / [R-Click] View");
    EXPECT_FALSE(map().hover_description(tip));

    for (int mode : {MOUSE_PASSIVE, MOUSE_TARGETING, MOUSE_DIRECTION, MOUSE_ANY_KEY})
    {
        mouse_mode = mode;
        std::string none;
        EXPECT_FALSE(map().tooltip_text(none));
        EXPECT_EQ(map().on_mouse_event(event_at(coord_def(35, 30), MOUSE_PRESS, MOUSE_LEFT)), 0);
        EXPECT_EQ(map().on_mouse_event(event_at(coord_def(35, 30), MOUSE_PRESS, MOUSE_RIGHT)), 0);
        EXPECT_FALSE(map().far_view_active);
    }
    EXPECT_EQ(travel_started().count, travelled.count);
}
} // namespace
