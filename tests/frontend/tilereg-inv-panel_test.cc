// Filling the inventory panel: the layout of pack, padding, floor items and
// vacant floor cells for several grids; the class order of tile_show_items;
// the equipment flags; one cell's tile, count, brand and flags; the brand
// marks; and the framework's update, which arena mode leaves alone.
#include <cstring>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/state.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-inv-panel.h"
#include "frontend/tilereg-inv.h"
#include "frontend/tilesdl.h"
#include "inventory_fixture.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "tiledefs/tiledef-main.h"

namespace
{
class InventoryPanelTest : public InventoryTest
{
protected:
    // Collects the item indexes in cell order, from the pack cells or from the floor cells, and
    // leaves vacant cells out. The masked flag is a bit value and not 1, so it has to become a
    // bool before it can be compared with the parameter.
    static std::vector<int> indexes(const std::vector<inventory_cell>& cells, bool floor)
    {
        std::vector<int> out;
        for (const inventory_cell& c : cells)
            if (!c.is_vacant() && bool(c.cell_flags & INVCELL_FLOOR) == floor)
                out.push_back(c.item_index);
        return out;
    }
};

TEST_F(InventoryPanelTest, LayoutOfPackPaddingFloorAndVacantCells)
{
    // Cells [0, pack_end) hold pack items, [pack_end, pad_end) padding (with
    // INVCELL_UNAVAILABLE from unavailable_from on), [pad_end, floor_end)
    // floor items, the rest vacant floor cells.
    const struct
    {
        // The first four numbers are the input, the other four the borders expected between the
        // kinds of cells. In the first case 23 pack items leave row 3 unfinished; padding runs to
        // cell 50, which leaves the last row of ten for the floor, and three floor items end at
        // 53. With 45 floor items on 78 cells the padding stops at 33, because 78 - 45 = 33. The
        // value 999 lies beyond the largest grid, so no padding cell is expected to be
        // unavailable.
        int mx, my, pack, floor;
        int pack_end, pad_end, unavailable_from, floor_end;
    } cases[] = {
        {10, 6, 23, 3, 23, 50, 999, 53},  // to the row's end, then two whole rows
        {12, 6, 40, 0, 40, 60, 52, 60},   // padding past the pack's 52 slots
        {8, 4, 30, 5, 27, 27, 999, 32},   // room kept for a row of floor items
        {13, 6, 40, 0, 40, 52, 999, 52},  // the row loop stops at max_pack
        {13, 6, 26, 45, 26, 33, 999, 78}, // the floor items end at the last cell
        {10, 6, 52, 0, 52, 52, 999, 52},  // a full pack on the last rows: no padding
        {4, 2, 3, 10, 3, 3, 999, 8},      // more floor items than room
        {5, 1, 2, 0, 2, 2, 999, 2},       // one row
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.mx << "x" << c.my << " pack " << c.pack << " floor " << c.floor);
        // Pack and floor are emptied for each case, or items from a case with a fuller pack would
        // still be laid out in the next one.
        for (int k = 0; k < ENDOFPACK; ++k)
            you.inv[k].clear();
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        for (int k = 0; k < c.pack; ++k)
            put_in_pack(k, make(OBJ_POTIONS, k % 10));
        std::vector<std::pair<int, item_record>> floor;
        // Floor items start at index 100, well above any pack slot, so an item from the wrong
        // source cannot pass the index checks below.
        for (int i = 0; i < c.floor; ++i)
            floor.push_back({i + 100, make(OBJ_SCROLLS, 1)});
        put_on_floor(floor);

        const std::vector<inventory_cell> cells = lay_out_inventory_cells(c.mx, c.my);
        // The loop indexes the cells up to this size, so a wrong size has to end the test here.
        ASSERT_EQ(static_cast<int>(cells.size()), c.mx * c.my);
        for (int i = 0; i < c.mx * c.my; ++i)
        {
            SCOPED_TRACE(i);
            const inventory_cell& cell = cells[i];
            const bool is_floor = cell.cell_flags & INVCELL_FLOOR;
            const bool unavailable = cell.cell_flags & INVCELL_UNAVAILABLE;
            if (i < c.pack_end)
            {
                EXPECT_EQ(cell.item_index, i);
                EXPECT_FALSE(is_floor);
            }
            else if (i < c.pad_end)
            {
                EXPECT_TRUE(cell.is_vacant());
                EXPECT_FALSE(is_floor);
                // Padding cells are vacant pack cells. On the 12 x 6 grid they run from 40 to 59,
                // and those from 52 on must carry the flag, as no pack slot corresponds to them.
                EXPECT_EQ(unavailable, i >= c.unavailable_from);
            }
            else if (i < c.floor_end)
            {
                // Floor items follow the padding without a gap and in stack order: with pad_end
                // 50, cell 50 shows item 100 and cell 52 item 102.
                EXPECT_EQ(cell.item_index, 100 + i - c.pad_end);
                EXPECT_TRUE(is_floor);
            }
            else
            {
                EXPECT_TRUE(cell.is_vacant());
                // The flags are compared as a whole, so a vacant floor cell must carry the floor
                // flag and nothing else.
                EXPECT_EQ(cell.cell_flags, INVCELL_FLOOR);
            }
        }
    }
}

TEST_F(InventoryPanelTest, AnEmptyGridHasNoCells)
{
    // One item is in the pack, so the empty result comes from the grid's size and not from a lack
    // of things to show.
    put_in_pack(0, make(OBJ_POTIONS, 1));
    EXPECT_TRUE(lay_out_inventory_cells(0, 0).empty());
    EXPECT_TRUE(lay_out_inventory_cells(0, 5).empty());
}

TEST_F(InventoryPanelTest, ClassOrderOfTileShowItems)
{
    // Slots: a weapon, a potion, a scroll, armour, an orb (no default glyph),
    // another potion. Floor: a weapon at the stack's head, then a potion.
    const struct
    {
        // Classes named in the order come first, in its sequence; the rest follow, and items of
        // equal rank keep their slot order. For the last order the orb in slot 4 leads, then
        // potions 1 and 5, then slots 0, 2 and 3, whose classes it does not name. Its second 0
        // changes nothing. The floor items are sorted among themselves by the same rule.
        const char* order;
        std::vector<int> pack;
        std::vector<int> floor;
    } cases[] = {
        {"!?/%=([)x}+\\_.", {1, 5, 2, 3, 0, 4}, {7, 3}},
        {"#)", {0, 1, 2, 3, 4, 5}, {3, 7}}, // '#' names class 5, which nothing has
        {"", {0, 1, 2, 3, 4, 5}, {3, 7}},
        {"0!0Z", {4, 1, 5, 0, 2, 3}, {7, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.order);
        // The layout reads the option when it runs, so the order must be in place before the call
        // below.
        strcpy(options.tile_show_items, c.order);
        put_in_pack(0, make(OBJ_WEAPONS, 1));
        put_in_pack(1, make(OBJ_POTIONS, 1));
        put_in_pack(2, make(OBJ_SCROLLS, 1));
        put_in_pack(3, make(OBJ_ARMOUR, 1));
        put_in_pack(4, make(OBJ_ORBS, 0));
        put_in_pack(5, make(OBJ_POTIONS, 2));
        // Floor index 3 is also a pack slot in use, so the two lists can be told apart only by the
        // floor flag of their cells.
        put_on_floor({{3, make(OBJ_WEAPONS, 2)}, {7, make(OBJ_POTIONS, 3)}});
        const std::vector<inventory_cell> cells = lay_out_inventory_cells(10, 4);
        EXPECT_EQ(indexes(cells, false), c.pack);
        EXPECT_EQ(indexes(cells, true), c.floor);
    }
}

TEST_F(InventoryPanelTest, EmptySlotsAreSkippedAndEquipmentIsFlagged)
{
    // The used slots 2, 4 and 7 leave gaps, which must not produce cells: the items move up to
    // cells 0, 1 and 2 and keep their slot numbers as item indexes.
    put_in_pack(2, make(OBJ_WEAPONS, 1));
    you.equip[EQ_WEAPON] = 2;
    // Barding fits only a naga: worn by this player it is melded.
    put_in_pack(4, make(OBJ_ARMOUR, ARM_NAGA_BARDING));
    you.equip[EQ_BOOTS] = 4;
    put_in_pack(7, make(OBJ_ARMOUR, ARM_NAGA_BARDING));
    // Slot 9 holds a potion with quantity 0, which counts as an empty slot although its class and
    // sub type are set.
    item_record empty = make(OBJ_POTIONS, 1, 0);
    put_in_pack(9, empty);

    strcpy(options.tile_show_items, "");
    const std::vector<inventory_cell> cells = lay_out_inventory_cells(10, 4);
    ASSERT_EQ(indexes(cells, false), (std::vector<int>{2, 4, 7}));
    // The mask leaves out the other flags, so these checks depend on the two equipment flags
    // alone.
    EXPECT_EQ(cells[0].cell_flags & (INVCELL_EQUIPPED | INVCELL_MELDED), INVCELL_EQUIPPED);
    EXPECT_EQ(cells[1].cell_flags & (INVCELL_EQUIPPED | INVCELL_MELDED),
              INVCELL_EQUIPPED | INVCELL_MELDED);
    // The same kind of barding lies unworn in slot 7, so being melded depends on the item being
    // worn and not on its kind.
    EXPECT_EQ(cells[2].cell_flags & (INVCELL_EQUIPPED | INVCELL_MELDED), 0);
}

TEST_F(InventoryPanelTest, FillInventoryCell)
{
    const coord_def floor = you.pos();
    struct fill_case
    {
        const char* what;
        item_record item;
        // A count of -1 means that no number is shown. It is expected for a single potion or
        // missile, for a stack of weapons, and for charges the player does not know.
        int count;
        uint16_t flags;
    };
    // The item is taken by value, so each case gets its own copy. The position marks it as
    // carried, since the floor flag of a cell follows from the item's position.
    auto with = [](item_record item, uint32_t flags, int plus = 0, int plus2 = 0)
    {
        item.flags = flags;
        item.plus = static_cast<int16_t>(plus);
        item.plus2 = static_cast<int16_t>(plus2);
        item.pos = ITEM_IN_INVENTORY;
        return item;
    };
    item_record on_floor = with(make(OBJ_FOOD, 4, 3), 0);
    on_floor.pos = floor;
    // Only potions of sub type 5 become tried. The potions of sub type 1 in the table show that
    // the flag is looked up by sub type.
    set_type_id_state(OBJ_POTIONS, 5, IDSTATE_TRIED, true);

    // A wand shows its plus when its pluses are known or its plus2 is -1. A known rod shows the
    // hundreds of its plus: 2599 gives 25, rounded down. The 1500 missiles keep their full count
    // here, as the limit on drawn digits is applied later by the region. A curse is flagged only
    // when it is known.
    const fill_case cases[] = {
        {"one potion", with(make(OBJ_POTIONS, 1), 0), -1, 0},
        {"two potions", with(make(OBJ_POTIONS, 1, 2), 0), 2, 0},
        {"scrolls", with(make(OBJ_SCROLLS, 1, 13), 0), 13, 0},
        {"one missile", with(make(OBJ_MISSILES, 2), 0), -1, 0},
        {"many missiles", with(make(OBJ_MISSILES, 2, 1500), 0), 1500, 0},
        {"unknown wand", with(make(OBJ_WANDS, 1), 0, 7), -1, 0},
        {"known wand", with(make(OBJ_WANDS, 1), ISFLAG_PLUSES_KNOWN, 7), 7, 0},
        {"wand with plus2 -1", with(make(OBJ_WANDS, 1), 0, 7, -1), 7, 0},
        {"known rod", with(make(OBJ_STAVES, STAFF_FIRST_ROD), ISFLAG_PLUSES_KNOWN, 2599), 25, 0},
        {"unknown rod", with(make(OBJ_STAVES, STAFF_FIRST_ROD), 0, 2599), -1, 0},
        {"weapons", with(make(OBJ_WEAPONS, 1, 5), 0), -1, 0},
        {"known curse", with(make(OBJ_ARMOUR, 1), ISFLAG_CURSED | ISFLAG_CURSE_KNOWN), -1,
         INVCELL_CURSED},
        {"unknown curse", with(make(OBJ_ARMOUR, 1), ISFLAG_CURSED), -1, 0},
        {"tried potion", with(make(OBJ_POTIONS, 5), 0), -1, INVCELL_TRIED},
        {"food on the floor", on_floor, 3, INVCELL_FLOOR},
    };
    for (const fill_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        inventory_cell cell;
        // The index is set before the call and checked after it: filling a cell from an item does
        // not touch the index, so whoever lays out the cells must set it.
        cell.item_index = 17;
        fill_inventory_cell(cell, c.item);
        EXPECT_EQ(cell.tile_number, static_cast<uint32_t>(item_tile(c.item)));
        EXPECT_EQ(cell.shown_count, c.count);
        EXPECT_EQ(cell.cell_flags, c.flags);
        EXPECT_EQ(cell.overlay_tile, 0u);
        EXPECT_EQ(cell.item_index, 17);
    }

    inventory_cell cell;
    // The brand mark appears because the type is known; the items in the table above have no known
    // brand and keep overlay tile 0.
    item_record branded = with(make(OBJ_WEAPONS, 1), ISFLAG_TYPE_KNOWN);
    branded.special = SPWPN_FLAMING;
    fill_inventory_cell(cell, branded);
    EXPECT_EQ(cell.overlay_tile, static_cast<uint32_t>(TILE_BRAND_FLAMING));
}

TEST_F(InventoryPanelTest, KnownBrandTiles)
{
    // Sets the brand directly, and marks the type as known only on request, so that the same brand
    // can be tried in both states.
    auto item = [](item_class_type cls, int special, bool known)
    {
        item_record it = make(cls, 1);
        it.special = special;
        it.flags = known ? uint32_t(ISFLAG_TYPE_KNOWN) : 0u;
        return it;
    };
    // Tile 0 stands for no mark. Unknown brands give none, except poison on missiles. A known
    // brand may also have no mark, as steel missiles and the weapon value SPWPN_START_FIXEDARTS
    // show, and armour gets none at all.
    const struct
    {
        item_record item;
        int tile;
    } cases[] = {
        {item(OBJ_WEAPONS, SPWPN_FLAMING, true), TILE_BRAND_FLAMING},
        {item(OBJ_WEAPONS, 2, true), TILE_BRAND_FREEZING},
        {item(OBJ_WEAPONS, 14, true), TILE_BRAND_VAMPIRICISM},
        {item(OBJ_WEAPONS, SPWPN_CHAOS, true), TILE_BRAND_CHAOS},
        {item(OBJ_WEAPONS, 0, true), 0},
        {item(OBJ_WEAPONS, SPWPN_FLAMING, false), 0},
        {item(OBJ_WEAPONS, SPWPN_START_FIXEDARTS, true), 0},
        {item(OBJ_MISSILES, SPMSL_FLAME, true), TILE_BRAND_FLAME},
        {item(OBJ_MISSILES, SPMSL_FROST, true), TILE_BRAND_FROST},
        {item(OBJ_MISSILES, SPMSL_POISONED, false), TILE_BRAND_POISONED}, // poison shows
        {item(OBJ_MISSILES, SPMSL_CURARE, true), TILE_BRAND_CURARE},
        {item(OBJ_MISSILES, SPMSL_RETURNING, true), TILE_BRAND_RETURNING},
        {item(OBJ_MISSILES, 6, true), TILE_BRAND_CHAOS},
        {item(OBJ_MISSILES, SPMSL_STEEL, true), 0},
        {item(OBJ_MISSILES, SPMSL_FLAME, false), 0},
        {item(OBJ_ARMOUR, 1, true), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.item.base_type << "/" << c.item.special);
        EXPECT_EQ(known_brand_tile(c.item), c.tile);
    }
    // The weapon brand marks run in brand order.
    EXPECT_EQ(TILE_BRAND_CHAOS - TILE_BRAND_FLAMING, SPWPN_CHAOS - SPWPN_FLAMING);
}

TEST_F(InventoryPanelTest, FrameworkUpdateFillsTheRegionExceptInArenaMode)
{
    vezaz_framework.initialise_headless();
    InventoryRegion& inv = *vezaz_framework.m_inventory_region;
    // The grid of 6 x 3 fixes the number of cells the update must produce, 18, however few items
    // there are.
    inv.set_grid_size(6, 3);
    put_in_pack(0, make(OBJ_POTIONS, 1, 2));

    // Arena mode is tried on an emptied region, so cells that are still missing after the update
    // prove that it returned without filling them. The state is global and is set back below for
    // the second half.
    yorel_state.arena = true;
    inv.clear_contents();
    vezaz_framework.update_inventory_panel();
    EXPECT_TRUE(inv.cells.empty());

    yorel_state.arena = false;
    vezaz_framework.update_inventory_panel();
    // This must hold before cell 0 is read; otherwise the next lines would index an empty vector.
    ASSERT_EQ(inv.cells.size(), 18u);
    EXPECT_EQ(inv.cells[0].item_index, 0);
    EXPECT_EQ(inv.cells[0].shown_count, 2);
    // Filling the region has to request a repack, since the buffers are rebuilt from the cells
    // only when asked.
    EXPECT_TRUE(inv.needs_repack);
}
} // namespace
