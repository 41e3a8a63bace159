// Building the dungeon view's quads: what each sheet's buffer holds for the
// background and foreground flags of a cell, in order and with the icon
// offsets; figures, the doll and cache entries; the two cursors and the
// overlays; and which labels a draw lays out.
#include <gtest/gtest.h>

#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/tiledoll.h"
#include "frontend/tilemcache.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "sheet_fixture.h"
#include "tile_fixture.h"
#include "tiledefs/tilewords.h"
#include "world/env.h"
#include "world/los.h"

using sheet_fixture::quad;
using sheet_fixture::quads_of;
// Checks which tile quads a DungeonRegion puts into its dungeon, player and main sheet buffers,
// and which labels it lays out. The fixture writes the view's cell words by hand; a test then
// calls build_quads for the whole view, or one of the add functions for a single cell, and reads
// the buffers back as lists of quads. Lists are compared in order, since a later quad of a buffer
// is drawn over an earlier one. Labels take another path, from add_view_tag through lay_out_labels
// into a label_grid. The player, the level, the view geometry and the doll are globals, so they
// must be set before the region is asked to build.
typedef std::vector<quad> quads;

namespace
{
// Odd, so that the view has a middle cell: 8 cells on either side of the player and 8 + 1 + 8 =
// 17.
constexpr int VIEW = 17;

class DungeonDrawTest : public TileLevelTest
{
protected:
    // The order matters: the headless start lays out the view and creates the region whose font is
    // borrowed below, so the 17 by 17 size and the region under test can only follow it.
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        mcache_destroy_all();
        // The doll is a global that a test may overwrite; TearDown puts this copy back.
        saved_doll = current_player_doll;
        sheet_fixture::install(images);
        vezaz_framework.initialise_headless();
        // The headless layout sized the view to its window.
        yorel_view.view_size = coord_def(VIEW, VIEW);
        yorel_view.view_half = coord_def(8, 8);
        view = std::make_unique<DungeonRegion>(
            &images, vezaz_framework.m_dungeon_region->m_tag_font, 32, 32);
        view->set_grid_size(VIEW, VIEW);
        // The origin is the map cell shown at view cell (0, 0), so the player stands at view cell
        // (8, 8). With the player at (40, 35) it is (32, 27).
        view->m_window_origin = you.pos() - coord_def(8, 8);
        // Two words for each cell, 2 * 17 * 17 = 578 in all. Zeros are a view with nothing in it,
        // which is not the same as an empty vector.
        view->m_cell_words.assign(2 * VIEW * VIEW, 0);
        update_player_los();
    }
    void TearDown() override
    {
        // The region goes first, while the images and the font it was built with still exist.
        view.reset();
        mcache_destroy_all();
        current_player_doll = saved_doll;
        TileLevelTest::TearDown();
    }

    void set_cell(int x, int y, uint32_t fg, uint32_t bg)
    {
        // Rows follow each other, foreground before background: cell (4, 1) has its words at 2 *
        // (17 + 4) = 42 and 43. Nothing checks the range, so x and y must stay within 0 to 16.
        view->m_cell_words[2 * (y * VIEW + x)] = fg;
        view->m_cell_words[2 * (y * VIEW + x) + 1] = bg;
    }
    // The quads of one view cell in a buffer, the cell's own position
    // dropped from the offsets.
    static quads at_cell(const tile_buffer& buffer, int sheet, int x, int y)
    {
        quads out;
        // The copy keeps the buffer's order, so a comparison also checks what is drawn over what.
        // A cell without quads gives an empty list.
        for (const quad& q : quads_of(buffer, sheet))
            if (q.x == x && q.y == y)
                out.push_back(q);
        return out;
    }
    quads dungeon(int x, int y) const
    {
        return at_cell(view->m_dungeon_quads, SHEET_DUNGEON, x, y);
    }
    quads figures(int x, int y) const { return at_cell(view->m_player_quads, SHEET_PLAYER, x, y); }
    quads marks(int x, int y) const { return at_cell(view->m_main_quads, SHEET_MAIN, x, y); }
    // Unfiltered, for tests of the order between cells, cursors and overlays, which at_cell would
    // hide.
    quads main_quads() const { return quads_of(view->m_main_quads, SHEET_MAIN); }

    // The map cell of a view cell.
    coord_def map_cell(int x, int y) const { return view->m_window_origin + coord_def(x, y); }

    // Declared before the view, so destroyed after it; the region was built with the address of
    // this object.
    ImageManager images;
    std::unique_ptr<DungeonRegion> view;
    doll_record saved_doll;
};

// The quads of a list of tiles at view cell (x, y), all without offset.
quads plain(std::initializer_list<int> tiles, int x, int y)
{
    quads out;
    for (int t : tiles)
        out.push_back({t, x, y});
    return out;
}
} // namespace

TEST_F(DungeonDrawTest, EmptyWordsDrawNothingNotEvenCursorsOrOverlays)
{
    // No words at all, unlike zero words, means there is no view to draw. The cursors and the
    // overlay below lie on the player's own cell, in the window and in sight, so only the missing
    // words can keep them out.
    view->m_cell_words.clear();
    view->set_cursor_slot(VIEW_CURSOR_MOUSE, you.pos());
    view->set_cursor_slot(VIEW_CURSOR_MARK, you.pos());
    view->add_view_overlay(you.pos(), TILE_HEART);
    view->build_quads();
    EXPECT_EQ(view->m_dungeon_quads.size(), 0u);
    EXPECT_EQ(view->m_player_quads.size(), 0u);
    EXPECT_EQ(view->m_main_quads.size(), 0u);
}

TEST_F(DungeonDrawTest, EveryCellGetsItsBackgroundRowByRow)
{
    set_cell(1, 0, 0, TILE_WALL_NORMAL);
    view->build_quads();
    const quads all = quads_of(view->m_dungeon_quads, SHEET_DUNGEON);
    // Neither the wall nor the unseen tile has a floor under it, so there is exactly one quad for
    // each cell, 17 * 17 = 289, and cell (x, y) is found at index y * 17 + x.
    ASSERT_EQ(all.size(), static_cast<size_t>(VIEW * VIEW));
    // Zero words still draw the unseen tile; rows from the top, x fastest.
    EXPECT_EQ(all[0], (quad{TILE_DNGN_UNSEEN, 0, 0}));
    EXPECT_EQ(all[1], (quad{TILE_WALL_NORMAL, 1, 0}));
    EXPECT_EQ(all[VIEW], (quad{TILE_DNGN_UNSEEN, 0, 1}));
    EXPECT_EQ(all.back(), (quad{TILE_DNGN_UNSEEN, VIEW - 1, VIEW - 1}));
    EXPECT_EQ(view->m_player_quads.size(), 0u);
    EXPECT_EQ(view->m_main_quads.size(), 0u);
}

TEST_F(DungeonDrawTest, BackgroundMarksInOrder)
{
    // The cell's flavour: a floor variant and a special value.
    env.tile_flavours(map_cell(2, 3)).floor = TILE_FLOOR_NORMAL + 2;
    // The special value picks among the blood variants by remainder: were there 3 of them, 7 % 3 =
    // 1 would give TILE_BLOOD + 1.
    env.tile_flavours(map_cell(2, 3)).special = 7;
    const int blood = TILE_BLOOD + 7 % dngn_tile_variant_count(TILE_BLOOD);
    const uint32_t door = TILE_DNGN_CLOSED_DOOR;
    const uint32_t mesh = BG_REMEMBERED_MESH;
    // Each background word is a tile number with flags added, and the tiles are listed from the
    // bottom up. Stronger flags replace weaker ones: "everything in sight" sets seven flags but
    // gets five marks, as the exclusion centre hides the excluded area and the ray in range hides
    // the one out of range.
    const struct
    {
        const char* what;
        uint32_t bg;
        std::vector<int> tiles;
    } cases[] = {
        {"a door stands on the cell's floor", door, {TILE_FLOOR_NORMAL + 2, TILE_DNGN_CLOSED_DOOR}},
        {"a wall has no floor", TILE_DNGN_GREEN_CRYSTAL_WALL, {TILE_DNGN_GREEN_CRYSTAL_WALL}},
        {"blood by the special value", TILE_FLOOR_NORMAL | BG_BLOOD, {TILE_FLOOR_NORMAL, blood}},
        {"no blood on the unseen tile", BG_BLOOD, {TILE_DNGN_UNSEEN}},
        {"everything in sight",
         TILE_FLOOR_NORMAL | BG_BLOOD | BG_HALO | BG_SANCTUARY | BG_EXCLUSION_CENTRE | BG_EXCLUDED
             | BG_RAY | BG_RAY_OUT_OF_RANGE,
         {TILE_FLOOR_NORMAL, blood, TILE_HALO, TILE_SANCTUARY, TILE_TRAVEL_EXCLUSION_CENTRE_BG,
          TILE_RAY}},
        {"the excluded area and the ray out of range",
         TILE_FLOOR_NORMAL | BG_EXCLUDED | BG_RAY_OUT_OF_RANGE,
         {TILE_FLOOR_NORMAL, TILE_TRAVEL_EXCLUSION_BG, TILE_RAY_OUT_OF_RANGE}},
        {"out of sight these marks go over the mesh",
         TILE_FLOOR_NORMAL | mesh | BG_SANCTUARY | BG_EXCLUDED,
         {TILE_FLOOR_NORMAL}},
    };
    for (const auto& c : cases)
    {
        view->m_dungeon_quads.clear();
        // The call takes a view cell and finds the flavour through the window origin, which is why
        // the flavour was set on map_cell(2, 3).
        view->add_background_quads(c.bg, 2, 3);
        quads expected;
        for (int t : c.tiles)
            expected.push_back({t, 2, 3});
        EXPECT_EQ(dungeon(2, 3), expected) << c.what;
    }

    // Off the map the flavour grid is not read.
    view->m_window_origin = coord_def(-5, -5);
    view->m_dungeon_quads.clear();
    // The door is the tile that got a floor under it in the first case. View cell (0, 0) is now
    // map cell (-5, -5), so the door comes alone.
    view->add_background_quads(door, 0, 0);
    EXPECT_EQ(dungeon(0, 0), plain({TILE_DNGN_CLOSED_DOOR}, 0, 0));
}

TEST_F(DungeonDrawTest, ForegroundMarksInOrderWithTheirOffsets)
{
    const uint32_t orc = TILEP_MONS_ORC;
    const uint32_t club = TILE_WPN_CLUB;
    const uint32_t mesh = BG_REMEMBERED_MESH;
    const uint32_t floor = TILE_FLOOR_NORMAL;
    const uint32_t deep = TILE_DNGN_DEEP_WATER;
    // Status icons line up leftwards, each moved by the width taken before it: a heart takes 10
    // pixels, the stab brand 8, the may-stab brand 5 and poison 5, so heart, poison and flame
    // stand at 0, -10 and -15. The new-stair mark shows only if no such icon does. Water masks a
    // figure before its icons are added but covers an item, and meshes need something under them
    // to show.
    const struct
    {
        const char* what;
        // Background first, as add_foreground_marks takes them; set_cell takes the foreground
        // first.
        uint32_t bg, fg;
        // The last two numbers of a quad are its pixel offset and are zero if left out.
        quads expected;
    } cases[] = {
        {"friendly, poisoned and burning, on a new stair",
         TILE_DNGN_STONE_STAIRS_DOWN | BG_NEW_STAIR,
         orc | FG_FRIENDLY | FG_POISONED | FG_BURNING,
         {{TILE_HEART, 0, 0}, {TILE_POISON, 0, 0, -10, 0}, {TILE_FLAME, 0, 0, -15, 0}}},
        {"a neutral figure in deep water", deep, orc | FG_NEUTRAL,
         plain({TILE_MASK_DEEP_WATER, TILE_NEUTRAL}, 0, 0)},
        {"an item in deep water", deep, club, plain({TILE_WPN_CLUB, TILE_MASK_DEEP_WATER}, 0, 0)},
        {"airborne over water", deep, orc | FG_AIRBORNE, {}},
        {"nothing masks an empty cell", deep, 0, {}},
        {"stabbable and poisoned",
         floor,
         orc | FG_STABBABLE | FG_POISONED,
         {{TILE_STAB_BRAND, 0, 0}, {TILE_POISON, 0, 0, -8, 0}}},
        {"distracted, poisoned and burning",
         floor,
         orc | FG_DISTRACTED | FG_POISONED | FG_BURNING,
         {{TILE_MAY_STAB_BRAND, 0, 0}, {TILE_POISON, 0, 0, -5, 0}, {TILE_FLAME, 0, 0, -10, 0}}},
        {"burning alone", floor, orc | FG_BURNING, plain({TILE_FLAME}, 0, 0)},
        {"a new stair without icons", TILE_DNGN_STONE_STAIRS_DOWN | BG_NEW_STAIR, orc,
         plain({TILE_NEW_STAIR}, 0, 0)},
        {"a netted figure with items under it", floor,
         orc | FG_NETTED | FG_SOMETHING_UNDER | FG_DANCING_WEAPON,
         plain({TILE_TRAP_NET, TILE_SOMETHING_UNDER, TILE_ANIMATED_WEAPON}, 0, 0)},
        {"a bare remembered cell shows no mesh", mesh, 0, {}},
        {"an item remembered there goes under the mesh", mesh, club,
         plain({TILE_WPN_CLUB, TILE_MESH}, 0, 0)},
        {"a remembered floor with its mesh", floor | mesh, 0, plain({TILE_MESH}, 0, 0)},
        {"out of range and mapped", floor | BG_OUT_OF_RANGE | BG_MAPPED_MESH, 0,
         plain({TILE_OOR_MESH, TILE_MAGIC_MAP_MESH}, 0, 0)},
        {"bare out-of-range and mapped cells", BG_OUT_OF_RANGE, 0, {}},
        {"an exclusion out of sight", floor | mesh | BG_EXCLUSION_CENTRE | BG_EXCLUDED, 0,
         plain({TILE_MESH, TILE_TRAVEL_EXCLUSION_CENTRE_FG}, 0, 0)},
        {"an excluded area out of sight", floor | mesh | BG_EXCLUDED, 0,
         plain({TILE_MESH, TILE_TRAVEL_EXCLUSION_FG}, 0, 0)},
        {"the tutorial cursor wins over the cursor field", floor | BG_TUTORIAL_CURSOR | BG_CURSOR1,
         0, plain({TILE_TUTORIAL_CURSOR}, 0, 0)},
        {"cursor 2", floor | BG_CURSOR2, 0, plain({TILE_CURSOR2}, 0, 0)},
        {"cursor 3 over an item", floor | BG_CURSOR3, club,
         plain({TILE_WPN_CLUB, TILE_CURSOR3}, 0, 0)},
        {"lightly wounded", floor, orc | FG_WOUND_LIGHT, plain({TILE_MDAM_LIGHTLY_DAMAGED}, 0, 0)},
        {"almost dead", floor, orc | FG_WOUND_ALMOST_DEAD, plain({TILE_MDAM_ALMOST_DEAD}, 0, 0)},
        {"wound level 6 shows nothing", floor, orc | (6u << FG_WOUND_SHIFT), {}},
    };
    for (const auto& c : cases)
    {
        view->m_main_quads.clear();
        // An item gets its own main-sheet quad from this call, a monster does not. So the club is
        // in the expected lists while the orc appears only through its marks.
        view->add_foreground_marks(c.bg, c.fg, 0, 0);
        EXPECT_EQ(marks(0, 0), c.expected) << c.what;
    }
}

TEST_F(DungeonDrawTest, FiguresGoToThePlayerSheet)
{
    // The orc stands at view cell (4, 4) on the map, yet its entry is put into the words of cell
    // (4, 1) below and is drawn there: the words alone decide where a figure goes.
    monsters& orc = put_monster(MONS_ORC, map_cell(4, 4));
    item_record& club = mitm[3];
    club.base_type = OBJ_WEAPONS;
    club.sub_type = WPN_CLUB;
    club.quantity = 1;
    // The inventory holds an index into mitm, here the club in slot 3. It has to be set before the
    // cache entry is made, as the entry's picture includes the weapon.
    orc.inv[MSLOT_WEAPON] = 3;
    const uint32_t entry = mcache_create_for_monster(orc);
    ASSERT_NE(entry, 0u);

    // A blank doll with nothing but the species base, so that the player's figure is exactly one
    // quad.
    current_player_doll = doll_record();
    current_player_doll[TILEP_PART_SPECIES] = species_doll_base(SP_HUMAN, 1);

    set_cell(1, 1, TILEP_MONS_TROLL, TILE_FLOOR_NORMAL);
    set_cell(2, 1, TILEP_MONS_UNKNOWN, TILE_FLOOR_NORMAL);
    set_cell(3, 1, TILEP_MCACHE_START + 20, TILE_FLOOR_NORMAL); // names no entry
    // The entry number and the flags share one word, so the flag must not keep the entry from
    // being found.
    set_cell(4, 1, entry | FG_FRIENDLY, TILE_FLOOR_NORMAL);
    set_cell(8, 8, TILEP_PLAYER, TILE_FLOOR_NORMAL);
    set_cell(5, 1, TILE_WPN_CLUB, TILE_FLOOR_NORMAL);
    view->build_quads();

    EXPECT_EQ(figures(1, 1), plain({TILEP_MONS_TROLL}, 1, 1));
    EXPECT_EQ(figures(2, 1), plain({TILEP_MONS_UNKNOWN}, 2, 1));
    EXPECT_EQ(figures(3, 1), plain({TILEP_MONS_UNKNOWN}, 3, 1));
    // The weapon comes after the orc and so lies over it, moved 2 pixels down.
    EXPECT_EQ(figures(4, 1),
              (quads{{TILEP_MONS_ORC, 4, 1}, {TILEP_WEAPON_CLUB_SLANT, 4, 1, 0, 2}}));
    EXPECT_EQ(marks(4, 1), plain({TILE_HEART}, 4, 1)) << "the flags still give icons";
    EXPECT_EQ(figures(8, 8), plain({species_doll_base(SP_HUMAN, 1)}, 8, 8));
    EXPECT_EQ(figures(5, 1), quads{}) << "items are on the main sheet";
    EXPECT_EQ(marks(5, 1), plain({TILE_WPN_CLUB}, 5, 1));
    // Player-sheet figures get no main-sheet quad of their own.
    EXPECT_EQ(marks(1, 1), quads{});
}

TEST_F(DungeonDrawTest, CursorsAndOverlaysComeAfterTheCells)
{
    // A wall column hides the cells behind it from the player.
    for (int y = 0; y < GYM; ++y)
        grd[you.pos().x + 2][y] = DNGN_ROCK_WALL;
    // Sight has to be worked out again after the walls go up, or the hidden cell would still count
    // as seen.
    update_player_los();
    const coord_def hidden = you.pos() + coord_def(4, 0);
    const coord_def seen = you.pos() + coord_def(-1, 0);
    ASSERT_FALSE(player_sees_cell(hidden));
    ASSERT_TRUE(player_sees_cell(seen));

    set_cell(0, 0, TILE_WPN_CLUB, TILE_FLOOR_NORMAL);
    // One row below the player, which is view cell (8, 9).
    view->set_cursor_slot(VIEW_CURSOR_MARK, you.pos() + coord_def(0, 1));
    view->set_cursor_slot(VIEW_CURSOR_MOUSE, hidden);
    // View cell (0, 16), the corner of the window. It is outside the sight circle, so an overlay
    // needs only to lie in the window's square, not to be seen.
    view->add_view_overlay(you.pos() + coord_def(-8, 8), TILE_HEART);
    view->add_view_overlay(you.pos() + coord_def(9, 0), TILE_HEART);     // beyond sight
    view->add_view_overlay(you.pos() + coord_def(1, 1), TILEP_MONS_ORC); // player sheet
    view->add_view_overlay(you.pos() + coord_def(0, -3), TILE_POISON);
    view->build_quads();
    // The cell's item comes first, then the marker cursor, the mouse cursor and the overlays as
    // they were added. The mouse cursor takes TILE_CURSOR2 because its cell is hidden; the orc
    // overlay is left out, being no main-sheet tile.
    EXPECT_EQ(main_quads(), (quads{{TILE_WPN_CLUB, 0, 0},
                                   {TILE_TUTORIAL_CURSOR, 8, 9},
                                   {TILE_CURSOR2, 12, 8},
                                   {TILE_HEART, 0, 16},
                                   {TILE_POISON, 8, 5}}));

    view->set_cursor_slot(VIEW_CURSOR_MOUSE, seen);
    view->build_quads();
    EXPECT_EQ(marks(7, 8), plain({TILE_CURSOR}, 7, 8));

    // Outside the window neither cursor shows.
    view->set_cursor_slot(VIEW_CURSOR_MOUSE, you.pos() + coord_def(9, 0));
    view->set_cursor_slot(VIEW_CURSOR_MARK, NO_CURSOR);
    view->clear_view_overlays();
    view->build_quads();
    // After three builds only the club is left, so every build starts from empty buffers.
    EXPECT_EQ(main_quads(), plain({TILE_WPN_CLUB}, 0, 0));
}

TEST_F(DungeonDrawTest, LabelsShowOnlyTheFirstKindThatPlacesOne)
{
    const coord_def here = you.pos() + coord_def(2, -1);
    const coord_def there = you.pos() + coord_def(-3, 4);
    const coord_def far_off = you.pos() + coord_def(0, 9);
    // The same grid serves every layout below, so lay_out_labels must also take away labels from
    // the call before; the count falling from 2 to 1 checks that.
    DungeonRegion::label_grid grid;
    const auto text_at = [&](const coord_def& c) -> std::string
    {
        // The player is at grid index (9, 9), so the cell at offset (2, -1) is read from (11, 8)
        // and the one at (-3, 4) from (6, 13).
        const coord_def s = c - you.pos() + coord_def(9, 9);
        const std::string* t = grid.text[s.x][s.y];
        return t ? *t : "-";
    };
    const auto count = [&]
    {
        int n = 0;
        for (auto& column : grid.text)
            for (const std::string* t : column)
                n += t != nullptr;
        return n;
    };

    view->add_view_tag(VIEW_TAG_MONSTER_NAME, "orc", here);
    view->add_view_tag(VIEW_TAG_MONSTER_NAME, "goblin", here);
    view->add_view_tag(VIEW_TAG_MONSTER_NAME, "rat", there);
    view->lay_out_labels(grid);
    EXPECT_EQ(text_at(here), "orc") << "the first tag on a cell shows";
    EXPECT_EQ(text_at(there), "rat");
    EXPECT_EQ(count(), 2);

    // The monster names are still stored here. They are passed over in the layout, not removed.
    view->add_view_tag(VIEW_TAG_MARKER, "altar", there);
    view->lay_out_labels(grid);
    EXPECT_EQ(text_at(there), "altar");
    EXPECT_EQ(count(), 1) << "markers hide monster names";

    // A hover tag beyond sight places nothing, so the markers still show.
    view->add_view_tag(VIEW_TAG_HOVER, "far", far_off);
    // What counts is whether a kind places a label, not whether it has tags: the hover tag 9 rows
    // down fails, and the next kind gets its turn.
    view->lay_out_labels(grid);
    EXPECT_EQ(text_at(there), "altar");
    EXPECT_EQ(count(), 1);

    view->add_view_tag(VIEW_TAG_HOVER, "hovered", here);
    view->lay_out_labels(grid);
    EXPECT_EQ(text_at(here), "hovered");
    EXPECT_EQ(count(), 1) << "a hover tag hides everything else";

    for (int k = 0; k < VIEW_TAG_MAX; ++k)
        view->clear_view_tags(k);
    view->lay_out_labels(grid);
    EXPECT_EQ(count(), 0);
}

TEST_F(DungeonDrawTest, ALabelStandsOverItsOwnCellAlsoInTheArena)
{
    // The arena's sight window is centred on the arena, not on the player.
    const bool saved_arena = yorel_state.arena;
    const coord_def saved_min = yorel_view.los_min, saved_max = yorel_view.los_max;
    yorel_state.arena = true;
    // The window runs from (-5, -11) to (11, 5) relative to the player, so its middle is at (3,
    // -3).
    yorel_view.los_min = you.pos() + coord_def(-5, -11);
    yorel_view.los_max = yorel_view.los_min + coord_def(16, 16);
    const coord_def centre = show_grid_centre();
    ASSERT_NE(centre, you.pos());

    // The two offsets differ in size and sign, so swapped axes or a grid centred on the player
    // cannot pass by chance.
    const coord_def cell = centre + coord_def(-7, 6);
    view->add_view_tag(VIEW_TAG_MONSTER_NAME, "orc", cell);
    DungeonRegion::label_grid grid;
    view->lay_out_labels(grid);
    int placed = 0;
    // The whole grid is searched instead of working out the index, since turning an index back
    // into a map cell is the very thing under test.
    for (int i = 0; i < DungeonRegion::label_grid::SIZE; ++i)
        for (int j = 0; j < DungeonRegion::label_grid::SIZE; ++j)
            if (grid.text[i][j])
            {
                ++placed;
                EXPECT_EQ(view->label_cell(i, j), cell) << "the label is drawn over its cell";
            }
    // Without this the test would also pass if no label were placed at all.
    EXPECT_EQ(placed, 1);

    yorel_state.arena = saved_arena;
    yorel_view.los_min = saved_min;
    yorel_view.los_max = saved_max;
}
