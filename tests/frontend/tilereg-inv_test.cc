// The inventory region: its cells and cursor, the flavour drawn on resize,
// the two tile buffers (backgrounds, frames, meshes, counts and marks), the
// name label, presses turned into item commands, the hover text that a
// press suppresses, and the tooltip of every action class.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/options.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-inv.h"
#include "help/describe.h"
#include "inventory_fixture.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "test_font.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"

namespace
{
// What the presses reached, written by the recording actions below.
struct click_record
{
    // The index starts at -99, a value no case passes, so a press that runs no action can be told
    // from one that reached an item with index 0.
    std::string action;
    int index = -99;
    bool allow_inscribe = false;
};
// The actions below capture nothing, so they share their result with the tests through this
// variable. A test must reset it before a press whose result it wants to read.
click_record last_click;

inventory_click_actions recording_actions()
{
    // The actions are given by position, so their order here must match the fields of the struct:
    // use, drop, wield, pick up, butcher, eat from the floor, describe. Swapping two with the same
    // signature would still compile.
    return {
        [](int s) {
            last_click = {"use", s};
        },
        [](int s) {
            last_click = {"drop", s};
        },
        [](int s) {
            last_click = {"wield", s};
        },
        [](int i) {
            last_click = {"pick up", i};
        },
        [](int i) {
            last_click = {"butcher", i};
        },
        [](int i) {
            last_click = {"eat floor", i};
        },
        [](item_record& item, bool allow) {
            // This action receives the item itself and no index, so the record keeps its class in
            // the index field. The press table therefore expects OBJ_POTIONS or OBJ_FOOD there.
            last_click = {"describe", item.base_type, allow};
        },
    };
}

class InventoryRegionTest : public InventoryTest
{
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        init_monster_table();
        make_test_font(font);
        // No image files are loaded, so the sheets get a texture size and their tile tables by
        // hand. The buffers that the tests compare are built from these same sheets, so their
        // texture coordinates agree whatever the size is.
        for (int sheet : {SHEET_DUNGEON, SHEET_MAIN})
        {
            images.sheet(sheet).m_tex_width = 1024;
            images.sheet(sheet).m_tex_height = 1024;
        }
        images.sheet(SHEET_DUNGEON).set_tile_info(TILE_DNGN_MAX, dngn_tile_rect);
        images.sheet(SHEET_MAIN).set_tile_info(TILE_MAIN_MAX, main_tile_rect);
        region = std::make_unique<InventoryRegion>(&images, &font, 32, 32);
        // With four columns and two rows, the cell at (x, y) has index y * 4 + x, which the cursor
        // positions and cell numbers in the tests rely on.
        region->set_grid_size(4, 2);
        region->place_at(0, 0, 0);
        // The recording actions replace those the region was made with, so a press in a test
        // reports what it reached and does not run a game command.
        region->actions = recording_actions();
        last_click = click_record();
    }

    void TearDown() override
    {
        // The region goes first, as it was built with pointers to the image manager and the font.
        region.reset();
        for (int sheet : {SHEET_DUNGEON, SHEET_MAIN})
            images.sheet(sheet).m_handle = 0;
        InventoryTest::TearDown();
    }

    // A pack cell for the slot, filled as the panel update fills it.
    static inventory_cell pack_cell(int slot, uint16_t flags = 0)
    {
        inventory_cell cell;
        // Each cell made here shows this one tile, whatever item lies in the slot, so a buffer
        // built by hand can name the tile without looking at the item.
        cell.tile_number = TILE_MESH;
        cell.item_index = slot;
        cell.cell_flags = flags;
        return cell;
    }
    static inventory_cell floor_cell(int index)
    {
        inventory_cell cell = pack_cell(index, INVCELL_FLOOR);
        return cell;
    }

    void set(const std::vector<inventory_cell>& cells)
    {
        region->set_cells(static_cast<int>(cells.size()), cells.data());
    }

    // A press (or another event) at the middle of the cell.
    int press(int cell, int button, uint8_t mods = 0, int kind = MOUSE_PRESS)
    {
        MouseInput ev;
        ev.kind = kind;
        ev.button = button;
        ev.modifiers = mods;
        // Turns a cell index into pixels for a region at the window's origin with cells of 32 x
        // 32. Cell 5 of the 4 x 2 grid is column 1, row 1, and so (48, 48). An index past the
        // cells but inside the grid is fine and is used to press on an empty place.
        ev.x = (cell % region->mx) * 32 + 16;
        ev.y = (cell / region->mx) * 32 + 16;
        return region->on_mouse_event(ev);
    }

    std::string tooltip()
    {
        // A region that offers no tooltip gives "(none)", which keeps that result apart from a
        // tooltip with empty text.
        std::string tip;
        return region->tooltip_text(tip) ? tip : "(none)";
    }

    // Members are destroyed in reverse order, so the font and the images are declared before the
    // region that refers to them.
    FTFont font;
    ImageManager images;
    std::unique_ptr<InventoryRegion> region;
};

// The quads of a buffer, for comparison with a buffer built by hand.
std::vector<std::pair<float, float>> corners(const tile_buffer& buf)
{
    // Each vertex becomes two pairs, its position and then its texture coordinates. The order of
    // the vertices is kept, so a comparison also fails when the same tiles are drawn in another
    // order.
    std::vector<std::pair<float, float>> out;
    for (const tile_vertex& v : buf.m_vert)
    {
        out.push_back({v.pos_x, v.pos_y});
        out.push_back({v.tex_x, v.tex_y});
    }
    return out;
}

TEST_F(InventoryRegionTest, CellsCursorAndClearing)
{
    InventoryRegion fresh(&images, &font, 32, 32);
    EXPECT_TRUE(fresh.cells.empty());
    EXPECT_FALSE(fresh.needs_repack);
    EXPECT_EQ(fresh.m_cursor, NO_CURSOR);
    const inventory_cell blank;
    EXPECT_TRUE(blank.is_vacant());
    EXPECT_EQ(blank.shown_count, -1);

    set({pack_cell(0), pack_cell(1)});
    EXPECT_TRUE(region->needs_repack);
    // The flag is cleared by hand, here and below, so that each check shows what the one call
    // before it did.
    region->needs_repack = false;
    // Writing past the end grows the list: two cells become six, with vacant ones at 2, 3 and 4.
    // Unlike set_cells, this does not request a repack, so the caller has to.
    region->replace_cell(5, pack_cell(9));
    ASSERT_EQ(region->cells.size(), 6u);
    EXPECT_TRUE(region->cells[3].is_vacant());
    EXPECT_EQ(region->cells[5].item_index, 9);
    EXPECT_FALSE(region->needs_repack);

    // The cursor flag follows the pointer; a cell beyond the cells gets none.
    region->move_cursor(coord_def(1, 0));
    EXPECT_TRUE(region->cells[1].cell_flags & INVCELL_CURSOR);
    EXPECT_TRUE(region->needs_repack);
    // Leaving a cell repacks, so that its cursor frame goes; moving between
    // places without a cell does not.
    region->needs_repack = false;
    region->move_cursor(coord_def(2, 1));
    EXPECT_FALSE(region->cells[1].cell_flags & INVCELL_CURSOR);
    EXPECT_TRUE(region->needs_repack);
    // Column 2 of row 1 is 1 * 4 + 2 = 6, one past the last of the six cells. The index follows
    // from the grid alone, so callers must compare it with the number of cells before using it.
    EXPECT_EQ(region->cursor_cell_index(), 6);
    region->needs_repack = false;
    region->move_cursor(NO_CURSOR);
    EXPECT_FALSE(region->needs_repack);
    // Without a cursor there is no index to return, and the call asserts. Callers have to test for
    // NO_CURSOR first.
    EXPECT_DEATH(region->cursor_cell_index(), "m_cursor != NO_CURSOR");

    region->move_cursor(coord_def(0, 0));
    region->clear_contents();
    EXPECT_TRUE(region->cells.empty());
    // Clearing drops the cells but not the cursor, which then points at a place without a cell.
    EXPECT_EQ(region->m_cursor, coord_def(0, 0));
}

TEST_F(InventoryRegionTest, AfterResizeDrawsOneNumberACell)
{
    // Every resize of the grid runs after_resize.
    seed_random(5);
    region->set_grid_size(7, 3);
    // One more number is drawn after the resize. It records how far the generator has advanced,
    // for the comparison at the end of the replay.
    const int next = random2(1000);

    // The same seed replays the sequence: the loop below draws the 21 numbers again in cell order.
    seed_random(5);
    ASSERT_EQ(region->flavour.size(), 21u);
    for (uint8_t f : region->flavour)
        EXPECT_EQ(f, random2(255));
    // Equal numbers here mean that the resize drew exactly one number for each cell. One draw more
    // or less would shift the sequence for the rest of the program.
    EXPECT_EQ(random2(1000), next);

    // A grid without columns has no cells, whatever its height, and must drop the old flavours.
    region->set_grid_size(0, 3);
    EXPECT_TRUE(region->flavour.empty());
}

TEST_F(InventoryRegionTest, CountDigits)
{
    const struct
    {
        int count;
        // Digits are drawn from the left at offsets 3, 11 and 19, eight pixels apart. Leading
        // zeros are left out, but the inner zeros of 100 and 105 are drawn, and a count of 0 shows
        // one digit. Counts that need four digits appear as 999.
        std::vector<std::pair<int, int>> digits; // digit, x offset
    } cases[] = {
        {5, {{5, 3}}},
        {42, {{4, 3}, {2, 11}}},
        {100, {{1, 3}, {0, 11}, {0, 19}}},
        {105, {{1, 3}, {0, 11}, {5, 19}}},
        {512, {{5, 3}, {1, 11}, {2, 19}}},
        {1234, {{9, 3}, {9, 11}, {9, 19}}},
        {0, {{0, 3}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        inventory_cell cell;
        cell.item_index = 0;
        cell.shown_count = static_cast<int16_t>(c.count);
        // Index 5 is column 1, row 1 of the grid, which is where the expected digits are placed
        // below. The cell has no item tile, mark or frame, so the digits are the only content of
        // the buffer.
        region->replace_cell(5, cell);
        region->rebuild_buffers();

        tile_buffer want(&images.sheet(SHEET_MAIN));
        // The digit tiles follow each other in the sheet, so TILE_NUM0 plus the digit selects the
        // right one.
        for (const auto& d : c.digits)
            want.add_cell_tile(TILE_NUM0 + d.first, 1, 1, d.second, 1, false, -1);
        EXPECT_EQ(corners(region->item_buffer), corners(want));
    }

    inventory_cell bad;
    bad.item_index = 0;
    // A count of -1 means that none is shown, but other negative counts are treated as numbers and
    // fail the digit assertion.
    bad.shown_count = -5;
    region->replace_cell(0, bad);
    EXPECT_DEATH(region->rebuild_buffers(), "num >= 0 && num <= 9");
}

TEST_F(InventoryRegionTest, BuffersInDrawingOrder)
{
    env.tile_default_flavour.floor = TILE_FLOOR_NORMAL;
    // Gives every cell of the grid a flavour first, so that entries 2 and 3 exist and can be
    // overwritten with known values.
    region->after_resize();
    region->flavour[2] = 201;
    region->flavour[3] = 7;

    // This cell carries every mark that an item can have in the table of expected tiles except the
    // cursor and the selection, which the next cell covers.
    inventory_cell worn =
        pack_cell(0, INVCELL_EQUIPPED | INVCELL_CURSED | INVCELL_MELDED | INVCELL_TRIED);
    worn.tile_number = TILE_BRAND_VENOM;
    worn.shown_count = 3;
    worn.overlay_tile = TILE_BRAND_FLAMING;
    inventory_cell cursed = pack_cell(1, INVCELL_CURSED | INVCELL_SELECTED);
    inventory_cell equip = pack_cell(4, INVCELL_EQUIPPED);
    inventory_cell unavailable;
    unavailable.cell_flags = INVCELL_UNAVAILABLE;
    inventory_cell vacant_floor;
    vacant_floor.cell_flags = INVCELL_FLOOR;
    inventory_cell on_floor = floor_cell(30);
    // The ninth cell lies beyond the 4 x 2 grid and is not drawn.
    set({worn, cursed, vacant_floor, on_floor, equip, unavailable, inventory_cell(),
         inventory_cell(), pack_cell(9)});
    // The cells are set before the cursor moves, because moving it puts the cursor flag on the
    // cell that lies there, here cell 1.
    region->move_cursor(coord_def(1, 0));
    region->rebuild_buffers();

    tile_buffer bg(&images.sheet(SHEET_DUNGEON));
    const int floor = TILE_FLOOR_NORMAL;
    // The flavour picks a variant of the floor tile by its remainder, so any flavour byte stays
    // within the variants that exist.
    const int variants = dngn_tile_variant_count(floor);
    // Only cells 2 and 3 have the floor flag and get floor tiles, whether vacant or not. The
    // others get the slot tile, including the unavailable and the vacant pack cells.
    const int bg_tiles[] = {TILE_ITEM_SLOT,       TILE_ITEM_SLOT, floor + 201 % variants,
                            floor + 7 % variants, TILE_ITEM_SLOT, TILE_ITEM_SLOT,
                            TILE_ITEM_SLOT,       TILE_ITEM_SLOT};
    for (int i = 0; i < 8; ++i)
        bg.add_cell_tile(bg_tiles[i], i % 4, i / 4, 0, 0, true, -1);
    EXPECT_EQ(corners(region->background_buffer), corners(bg));

    // Later quads cover earlier ones, so the order within a cell matters: the frame, the selection
    // and the cursor lie under the item, with the mesh of a melded item between them and it; the
    // count, the brand and the tried mark lie on top. Worn and cursed together give one combined
    // frame, not two.
    tile_buffer fg(&images.sheet(SHEET_MAIN));
    fg.add_cell_tile(TILE_ITEM_SLOT_EQUIP_CURSED, 0, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_MESH, 0, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_BRAND_VENOM, 0, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_NUM0 + 3, 0, 0, 3, 1, false, -1);
    fg.add_cell_tile(TILE_BRAND_FLAMING, 0, 0, 0, 0, false, -1);
    fg.add_cell_tile(TILE_TRIED, 0, 0, 0, 16, false, -1);
    fg.add_cell_tile(TILE_ITEM_SLOT_CURSED, 1, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_ITEM_SLOT_SELECTED, 1, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_CURSOR, 1, 0, 0, 0, true, -1);
    // Here the mesh is the item's own tile, as set by pack_cell, while the one drawn for cell 0
    // above is the mark of a melded item.
    fg.add_cell_tile(TILE_MESH, 1, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_MESH, 3, 0, 0, 0, true, -1);
    fg.add_cell_tile(TILE_ITEM_SLOT_EQUIP, 0, 1, 0, 0, true, -1);
    fg.add_cell_tile(TILE_MESH, 0, 1, 0, 0, true, -1);
    // Cell 5 holds no item; its mesh comes from the unavailable flag alone. The vacant cells 2, 6
    // and 7 add nothing to this buffer.
    fg.add_cell_tile(TILE_MESH, 1, 1, 0, 0, true, -1);
    EXPECT_EQ(corners(region->item_buffer), corners(fg));
}

TEST_F(InventoryRegionTest, ARegionWithoutCellsDrawsNothing)
{
    // The cursor is inside the grid but there is no cell under it, so the label too has to check
    // the number of cells.
    region->move_cursor(coord_def(0, 0));
    region->draw(); // no OpenGL context here: any drawing would crash
    EXPECT_EQ(region->item_buffer.size(), 0u);
    EXPECT_EQ(region->label_text(), "");
}

TEST_F(InventoryRegionTest, NameLabel)
{
    item_record& potion = put_in_pack(3, make(OBJ_POTIONS, 1, 2));
    put_on_floor({{40, make(OBJ_SCROLLS, 1)}});
    item_record gone = make(OBJ_WANDS, 1);
    // The item is put in place and then loses its quantity, so the cell still refers to a slot
    // whose item has gone. This can happen when the game state changes before the panel is filled
    // again.
    put_in_pack(6, gone).quantity = 0;
    set({pack_cell(3), floor_cell(40), pack_cell(6), inventory_cell()});

    const std::string none;
    // A pack item is named with its inventory letter, a floor item with its plain name. The other
    // cases have no item to name and must give an empty label.
    const struct
    {
        coord_def cursor;
        std::string label;
    } cases[] = {
        {coord_def(0, 0), item_name(potion, DESC_INVENTORY_EQUIP)},
        {coord_def(1, 0), item_name(mitm[40], DESC_PLAIN)},
        {coord_def(2, 0), none}, // no longer a valid item
        {coord_def(3, 0), none}, // vacant
        {coord_def(0, 1), none}, // beyond the cells
        {NO_CURSOR, none},
    };
    for (const auto& c : cases)
    {
        region->move_cursor(c.cursor);
        EXPECT_EQ(region->label_text(), c.label) << c.cursor.x << "," << c.cursor.y;
    }
    // Guards the first case: if the naming function returned nothing, the comparison above would
    // hold for a label that is always empty.
    EXPECT_NE(cases[0].label, "");

    // Under a tooltip, which names the item itself, the label is not drawn.
    region->move_cursor(coord_def(0, 0));
    region->under_tooltip = true;
    EXPECT_EQ(region->label_text(), "");
    region->under_tooltip = false;
}

TEST_F(InventoryRegionTest, PressesReachTheirCommands)
{
    put_in_pack(2, make(OBJ_POTIONS, 1));
    put_on_floor({{77, make(OBJ_FOOD, 1)}});
    inventory_cell keyed = pack_cell(2);
    // A cell with a key of its own answers a left press with that key and runs no action, though
    // its item is the same as in cell 0.
    keyed.click_key = 'z';
    set({pack_cell(2), floor_cell(77), keyed, inventory_cell()});

    // Shift wins over Ctrl when both are held, and Alt changes nothing. On the floor Ctrl has no
    // effect, Shift with the left button butchers, and Shift with the right button eats. A result
    // of 0 means that the press was not used; -99 is the index of an untouched record.
    const struct
    {
        int cell, button;
        uint8_t mods;
        int result;
        const char* action;
        int index;
    } cases[] = {
        {0, MOUSE_LEFT, 0, MOUSE_KEY_CMD, "use", 2},
        {0, MOUSE_LEFT, KEY_MOD_SHIFT, MOUSE_KEY_CMD, "drop", 2},
        {0, MOUSE_LEFT, KEY_MOD_CTRL, MOUSE_KEY_CMD, "wield", 2},
        {0, MOUSE_LEFT, KEY_MOD_CTRL | KEY_MOD_SHIFT, MOUSE_KEY_CMD, "drop", 2},
        {0, MOUSE_LEFT, KEY_MOD_ALT, MOUSE_KEY_CMD, "use", 2},
        {0, MOUSE_RIGHT, 0, MOUSE_KEY_CMD, "describe", OBJ_POTIONS},
        {0, MOUSE_RIGHT, KEY_MOD_SHIFT, MOUSE_KEY_CMD, "describe", OBJ_POTIONS},
        {0, MOUSE_MIDDLE, 0, 0, "", -99},
        {1, MOUSE_LEFT, 0, MOUSE_KEY_CMD, "pick up", 77},
        {1, MOUSE_LEFT, KEY_MOD_CTRL, MOUSE_KEY_CMD, "pick up", 77},
        {1, MOUSE_LEFT, KEY_MOD_SHIFT, MOUSE_KEY_CMD, "butcher", 77},
        {1, MOUSE_RIGHT, 0, MOUSE_KEY_CMD, "describe", OBJ_FOOD},
        {1, MOUSE_RIGHT, KEY_MOD_SHIFT, MOUSE_KEY_CMD, "eat floor", 77},
        {2, MOUSE_LEFT, 0, 'z', "", -99},
        {3, MOUSE_LEFT, 0, 0, "", -99}, // vacant
        {5, MOUSE_LEFT, 0, 0, "", -99}, // beyond the cells
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "cell " << c.cell << " button " << c.button << " mods " << int(c.mods));
        last_click = click_record();
        // Reset for each case, so that the value read afterwards must come from this press.
        you.last_clicked_item = -1;
        EXPECT_EQ(press(c.cell, c.button, c.mods), c.result);
        EXPECT_EQ(last_click.action, c.action);
        EXPECT_EQ(last_click.index, c.index);
        if (c.result == MOUSE_KEY_CMD)
        {
            // The position of the cell is remembered, not the item: a press on the floor item 77
            // in cell 1 stores 1.
            EXPECT_EQ(you.last_clicked_item, c.cell);
        }
        if (last_click.action == "describe")
        {
            // Inscribing is offered for the pack item in cell 0 and not for the floor item in cell
            // 1.
            EXPECT_EQ(last_click.allow_inscribe, c.cell == 0);
        }
    }

    // Outside the main loop, for a motion and off the grid nothing runs.
    mouse_mode = MOUSE_TARGETING;
    EXPECT_EQ(press(0, MOUSE_LEFT), 0);
    mouse_mode = MOUSE_COMMAND;
    EXPECT_EQ(press(0, MOUSE_LEFT, 0, MOUSE_MOVE), 0);
    EXPECT_EQ(press(0, MOUSE_LEFT, 0, MOUSE_RELEASE), 0);
    EXPECT_EQ(last_click.action, "");
    // The events that ran nothing still moved the cursor to the cell under the pointer.
    EXPECT_EQ(region->m_cursor, coord_def(0, 0));
    MouseInput away;
    away.kind = MOUSE_PRESS;
    away.button = MOUSE_LEFT;
    // The grid is 4 * 32 = 128 pixels wide, so 500 lies to its right. The press returns 0 and
    // takes the cursor off the grid.
    away.x = 500;
    EXPECT_EQ(region->on_mouse_event(away), 0);
    EXPECT_EQ(region->m_cursor, NO_CURSOR);
    EXPECT_EQ(last_click.action, "");
}

TEST_F(InventoryRegionTest, BadCellIndexesFailTheirAssertions)
{
    // The recording actions accept any index, so the real ones are needed to reach the arrays
    // behind the pack and the floor.
    region->actions = default_inventory_click_actions();
    set({pack_cell(60), floor_cell(600), pack_cell(-2)});
    // Slot 60 lies past the pack's 52 slots. Each death test runs in a child process, so the
    // region here is unchanged for the next line.
    EXPECT_DEATH(press(0, MOUSE_LEFT), "index < SIZE");
    EXPECT_DEATH(press(1, MOUSE_RIGHT), "index < SIZE");
    // A negative index is stopped by a different assertion than one that is too large, hence the
    // other pattern.
    EXPECT_DEATH(press(2, MOUSE_LEFT), "idx >= 0");
}

TEST_F(InventoryRegionTest, DefaultActionsPickUpAndDrop)
{
    region->actions = default_inventory_click_actions();
    options.show_more_prompt = false;
    put_on_floor({{12, make(OBJ_SCROLLS, 1, 3)}});
    set({floor_cell(12)});
    EXPECT_EQ(press(0, MOUSE_LEFT), MOUSE_KEY_CMD);
    // The pickup chooses the slot itself, so the test searches for it. The assertion that follows
    // is needed because -1 would index in front of the pack.
    int slot = -1;
    for (int k = 0; k < ENDOFPACK; ++k)
        if (you.inv[k].base_type == OBJ_SCROLLS)
            slot = k;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(you.inv[slot].quantity, 3);
    // The whole stack of three was taken, so nothing is left at the head of the item list on the
    // player's square.
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);

    set({pack_cell(slot)});
    EXPECT_EQ(press(0, MOUSE_LEFT, KEY_MOD_SHIFT), MOUSE_KEY_CMD);
    // Dropping moves the complete stack and leaves the slot empty; no prompt for a quantity comes
    // between.
    EXPECT_FALSE(is_valid_item(you.inv[slot]));
    ASSERT_NE(igrd(you.pos()), NON_ITEM);
    EXPECT_EQ(mitm[igrd(you.pos())].quantity, 3);
}

TEST_F(InventoryRegionTest, HoverTextIsSuppressedAfterAPressUntilTheCursorMoves)
{
    item_record& potion = put_in_pack(0, make(OBJ_POTIONS, 1));
    put_in_pack(1, make(OBJ_SCROLLS, 1));
    set({pack_cell(0), pack_cell(1), inventory_cell()});

    std::string desc;
    // The hover text is read for the cell under the cursor, so the cursor has to be moved there
    // before each query.
    region->move_cursor(coord_def(0, 0));
    ASSERT_TRUE(region->hover_description(desc));
    // The item's description, laid out for the message area.
    EXPECT_EQ("a - a clear potion\n\nA clear potion.\n\nIt weighs around 4.0 aum. ", desc);

    press(0, MOUSE_LEFT);
    // The press stores its cell here, and as long as the value stays, the hover text is withheld.
    EXPECT_EQ(you.last_clicked_item, 0);
    EXPECT_FALSE(region->hover_description(desc));
    press(0, MOUSE_LEFT, 0, MOUSE_MOVE); // still on the cell
    EXPECT_FALSE(region->hover_description(desc));

    // Only a move to another cell sets the stored cell back to -1. From then on the text is
    // available again, on the pressed cell as well, as the second move shows.
    press(1, MOUSE_LEFT, 0, MOUSE_MOVE);
    EXPECT_EQ(you.last_clicked_item, -1);
    EXPECT_TRUE(region->hover_description(desc));
    press(0, MOUSE_LEFT, 0, MOUSE_MOVE);
    EXPECT_TRUE(region->hover_description(desc));

    // No text for a vacant cell, a gone item or no cursor.
    region->move_cursor(coord_def(2, 0));
    EXPECT_FALSE(region->hover_description(desc));
    // The reference points into the pack, so this empties the slot that cell 0 still shows.
    potion.quantity = 0;
    region->move_cursor(coord_def(0, 0));
    EXPECT_FALSE(region->hover_description(desc));
    region->move_cursor(NO_CURSOR);
    EXPECT_FALSE(region->hover_description(desc));
}

// Puts the item into pack slot 5 with the given equipment, the cell flagged
// as the panel update would.
struct pack_tip_case
{
    const char* what;
    item_record item;
    // The slot to wear or wield the item in. It decides both the player's equipment entry and the
    // flag of the cell.
    int equip_slot; // -1 none
    // The part of the tooltip that follows the item's name.
    const char* tail;
};

TEST_F(InventoryRegionTest, PackTooltips)
{
    auto item = [](item_class_type cls, int sub, uint32_t flags = 0, int quantity = 1)
    {
        item_record it = make(cls, sub, quantity);
        it.flags = flags;
        return it;
    };
    // The plus of a corpse names the monster and its special is its freshness, 200 here; the floor
    // tooltips use 50 for a rotten one.
    item_record corpse = item(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_GOBLIN;
    corpse.special = 200;
    // Both flags are needed for a curse that the player knows of.
    const uint32_t cursed = ISFLAG_CURSED | ISFLAG_CURSE_KNOWN;

    // Each tail lists the left click, the Ctrl click, the info line and the drop line, leaving out
    // those that do not apply. A known curse removes the unwield and drop lines from a wielded
    // weapon and the remove and drop lines from a worn ring; a wielded rod only loses the drop
    // line, and a wielded potion loses neither. Wielding also changes the key for some items: the
    // crystal ball is evoked with V from the pack and with v in hand.
    const pack_tip_case cases[] = {
        {"potion", item(OBJ_POTIONS, 1), -1,
         "\n[L-Click] Quaff (q)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded potion", item(OBJ_POTIONS, 1), EQ_WEAPON,
         "\n[L-Click] Quaff (q)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"wielded cursed potion", item(OBJ_POTIONS, 1, cursed), EQ_WEAPON,
         "\n[L-Click] Quaff (q)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"scroll of sub type 9", item(OBJ_SCROLLS, 9), -1,
         "\n[L-Click] Read (r)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"weapon", item(OBJ_WEAPONS, WPN_LONG_SWORD), -1,
         "\n[L-Click] Wield (w)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded weapon", item(OBJ_WEAPONS, WPN_LONG_SWORD), EQ_WEAPON,
         "\n[L-Click] Unwield (w-)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded cursed weapon", item(OBJ_WEAPONS, WPN_LONG_SWORD, cursed), EQ_WEAPON,
         "\n[R-Click] Info"},
        {"armour", item(OBJ_ARMOUR, ARM_ROBE), -1,
         "\n[L-Click] Wear (W)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"worn armour", item(OBJ_ARMOUR, ARM_ROBE), EQ_BODY_ARMOUR,
         "\n[L-Click] Take off (T)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"ring", item(OBJ_JEWELLERY, 1), -1,
         "\n[L-Click] Put on (P)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"worn ring", item(OBJ_JEWELLERY, 1), EQ_LEFT_RING,
         "\n[L-Click] Remove (R)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"worn cursed ring", item(OBJ_JEWELLERY, 1, cursed), EQ_LEFT_RING, "\n[R-Click] Info"},
        {"wand", item(OBJ_WANDS, 1), -1,
         "\n[L-Click] Evoke (V)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded wand", item(OBJ_WANDS, 1), EQ_WEAPON,
         "\n[L-Click] Evoke (V)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"wielded rod", item(OBJ_STAVES, STAFF_FIRST_ROD), EQ_WEAPON,
         "\n[L-Click] Evoke (v)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"wielded cursed rod", item(OBJ_STAVES, STAFF_FIRST_ROD, cursed), EQ_WEAPON,
         "\n[L-Click] Evoke (v)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"},
        {"staff", item(OBJ_STAVES, 0), -1,
         "\n[L-Click] Wield (w)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"deck", item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE), -1,
         "\n[L-Click] Wield (w)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded deck", item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE), EQ_WEAPON,
         "\n[L-Click] Draw a card (v)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"crystal ball", item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING), -1,
         "\n[L-Click] Evoke (V)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded crystal ball", item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING), EQ_WEAPON,
         "\n[L-Click] Evoke (v)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"food", item(OBJ_FOOD, 4), -1,
         "\n[L-Click] Eat (e)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"missile", item(OBJ_MISSILES, MI_DART), -1,
         "\n[L-Click] Fire (f)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded missile", item(OBJ_MISSILES, MI_DART), EQ_WEAPON,
         "\n[L-Click] Fire (f)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"unknown book", item(OBJ_BOOKS, 3), -1,
         "\n[L-Click] Read (r)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"known book", item(OBJ_BOOKS, 3, ISFLAG_TYPE_KNOWN), -1,
         "\n[L-Click] Memorise (M)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"known manual", item(OBJ_BOOKS, BOOK_MANUAL, ISFLAG_TYPE_KNOWN), -1,
         "\n[L-Click] Read (r)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"corpse, not a vampire", corpse, -1, "\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"skeleton", item(OBJ_CORPSES, CORPSE_SKELETON), -1,
         "\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"wielded skeleton", item(OBJ_CORPSES, CORPSE_SKELETON), EQ_WEAPON,
         "\n[Ctrl-L-Click] Unwield\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"orb", item(OBJ_ORBS, 0), -1, "\n[L-Click] Use\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
    };
    for (const pack_tip_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Slot 5 is used by each case, so an entry left from the case before would make the next
        // item count as worn.
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
        // The expected name is taken from the item in the pack and not from the table, because it
        // includes the letter of the slot.
        item_record& it = put_in_pack(5, c.item);
        uint16_t flags = 0;
        if (c.equip_slot >= 0)
        {
            you.equip[c.equip_slot] = 5;
            flags = INVCELL_EQUIPPED;
        }
        set({pack_cell(5, flags)});
        region->move_cursor(coord_def(0, 0));
        EXPECT_EQ(tooltip(), item_name(it, DESC_INVENTORY_EQUIP) + c.tail);
    }
}

TEST_F(InventoryRegionTest, PackTooltipsThatDependOnThePlayer)
{
    item_record corpse = make(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_GOBLIN;
    corpse.special = 200;
    // Each spell here works on a certain item, and knowing it adds the Ctrl click that wields that
    // item: bone shards for a skeleton, sandblast for stones. Without the spell, the skeleton in
    // the test above has no such line. The species decides about blood and potions: a vampire may
    // drink from a corpse, and a mummy gets no quaff line.
    const struct
    {
        const char* what;
        species_type species;
        spell_type spell;
        item_record item;
        int equip_slot;
        const char* tail;
    } cases[] = {
        {"vampire and corpse", SP_VAMPIRE, SPELL_NO_SPELL, corpse, -1,
         "\n[L-Click] Drink blood (e)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"vampire and wielded corpse", SP_VAMPIRE, SPELL_NO_SPELL, corpse, EQ_WEAPON,
         "\n[L-Click] Drink blood (e)\n[Ctrl-L-Click] Unwield (w-)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"mummy and potion", SP_MUMMY, SPELL_NO_SPELL, make(OBJ_POTIONS, 1), -1,
         "\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"mummy and scroll", SP_MUMMY, SPELL_NO_SPELL, make(OBJ_SCROLLS, 1), -1,
         "\n[L-Click] Read (r)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"bone shards and skeleton", SP_HUMAN, SPELL_BONE_SHARDS,
         make(OBJ_CORPSES, CORPSE_SKELETON), -1,
         "\n[Ctrl-L-Click] Wield (w)\n[R-Click] Info\n[Shift-L-Click] Drop (d)"},
        {"sandblast and stones", SP_HUMAN, SPELL_SANDBLAST, make(OBJ_MISSILES, MI_STONE), -1,
         "\n[L-Click] Fire (f)\n[Ctrl-L-Click] Wield (w)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"sticks to snakes and arrows", SP_HUMAN, SPELL_STICKS_TO_SNAKES,
         make(OBJ_MISSILES, MI_ARROW), -1,
         "\n[L-Click] Fire (f)\n[Ctrl-L-Click] Wield (w)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
        {"sublimation and a chunk", SP_HUMAN, SPELL_SUBLIMATION_OF_BLOOD,
         make(OBJ_FOOD, FOOD_CHUNK), -1,
         "\n[L-Click] Eat (e)\n[Ctrl-L-Click] Wield (w)\n[R-Click] Info"
         "\n[Shift-L-Click] Drop (d)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
        you.species = c.species;
        // Each case writes the first spell slot, and SPELL_NO_SPELL removes the spell of the case
        // before it.
        you.spells[0] = c.spell;
        item_record& it = put_in_pack(5, c.item);
        uint16_t flags = 0;
        if (c.equip_slot >= 0)
        {
            you.equip[c.equip_slot] = 5;
            flags = INVCELL_EQUIPPED;
        }
        set({pack_cell(5, flags)});
        region->move_cursor(coord_def(0, 0));
        EXPECT_EQ(tooltip(), item_name(it, DESC_INVENTORY_EQUIP) + c.tail);
    }
}

TEST_F(InventoryRegionTest, FloorTooltips)
{
    item_record corpse = make(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_GOBLIN;
    corpse.special = 200;
    item_record rotten = corpse;
    // The only difference from the other corpse is the freshness, so the missing chop line must
    // come from it.
    rotten.special = 50;
    const struct
    {
        const char* what;
        species_type species;
        // The level matters for a vampire and a corpse: at level 5 it is chopped up as by others,
        // at level 6 the line offers to bottle the blood. The blood can be drunk at both levels.
        int level;
        item_record item;
        const char* tail;
    } cases[] = {
        {"potion", SP_HUMAN, 1, make(OBJ_POTIONS, 1), "\n[L-Click] Pick up (g)"},
        {"food", SP_HUMAN, 1, make(OBJ_FOOD, 4),
         "\n[L-Click] Pick up (g)\n[Shift-R-Click] Eat (e)"},
        {"food and a mummy", SP_MUMMY, 1, make(OBJ_FOOD, 4), "\n[L-Click] Pick up (g)"},
        {"food and a vampire", SP_VAMPIRE, 1, make(OBJ_FOOD, 4), "\n[L-Click] Pick up (g)"},
        {"corpse", SP_HUMAN, 1, corpse, "\n[L-Click] Pick up (g)\n[Shift-L-Click] Chop up (c)"},
        {"rotten corpse", SP_HUMAN, 1, rotten, "\n[L-Click] Pick up (g)"},
        {"skeleton", SP_HUMAN, 1, make(OBJ_CORPSES, CORPSE_SKELETON), "\n[L-Click] Pick up (g)"},
        {"young vampire", SP_VAMPIRE, 5, corpse,
         "\n[L-Click] Pick up (g)\n[Shift-L-Click] Chop up (c)"
         "\n\n[Shift-R-Click] Drink blood (e)"},
        {"vampire above level 5", SP_VAMPIRE, 6, corpse,
         "\n[L-Click] Pick up (g)\n[Shift-L-Click] Bottle blood (c)"
         "\n\n[Shift-R-Click] Drink blood (e)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        you.species = c.species;
        // The undead state is a field of its own and does not follow from assigning the species,
        // so the two are set together to describe one consistent player.
        you.is_undead = c.species == SP_MUMMY     ? US_FULLY_UNDEAD
                        : c.species == SP_VAMPIRE ? US_SEMI_UNDEAD
                                                  : US_LIVING;
        you.experience_level = c.level;
        put_on_floor({{33, c.item}});
        set({floor_cell(33)});
        region->move_cursor(coord_def(0, 0));
        // A floor item is named with an article and has no slot letter. The name is read from the
        // item array, where put_on_floor has placed the item.
        EXPECT_EQ(tooltip(), item_name(mitm[33], DESC_NOCAP_A) + c.tail);
    }
}

TEST_F(InventoryRegionTest, TooltipWithoutActions)
{
    item_record& potion = put_in_pack(0, make(OBJ_POTIONS, 1));
    put_on_floor({{33, make(OBJ_SCROLLS, 1)}});
    inventory_cell keyed = floor_cell(33);
    // A cell with its own key shows that key in front of the name and lists no clicks, as a press
    // on it only returns the key.
    keyed.click_key = 'b';
    put_in_pack(1, make(OBJ_WANDS, 1)).quantity = 0;
    set({pack_cell(0), keyed, pack_cell(1), inventory_cell()});

    region->move_cursor(coord_def(1, 0));
    EXPECT_EQ(tooltip(), "b - " + item_name(mitm[33], DESC_NOCAP_A));

    // Outside the main loop presses run no commands, so the tooltip names the item and lists none.
    mouse_mode = MOUSE_TARGETING;
    region->move_cursor(coord_def(0, 0));
    EXPECT_EQ(tooltip(), item_name(potion, DESC_INVENTORY_EQUIP));

    mouse_mode = MOUSE_COMMAND;
    // In turn: an item with quantity 0, a vacant cell, index 5 beyond the four cells, and no
    // cursor. Command mode is back on, so the mode cannot be the reason that there is no tooltip.
    for (const coord_def& c : {coord_def(2, 0), coord_def(3, 0), coord_def(1, 1), NO_CURSOR})
    {
        region->move_cursor(c);
        EXPECT_EQ(tooltip(), "(none)") << c.x << "," << c.y;
    }
}
} // namespace

namespace
{
TEST_F(InventoryRegionTest, CurseHoldsEveryWornItemAndAWieldedWeaponOrStaff)
{
    const struct
    {
        // The answer depends on the class only for the item in hand: weapons and staves are held,
        // while a potion or a piece of armour held as a weapon can be let go. The same armour
        // class worn on the body is held.
        item_class_type cls;
        int equip_slot;
        bool holds;
    } cases[] = {
        {OBJ_WEAPONS, EQ_WEAPON, true},      {OBJ_STAVES, EQ_WEAPON, true},
        {OBJ_POTIONS, EQ_WEAPON, false},     {OBJ_ARMOUR, EQ_WEAPON, false},
        {OBJ_JEWELLERY, EQ_LEFT_RING, true}, {OBJ_ARMOUR, EQ_BODY_ARMOUR, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cls << " in " << c.equip_slot);
        // Slot 8 must be in one equipment place at a time, or the result could come from the place
        // used by the case before.
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
        item_record& it = put_in_pack(8, make(c.cls, 1));
        // The slot comes from the item's place in the pack, whatever its link.
        it.link = NON_ITEM;
        you.equip[c.equip_slot] = 8;
        // The test sets no curse flag, so this call answers whether a curse would hold the item
        // where it is, not whether the item is cursed.
        EXPECT_EQ(curse_holds_slot(it), c.holds);
    }
}
} // namespace
