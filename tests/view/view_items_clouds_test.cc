// The item and cloud passes of the redraw: what the show grid, its colours
// and its background hold for items, stacks, items on stairs, traps and in
// shallow water, cloud colours by type and age, and the view's tint.
#include "view/view_items_clouds.h"

#include <set>

#include <gtest/gtest.h>

#include "foundation/view_geometry.h"
#include "items/item_record.h"
#include "view_fixture.h"
#include "world/cloud.h"
#include "world/feature_glyphs.h"
#include "world/feature_table.h"

namespace
{
class ViewItemsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        update_player_los();
        env.view_colours.init(LIGHTGREY);
        env.view_backgrounds.init(0);
    }
    const coord_def cell = coord_def(40, 35) + coord_def(2, 1);
};
} // namespace

TEST_F(ViewItemsTest, ItemsShowTheirObjectColourAndBrands)
{
    const struct
    {
        const char* what;
        dungeon_feature_type feat;
        int feature_brand, trap_brand;
        bool stack, arena;
        uint8_t grid_colour;
        int object, colour;
    } cases[] = {
        {"a lone potion", DNGN_FLOOR, 0, 0, false, false, 0, DNGN_ITEM_POTION, LIGHTRED},
        {"a stack", DNGN_FLOOR, 0, 0, true, false, 0, DNGN_ITEM_POTION,
         LIGHTRED | CFLAG_HEAP_BRAND},
        {"a stack in the arena", DNGN_FLOOR, 0, 0, true, true, 0, DNGN_ITEM_POTION, LIGHTRED},
        {"on stairs, branded", DNGN_STONE_STAIRS_DOWN_I, 1, 0, false, false, 0,
         DNGN_STONE_STAIRS_DOWN_I, LIGHTGREY | CFLAG_FEATURE_ITEM_BRAND},
        {"on stairs, unbranded", DNGN_STONE_STAIRS_DOWN_I, 0, 0, false, false, 0, DNGN_ITEM_POTION,
         LIGHTRED},
        {"on a trap, branded", DNGN_TRAP_MECHANICAL, 0, 1, false, false, 0, DNGN_TRAP_MECHANICAL,
         LIGHTGREY | CFLAG_TRAP_ITEM_BRAND},
        {"on an undiscovered trap", DNGN_UNDISCOVERED_TRAP, 0, 1, false, false, 0, DNGN_ITEM_POTION,
         LIGHTRED},
        {"in shallow water", DNGN_SHALLOW_WATER, 0, 0, false, false, GREEN, DNGN_ITEM_POTION,
         GREEN},
        {"in uncoloured shallow water", DNGN_SHALLOW_WATER, 0, 0, false, false, 0, DNGN_ITEM_POTION,
         CYAN},
    };
    for (const auto& c : cases)
    {
        grd(cell) = c.feat;
        env.grid_colours(cell) = c.grid_colour;
        options.feature_item_brand = c.feature_brand;
        options.trap_item_brand = c.trap_brand;
        yorel_state.arena = c.arena;
        put_floor_item(0, OBJ_POTIONS, 0, LIGHTRED, cell, c.stack ? 1 : NON_ITEM);
        put_floor_item(1, OBJ_POTIONS, 1, LIGHTRED, cell);
        igrd(cell) = 0;
        update_player_los();
        env.view_colours.init(LIGHTGREY);

        place_items_in_view();
        EXPECT_EQ(shown_object(cell), c.object) << c.what;
        EXPECT_EQ(shown_colour(cell), c.colour) << c.what;
    }
}

TEST_F(ViewItemsTest, ItemsOutOfSightStayHidden)
{
    for (int x = 30; x <= 50; ++x)
        grd(coord_def(x, 33)) = DNGN_ROCK_WALL;
    const coord_def hidden = you.pos() + coord_def(0, -4);
    put_floor_item(0, OBJ_POTIONS, 0, LIGHTRED, hidden);
    update_player_los();
    place_items_in_view();
    EXPECT_EQ(shown_object(hidden), 0);
    EXPECT_EQ(shown_colour(hidden), LIGHTGREY);
}

TEST_F(ViewItemsTest, CloudColoursFollowTypeAndAge)
{
    const struct
    {
        cloud_type type;
        int decay;
        std::set<int> colours;
    } cases[] = {
        {CLOUD_FIRE, 20, {RED}},
        {CLOUD_FIRE, 40, {LIGHTRED}},
        {CLOUD_FIRE, 41, {RED, LIGHTRED, YELLOW}},
        {CLOUD_COLD, 20, {BLUE}},
        {CLOUD_COLD, 21, {LIGHTBLUE}},
        {CLOUD_COLD, 90, {BLUE, LIGHTBLUE, WHITE}},
        {CLOUD_STINK, 50, {GREEN}},
        {CLOUD_POISON, 50, {GREEN, LIGHTGREEN}},
        {CLOUD_BLACK_SMOKE, 50, {DARKGREY}},
        {CLOUD_MIASMA, 50, {DARKGREY}},
        {CLOUD_BLUE_SMOKE, 50, {LIGHTBLUE}},
        {CLOUD_PURP_SMOKE, 50, {MAGENTA}},
        {CLOUD_MIST, 50, {ETC_MIST}},
        {CLOUD_CHAOS, 50, {ETC_RANDOM}},
        {CLOUD_GREY_SMOKE, 50, {LIGHTGREY}},
        {CLOUD_STEAM, 50, {LIGHTGREY}},
    };
    for (const auto& c : cases)
    {
        put_cloud(0, c.type, cell, c.decay);
        std::set<int> seen;
        for (int i = 0; i < 300; ++i)
        {
            place_cloud_in_view(0);
            seen.insert(shown_colour(cell));
        }
        EXPECT_EQ(seen, c.colours) << c.type << " " << c.decay;
        EXPECT_EQ(shown_object(cell), DNGN_CLOUD);
        EXPECT_EQ(shown_background(cell), DNGN_FLOOR) << "what the cloud covers";
    }
}

TEST_F(ViewItemsTest, ACloudKeepsAnEarlierBackground)
{
    env.view_backgrounds(cell - you.pos() + coord_def(9, 9)) = DNGN_ITEM_GOLD;
    put_cloud(0, CLOUD_STINK, cell, 10);
    place_cloud_in_view(0);
    EXPECT_EQ(shown_background(cell), DNGN_ITEM_GOLD);

    // Keeping never overwrites, and takes the show grid's entry when empty.
    keep_show_background(0, 0);
    EXPECT_EQ(env.view_backgrounds(coord_def(0, 0)), env.player_los_grid(coord_def(0, 0)));
}

TEST_F(ViewItemsTest, TheTintDarkensOrReddensTheView)
{
    EXPECT_EQ(view_tint_colour(), 0);
    you.duration[DUR_BERSERKER] = 5;
    EXPECT_EQ(view_tint_colour(), RED);
    you.wield_effect = 50;
    EXPECT_EQ(view_tint_colour(), DARKGREY);
    you.duration[DUR_BERSERKER] = 0;
    you.wield_effect = 49;
    EXPECT_EQ(view_tint_colour(), 0);
}

// In the arena the show grid is made around the middle of the view's sight
// rectangle, the spectator's place, also while the spectator is off the map
// as the monsters take their turn: the cloud pass enters the clouds of that
// square at their place in it, and none beyond it, even where a sight
// rectangle wider than the square counts as seen.
TEST_F(ViewItemsTest, ArenaCloudsAreEnteredAroundTheSightRectangle)
{
    const coord_def kept_min = yorel_view.los_min, kept_max = yorel_view.los_max;
    const coord_def kept_pos = you.pos();
    yorel_state.arena = true;
    const coord_def far_cell = you.pos() + coord_def(12, 0);
    put_cloud(0, CLOUD_STINK, cell, 50);
    put_cloud(1, CLOUD_FIRE, far_cell, 50);
    for (const bool off_map : {false, true})
    {
        yorel_view.los_min = kept_pos - coord_def(LOS_RADIUS, LOS_RADIUS);
        yorel_view.los_max = kept_pos + coord_def(LOS_RADIUS, LOS_RADIUS);
        env.player_los_grid.init(0);
        if (off_map)
            you.position.y = -1;
        show_clouds_in_view();
        you.position = kept_pos;
        EXPECT_EQ(shown_object(cell), DNGN_CLOUD) << off_map;
    }

    // The whole map counted as seen: the far cloud has no entry to take.
    yorel_view.los_min = coord_def(1, 1);
    yorel_view.los_max = coord_def(78, 68);
    env.player_los_grid.init(0);
    show_clouds_in_view();
    const coord_def centre(39, 34); // the rectangle's middle
    EXPECT_EQ(env.player_los_grid(cell - centre + coord_def(9, 9)), DNGN_CLOUD);
    int entered = 0;
    for (int x = 0; x < ENV_SHOW_DIAMETER; ++x)
        for (int y = 0; y < ENV_SHOW_DIAMETER; ++y)
            entered += env.player_los_grid[x][y] == DNGN_CLOUD;
    EXPECT_EQ(entered, 1);

    for (int slot : {0, 1})
    {
        cgrid(env.cloud[slot].pos) = NO_CLOUD;
        env.cloud[slot].type = CLOUD_NONE;
    }
    env.cloud_no = 0;
    yorel_state.arena = false;
    yorel_view.los_min = kept_min;
    yorel_view.los_max = kept_max;
}
