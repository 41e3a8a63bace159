/*
 * Turns the player's pack and the item stack on the player's cell into one flat list of cells, row
 * by row and exactly as long as the grid. Pack and floor are each gone through once per class
 * character of the option and once more for whatever is left, with padding worked out in between.
 * A cell holds an index, not an item: a pack slot or a floor item number, told apart by
 * INVCELL_FLOOR. The framework hands the finished list to the inventory region, which keeps its
 * own copy, so it has to be laid out again after items move.
 */
#include "frontend/tilereg-inv-panel.h"

#include <algorithm>
#include <cstring>

#include "config/options.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-inv.h"
#include "frontend/tilesdl.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "tiledefs/tiledef-main.h"
#include "world/env.h"

REVISION("$Rev: 10503 $");

// The class glyphs: a character stands for the class at its first position,
// so the second '#' (class 9) is never reached and '#' names class 5, which
// no item has. Gold has no glyph.
static const char CLASS_GLYPHS[] = ")([/%#?=!#+\\0}x";

// The class a tile_show_items character names, or -1 for none.
static int _glyph_class(char c)
{
    // strchr also finds the terminator, so without this test a null character would name class 15,
    // one past the last glyph.
    if (c == '\0')
        return -1;
    const char* p = strchr(CLASS_GLYPHS, c);
    return p ? static_cast<int>(p - CLASS_GLYPHS) : -1;
}

int known_brand_tile(const item_record& item)
{
    // An unidentified type gets no mark, so the panel does not give its brand away.
    if (!type_is_identified(item))
        return 0;
    if (item.base_type == OBJ_WEAPONS)
    {
        if (is_fixed_artefact(item))
            return 0;
        const int brand = weapon_brand_of(item);
        // The weapon brand marks run in brand order from brand 1.
        if (brand <= 0 || brand > TILE_BRAND_CHAOS - TILE_BRAND_FLAMING + 1)
            return 0;
        // Brand 1 gives TILE_BRAND_FLAMING itself and brand 2 the tile after it. The range test
        // above ends at TILE_BRAND_CHAOS, so a brand beyond the marks cannot pick an unrelated
        // tile.
        return TILE_BRAND_FLAMING + brand - 1;
    }
    if (item.base_type == OBJ_MISSILES)
    {
        // Chaos ammunition (brand 6) has no enumerator of its own yet.
        constexpr int AMMO_BRAND_CHAOS = 6;
        switch (get_ammo_brand(item))
        {
        case SPMSL_FLAME:
            return TILE_BRAND_FLAME;
        case SPMSL_FROST:
            return TILE_BRAND_FROST;
        case SPMSL_POISONED:
            return TILE_BRAND_POISONED;
        case SPMSL_CURARE:
            return TILE_BRAND_CURARE;
        case SPMSL_RETURNING:
            return TILE_BRAND_RETURNING;
        case AMMO_BRAND_CHAOS:
            return TILE_BRAND_CHAOS;
        default:
            return 0;
        }
    }
    return 0;
}

// The flags are written from scratch here, so a caller has to add its own, such as
// INVCELL_EQUIPPED, after this call.
void fill_inventory_cell(inventory_cell& cell, const item_record& item)
{
    cell.tile_number = item_tile(item);

    const bool pluses_known = item.flags & ISFLAG_PLUSES_KNOWN;
    switch (item.base_type)
    {
    case OBJ_FOOD:
    case OBJ_SCROLLS:
    case OBJ_POTIONS:
    case OBJ_MISSILES:
        // A count of -1 draws no number: one potion shows none, five show 5.
        cell.shown_count = item.quantity == 1 ? -1 : item.quantity;
        break;
    case OBJ_WANDS:
        cell.shown_count = (pluses_known || item.plus2 == -1) ? item.plus : -1;
        break;
    default:
        // A rod's plus is in hundredths of the number shown: 950 shows as 9, the rest being
        // dropped.
        cell.shown_count = (item_is_rod(item) && pluses_known) ? item.plus / 100 : -1;
        break;
    }

    const item_record copy = item;
    cell.overlay_tile = known_brand_tile(copy);

    cell.cell_flags = 0;
    if (item_cursed(item) && has_ident_flags(item, ISFLAG_CURSE_KNOWN))
        cell.cell_flags |= INVCELL_CURSED;
    if (type_was_tried(item))
        cell.cell_flags |= INVCELL_TRIED;
    // Readers of the cell choose between mitm and you.inv by this flag, so a pack item must have
    // -1 in pos.x or its slot would be looked up among the floor items.
    if (item.pos.x != -1)
        cell.cell_flags |= INVCELL_FLOOR;
}

static bool _pack_slot_equipped(int slot)
{
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        if (you.equip[eq] == slot)
            return true;
    return false;
}

// The floor stack under the player, in link order; a damaged chain is
// followed no further than the item array is long.
static std::vector<int> _floor_stack()
{
    std::vector<int> stack;
    if (!map_bounds(you.pos()))
        return stack;
    for (int i = igrd(you.pos()); i != NON_ITEM && static_cast<int>(stack.size()) < MAX_ITEMS;
         i = mitm[i].link)
    {
        // Tested before the index is stored or its link followed, so a bad link ends the stack
        // instead of reading outside mitm.
        if (i < 0 || i >= MAX_ITEMS)
            break;
        stack.push_back(i);
    }
    return stack;
}

static inventory_cell _padding_cell(size_t count, int max_pack)
{
    inventory_cell cell;
    // count is the number of cells so far, and so the position this one will take; from max_pack
    // on, the position cannot hold a pack item and is marked as such.
    if (static_cast<int>(count) >= max_pack)
        cell.cell_flags = INVCELL_UNAVAILABLE;
    return cell;
}

std::vector<inventory_cell> lay_out_inventory_cells(int mx, int my)
{
    std::vector<inventory_cell> cells;
    if (mx <= 0 || my <= 0)
        return cells;

    const int total = mx * my;
    const std::vector<int> stack = _floor_stack();
    const int ground_count = static_cast<int>(stack.size());
    // The middle term is the first multiple of mx above 51: 56 for 8 columns. The last keeps room
    // for the floor items, up to one row of them: an 8 x 1 panel with 3 items on the floor leaves
    // 5 pack cells.
    const int max_pack =
        std::min({ENDOFPACK, mx * (51 / mx + 1), total - std::min(mx, ground_count)});

    const char* order = options.tile_show_items;
    const int n = static_cast<int>(strnlen(order, sizeof options.tile_show_items));

    // Pack cells, one pass per tile_show_items character and a last pass for
    // every class.
    bool pack_placed[ENDOFPACK] = {};
    // The pass with j equal to n takes every class, so items whose class the option leaves out
    // still appear, after the others.
    for (int j = 0; j <= n && static_cast<int>(cells.size()) < max_pack; ++j)
    {
        const int cls = j < n ? _glyph_class(order[j]) : -1;
        if (j < n && cls == -1)
            continue;
        for (int k = 0; k < ENDOFPACK && static_cast<int>(cells.size()) < max_pack; ++k)
        {
            const item_record& item = you.inv[k];
            // pack_placed keeps an item from appearing twice when the option repeats a character,
            // and again in the last pass.
            if (pack_placed[k] || !is_valid_item(item) || item.quantity == 0)
                continue;
            if (j < n && item.base_type != cls)
                continue;
            inventory_cell cell;
            fill_inventory_cell(cell, item);
            cell.item_index = k;
            if (_pack_slot_equipped(k))
            {
                cell.cell_flags |= INVCELL_EQUIPPED;
                if (!item_usable_in_form(item))
                    cell.cell_flags |= INVCELL_MELDED;
            }
            pack_placed[k] = true;
            cells.push_back(cell);
        }
    }

    // Padding, so that the floor items start a row of their own.
    const int count = static_cast<int>(cells.size());
    const int free_cells = total - count;
    // This is mx, not 0, when the pack ends exactly at a row's end.
    const int row_rest = mx - count % mx;
    if (count >= mx * (my - 1))
    {
        // The last row is reached already: the floor follows at once.
    }
    else if (free_cells - row_rest < ground_count)
    {
        // The floor items end at the last cell.
        for (int p = 0; p < free_cells - ground_count; ++p)
            cells.push_back(_padding_cell(cells.size(), max_pack));
    }
    else
    {
        while (cells.size() % mx != 0)
            cells.push_back(_padding_cell(cells.size(), max_pack));
        // An empty floor still keeps one row. In a one-column grid the division alone would give 0
        // rows for it.
        const int ground_rows = std::max(1, (ground_count - 1) / mx + 1);
        while (static_cast<int>(cells.size()) / mx + ground_rows < my
               && static_cast<int>(cells.size()) < max_pack)
        {
            for (int p = 0; p < mx; ++p)
                cells.push_back(_padding_cell(cells.size(), max_pack));
        }
    }

    // Floor cells, in the same class order.
    std::vector<bool> item_placed(MAX_ITEMS, false);
    for (int j = 0; j <= n && static_cast<int>(cells.size()) < total; ++j)
    {
        const int cls = j < n ? _glyph_class(order[j]) : -1;
        if (j < n && cls == -1)
            continue;
        for (int idx : stack)
        {
            // Floor items that no longer fit are left out of the panel.
            if (static_cast<int>(cells.size()) >= total)
                break;
            const item_record& item = mitm[idx];
            if (item_placed[idx] || (j < n && item.base_type != cls))
                continue;
            inventory_cell cell;
            fill_inventory_cell(cell, item);
            cell.item_index = idx;
            item_placed[idx] = true;
            cells.push_back(cell);
        }
    }

    while (static_cast<int>(cells.size()) < total)
    {
        inventory_cell cell;
        cell.cell_flags = INVCELL_FLOOR;
        cells.push_back(cell);
    }
    return cells;
}

void VezazFramework::update_inventory_panel()
{
    if (yorel_state.arena || !m_inventory_region)
        return;
    InventoryRegion& inv = *m_inventory_region;
    const std::vector<inventory_cell> cells = lay_out_inventory_cells(inv.mx, inv.my);
    inv.set_cells(static_cast<int>(cells.size()), cells.data());
}
