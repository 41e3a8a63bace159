// What the arena's spectator is shown: the chosen arena map where it was
// placed and the level's rock around it, both between turns and while the
// monsters act, when the spectator stands off the map and the view is
// redrawn as they move and speak.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/state.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "items/items.h"
#include "levelgen/dgn_grid.h"
#include "map_test_fixture.h"
#include "player/player.h"
#include "shipped_maps_fixture.h"
#include "tiledefs/tilewords.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "view/view.h"
#include "view/viewport.h"
#include "wizard/arena.h"
#include "world/env.h"
#include "world/los.h"

namespace
{
class ArenaViewTest : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        MapPlacementTest::SetUp();
        prepare_tables();
        maps = std::make_unique<shipped_maps_scope>();
        vezaz_framework.ensure_open();
        kept_view = yorel_view;
        kept_gold_turns = options.show_gold_turns;
    }
    void TearDown() override
    {
        yorel_state.arena = false;
        options.show_gold_turns = kept_gold_turns;
        yorel_view = kept_view;
        maps.reset();
        MapPlacementTest::TearDown();
    }

    // The view cell at (column, row) shows this map cell.
    static coord_def shown_cell(int column, int row)
    {
        return yorel_view.vgrdc + coord_def(column, row) - yorel_view.view_half;
    }
    static bool in_sight_rectangle(const coord_def& cell)
    {
        return cell.x >= yorel_view.los_min.x && cell.x <= yorel_view.los_max.x
               && cell.y >= yorel_view.los_min.y && cell.y <= yorel_view.los_max.y;
    }
    static unsigned level_glyph(const coord_def& cell)
    {
        unsigned glyph = 0;
        int colour = 0;
        cell_object_glyph(cell, grd(cell), &glyph, &colour, false);
        return glyph;
    }
    // The tile numbers the map region was handed, background and
    // foreground, cell by cell in the view's row-major order.
    static std::vector<uint32_t> region_tiles()
    {
        std::vector<uint32_t> tiles;
        for (const uint32_t word : vezaz_framework.m_dungeon_region->m_cell_words)
            tiles.push_back(word & TILE_NUMBER_MASK);
        return tiles;
    }
    // Every cell of the sight rectangle shows the level's own feature there,
    // and so does every other cell of the view that shows anything.
    static void expect_level_shown(const char* when)
    {
        SCOPED_TRACE(when);
        int wrong = 0;
        for (int row = 0; row < yorel_view.view_size.y; ++row)
            for (int column = 0; column < yorel_view.view_size.x; ++column)
            {
                const coord_def cell = shown_cell(column, row);
                if (!map_bounds(cell))
                    continue;
                const unsigned shown =
                    yorel_view.view_buffer[row * yorel_view.view_size.x + column].glyph;
                // A cell never seen is blank.
                if ((shown == 0 || shown == ' ') && !in_sight_rectangle(cell))
                    continue;
                if (shown != level_glyph(cell) && ++wrong <= 5)
                    ADD_FAILURE() << "(" << cell.x << ", " << cell.y << ") shows " << shown
                                  << ", the level has " << level_glyph(cell);
            }
        EXPECT_EQ(wrong, 0);
    }

    std::unique_ptr<shipped_maps_scope> maps;
    view_geometry kept_view;
    bool kept_gold_turns = false;
};

TEST_F(ArenaViewTest, TheViewShowsTheArenaMapWhereItIsPlaced)
{
    // The map as drawn, placed so near the top of the level that while the
    // spectator is off the map (at row -1) a view centred on it would reach
    // into the view; and the map turned on its side.
    for (const bool turned : {false, true})
    {
        SCOPED_TRACE(turned ? "turned" : "as drawn");
        bool found = false;
        for (int seed = 1; seed <= 400 && !found; ++seed)
        {
            seed_random(seed);
            arena::build_arena_level();
            const coord_def place = find_feature_marker(DNGN_ESCAPE_HATCH_UP);
            // Seven cells east of the spectator's place lies floor only in
            // the map as drawn (41 wide, 13 high).
            found = (grd(place + coord_def(7, 0)) != DNGN_FLOOR) == turned
                    && (turned || place.y <= LOS_RADIUS + 6);
        }
        ASSERT_TRUE(found);
        arena::setup_arena_viewer();
        const coord_def spectator = you.pos();

        // Between turns: the spectator at its place.
        redraw_dungeon_view(true, true);
        expect_level_shown("between turns");
        const std::vector<uint32_t> tiles = region_tiles();

        // While the monsters act the spectator stands off the map, as the
        // round's loop puts it; the view keeps the sight rectangle of the
        // spectator's place and must show the same cells.
        you.position.y = -1;
        redraw_dungeon_view(true, false);
        you.position = spectator;
        expect_level_shown("during a turn");
        EXPECT_EQ(region_tiles(), tiles);
    }
}

// Floor items are put into the view around the sight rectangle's middle,
// also while the spectator stands off the map during a turn: an item beside
// the spectator's place is shown then as between turns, and an item near
// the top of the level (close to the spectator's row -1, outside the sight
// rectangle) is left out of the show grid.
TEST_F(ArenaViewTest, FloorItemsAreShownAroundTheSightRectangleDuringATurn)
{
    coord_def place, beside, top;
    bool found = false;
    for (int seed = 1; seed <= 400 && !found; ++seed)
    {
        seed_random(seed);
        arena::build_arena_level();
        place = find_feature_marker(DNGN_ESCAPE_HATCH_UP);
        if (place.y <= 2 * LOS_RADIUS + 1)
            continue;
        for (int dx = -LOS_RADIUS; dx <= LOS_RADIUS && !found; ++dx)
            for (int y = 0; y <= LOS_RADIUS - 1 && !found; ++y)
            {
                top = coord_def(place.x + dx, y);
                found = map_bounds(top) && grd(top) == DNGN_FLOOR;
            }
        beside = place + coord_def(0, 1);
        found = found && grd(beside) == DNGN_FLOOR;
    }
    ASSERT_TRUE(found);
    item_record gold;
    gold.base_type = OBJ_GOLD;
    gold.quantity = 10;
    ASSERT_TRUE(move_item_to_cell(gold, beside));
    ASSERT_TRUE(move_item_to_cell(gold, top));
    arena::setup_arena_viewer();
    const coord_def spectator = you.pos();
    const auto shown_glyph = [](const coord_def& cell)
    {
        const coord_def at = cell - yorel_view.vgrdc + yorel_view.view_half;
        return yorel_view.view_buffer[at.y * yorel_view.view_size.x + at.x].glyph;
    };

    redraw_dungeon_view(true, true);
    const unsigned between_turns = shown_glyph(beside);
    EXPECT_NE(between_turns, level_glyph(beside)) << "the item beside the spectator is not shown";
    const std::vector<uint32_t> tiles = region_tiles();

    you.position.y = -1;
    redraw_dungeon_view(true, false);
    you.position = spectator;
    EXPECT_EQ(shown_glyph(beside), between_turns);
    EXPECT_EQ(region_tiles(), tiles);
}
} // namespace
