// The dungeon view region: its cursor slots with the direction prompt's
// snapping and the clicked cell, loading the view words with and without
// words, labels and overlays, and the view shown round any cell.
#include <gtest/gtest.h>

#include "config/macro.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilesdl.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tilewords.h"
#include "travel/travel.h"
#include "travel_probe.h"
#include "view/directn.h"
#include "view/view.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include <cstring>

namespace
{
// Exercises the framework's own dungeon region from the outside: its cursors, loaded words, tags
// and overlays, and what the mouse does over it. The first fixture starts the framework headless
// and fixes a view of 17 by 17 cells centred on the player; the second adds a character, a loaded
// view and sight, which mouse events need. Events are built from map cells through the current
// window, so the view has to be loaded before an event is made. Results show in the returned key,
// the cursor slots, the tags, the last clicked cell and the count of travels started. Nearly all
// this state is global, so the tests reset what they depend on between cases.
class DungeonRegionTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        // Must come before the first use of view(), which dereferences the region this call
        // creates.
        vezaz_framework.initialise_headless();
        view().set_grid_size(17, 17);
        // The layout of the headless start sized the view to its window.
        yorel_view.view_size = coord_def(17, 17);
        yorel_view.view_half = coord_def(8, 8);
        yorel_view.vgrdc = you.pos();
    }

    // Static, so that the helper lambdas below can use it without capturing anything. It gives the
    // framework's region, not one owned by the fixture, so changes through the framework and
    // through view() meet in the same object.
    static DungeonRegion& view() { return *vezaz_framework.m_dungeon_region; }
};

TEST_F(DungeonRegionTest, ANewRegionIsEmpty)
{
    // No sheets are loaded into these images: building a region does not need them. They are
    // declared first and so outlive the region.
    ImageManager images;
    DungeonRegion region(&images, view().m_tag_font, 32, 32);
    EXPECT_TRUE(region.m_cell_words.empty());
    EXPECT_EQ(region.m_window_origin, coord_def(0, 0));
    EXPECT_EQ(region.cursor_slot(VIEW_CURSOR_MOUSE), NO_CURSOR);
    EXPECT_EQ(region.cursor_slot(VIEW_CURSOR_MARK), NO_CURSOR);
    // Set from the start, so that the first draw builds the quads.
    EXPECT_TRUE(region.m_pack_needed);
    EXPECT_TRUE(region.m_overlay_list.empty());
    for (const auto& tags : region.m_text_tags)
        EXPECT_TRUE(tags.empty());
    EXPECT_EQ(region.dx, 32);
}

TEST_F(DungeonRegionTest, TheDirectionPromptSnapsTheMouseCursor)
{
    const coord_def player = you.pos();
    // Directions are eight equal sectors. A pointer snaps to an axis if its smaller offset is
    // under about 0.414 of the larger, the tangent of 22.5 degrees: 2 / 5 = 0.4 is straight east,
    // 3 / 5 = 0.6 is diagonal. In whole numbers that is 2 * 1000 against 5 * 414 = 2070. The
    // player's own cell and "no cursor" stay as they are.
    const struct
    {
        coord_def pointer;
        coord_def shown;
    } cases[] = {
        {player + coord_def(5, -2), player + coord_def(1, 0)},  // 2000 < 2070
        {player + coord_def(5, -3), player + coord_def(1, -1)}, // north-east
        {player + coord_def(-5, 2), player + coord_def(-1, 0)},
        {player + coord_def(2, 6), player + coord_def(0, 1)},
        {player + coord_def(-1, -7), player + coord_def(0, -1)},
        {player + coord_def(-4, 4), player + coord_def(-1, 1)},
        {player + coord_def(3, 3), player + coord_def(1, 1)},
        {player, player},
        {NO_CURSOR, NO_CURSOR},
    };
    // Snapping depends on this mode; the end of the test sets the same cursor in the main loop's
    // mode and gets it back unchanged.
    mouse_mode = MOUSE_DIRECTION;
    for (const auto& c : cases)
    {
        vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, c.pointer);
        EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), c.shown)
            << c.pointer.x << "," << c.pointer.y;
    }
    // The marker slot never snaps, nor the mouse outside the prompt.
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MARK, player + coord_def(5, -2));
    EXPECT_EQ(view().cursor_slot(VIEW_CURSOR_MARK), player + coord_def(5, -2));
    mouse_mode = MOUSE_COMMAND;
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, player + coord_def(5, -2));
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), player + coord_def(5, -2));
}

TEST_F(DungeonRegionTest, CursorMovesAndTheClickedCell)
{
    const coord_def cell(45, 30);
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, cell);
    // Cleared by hand, so that the checks below can tell whether a call asked for a rebuild.
    view().m_pack_needed = false;
    you.last_clicked_grid = cell;

    // The same cell again changes nothing.
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, cell);
    EXPECT_FALSE(view().m_pack_needed);
    EXPECT_EQ(you.last_clicked_grid, cell);

    // The marker moving keeps the click.
    view().set_cursor_slot(VIEW_CURSOR_MARK, cell);
    EXPECT_TRUE(view().m_pack_needed);
    EXPECT_EQ(you.last_clicked_grid, cell);

    // The mouse cursor moving forgets it, also when it leaves the view.
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, cell + coord_def(1, 0));
    // Cell (0, 0) stands for "no click".
    EXPECT_EQ(you.last_clicked_grid, coord_def(0, 0));
    you.last_clicked_grid = cell;
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, NO_CURSOR);
    EXPECT_EQ(you.last_clicked_grid, coord_def(0, 0));

    // A level change forgets it too, and empties the view.
    std::vector<tile_word_pair> cells(17 * 17);
    // Words are loaded first so that there is something for the level change to empty. The clicked
    // cell is set only after that, so nothing but enter_level can have cleared it.
    vezaz_framework.load_dungeon_view(cells.data(), you.pos());
    you.last_clicked_grid = cell;
    enter_level(0, LOAD_RESTORED_GAME, 0, 0, 0);
    EXPECT_EQ(you.last_clicked_grid, coord_def(0, 0));
    EXPECT_TRUE(view().m_cell_words.empty());
}

TEST_F(DungeonRegionTest, LoadingTheViewWithAndWithoutWords)
{
    std::vector<tile_word_pair> cells(17 * 17);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // The foreground is the cell's own index, which makes a wrong stride or order show up in
        // the checks.
        cells[i].fg = static_cast<uint32_t>(i);
        cells[i].bg = TILE_DNGN_STONE_WALL;
    }
    // Another layer is put in front first, to see that loading the view brings the normal one
    // back.
    vezaz_framework.m_active_layer = LAYER_CRT;
    const coord_def centre(30, 20);
    vezaz_framework.load_dungeon_view(cells.data(), centre);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_NORMAL);
    ASSERT_EQ(view().m_cell_words.size(), 2u * 17 * 17);
    // The origin is the centre less half the view: 30 - 8 = 22 and 20 - 8 = 12.
    EXPECT_EQ(view().m_window_origin, coord_def(22, 12));
    EXPECT_EQ(view().m_cell_words[0], 0u);
    // Cell 20 is the fourth of the second row, 20 = 17 + 3. With two words for each cell its
    // foreground is word 40 and its background word 41.
    EXPECT_EQ(view().m_cell_words[2 * 20], 20u);
    // Only the tile number is compared; any flags in the word are left aside.
    EXPECT_EQ(tile_word_number(view().m_cell_words[2 * 20 + 1]),
              static_cast<uint32_t>(TILE_DNGN_STONE_WALL));
    // The window covers 22 to 38 across and 12 to 28 down, both ends included. The two cells
    // refused below are each one column outside it.
    EXPECT_TRUE(view().in_window(coord_def(22, 12)));
    EXPECT_TRUE(view().in_window(coord_def(38, 28)));
    EXPECT_FALSE(view().in_window(coord_def(39, 28)));
    EXPECT_FALSE(view().in_window(coord_def(21, 20)));
    EXPECT_EQ(vezaz_framework.m_map_region->view_from, coord_def(22, 12));
    // The minimap's far corner is one past the last cell: 22 + 17 = 39 and 12 + 17 = 29.
    EXPECT_EQ(vezaz_framework.m_map_region->view_to, coord_def(39, 29));

    // Without words the view empties; the origin stays, the minimap moves.
    view().m_pack_needed = false;
    // A null pointer stands for "no words". The minimap still takes the new centre, 50 - 8 = 42
    // and 40 - 8 = 32, while the region keeps its old origin.
    vezaz_framework.load_dungeon_view(nullptr, coord_def(50, 40));
    EXPECT_TRUE(view().m_cell_words.empty());
    EXPECT_TRUE(view().m_pack_needed);
    EXPECT_EQ(view().m_window_origin, coord_def(22, 12));
    EXPECT_EQ(vezaz_framework.m_map_region->view_from, coord_def(42, 32));
    EXPECT_EQ(vezaz_framework.m_map_region->view_to, coord_def(59, 49));

    // Clearing the contents empties the words and nothing else.
    vezaz_framework.load_dungeon_view(cells.data(), centre);
    view().add_view_tag(VIEW_TAG_MARKER, "here", centre);
    view().set_cursor_slot(VIEW_CURSOR_MARK, centre);
    view().clear_contents();
    EXPECT_TRUE(view().m_cell_words.empty());
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_MARKER].size(), 1u);
    EXPECT_EQ(view().cursor_slot(VIEW_CURSOR_MARK), centre);
}

TEST_F(DungeonRegionTest, TagsAndOverlays)
{
    view().m_pack_needed = false;
    vezaz_framework.add_view_tag(VIEW_TAG_MARKER, "a", coord_def(3, 4));
    vezaz_framework.add_view_tag(VIEW_TAG_MARKER, "b", coord_def(3, 4));
    vezaz_framework.add_view_tag(VIEW_TAG_HOVER, "c", coord_def(5, 4));
    // Both tags on the one cell are kept. Which of them shows is decided only when the labels are
    // laid out.
    ASSERT_EQ(view().m_text_tags[VIEW_TAG_MARKER].size(), 2u);
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_MARKER][1].text, "b");
    vezaz_framework.clear_view_tags(VIEW_TAG_MARKER);
    EXPECT_TRUE(view().m_text_tags[VIEW_TAG_MARKER].empty());
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_HOVER].size(), 1u);
    // Tags are not part of the quad buffers, so adding or clearing them asks for no rebuild.
    // Overlays are quads, so both of theirs do.
    EXPECT_FALSE(view().m_pack_needed);

    vezaz_framework.add_view_overlay(coord_def(7, 8), TILE_GOLD);
    EXPECT_TRUE(view().m_pack_needed);
    ASSERT_EQ(view().m_overlay_list.size(), 1u);
    EXPECT_EQ(view().m_overlay_list[0].x, 7);
    EXPECT_EQ(view().m_overlay_list[0].y, 8);
    EXPECT_EQ(view().m_overlay_list[0].tile, TILE_GOLD);
    view().m_pack_needed = false;
    vezaz_framework.clear_view_overlays();
    EXPECT_TRUE(view().m_overlay_list.empty());
    EXPECT_TRUE(view().m_pack_needed);
}

TEST_F(DungeonRegionTest, MonsterNameLabels)
{
    monsters& ghost = put_monster(MONS_PLAYER_GHOST, coord_def(41, 35));
    // A ghost is labelled with its given name, an orc with the name of its kind.
    ghost.given_name = "Aldric";
    vezaz_framework.add_monster_name_tag(ghost);
    monsters& lord = put_monster(MONS_PANDEMONIUM_LORD, coord_def(42, 35), 1);
    lord.given_name = "Zugrath";
    vezaz_framework.add_monster_name_tag(lord);
    monsters& orc = put_monster(MONS_ORC, coord_def(43, 35), 2);
    update_player_los(); // a monster's label shows the name the player sees
    vezaz_framework.add_monster_name_tag(orc);

    const std::vector<view_tag>& tags = view().m_text_tags[VIEW_TAG_MONSTER_NAME];
    // Three monsters were offered but there are two tags: the pandemonium lord gets none, although
    // it has a name.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].text, "Aldric");
    EXPECT_EQ(tags[0].cell, coord_def(41, 35));
    EXPECT_EQ(tags[1].text, "orc");
    EXPECT_EQ(tags[1].cell, coord_def(43, 35));
}

TEST_F(DungeonRegionTest, ShowingTheViewAtTheMapEdge)
{
    // Something remembered at the corner, nothing known next to it.
    env.tile_fg_memory(coord_def(0, 0)) = TILE_GOLD;
    env.tile_bg_memory(coord_def(0, 0)) = TILE_FLOOR_NORMAL;
    // The tile memory alone does not make a cell known; this flag does. The neighbour (1, 0) is
    // left without it as the contrast.
    env.remembered_map(coord_def(0, 0)).knowledge = MAP_SEEN_FLAG;
    vezaz_framework.show_view_at(coord_def(0, 0));

    ASSERT_EQ(view().m_cell_words.size(), 2u * 17 * 17);
    // With the centre in the map's corner, the window starts 8 cells off the map in both
    // directions.
    EXPECT_EQ(view().m_window_origin, coord_def(-8, -8));
    // Gives one word of a map cell, the foreground for 0 and the background for 1. Map cell (0, 0)
    // is view cell (8, 8) here, so its words start at 2 * (8 + 8 * 17) = 288. The cell must lie in
    // the window, as nothing checks the index.
    auto word_at = [](const coord_def& c, int which)
    {
        const coord_def d = c - view().m_window_origin;
        return view().m_cell_words[static_cast<size_t>(2 * (d.x + d.y * 17) + which)];
    };
    // Off the map both words are 0.
    EXPECT_EQ(word_at(coord_def(-1, -1), 0), 0u);
    EXPECT_EQ(word_at(coord_def(-1, -1), 1), 0u);
    EXPECT_EQ(word_at(coord_def(5, -3), 1), 0u);
    // The centre is remembered, meshed and carries the map cursor.
    EXPECT_EQ(word_at(coord_def(0, 0), 0), static_cast<uint32_t>(TILE_GOLD));
    EXPECT_TRUE(word_at(coord_def(0, 0), 1) & BG_REMEMBERED_MESH);
    // The cursors are values of one field, not separate bits, so the field is cut out with its
    // mask before comparing.
    EXPECT_EQ(word_at(coord_def(0, 0), 1) & BG_CURSOR_MASK, BG_CURSOR1);
    // A never-known cell shows the unseen words of a space.
    EXPECT_EQ(word_at(coord_def(1, 0), 0), 0u);
    // The mesh flag is the whole word. It is set even on a cell never known, but drawing leaves
    // the mesh out if there is no tile under it.
    EXPECT_EQ(word_at(coord_def(1, 0), 1), BG_REMEMBERED_MESH);

    // A centre off the map still carries the cursor.
    vezaz_framework.show_view_at(coord_def(-3, 5));
    // The whole word is compared: off the map there is neither a tile nor a mesh, only the cursor.
    EXPECT_EQ(word_at(coord_def(-3, 5), 1), BG_CURSOR1);
}

TEST_F(DungeonRegionTest, ShowingTheViewUsesWhatThePlayerSees)
{
    // Sight is worked out first, because it decides for each cell whether the current view or the
    // memory is used.
    update_player_los();
    const coord_def seen = you.pos() + coord_def(2, 1);
    const coord_def view_cell = map_to_view_cell(seen);
    // The view holds gold and the memory an unseen item for the same cell, so the tile that comes
    // out tells which of the two was read.
    tile_fg_view(view_cell.x, view_cell.y) = TILE_GOLD;
    tile_bg_view(view_cell.x, view_cell.y) = TILE_FLOOR_NORMAL;
    env.tile_fg_memory(seen) = TILE_UNSEEN_ITEM;
    // In the sight square but outside the sight circle: remembered, meshed.
    const coord_def unseen = you.pos() + coord_def(7, 7);
    env.tile_fg_memory(unseen) = TILE_UNSEEN_ITEM;

    vezaz_framework.show_view_at(you.pos());
    auto word_at = [](const coord_def& c, int which)
    {
        const coord_def d = c - view().m_window_origin;
        return view().m_cell_words[static_cast<size_t>(2 * (d.x + d.y * 17) + which)];
    };
    EXPECT_EQ(word_at(seen, 0), static_cast<uint32_t>(TILE_GOLD));
    // A cell in sight carries neither kind of mesh.
    EXPECT_EQ(word_at(seen, 1) & (BG_REMEMBERED_MESH | BG_MAPPED_MESH), 0u);
    EXPECT_EQ(word_at(unseen, 0), static_cast<uint32_t>(TILE_UNSEEN_ITEM));
    EXPECT_TRUE(word_at(unseen, 1) & BG_REMEMBERED_MESH);
}
// The mouse over the view: a headless framework with the view loaded round
// the player (40, 35), a Human Fighter named "Tess", in the main loop.
class DungeonMouseTest : public DungeonRegionTest
{
protected:
    // The base has to run first: loading the view needs the headless framework and the fixed view
    // size. The mode is set to the main loop's, since the tooltips, the hover description and the
    // action keys depend on it.
    void SetUp() override
    {
        DungeonRegionTest::SetUp();
        std::strcpy(you.your_name, "Tess");
        you.species = SP_HUMAN;
        // Job 0 is the one the tooltips show as "Fi" in "Tess (HuFi)".
        you.job = static_cast<job_type>(0);
        you.religion = GOD_NO_GOD;
        mouse_mode = MOUSE_COMMAND;
        reload();
        // The state of the travel record before the test. Tests compare against this count and not
        // against zero.
        travelled = travel_started();
    }

    // The view round the player again, with the line of sight.
    void reload()
    {
        // Zero words are enough, as the mouse tests need the window and not the tiles. A test that
        // moves the player has to call this again, or the window stays round the old place.
        std::vector<tile_word_pair> cells(17 * 17);
        vezaz_framework.load_dungeon_view(cells.data(), you.pos());
        update_player_los();
    }

    static MouseInput event_at(const coord_def& cell, int kind, int button = 0, int mods = 0)
    {
        MouseInput e;
        e.kind = kind;
        e.button = button;
        e.modifiers = static_cast<uint8_t>(mods);
        const coord_def p = view().cell_to_pixel(cell);
        // Half of a 32-pixel cell, so the pointer is in the middle and no rounding at a cell's
        // edge matters. The pixel depends on the current window origin: an event made before the
        // view moves points at another cell afterwards.
        e.x = p.x + 16;
        e.y = p.y + 16;
        return e;
    }
    static int press(const coord_def& cell, int button = MOUSE_LEFT, int mods = 0)
    {
        return view().on_mouse_event(event_at(cell, MOUSE_PRESS, button, mods));
    }
    static std::string tooltip_at(const coord_def& cell)
    {
        // The cursor is set directly, without an event, because the tooltip is worked out from the
        // cursor slot.
        view().set_cursor_slot(VIEW_CURSOR_MOUSE, cell);
        std::string tip;
        // The marker tells a refusal from a tooltip that is merely empty.
        return view().tooltip_text(tip) ? tip : "<none>";
    }
    monsters& hostile(const coord_def& where, int slot = 0)
    {
        monsters& mon = put_monster(MONS_GOBLIN, where, slot);
        mon.hp = mon.max_hp = 10;
        return mon;
    }

    travel_start_probe travelled;
};

TEST_F(DungeonMouseTest, MovementKeysByModifier)
{
    // With Ctrl a direction gives the control code of its letter, its place in the alphabet: 'b'
    // is 2, 'h' is 8, 'l' is 12 and 'y' is 25. The player's own cell follows no such rule and has
    // its three keys listed.
    const struct
    {
        coord_def offset;
        int plain, shift, ctrl;
    } rows[] = {
        {{-1, 1}, 'b', 'B', 2},   {{0, 1}, 'j', 'J', 10},  {{1, 1}, 'n', 'N', 14},
        {{-1, 0}, 'h', 'H', 8},   {{0, 0}, '.', '5', 'X'}, {{1, 0}, 'l', 'L', 12},
        {{-1, -1}, 'y', 'Y', 25}, {{0, -1}, 'k', 'K', 11}, {{1, -1}, 'u', 'U', 21},
    };
    for (const auto& r : rows)
    {
        const coord_def cell = you.pos() + r.offset;
        MouseInput e;
        EXPECT_EQ(direction_key_for_cell(cell, e), r.plain);
        e.modifiers = KEY_MOD_SHIFT;
        EXPECT_EQ(direction_key_for_cell(cell, e), r.shift);
        e.modifiers = KEY_MOD_CTRL;
        EXPECT_EQ(direction_key_for_cell(cell, e), r.ctrl);
        // Shift wins over Ctrl; Alt changes nothing.
        e.modifiers = KEY_MOD_CTRL | KEY_MOD_SHIFT;
        EXPECT_EQ(direction_key_for_cell(cell, e), r.shift);
        e.modifiers = KEY_MOD_ALT;
        EXPECT_EQ(direction_key_for_cell(cell, e), r.plain);
    }
    // Only the player's cell and its eight neighbours have a key; two cells away gives 0.
    EXPECT_EQ(direction_key_for_cell(you.pos() + coord_def(2, 0), MouseInput()), 0);
}

TEST_F(DungeonMouseTest, PressesInTheMainLoop)
{
    const coord_def me = you.pos();
    const coord_def east = me + coord_def(1, 0);
    const coord_def far = me + coord_def(4, -3);
    // A key of 0 means the click has nothing to do. With Shift, a left click on the player's cell
    // follows the feature there, and an altar gives 'p' only if the character may pray: not a
    // demigod, and at Beogh's altar the hill orc but not the human. Shift with the right button
    // needs a god.
    const struct
    {
        coord_def cell;
        int feature; // on the player's cell
        int religion;
        int species;
        int button, mods;
        int key;
    } cases[] = {
        // No item lies there, yet a left click picks up.
        {me, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, 0, 'g'},
        {me, DNGN_STONE_STAIRS_DOWN_I, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, 0, 'g'},
        {me, DNGN_STONE_STAIRS_DOWN_I, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, '>'},
        {me, DNGN_STONE_STAIRS_UP_II, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, '<'},
        {me, DNGN_ENTER_SHOP, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, '<'},
        {me, DNGN_ENTER_ABYSS, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, '>'},
        {me, DNGN_ALTAR_ZIN, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, 'p'},
        {me, DNGN_ALTAR_ZIN, GOD_NO_GOD, SP_DEMIGOD, MOUSE_LEFT, KEY_MOD_SHIFT, 0},
        {me, DNGN_ALTAR_BEOGH, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, 0},
        {me, DNGN_ALTAR_BEOGH, GOD_NO_GOD, SP_HILL_ORC, MOUSE_LEFT, KEY_MOD_SHIFT, 'p'},
        {me, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, 0},
        {me, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_RIGHT, 0, '%'},
        {me, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_RIGHT, KEY_MOD_SHIFT, 0},
        {me, DNGN_FLOOR, GOD_ZIN, SP_HUMAN, MOUSE_RIGHT, KEY_MOD_SHIFT, '^'},
        {me, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_MIDDLE, 0, 0},
        {east, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, 0, 'l'},
        {east, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_SHIFT, 'L'},
        {east, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_LEFT, KEY_MOD_CTRL, 12},
        {east, DNGN_FLOOR, GOD_NO_GOD, SP_HUMAN, MOUSE_MIDDLE, 0, 0},
    };
    // A description screen would take the waiting key; none of these opens
    // one.
    reset_key_buffer();
    add_key_to_buffer(' ');
    for (const auto& c : cases)
    {
        grd(me) = static_cast<dungeon_feature_type>(c.feature);
        you.religion = static_cast<god_type>(c.religion);
        you.species = static_cast<species_type>(c.species);
        // Forgotten before each press, so the check after it proves that this press recorded its
        // cell, also when the key is 0.
        you.last_clicked_grid = coord_def(0, 0);
        EXPECT_EQ(press(c.cell, c.button, c.mods), c.key)
            << c.feature << " button " << c.button << " mods " << c.mods;
        EXPECT_EQ(you.last_clicked_grid, c.cell);
    }
    EXPECT_EQ(key_buffer_size(), 1);
    // None of the presses on the player's cell or next to it started a travel.
    EXPECT_EQ(travel_started().count, travelled.count);

    // Far away: a right click describes (its screen takes the key), a left
    // click travels when safe.
    remember_for_travel(far);
    // MOUSE_KEY_CMD means that the click has already done its work. Describing and travelling both
    // return it, so they are told apart by the key taken from the buffer and by the travel count.
    EXPECT_EQ(press(far, MOUSE_RIGHT), MOUSE_KEY_CMD);
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(press(far), MOUSE_KEY_CMD);
    EXPECT_EQ(travel_started().count, travelled.count + 1);
    EXPECT_EQ(travel_started().cell, far);
    EXPECT_EQ(press(far, MOUSE_MIDDLE), 0);

    // Releases and motion mean nothing to the main loop.
    EXPECT_EQ(view().on_mouse_event(event_at(far, MOUSE_RELEASE, MOUSE_LEFT)), 0);
    EXPECT_EQ(view().on_mouse_event(event_at(far, MOUSE_MOVE)), 0);
    EXPECT_EQ(travel_started().count, travelled.count + 1);
}

TEST_F(DungeonMouseTest, WithAHostileMonsterInViewAClickTakesOneStep)
{
    hostile(you.pos() + coord_def(5, 0));
    // The step is searched over the squares the player remembers.
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -8; dy <= 8; ++dy)
        {
            const coord_def c = you.pos() + coord_def(dx, dy);
            // Copies the real terrain into the player's memory for the whole 17 by 17 square.
            // Without it no step would be found.
            env.remembered_map(c).object = static_cast<short>(grd(c));
            env.remembered_map(c).knowledge = MAP_SEEN_FLAG;
        }
    const coord_def two_east = you.pos() + coord_def(2, 0);
    // Any of the three steps east is on a shortest way.
    const int key = press(two_east);
    EXPECT_TRUE(key == 'u' || key == 'l' || key == 'n') << key;
    // The modifiers change the form of the key, not the step. For 'l' these are 'L' and 'l' - 'a'
    // + 1 = 12.
    EXPECT_EQ(press(two_east, MOUSE_LEFT, KEY_MOD_SHIFT), key - 'a' + 'A');
    EXPECT_EQ(press(two_east, MOUSE_LEFT, KEY_MOD_CTRL), key - 'a' + 1);
    // A target three cells off on a diagonal has one shortest way, so the key is certain here.
    EXPECT_EQ(press(you.pos() + coord_def(-3, 3)), 'b');
    EXPECT_EQ(travel_started().count, travelled.count);
    // The tip says what the click does, on the far monster too: a click
    // there steps towards it ("l", straight east), one per click.
    const coord_def goblin = you.pos() + coord_def(5, 0);
    EXPECT_EQ(tooltip_at(two_east), "[L-Click] One step closer\n[R-Click] Describe");
    EXPECT_EQ(tooltip_at(goblin), "[L-Click] One step closer\n[R-Click] Describe");
    EXPECT_EQ(press(goblin), 'l');

    // A cell walled in has no path: nothing happens.
    const coord_def shut = you.pos() + coord_def(3, -3);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
            {
                // Both copies are needed: the real wall for the line of sight, the remembered one
                // for the search of a way. The cell in the middle stays open, so it is refused for
                // want of a path and not for being a wall.
                grd(shut + coord_def(dx, dy)) = DNGN_ROCK_WALL;
                env.remembered_map(shut + coord_def(dx, dy)).object = DNGN_ROCK_WALL;
            }
    update_player_los();
    // The tip leaves out the step just where the click returns 0, so the two agree.
    EXPECT_EQ(tooltip_at(shut), "[R-Click] Describe");
    EXPECT_EQ(press(shut), 0);
    EXPECT_EQ(you.last_clicked_grid, shut);
    EXPECT_EQ(travel_started().count, travelled.count);

    // A friendly one does not count.
    menv[0].attitude = ATT_FRIENDLY;
    // With no hostile monster left in view the same click starts a travel instead of a single
    // step.
    EXPECT_EQ(press(two_east), MOUSE_KEY_CMD);
    EXPECT_EQ(travel_started().cell, two_east);
}

TEST_F(DungeonMouseTest, AClickOffThePlayableAreaIsRecordedButDoesNothing)
{
    // Three columns from the map's edge, the window reaches from column -5 to column 11, so it has
    // cells at the border and cells off the map to point at.
    you.move_to_pos(coord_def(3, 35));
    reload();
    const coord_def edge(0, 35);
    // The click has to reach a cell of the view; otherwise a result of 0 would say nothing about
    // the playable area.
    ASSERT_TRUE(view().in_window(edge));
    EXPECT_EQ(press(edge), 0);
    EXPECT_EQ(you.last_clicked_grid, edge);
    EXPECT_EQ(travel_started().count, travelled.count);
    // Off the map altogether the hover label reads as unseen.
    view().on_mouse_event(event_at(coord_def(-2, 35), MOUSE_MOVE));
    ASSERT_EQ(view().m_text_tags[VIEW_TAG_HOVER].size(), 1u);
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_HOVER][0].text, "[unseen terrain]");
}

TEST_F(DungeonMouseTest, EventsByMouseMode)
{
    const coord_def cell = you.pos() + coord_def(3, 2);
    // Passive mode answers a left press only, the prompts a left press and a move, and the any-key
    // and macro modes nothing. No mode listed here answers the right button.
    const struct
    {
        int mode;
        int kind, button;
        int key;
    } cases[] = {
        {MOUSE_PASSIVE, MOUSE_PRESS, MOUSE_LEFT, MOUSE_KEY_CLICK},
        {MOUSE_PASSIVE, MOUSE_PRESS, MOUSE_RIGHT, 0},
        {MOUSE_PASSIVE, MOUSE_MOVE, 0, 0},
        {MOUSE_ANY_KEY, MOUSE_PRESS, MOUSE_LEFT, 0},
        {MOUSE_ANY_KEY, MOUSE_PRESS, MOUSE_RIGHT, 0},
        {MOUSE_ANY_KEY, MOUSE_RELEASE, MOUSE_LEFT, 0},
        {MOUSE_ANY_KEY, MOUSE_MOVE, 0, 0},
        {MOUSE_MACRO_EDIT, MOUSE_PRESS, MOUSE_LEFT, 0},
        {MOUSE_MACRO_EDIT, MOUSE_MOVE, 0, 0},
        {MOUSE_TARGETING, MOUSE_MOVE, 0, MOUSE_KEY_MOVE},
        {MOUSE_TARGETING, MOUSE_PRESS, MOUSE_LEFT, MOUSE_KEY_CLICK},
        {MOUSE_TARGETING, MOUSE_PRESS, MOUSE_RIGHT, 0},
        {MOUSE_TARGETING, MOUSE_RELEASE, MOUSE_LEFT, 0},
        {MOUSE_TARGET_PATH, MOUSE_MOVE, 0, MOUSE_KEY_MOVE},
        {MOUSE_TARGET_PATH, MOUSE_PRESS, MOUSE_LEFT, MOUSE_KEY_CLICK},
        {MOUSE_DIRECTION, MOUSE_MOVE, 0, MOUSE_KEY_MOVE},
        {MOUSE_DIRECTION, MOUSE_PRESS, MOUSE_LEFT, MOUSE_KEY_CLICK},
        {MOUSE_DIRECTION, MOUSE_PRESS, MOUSE_MIDDLE, 0},
    };
    for (const auto& c : cases)
    {
        mouse_mode = c.mode;
        // Each case starts without a cursor, so none depends on where the one before left it.
        view().set_cursor_slot(VIEW_CURSOR_MOUSE, NO_CURSOR);
        EXPECT_EQ(view().on_mouse_event(event_at(cell, c.kind, c.button)), c.key)
            << "mode " << c.mode << " kind " << c.kind << " button " << c.button;
    }

    // The passive press reports the cursor as it was; targeting moves it
    // first; the direction prompt snaps it to the neighbour.
    mouse_mode = MOUSE_PASSIVE;
    // Put on another cell than the one pressed next, to show which of the two is reported.
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, you.pos() + coord_def(1, 1));
    press(cell);
    EXPECT_EQ(you.last_clicked_grid, you.pos() + coord_def(1, 1));
    mouse_mode = MOUSE_TARGETING;
    press(cell);
    EXPECT_EQ(you.last_clicked_grid, cell);
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), cell);
    mouse_mode = MOUSE_DIRECTION;
    press(cell);
    // The pointer is at offset (3, 2), and 2 / 3 is above 0.414, so it snaps to the diagonal
    // neighbour. The targeting press in between had recorded another cell, so this value is new.
    EXPECT_EQ(you.last_clicked_grid, you.pos() + coord_def(1, 1));

    // Outside the region nothing happens, but the hover label still goes.
    mouse_mode = MOUSE_COMMAND;
    // Put up by hand, so that there is a label for the outside press to take away.
    view().add_view_tag(VIEW_TAG_HOVER, "x", cell);
    MouseInput outside;
    outside.kind = MOUSE_PRESS;
    outside.button = MOUSE_LEFT;
    outside.x = view().qx + 5;
    outside.y = view().py + 5;
    EXPECT_EQ(view().on_mouse_event(outside), 0);
    EXPECT_TRUE(view().m_text_tags[VIEW_TAG_HOVER].empty());
}

TEST_F(DungeonMouseTest, TheHoverLabel)
{
    const coord_def floor = you.pos() + coord_def(2, 0);
    const coord_def goblin = you.pos() + coord_def(0, 3);
    hostile(goblin);

    view().on_mouse_event(event_at(floor, MOUSE_MOVE));
    // Plain floor in sight gets no label, but the cursor moves there all the same.
    EXPECT_TRUE(view().m_text_tags[VIEW_TAG_HOVER].empty());
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), floor);

    view().on_mouse_event(event_at(goblin, MOUSE_MOVE));
    ASSERT_EQ(view().m_text_tags[VIEW_TAG_HOVER].size(), 1u);
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_HOVER][0].text, menv[0].name(DESC_PLAIN, true));
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_HOVER][0].cell, goblin);

    // Any other event takes it away.
    view().on_mouse_event(event_at(goblin, MOUSE_RELEASE, MOUSE_LEFT));
    EXPECT_TRUE(view().m_text_tags[VIEW_TAG_HOVER].empty());
}

TEST_F(DungeonMouseTest, TooltipsOnThePlayersCell)
{
    const coord_def me = you.pos();
    const std::string name = "Tess (HuFi)";
    const std::string overview = "\n[R-Click] Overview (%)";
    // The lines keep one order: the name, picking up, the feature, the overview, the religion.
    // Picking up is offered only if an item lies there, though the click gives 'g' in any case.
    // Prayer is left out for the human at Beogh's altar and for the mummy at the Shining One's,
    // and the religion line needs a god.
    const struct
    {
        int feature;
        bool item;
        int religion;
        int species;
        std::string expected;
    } cases[] = {
        {DNGN_FLOOR, false, GOD_NO_GOD, SP_HUMAN, name + overview},
        {DNGN_FLOOR, true, GOD_NO_GOD, SP_HUMAN, name + "\n[L-Click] Pick up items (g)" + overview},
        {DNGN_ENTER_SHOP, true, GOD_NO_GOD, SP_HUMAN,
         name + "\n[L-Click] Pick up items (g)\n[Shift-L-Click] enter shop (<)" + overview},
        {DNGN_STONE_STAIRS_DOWN_II, false, GOD_NO_GOD, SP_HUMAN,
         name + "\n[Shift-L-Click] use stairs (>)" + overview},
        {DNGN_ESCAPE_HATCH_UP, false, GOD_NO_GOD, SP_HUMAN,
         name + "\n[Shift-L-Click] use stairs (<)" + overview},
        {DNGN_ENTER_PANDEMONIUM, false, GOD_NO_GOD, SP_HUMAN,
         name + "\n[Shift-L-Click] enter gate (>)" + overview},
        {DNGN_EXIT_PORTAL_VAULT, false, GOD_NO_GOD, SP_HUMAN,
         name + "\n[Shift-L-Click] enter gate (<)" + overview},
        {DNGN_ALTAR_ZIN, false, GOD_NO_GOD, SP_HUMAN,
         name + "\n[Shift-L-Click] pray on altar (p)" + overview},
        {DNGN_ALTAR_ZIN, false, GOD_ZIN, SP_HUMAN,
         name + "\n[Shift-L-Click] pray on altar (p)" + overview
             + "\n[Shift-R-Click] Religion (^)"},
        {DNGN_ALTAR_BEOGH, false, GOD_NO_GOD, SP_HUMAN, name + overview},
        {DNGN_ALTAR_SHINING_ONE, false, GOD_XOM, SP_MUMMY,
         "Tess (MuFi)" + overview + "\n[Shift-R-Click] Religion (^)"},
        {DNGN_FLOOR, false, GOD_XOM, SP_HUMAN, name + overview + "\n[Shift-R-Click] Religion (^)"},
    };
    for (const auto& c : cases)
    {
        grd(me) = static_cast<dungeon_feature_type>(c.feature);
        // Takes the last case's item off the cell, so that a case without one really has none.
        igrd(me) = NON_ITEM;
        if (c.item)
        {
            mitm[0].base_type = OBJ_GOLD;
            mitm[0].quantity = 3;
            // The floor grid holds an index into mitm, so 0 is the gold in the first slot and
            // NON_ITEM stands for an empty cell.
            igrd(me) = 0;
        }
        you.religion = static_cast<god_type>(c.religion);
        you.species = static_cast<species_type>(c.species);
        // Kept apart from the species in the player's record, so it has to be set along with it
        // for the mummy to count as undead.
        you.is_undead = c.species == SP_MUMMY ? US_FULLY_UNDEAD : US_LIVING;
        EXPECT_EQ(tooltip_at(me), c.expected) << c.feature;
    }

    // The name is plain text, never a format.
    std::strcpy(you.your_name, "%s%n 100%");
    grd(me) = DNGN_FLOOR;
    you.religion = GOD_NO_GOD;
    you.species = SP_HUMAN;
    you.is_undead = US_LIVING;
    EXPECT_EQ(tooltip_at(me), "%s%n 100% (HuFi)" + overview);
}

TEST_F(DungeonMouseTest, TooltipsOnOtherCells)
{
    const coord_def me = you.pos();
    grd(me + coord_def(-1, -1)) = DNGN_ROCK_WALL;
    grd(me + coord_def(5, 5)) = DNGN_STONE_WALL;
    monsters& goblin = hostile(me + coord_def(1, 0));
    // Placed without the hostile helper, so its hit points are set by hand in the next line.
    put_monster(MONS_GOBLIN, me + coord_def(0, 1), 1).attitude = ATT_FRIENDLY;
    menv[1].hp = 5;
    // The goblin next to the player makes every distant cell unsafe.
    EXPECT_EQ(tooltip_at(me + coord_def(1, 0)),
              goblin.name(DESC_CAP_A, false) + "\n[L-Click] Attack\n[R-Click] Describe");
    EXPECT_EQ(tooltip_at(me + coord_def(0, 1)), "[L-Click] Move\n[R-Click] Describe");
    EXPECT_EQ(tooltip_at(me + coord_def(-1, 1)), "[L-Click] Move\n[R-Click] Describe");
    EXPECT_EQ(tooltip_at(me + coord_def(-1, -1)), "[R-Click] Describe");
    // No left click is offered: the hostile goblin rules out travel, and this test fills in no
    // remembered squares over which a single step could be found.
    EXPECT_EQ(tooltip_at(me + coord_def(4, 0)), "[R-Click] Describe");

    // Now no hostile monster is left, so the neighbour's cell reads as a move and the distant
    // floor as a travel.
    goblin.attitude = ATT_FRIENDLY;
    EXPECT_EQ(tooltip_at(me + coord_def(1, 0)), "[L-Click] Move\n[R-Click] Describe");
    EXPECT_EQ(tooltip_at(me + coord_def(4, 0)), "[L-Click] Travel\n[R-Click] Describe");
    // Safety is not enough for a travel: a wall is still no place to go.
    EXPECT_EQ(tooltip_at(me + coord_def(5, 5)), "[R-Click] Describe");

    // No tooltip without a cursor, off the map or outside the main loop.
    EXPECT_EQ(tooltip_at(NO_CURSOR), "<none>");
    EXPECT_EQ(tooltip_at(coord_def(80, 3)), "<none>");
    mouse_mode = MOUSE_TARGETING;
    EXPECT_EQ(tooltip_at(me + coord_def(4, 0)), "<none>");
}

TEST_F(DungeonMouseTest, TheHoverDescription)
{
    const coord_def floor = you.pos() + coord_def(2, 0);
    const coord_def gold = you.pos() + coord_def(0, 2);
    mitm[0].base_type = OBJ_GOLD;
    mitm[0].quantity = 3;
    igrd(gold) = 0;
    auto hover = [](const coord_def& cell)
    {
        view().set_cursor_slot(VIEW_CURSOR_MOUSE, cell);
        std::string desc = "old";
        return view().hover_description(desc) ? desc : "<none:" + desc + ">";
    };

    // Plain floor is suppressed, and the text emptied.
    EXPECT_EQ(hover(floor), "<none:>");
    const std::string item_text = "3 gold pieces\n\n3 gold pieces.\n\nIt weighs around 0.0 aum. ";
    EXPECT_EQ(hover(gold), item_text);

    // Held back while the pointer stays on the cell just clicked.
    you.last_clicked_grid = gold;
    EXPECT_EQ(hover(gold), "<none:old>");
    you.last_clicked_grid = coord_def(0, 0);

    // Not for cells out of sight, without a cursor, or outside the main loop.
    grd(gold + coord_def(0, 1)) = DNGN_ROCK_WALL;
    // The wall is 3 cells south of the player and the cell asked for is 4 south, right behind it,
    // so sight has to be worked out again first.
    update_player_los();
    EXPECT_EQ(hover(gold + coord_def(0, 2)), "<none:old>");
    EXPECT_EQ(hover(NO_CURSOR), "<none:old>");
    mouse_mode = MOUSE_ANY_KEY;
    EXPECT_EQ(hover(gold), "<none:old>");
}
} // namespace

// The pointer stays put on the screen when the view scrolls under it (a
// click-travel, a walk): the mouse cursor, and so its tooltip, moves on to
// the cell now under the pointer. A cursor put on a cell by anything else
// (the minimap, a prompt) stays on its cell.
TEST_F(DungeonMouseTest, TheMouseCursorFollowsThePointerWhenTheViewScrolls)
{
    const coord_def me = you.pos();
    std::vector<tile_word_pair> cells(17 * 17);
    const coord_def pointed = me + coord_def(3, 1);
    // A real event, since this is how the region learns where the pointer is; setting the slot
    // alone would not do.
    view().on_mouse_event(event_at(pointed, MOUSE_MOVE));
    ASSERT_EQ(view().cursor_slot(VIEW_CURSOR_MOUSE), pointed);

    vezaz_framework.load_dungeon_view(cells.data(), me + coord_def(4, -2));
    // The window moved by (4, -2) and the pointer's pixel did not, so the cell under it moves by
    // the same amount: from (43, 36) to (47, 34) for a player at (40, 35).
    EXPECT_EQ(view().cursor_slot(VIEW_CURSOR_MOUSE), pointed + coord_def(4, -2));
    // Loading the same window again moves nothing.
    vezaz_framework.load_dungeon_view(cells.data(), me + coord_def(4, -2));
    EXPECT_EQ(view().cursor_slot(VIEW_CURSOR_MOUSE), pointed + coord_def(4, -2));

    // Set without an event, so the cursor no longer belongs to the pointer. The window then
    // scrolls back by (-4, 2) and the cursor keeps its cell.
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, pointed);
    vezaz_framework.load_dungeon_view(cells.data(), me);
    EXPECT_EQ(view().cursor_slot(VIEW_CURSOR_MOUSE), pointed);

    // No cursor stays none.
    view().on_mouse_event(event_at(pointed, MOUSE_MOVE));
    // The pointer's place is known from the event just sent, but scrolling must not bring back a
    // cursor that was taken away.
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, NO_CURSOR);
    vezaz_framework.load_dungeon_view(cells.data(), me + coord_def(1, 0));
    EXPECT_EQ(view().cursor_slot(VIEW_CURSOR_MOUSE), NO_CURSOR);
}
