// The dungeon view region: its cursor slots with the direction prompt's
// snapping and the clicked cell, loading the view words with and without
// words, labels and overlays, and the view shown round any cell.
#include <gtest/gtest.h>

#include "config/macro.h"
#include "files/savefile.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilesdl.h"
#include "frontend/tilewords.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "view/los.h"
#include "view/view.h"

namespace
{
class DungeonRegionTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        vezaz_framework.initialise_headless();
        view().set_grid_size(17, 17);
        // The layout of the headless start sized the view to its window.
        yorel_view.view_size = coord_def(17, 17);
        yorel_view.view_half = coord_def(8, 8);
        yorel_view.vgrdc = you.pos();
    }

    static DungeonRegion& view() { return *vezaz_framework.m_dungeon_region; }
};

TEST_F(DungeonRegionTest, ANewRegionIsEmpty)
{
    ImageManager images;
    DungeonRegion region(&images, view().m_tag_font, 32, 32);
    EXPECT_TRUE(region.m_cell_words.empty());
    EXPECT_EQ(region.m_window_origin, coord_def(0, 0));
    EXPECT_EQ(region.cursor_slot(VIEW_CURSOR_MOUSE), NO_CURSOR);
    EXPECT_EQ(region.cursor_slot(VIEW_CURSOR_MARK), NO_CURSOR);
    EXPECT_TRUE(region.m_pack_needed);
    EXPECT_TRUE(region.m_overlay_list.empty());
    for (const auto& tags : region.m_text_tags)
        EXPECT_TRUE(tags.empty());
    EXPECT_EQ(region.dx, 32);
}

TEST_F(DungeonRegionTest, TheDirectionPromptSnapsTheMouseCursor)
{
    const coord_def player = you.pos();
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
    EXPECT_EQ(you.last_clicked_grid, coord_def(0, 0));
    you.last_clicked_grid = cell;
    view().set_cursor_slot(VIEW_CURSOR_MOUSE, NO_CURSOR);
    EXPECT_EQ(you.last_clicked_grid, coord_def(0, 0));

    // A level change forgets it too, and empties the view.
    std::vector<tile_word_pair> cells(17 * 17);
    vezaz_framework.load_dungeon_view(cells.data(), you.pos());
    you.last_clicked_grid = cell;
    enter_level(0, LOAD_ENTER_LEVEL, 0, 0, 0);
    EXPECT_EQ(you.last_clicked_grid, coord_def(0, 0));
    EXPECT_TRUE(view().m_cell_words.empty());
}

TEST_F(DungeonRegionTest, LoadingTheViewWithAndWithoutWords)
{
    std::vector<tile_word_pair> cells(17 * 17);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        cells[i].fg = static_cast<uint32_t>(i);
        cells[i].bg = TILE_DNGN_STONE_WALL;
    }
    vezaz_framework.m_active_layer = LAYER_CRT;
    const coord_def centre(30, 20);
    vezaz_framework.load_dungeon_view(cells.data(), centre);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_NORMAL);
    ASSERT_EQ(view().m_cell_words.size(), 2u * 17 * 17);
    EXPECT_EQ(view().m_window_origin, coord_def(22, 12));
    EXPECT_EQ(view().m_cell_words[0], 0u);
    EXPECT_EQ(view().m_cell_words[2 * 20], 20u);
    EXPECT_EQ(tile_word_number(view().m_cell_words[2 * 20 + 1]),
              static_cast<uint32_t>(TILE_DNGN_STONE_WALL));
    EXPECT_TRUE(view().in_window(coord_def(22, 12)));
    EXPECT_TRUE(view().in_window(coord_def(38, 28)));
    EXPECT_FALSE(view().in_window(coord_def(39, 28)));
    EXPECT_FALSE(view().in_window(coord_def(21, 20)));
    EXPECT_EQ(vezaz_framework.m_map_region->view_from, coord_def(22, 12));
    EXPECT_EQ(vezaz_framework.m_map_region->view_to, coord_def(39, 29));

    // Without words the view empties; the origin stays, the minimap moves.
    view().m_pack_needed = false;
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
    ASSERT_EQ(view().m_text_tags[VIEW_TAG_MARKER].size(), 2u);
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_MARKER][1].text, "b");
    vezaz_framework.clear_view_tags(VIEW_TAG_MARKER);
    EXPECT_TRUE(view().m_text_tags[VIEW_TAG_MARKER].empty());
    EXPECT_EQ(view().m_text_tags[VIEW_TAG_HOVER].size(), 1u);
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
    ghost.given_name = "Aldric";
    vezaz_framework.add_monster_name_tag(ghost);
    monsters& lord = put_monster(MONS_PANDEMONIUM_LORD, coord_def(42, 35), 1);
    lord.given_name = "Zugrath";
    vezaz_framework.add_monster_name_tag(lord);
    monsters& orc = put_monster(MONS_ORC, coord_def(43, 35), 2);
    vezaz_framework.add_monster_name_tag(orc);

    const std::vector<view_tag>& tags = view().m_text_tags[VIEW_TAG_MONSTER_NAME];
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
    env.remembered_map(coord_def(0, 0)).knowledge = MAP_SEEN_FLAG;
    vezaz_framework.show_view_at(coord_def(0, 0));

    ASSERT_EQ(view().m_cell_words.size(), 2u * 17 * 17);
    EXPECT_EQ(view().m_window_origin, coord_def(-8, -8));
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
    EXPECT_EQ(word_at(coord_def(0, 0), 1) & BG_CURSOR_MASK, BG_CURSOR1);
    // A never-known cell shows the unseen words of a space.
    EXPECT_EQ(word_at(coord_def(1, 0), 0), 0u);
    EXPECT_EQ(word_at(coord_def(1, 0), 1), BG_REMEMBERED_MESH);

    // A centre off the map still carries the cursor.
    vezaz_framework.show_view_at(coord_def(-3, 5));
    EXPECT_EQ(word_at(coord_def(-3, 5), 1), BG_CURSOR1);
}

TEST_F(DungeonRegionTest, ShowingTheViewUsesWhatThePlayerSees)
{
    update_player_los();
    const coord_def seen = you.pos() + coord_def(2, 1);
    const coord_def view_cell = map_to_view_cell(seen);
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
    EXPECT_EQ(word_at(seen, 1) & (BG_REMEMBERED_MESH | BG_MAPPED_MESH), 0u);
    EXPECT_EQ(word_at(unseen, 0), static_cast<uint32_t>(TILE_UNSEEN_ITEM));
    EXPECT_TRUE(word_at(unseen, 1) & BG_REMEMBERED_MESH);
}
} // namespace
