// The per-cell view buffers: the mesh of out-of-sight cells, the tiles of
// cells known only by a glyph, each layer's writer, the targeting ray, the
// player's tile, the clean-map filter, and a whole view update of a small
// level in its fill order.
#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/view_geometry.h"
#include "frontend/tileflavour.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/transform.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "view/view.h"
#include "world/cloud.h"
#include "world/los.h"
#include "world/tile_flavour.h"

namespace
{
// The view centre is set to the player's cell, which is view cell (9, 9), so a map cell's view
// position is its offset from the player plus 9. With the player at (40, 35), map cell (41, 35) is
// view cell (10, 9). The glyph, form and held state are globals, so the fixture saves them and
// puts them back.
class ViewBufferTest : public TileLevelTest
{
protected:
    // The base set-up must run first, because the lines after it read the player's position and
    // state. The autopickup mask starts at 0 so that pickup marks appear just where a test asks
    // for them, and the last call empties the ray list, which would otherwise carry over from an
    // earlier test.
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        saved_glyph = you.glyph;
        saved_form = you.attribute[ATTR_CURRENT_FORM];
        saved_held = you.attribute[ATTR_HELD];
        yorel_view.vgrdc = you.pos();
        options.autopickup = 0;
        apply_ray_flags(true);
    }
    // Undoes SetUp from the inside out: the ray list and the player's fields go first, and the
    // base tears down last, with the player as its own set-up left these fields.
    void TearDown() override
    {
        apply_ray_flags(true);
        you.glyph = saved_glyph;
        you.attribute[ATTR_CURRENT_FORM] = saved_form;
        you.attribute[ATTR_HELD] = saved_held;
        TileLevelTest::TearDown();
    }

    // Fills one item slot and leaves the item grid alone, so a test whose code finds items by cell
    // must set igrd itself. The default link, NON_ITEM, ends the pile; another slot number puts
    // that item beneath this one. The index is not checked, and sub and link are narrowed to 8 and
    // 16 bits.
    static int put_item(int index, item_class_type cls, int sub, const coord_def& where,
                        int link = NON_ITEM)
    {
        item_record& item = mitm[index];
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub);
        item.quantity = 1;
        item.pos = where;
        item.link = static_cast<int16_t>(link);
        return index;
    }

    int saved_glyph = '@';
    int saved_form = 0;
    int saved_held = 0;
};

// The cases pin which knowledge flag wins: seen beats mapped, a detected item beats seen, and a
// cell with no knowledge at all counts as remembered.
TEST_F(ViewBufferTest, TheMeshOfCellsOutOfSight)
{
    const coord_def cell(60, 20);
    const struct
    {
        const char* what;
        unsigned object, knowledge;
        uint32_t mesh;
    } cases[] = {
        {"never seen", 0, 0, BG_REMEMBERED_MESH},
        {"magic-mapped, never seen", DNGN_FLOOR, MAP_MAPPED_FLAG, BG_MAPPED_MESH},
        {"seen once, walked away", DNGN_FLOOR, MAP_SEEN_FLAG | MAP_MAPPED_FLAG,
         BG_REMEMBERED_MESH},
        {"an item detected on a seen cell", DNGN_FLOOR, MAP_SEEN_FLAG | MAP_DETECTED_ITEM,
         BG_MAPPED_MESH},
        {"a monster detected", 0, MAP_DETECTED_MONSTER, BG_MAPPED_MESH},
    };
    for (const auto& c : cases)
    {
        // Both fields are overwritten on each pass, so no case inherits flags from the one before
        // it.
        env.remembered_map(cell).object = c.object;
        env.remembered_map(cell).knowledge = static_cast<unsigned short>(c.knowledge);
        EXPECT_EQ(out_of_sight_mesh_flag(cell), c.mesh) << c.what;
    }
    // An x of -1 has no map cell behind it, yet the call must answer with a mesh and not fail. It
    // gives the same one as a never-seen cell, and so does x = 80.
    EXPECT_EQ(out_of_sight_mesh_flag(coord_def(-1, 5)), BG_REMEMBERED_MESH);
    EXPECT_EQ(out_of_sight_mesh_flag(coord_def(80, 5)), BG_REMEMBERED_MESH);
}

// The glyphs fall into groups. A blank, 0 and 31 give the mesh alone; item and monster glyphs give
// a foreground over plain floor; terrain glyphs leave the foreground at 0 and put their feature in
// the background. A glyph without a tile of its own, such as '0' or 130, shows plain floor.
TEST_F(ViewBufferTest, TheWholeGlyphFallbackTable)
{
    // A never-known cell: every word carries the remembered mesh.
    const coord_def cell(60, 20);
    // The mesh is a flag joined to the background word alone, so the expected foregrounds in the
    // table are bare tiles.
    const uint32_t mesh = BG_REMEMBERED_MESH;
    const uint32_t floor = TILE_FLOOR_NORMAL | mesh;
    const struct
    {
        unsigned glyph;
        uint32_t fg, bg;
    } cases[] = {
        {' ', 0, mesh},
        {0, 0, mesh},
        {31, 0, mesh},
        {'!', TILE_POTION_OFFSET + 13, floor},
        {'"', TILE_AMU_NORMAL_OFFSET + 2, floor},
        {'#', TILE_CLOUD_GREY_SMOKE, floor},
        {'$', TILE_GOLD, floor},
        {'%', TILE_FOOD_MEAT_RATION, floor},
        {'&', TILE_UNSEEN_MONSTER, floor},
        {'\'', 0, TILE_DNGN_OPEN_DOOR | mesh},
        {'(', TILE_UNSEEN_WEAPON, floor},
        {')', TILE_UNSEEN_WEAPON, floor},
        {'*', 0, TILE_WALL_NORMAL | mesh},
        {'+', TILE_BOOK_PAPER_OFFSET + 15, floor},
        {',', 0, floor},
        {'.', 0, floor},
        {'/', TILE_WAND_OFFSET, floor},
        {'0', 0, floor},
        {'1', TILE_UNSEEN_MONSTER, floor},
        {'5', TILE_UNSEEN_MONSTER, floor},
        {'6', 0, floor},
        {'8', TILEP_MONS_SILVER_STATUE, floor},
        {';', TILE_UNSEEN_MONSTER, floor},
        {'<', 0, TILE_DNGN_STONE_STAIRS_UP | mesh},
        {'=', TILE_RING_NORMAL_OFFSET + 1, floor},
        {'>', 0, TILE_DNGN_STONE_STAIRS_DOWN | mesh},
        {'?', TILE_UNSEEN_ITEM, floor},
        {'@', TILE_UNSEEN_MONSTER, floor},
        {'A', TILE_UNSEEN_MONSTER, floor},
        {'Z', TILE_UNSEEN_MONSTER, floor},
        {'[', TILE_UNSEEN_ARMOUR, floor},
        {'\\', TILE_STAFF_OFFSET, floor},
        {']', TILE_UNSEEN_ARMOUR, floor},
        {'^', 0, TILE_DNGN_TRAP_ARROW | mesh},
        {'_', TILE_UNSEEN_ALTAR, floor},
        {'a', TILE_UNSEEN_MONSTER, floor},
        {'z', TILE_UNSEEN_MONSTER, floor},
        {'{', 0, TILE_DNGN_DEEP_WATER | mesh},
        {'}', TILE_MISC_CRYSTAL_BALL_OF_SEEING, floor},
        {'~', TILE_UNSEEN_ITEM, floor},
        {127, 0, TILE_WALL_NORMAL | mesh},
        {128, 0, TILE_DNGN_CLOSED_DOOR | mesh},
        {129, 0, TILE_DNGN_RETURN | mesh},
        {130, 0, floor},
        {131, TILE_UNSEEN_ALTAR, floor},
        {132, TILE_UNSEEN_ENTRANCE, floor},
        {133, 0, TILE_DNGN_BLUE_FOUNTAIN | mesh},
        {134, 0, TILE_DNGN_OPEN_DOOR | mesh},
        {135, 0, TILE_DNGN_DEEP_WATER | mesh},
        {136, 0, TILE_DNGN_ENTER | mesh},
        {137, 0, TILE_DNGN_WAX_WALL | mesh},
        {138, 0, TILE_DNGN_STONE_WALL | mesh},
        {139, 0, TILE_DNGN_METAL_WALL | mesh},
        {140, 0, TILE_DNGN_GREEN_CRYSTAL_WALL | mesh},
        {141, 0, TILE_DNGN_LAVA | mesh},
        {142, TILE_UNSEEN_CORPSE, floor},
        {176, 0, TILE_WALL_NORMAL | mesh},
        {177, 0, TILE_WALL_NORMAL | mesh},
        {220, TILE_UNSEEN_ALTAR, floor},
        {239, TILE_UNSEEN_ENTRANCE, floor},
        {244, 0, TILE_DNGN_BLUE_FOUNTAIN | mesh},
        {247, 0, TILE_DNGN_DEEP_WATER | mesh},
        {249, 0, floor},
        {250, 0, floor},
        {254, 0, TILE_DNGN_CLOSED_DOOR | mesh},
        {255, 0, floor},
    };
    for (const auto& c : cases)
    {
        // Both words start non-zero, so one that the call leaves unwritten cannot pass for an
        // expected 0.
        uint32_t fg = 1, bg = 1;
        glyph_tile_words(fg, bg, c.glyph, cell);
        EXPECT_EQ(fg, c.fg) << c.glyph;
        EXPECT_EQ(bg, c.bg) << c.glyph;
    }

    // A magic-mapped cell carries the mapped mesh instead.
    env.remembered_map(cell).object = DNGN_ROCK_WALL;
    // The same '*' gave the remembered mesh in the table, so the change here comes from the cell's
    // knowledge and not from the glyph.
    env.remembered_map(cell).knowledge = MAP_MAPPED_FLAG;
    uint32_t fg = 0, bg = 0;
    glyph_tile_words(fg, bg, '*', cell);
    EXPECT_EQ(bg, TILE_WALL_NORMAL | BG_MAPPED_MESH);
}

TEST_F(ViewBufferTest, CellTileIndexReadsTheTrueFeature)
{
    const coord_def cell(60, 20);
    grd(cell) = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ(cell_tile_index(cell.x, cell.y, '>'),
              static_cast<uint32_t>(TILE_DNGN_STONE_STAIRS_DOWN) | BG_REMEMBERED_MESH);
    // The stairs are still in the grid, but a blank glyph yields the mesh alone: a cell that shows
    // nothing must not give its feature away.
    EXPECT_EQ(cell_tile_index(cell.x, cell.y, ' '), BG_REMEMBERED_MESH);
}

TEST_F(ViewBufferTest, TheBackgroundLayerFromTheShowGrid)
{
    // One step east of the player, so view cell (10, 9); the wall two steps north is view cell (9,
    // 7).
    grd(coord_def(41, 35)) = DNGN_STONE_STAIRS_DOWN_I;
    grd(coord_def(40, 33)) = DNGN_ROCK_WALL;
    // Sight has to be worked out after the wall is in the grid, or the cells behind it would still
    // count as seen and the mesh check below would fail.
    update_player_los();
    // Row 3 of the foreground is dirtied with a junk value, so that the zeros expected at the end
    // show that the background fill also clears the foreground layer.
    for (int vx = 1; vx <= 17; ++vx)
        tile_fg_view(vx, 3) = 99;
    fill_view_background();

    // The word is compared whole, so floor in sight must carry no mesh and no other flag, while
    // the stairs beside it must carry BG_NEW_STAIR.
    EXPECT_EQ(tile_bg_view(9, 9), static_cast<uint32_t>(TILE_FLOOR_NORMAL));
    EXPECT_EQ(tile_bg_view(10, 9), TILE_DNGN_STONE_STAIRS_DOWN | BG_NEW_STAIR);
    EXPECT_EQ(tile_word_number(tile_bg_view(9, 7)), static_cast<uint32_t>(TILE_WALL_NORMAL));
    // Behind the wall nothing is seen: the mesh alone.
    EXPECT_EQ(tile_bg_view(9, 5), BG_REMEMBERED_MESH);
    // The corners lie outside the sight circle.
    EXPECT_EQ(tile_bg_view(1, 1), BG_REMEMBERED_MESH);
    for (int vx = 1; vx <= 17; ++vx)
        EXPECT_EQ(tile_fg_view(vx, 3), 0u);
}

TEST_F(ViewBufferTest, ItemsAndTheirMarks)
{
    const coord_def cell(41, 35);
    put_item(0, OBJ_POTIONS, 2, cell);
    // The item is passed by slot number, so this test needs no igrd entry. The cell arguments are
    // view coordinates, and (10, 9) is the potion's map cell (41, 35).
    place_item_tile(10, 9, 0);
    EXPECT_EQ(tile_fg_view(10, 9), static_cast<uint32_t>(item_tile(mitm[0])));
    // Autopickup is still 0 from SetUp, which makes this the unmarked half of the comparison with
    // the potion below.
    EXPECT_EQ(tile_bg_view(10, 9) & BG_CURSOR_MASK, 0u);

    // A stack of two is marked; autopickup marks the background.
    put_item(1, OBJ_POTIONS, 2, cell, 2);
    put_item(2, OBJ_GOLD, 0, cell);
    // The option is a bit mask with one bit for each item class. The bit for potions is set and
    // the one for gold is not, and the top item of the pile is a potion.
    options.autopickup = 1 << OBJ_POTIONS;
    place_item_tile(10, 9, 1);
    // The tile is that of the top item, slot 1. The gold beneath it adds nothing but the flag,
    // which slot 1 earns through its link to slot 2.
    EXPECT_EQ(tile_fg_view(10, 9), item_tile(mitm[1]) | FG_SOMETHING_UNDER);
    EXPECT_EQ(tile_bg_view(10, 9) & BG_CURSOR_MASK, BG_CURSOR3);

    // On stairs the feature stays and only the mark is added.
    tile_bg_view(8, 9) = TILE_DNGN_STONE_STAIRS_DOWN;
    tile_fg_view(8, 9) = 0;
    // Slot 0 links to nothing, yet the flag is set: here it stands for the item itself, which the
    // stairs keep from being drawn. The tile number stays 0 so that the stairs remain visible, and
    // the potion still earns its pickup mark.
    mark_item_under(8, 9, 0);
    EXPECT_EQ(tile_fg_view(8, 9), static_cast<uint32_t>(FG_SOMETHING_UNDER));
    EXPECT_EQ(tile_bg_view(8, 9), TILE_DNGN_STONE_STAIRS_DOWN | BG_CURSOR3);
}

// The staged clouds match decay / 20 capped at 2: 10 gives stage 0, 20 and 25 give 1, and 40, 45
// and 500 give 2. Smokes and miasma have one tile whatever the decay, stink borrows the poison
// tiles, and steam, mist and chaos are drawn as grey smoke.
TEST_F(ViewBufferTest, CloudsThinAsTheyDecay)
{
    const struct
    {
        int type, decay;
        int tile;
    } cases[] = {
        {CLOUD_FIRE, 45, TILE_CLOUD_FIRE_0 + 2},
        {CLOUD_FIRE, 10, TILE_CLOUD_FIRE_0},
        {CLOUD_FIRE, 25, TILE_CLOUD_FIRE_0 + 1},
        {CLOUD_FIRE, 500, TILE_CLOUD_FIRE_0 + 2},
        {CLOUD_STINK, 0, TILE_CLOUD_POISON_0},
        {CLOUD_POISON, 40, TILE_CLOUD_POISON_0 + 2},
        {CLOUD_COLD, 20, TILE_CLOUD_COLD_0 + 1},
        {CLOUD_BLACK_SMOKE, 90, TILE_CLOUD_BLACK_SMOKE},
        {CLOUD_BLUE_SMOKE, 90, TILE_CLOUD_BLUE_SMOKE},
        {CLOUD_PURP_SMOKE, 90, TILE_CLOUD_PURP_SMOKE},
        {CLOUD_MIASMA, 90, TILE_CLOUD_MIASMA},
        {CLOUD_GREY_SMOKE, 90, TILE_CLOUD_GREY_SMOKE},
        {CLOUD_STEAM, 90, TILE_CLOUD_GREY_SMOKE},
        {CLOUD_MIST, 90, TILE_CLOUD_GREY_SMOKE},
        {CLOUD_CHAOS, 90, TILE_CLOUD_GREY_SMOKE},
    };
    for (const auto& c : cases)
    {
        // The cell starts out with gold in it, and the expected word has no trace of that, so a
        // cloud must replace the foreground and not be merged into it.
        tile_fg_view(4, 4) = TILE_GOLD;
        place_cloud_tile(4, 4, c.type, c.decay);
        EXPECT_EQ(tile_fg_view(4, 4), c.tile | FG_AIRBORNE) << c.type << " " << c.decay;
    }
}

TEST_F(ViewBufferTest, TheRayListKeepsTwentyNineCells)
{
    // For n = 0 the offset is (-4, -2), which is view cell (5, 7), and an even n is in range. For
    // n = 1 it is view cell (6, 7), out of range. Thirty calls go in and 29 entries stay, so the
    // surplus call is dropped quietly and entry 0 is not overwritten.
    for (int n = 0; n < 30; ++n)
        add_ray_cell(you.pos() + coord_def(n % 8 - 4, n / 8 - 2), n % 2 == 0);
    EXPECT_EQ(ray_cell_count(), 29);
    EXPECT_EQ(ray_cell_entry(0).vx, 5);
    EXPECT_EQ(ray_cell_entry(0).vy, 7);

    // The background is written before the ray marks, because the marks are flags added to words
    // that this fill sets.
    fill_view_background();
    // With false the marks are applied and the list survives, as the count after it shows; with
    // true, further down, the list is emptied.
    apply_ray_flags(false);
    EXPECT_EQ(ray_cell_count(), 29);
    EXPECT_TRUE(tile_bg_view(5, 7) & BG_RAY);
    EXPECT_TRUE(tile_bg_view(6, 7) & BG_RAY_OUT_OF_RANGE);
    // The 30th cell, (11, 10), was never listed: it keeps no mark.
    EXPECT_EQ(tile_bg_view(11, 10) & (BG_RAY | BG_RAY_OUT_OF_RANGE), 0u);
    apply_ray_flags(true);
    EXPECT_EQ(ray_cell_count(), 0);
}

// View coordinates run from 1 to 17, so 0 and 18 are both out of range. NON_ITEM is the
// end-of-pile marker and not a slot, so a caller must test for it before marking. Each statement
// runs in a child process, which leaves this process's buffers untouched.
TEST_F(ViewBufferTest, IndexesOutOfRangeAreInternalErrors)
{
    EXPECT_DEATH(tile_fg_view(0, 5), "index < SIZE");
    EXPECT_DEATH(tile_bg_view(5, 18), "index < SIZE");
    EXPECT_DEATH(ray_cell_entry(30), "index < SIZE");
    EXPECT_DEATH(place_item_tile(5, 5, 500), "index < SIZE");
    EXPECT_DEATH(mark_item_under(5, 5, NON_ITEM), "index < SIZE");
}

TEST_F(ViewBufferTest, ThePlayersTileInEachForm)
{
    const struct
    {
        int glyph;
        uint32_t tile;
    } cases[] = {
        {'@', TILEP_PLAYER},          {'#', TILEP_MONS_VAPOUR},    {'8', TILEP_MONS_STONE_GOLEM},
        {'D', TILEP_MONS_DRAGON},     {'I', TILEP_MONS_ICE_BEAST}, {'L', TILEP_MONS_LICH},
        {'S', TILEP_MONS_LAVA_SNAKE}, {'b', TILEP_MONS_GIANT_BAT}, {'s', TILEP_MONS_WOLF_SPIDER},
        {'x', TILEP_PLAYER},
    };
    for (const auto& c : cases)
    {
        // The glyph alone changes in this loop, so the expected words are bare tiles; 'x' stands
        // for a glyph without a form and falls back to the ordinary player tile.
        you.glyph = c.glyph;
        EXPECT_EQ(player_tile_word(), c.tile) << static_cast<char>(c.glyph);
    }

    // In dragon form the player flies; held in a net it shows the net.
    you.glyph = 'D';
    // The flying flag comes from the current form and not from the glyph: in the table above 'D'
    // gave the dragon without it.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
    EXPECT_EQ(player_tile_word(), TILEP_MONS_DRAGON | FG_AIRBORNE);
    you.attribute[ATTR_HELD] = 1;
    EXPECT_EQ(player_tile_word(), TILEP_MONS_DRAGON | FG_AIRBORNE | FG_NETTED);
}

// A word is either kept whole or dropped whole. The tile number decides, so flags go with a
// dropped tile, as the wound flag does on the spawner, and stay with a kept one, as on the gold.
TEST_F(ViewBufferTest, TheCleanMapFilter)
{
    const struct
    {
        uint32_t word;
        uint32_t kept;
    } cases[] = {
        {TILE_CLOUD_FIRE_0 | FG_AIRBORNE, 0},
        {TILE_CLOUD_PURP_SMOKE, 0},
        {TILEP_MONS_PANDEMONIUM_DEMON, 0},
        {TILEP_MONS_TEST_SPAWNER | FG_WOUND_LIGHT, 0},
        {TILEP_MCACHE_START, 0},
        {TILEP_MCACHE_START + 40, 0},
        {TILE_GOLD | FG_SOMETHING_UNDER, TILE_GOLD | FG_SOMETHING_UNDER},
        {TILEP_PLAYER, TILEP_PLAYER},
        {TILEP_MONS_UNKNOWN, TILEP_MONS_UNKNOWN},
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip_transient_vezaz(c.word), c.kept) << c.word;
}

// A small level through a whole view update: the player at (40, 35) on
// floor, a wall to the north, stairs with an item on them, a stack of two
// potions, a goblin standing on an item, a fire cloud, one remembered cell
// and one magic-mapped cell out of sight.
class ViewFillTest : public ViewBufferTest
{
protected:
    // The order matters. The headless start lays out the view for its window, so the 17 by 17 size
    // is forced afterwards; the remembered words need their knowledge flags first, and sight is
    // worked out last, when the wall is standing.
    void SetUp() override
    {
        ViewBufferTest::SetUp();
        vezaz_framework.initialise_headless();
        vezaz_framework.m_dungeon_region->set_grid_size(17, 17);
        // The layout of the headless start sized the view to its window.
        yorel_view.view_size = coord_def(17, 17);
        // Half the view on each side puts the window's origin at (40 - 8, 35 - 8) = (32, 27), the
        // corner that the fill test expects.
        yorel_view.view_half = coord_def(8, 8);
        set_level_wall_floor();
        // The finishing pass swaps plain floor and wall for the flavour stored for each cell, so
        // the flavours have to be filled before any redraw.
        init_all_flavour();
        // The row runs from x = 30 to 50, wider than the window's columns 32 to 48, so the
        // remembered and mapped cells at y = 29 stay out of sight.
        for (int x = 30; x <= 50; ++x)
            grd(coord_def(x, 32)) = DNGN_ROCK_WALL;
        grd(stairs) = DNGN_STONE_STAIRS_UP_I;
        put_item(0, OBJ_GOLD, 0, stairs);
        // The whole view update is given no item numbers, so the pile must hang on its cell here;
        // put_item does not do that.
        igrd(stairs) = 0;
        put_item(1, OBJ_POTIONS, 3, potions, 2);
        put_item(2, OBJ_POTIONS, 4, potions);
        igrd(potions) = 1;
        put_item(3, OBJ_GOLD, 0, goblin_cell);
        igrd(goblin_cell) = 3;
        monsters& goblin = put_monster(MONS_GOBLIN, goblin_cell);
        // At full health the goblin's expected word is its bare tile, without a wound flag.
        goblin.hp = goblin.max_hp = 10;
        env.cloud[0].type = CLOUD_FIRE;
        env.cloud[0].pos = cloud_cell;
        env.cloud[0].decay = 45;
        env.cloud_no = 1;
        cgrid(cloud_cell) = 0;
        env.tile_fg_memory(remembered) = TILE_GOLD;
        // Stored without a mesh on purpose: the redraw is expected to add BG_REMEMBERED_MESH when
        // it shows this cell.
        env.tile_bg_memory(remembered) = TILE_FLOOR_NORMAL;
        env.remembered_map(remembered).object = DNGN_FLOOR;
        env.remembered_map(remembered).knowledge = MAP_SEEN_FLAG;
        env.remembered_map(mapped).object = DNGN_FLOOR;
        // This must be set before the background memory below is filled, because cell_tile_index
        // takes its mesh from the cell's knowledge.
        env.remembered_map(mapped).knowledge = MAP_MAPPED_FLAG;
        // As magic mapping fills the remembered background.
        env.tile_bg_memory(mapped) = cell_tile_index(mapped.x, mapped.y, '.');
        update_player_los();
    }

    // The {fg, bg} the dungeon view holds for a map cell.
    static tile_word_pair shown(const coord_def& cell)
    {
        const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
        const coord_def d = cell - view.m_window_origin;
        // The words lie row by row, foreground then background for each cell. The player's cell
        // (40, 35) is (8, 8) from the origin, so its pair starts at 2 * (8 + 8 * 17) = 288. A
        // column outside the window can land in a neighbouring row, so callers must pass cells
        // inside it.
        const size_t at = static_cast<size_t>(2 * (d.x + d.y * view.mx));
        tile_word_pair pair;
        pair.fg = view.m_cell_words.at(at);
        pair.bg = view.m_cell_words.at(at + 1);
        return pair;
    }

    const coord_def stairs{39, 35}, potions{41, 35}, goblin_cell{42, 36}, cloud_cell{40, 37},
        remembered{44, 29}, mapped{36, 29};
};

TEST_F(ViewFillTest, TheFillOrderGivesThePairArray)
{
    redraw_dungeon_view(true, false);
    const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
    // Two words for each of 289 cells make 578. This is an ASSERT because the lookups below make
    // no sense on an array of another size.
    ASSERT_EQ(view.m_cell_words.size(), 2u * 17 * 17);
    EXPECT_EQ(view.m_window_origin, coord_def(32, 27));

    const uint32_t goblin = monster_tile_by_name(MONS_GOBLIN);
    // Each row pins one layer against another. The goblin hides the gold without an under flag,
    // the stairs keep a foreground number of 0 with just the flag, and the cells behind the wall
    // come from memory with their mesh.
    const struct
    {
        const char* what;
        coord_def cell;
        uint32_t fg, bg;
    } cases[] = {
        {"the player", coord_def(40, 35), TILEP_PLAYER, TILE_FLOOR_NORMAL},
        {"stairs with an item", stairs, FG_SOMETHING_UNDER,
         TILE_DNGN_STONE_STAIRS_UP | BG_NEW_STAIR},
        {"two potions", potions, item_tile(mitm[1]) | FG_SOMETHING_UNDER, TILE_FLOOR_NORMAL},
        {"a goblin over gold", goblin_cell, goblin, TILE_FLOOR_NORMAL},
        {"a fire cloud", cloud_cell, (TILE_CLOUD_FIRE_0 + 2) | FG_AIRBORNE, TILE_FLOOR_NORMAL},
        {"the wall", coord_def(40, 32), 0, TILE_WALL_NORMAL},
        {"remembered behind the wall", remembered, TILE_GOLD,
         TILE_FLOOR_NORMAL | BG_REMEMBERED_MESH},
        {"mapped behind the wall", mapped, 0, TILE_FLOOR_NORMAL | BG_MAPPED_MESH},
        {"never seen", coord_def(40, 28), 0, BG_REMEMBERED_MESH},
    };
    for (const auto& c : cases)
    {
        const tile_word_pair pair = shown(c.cell);
        EXPECT_EQ(pair.fg, c.fg) << c.what;
        // The finishing pass may pick a flavour variant of floor and wall.
        EXPECT_EQ(pair.bg & ~TILE_NUMBER_MASK, c.bg & ~TILE_NUMBER_MASK) << c.what;
        // Floor and wall need just a non-zero number here, since their flavour varies. Other tiles
        // must match exactly, which includes the number 0 of the never-seen cell.
        if ((c.bg & TILE_NUMBER_MASK) == TILE_FLOOR_NORMAL
            || (c.bg & TILE_NUMBER_MASK) == TILE_WALL_NORMAL)
        {
            EXPECT_NE(tile_word_number(pair.bg), 0u) << c.what;
        }
        else
            EXPECT_EQ(tile_word_number(pair.bg), tile_word_number(c.bg)) << c.what;
    }

    // The cells in sight are remembered, the monster with them.
    EXPECT_EQ(env.tile_fg_memory(goblin_cell), goblin);
    EXPECT_EQ(tile_word_number(env.tile_bg_memory(stairs)),
              static_cast<uint32_t>(TILE_DNGN_STONE_STAIRS_UP));
    // Under the player the remembered foreground is what lay there.
    EXPECT_EQ(env.tile_fg_memory(coord_def(40, 35)), 0u);
    // The minimap's rectangle follows the view.
    EXPECT_EQ(vezaz_framework.m_map_region->view_from, coord_def(32, 27));
    // The far corner is exclusive: 32 + 17 = 49 and 27 + 17 = 44, one past the last cell shown,
    // (48, 43).
    EXPECT_EQ(vezaz_framework.m_map_region->view_to, coord_def(49, 44));
}

TEST_F(ViewFillTest, CleanMapKeepsMonstersOutOfTheMemory)
{
    options.clean_map = true;
    // A cloud the player stands in is remembered as a cell in sight is.
    env.cloud[1].type = CLOUD_COLD;
    env.cloud[1].pos = you.pos();
    env.cloud[1].decay = 10;
    env.cloud_no = 2;
    // The cloud is found through the cell's grid entry, so the record in slot 1 needs this link as
    // well as its position.
    cgrid(you.pos()) = 1;
    redraw_dungeon_view(true, false);
    EXPECT_EQ(env.tile_fg_memory(goblin_cell), 0u);
    EXPECT_EQ(env.tile_fg_memory(cloud_cell), 0u);
    EXPECT_EQ(env.tile_fg_memory(you.pos()), 0u) << "the cloud under the player";
    // Items are not transient, so the potion keeps its place in the memory together with its flag.
    EXPECT_EQ(env.tile_fg_memory(potions), item_tile(mitm[1]) | FG_SOMETHING_UNDER);
    // The view itself still shows the goblin.
    EXPECT_EQ(shown(goblin_cell).fg, static_cast<uint32_t>(monster_tile_by_name(MONS_GOBLIN)));
}

TEST_F(ViewFillTest, ALevelThatForbidsMappingRemembersNothing)
{
    // The flag is added to the level's other flags. The goblin and the stairs are both in sight,
    // and an ordinary level would remember them, so the zeros below come from this flag.
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    redraw_dungeon_view(true, false);
    EXPECT_EQ(env.tile_fg_memory(goblin_cell), 0u);
    EXPECT_EQ(env.tile_bg_memory(stairs), 0u);
}
} // namespace
