/*
 * Shows a grid of item cells, turns clicks on them into item actions and words the texts for the
 * cell under the pointer. Cells arrive through set_cells and hold only indices, which cell_item
 * looks up in the pack or the floor array at each use. set_cells and move_cursor raise
 * needs_repack, and the next draw rebuilds both tile buffers before painting them. The label, the
 * hover description, the tooltip and the clicks all start from m_cursor. The tooltips spell out
 * what on_mouse_event does, so a changed click needs its line changed too.
 */
#include "frontend/tilereg-inv.h"

#include "config/macro.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tile_description.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-image.h"
#include "help/describe.h"
#include "help/describe_item_screen.h"
#include "help/describe_print.h"
#include "item_rules/corpses.h"
#include "item_rules/tile_item_use.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/mon-util.h"
#include "player/player.h"
#include "player/species_job.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "world/env.h"

REVISION("$Rev: 10502 $");

inventory_click_actions default_inventory_click_actions()
{
    // The handlers are matched to the members by position, so their order has to follow the
    // declaration of inventory_click_actions.
    return {tile_use_item,          tile_drop_pack_item,     tile_wield_or_throw_item,
            tile_pickup_floor_item, tile_butcher_floor_item, tile_eat_floor_item,
            describe_item_screen};
}

// The background buffer draws from the dungeon sheet and the item buffer from the main sheet, so a
// tile number must go to the buffer of its own sheet. im is used at once and must not be null.
InventoryRegion::InventoryRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y)
    : TileRegion(im, tag_font, tile_x, tile_y), background_buffer(&im->sheet(SHEET_DUNGEON)),
      item_buffer(&im->sheet(SHEET_MAIN)), m_cursor(NO_CURSOR),
      actions(default_inventory_click_actions())
{
}

InventoryRegion::~InventoryRegion() = default;

// The new cells replace the old ones, cursor flag included; rebuild_buffers puts that flag back by
// calling move_cursor with the unchanged position.
void InventoryRegion::set_cells(int count, const inventory_cell* new_cells)
{
    cells.assign(new_cells, new_cells + count);
    needs_repack = true;
}

void InventoryRegion::replace_cell(int index, const inventory_cell& cell)
{
    // An index past the end grows the list, and the gap is filled with default cells.
    if (static_cast<int>(cells.size()) <= index)
        cells.resize(index + 1);
    cells[index] = cell;
}

void InventoryRegion::move_cursor(const coord_def& cell)
{
    // Taking the cursor off a cell rebuilds the buffers too, or its frame
    // would stay drawn after the pointer has left the panel.
    if (m_cursor != NO_CURSOR && cursor_cell_index() < static_cast<int>(cells.size()))
    {
        uint16_t& flags = cells[cursor_cell_index()].cell_flags;
        if ((flags & INVCELL_CURSOR) && cell != m_cursor)
            needs_repack = true;
        flags &= ~INVCELL_CURSOR;
    }

    // Leaving the clicked cell forgets the click, so that hover_description speaks again when the
    // pointer comes back.
    if (cell != m_cursor)
        you.last_clicked_item = -1;

    m_cursor = cell;
    if (m_cursor != NO_CURSOR && cursor_cell_index() < static_cast<int>(cells.size()))
    {
        needs_repack = true;
        cells[cursor_cell_index()].cell_flags |= INVCELL_CURSOR;
    }
}

// Cells are counted row by row: with 8 columns, column 3 of row 2 is cell 19. The result can lie
// past the end of cells, so callers compare it with the size before using it.
int InventoryRegion::cursor_cell_index() const
{
    ASSERT(m_cursor != NO_CURSOR);
    return m_cursor.x + m_cursor.y * mx;
}

void InventoryRegion::clear_contents()
{
    cells.clear();
    background_buffer.clear();
    item_buffer.clear();
}

// The random values are drawn here and not in rebuild_buffers, so the floor pattern stays still
// while the panel is redrawn. An empty grid leaves the list empty.
void InventoryRegion::after_resize()
{
    flavour.clear();
    const int count = mx * my;
    if (count <= 0)
        return;
    flavour.resize(count);
    for (uint8_t& f : flavour)
        f = static_cast<uint8_t>(random2(255));
}

// The index is not checked: callers rule out vacant cells first. The reference is to the live
// item, not a copy.
item_record& InventoryRegion::cell_item(const inventory_cell& cell) const
{
    if (cell.cell_flags & INVCELL_FLOOR)
        return mitm[cell.item_index];
    return you.inv[cell.item_index];
}

// --- Buffers -----------------------------------------------------------------

void InventoryRegion::add_digit(char digit, int x, int y, int ox, int oy)
{
    const int num = digit - '0';
    ASSERT(num >= 0 && num <= 9);
    item_buffer.add_cell_tile(TILE_NUM0 + num, x, y, ox, oy, false, -1);
}

// Leading zeros are dropped but inner ones kept: 40 puts its digits at x offsets 3 and 11, while
// 105 uses 3, 11 and 19. Anything above 999 shows as 999. A negative count would fail the
// assertion in add_digit.
void InventoryRegion::add_count(int count, int x, int y)
{
    const int n = count > 999 ? 999 : count;
    const int hundreds = n / 100;
    const int tens = n % 100 / 10;
    const int oy = 1;
    int ox = 3;
    if (hundreds)
    {
        add_digit(static_cast<char>('0' + hundreds), x, y, ox, oy);
        ox = 11;
    }
    if (hundreds || tens)
    {
        add_digit(static_cast<char>('0' + tens), x, y, ox, oy);
        ox += 8;
    }
    add_digit(static_cast<char>('0' + n % 10), x, y, ox, oy);
}

void InventoryRegion::rebuild_buffers()
{
    background_buffer.clear();
    item_buffer.clear();
    // Sets the cursor flag again on cells that set_cells has just replaced; it must come before
    // the loops below, which read the flags.
    move_cursor(m_cursor);

    const int shown = std::min(mx * my, static_cast<int>(cells.size()));
    const int floor = env.tile_default_flavour.floor;
    for (int i = 0; i < shown; ++i)
    {
        const int x = i % mx, y = i / mx;
        int tile = TILE_ITEM_SLOT;
        if (cells[i].cell_flags & INVCELL_FLOOR)
        {
            // A cell without a stored value takes the first floor variant. Otherwise the remainder
            // picks one: a value of 200 with 3 variants gives the tile at floor + 2.
            const int f = i < static_cast<int>(flavour.size()) ? flavour[i] : 0;
            tile = floor + f % dngn_tile_variant_count(floor);
        }
        background_buffer.add_cell_tile(tile, x, y, 0, 0, true, -1);
    }

    // The tiles of a cell are added from the bottom up: slot frame, selection and cursor, then the
    // item, then its count and marks. The mesh of a melded item goes in before the item, that of
    // an unavailable cell after everything else.
    for (int i = 0; i < shown; ++i)
    {
        const inventory_cell& cell = cells[i];
        const int x = i % mx, y = i / mx;
        const uint16_t f = cell.cell_flags;
        if (f & INVCELL_EQUIPPED)
        {
            item_buffer.add_cell_tile((f & INVCELL_CURSED) ? TILE_ITEM_SLOT_EQUIP_CURSED
                                                           : TILE_ITEM_SLOT_EQUIP,
                                      x, y, 0, 0, true, -1);
            if (f & INVCELL_MELDED)
                item_buffer.add_cell_tile(TILE_MESH, x, y, 0, 0, true, -1);
        }
        else if (f & INVCELL_CURSED)
            item_buffer.add_cell_tile(TILE_ITEM_SLOT_CURSED, x, y, 0, 0, true, -1);

        if (f & INVCELL_SELECTED)
            item_buffer.add_cell_tile(TILE_ITEM_SLOT_SELECTED, x, y, 0, 0, true, -1);
        if (f & INVCELL_CURSOR)
            item_buffer.add_cell_tile(TILE_CURSOR, x, y, 0, 0, true, -1);
        if (cell.tile_number)
            item_buffer.add_cell_tile(cell.tile_number, x, y, 0, 0, true, -1);
        if (cell.shown_count != -1)
            add_count(cell.shown_count, x, y);
        if (cell.overlay_tile)
            item_buffer.add_cell_tile(cell.overlay_tile, x, y, 0, 0, false, -1);
        if (f & INVCELL_TRIED)
            item_buffer.add_cell_tile(TILE_TRIED, x, y, 0, 16, false, -1);
        if (f & INVCELL_UNAVAILABLE)
            item_buffer.add_cell_tile(TILE_MESH, x, y, 0, 0, true, -1);
    }
}

// --- Drawing -----------------------------------------------------------------

std::string InventoryRegion::label_text() const
{
    // The label gives way to an open tooltip, and is empty whenever the pointer has no item under
    // it, which makes draw skip it.
    if (under_tooltip || m_cursor == NO_CURSOR
        || cursor_cell_index() >= static_cast<int>(cells.size()))
        return "";
    const inventory_cell& cell = cells[cursor_cell_index()];
    if (cell.is_vacant())
        return "";
    const item_record& item = cell_item(cell);
    if (!is_valid_item(item))
        return "";
    const bool floor = cell.cell_flags & INVCELL_FLOOR;
    return item_name(item, floor ? DESC_PLAIN : DESC_INVENTORY_EQUIP, false, false, true, false);
}

void InventoryRegion::draw()
{
    if (needs_repack)
    {
        rebuild_buffers();
        // Cleared only after the rebuild, because move_cursor raises it again in there; the other
        // order would rebuild the buffers at every draw while the pointer is on a cell.
        needs_repack = false;
    }
    if (background_buffer.size() == 0 && item_buffer.size() == 0)
        return;

    set_cell_transform();
    background_buffer.draw();
    item_buffer.draw();

    const std::string label = label_text();
    if (label.empty())
        return;
    // The label is anchored at the middle of the cell's top edge: with px 100, bx 4, dx 32 and
    // column 2, x is 100 + 64 + 4 + 16 = 184.
    const int x = px + m_cursor.x * dx + bx + dx / 2;
    const int y = py + m_cursor.y * dy + by;
    m_tag_font->draw_label(x, y, label, coord_def(px, py - dy), coord_def(qx, qy), 15, false, 200,
                           0, 0);
}

// --- Mouse -------------------------------------------------------------------

int InventoryRegion::on_mouse_event(const MouseInput& event)
{
    int cx, cy;
    if (!pixel_to_cell(event.x, event.y, cx, cy))
    {
        move_cursor(NO_CURSOR);
        return 0;
    }
    move_cursor(coord_def(cx, cy));

    if (mouse_mode != MOUSE_COMMAND || event.kind != MOUSE_PRESS)
        return 0;

    const int i = cursor_cell_index();
    if (i >= static_cast<int>(cells.size()) || cells[i].is_vacant())
        return 0;
    const inventory_cell cell = cells[i];
    const int idx = cell.item_index;
    ASSERT(idx >= 0);
    // A cell with a key answers a press of any button with that key, and none of the item actions
    // run.
    if (cell.click_key)
        return cell.click_key;

    const bool floor = cell.cell_flags & INVCELL_FLOOR;
    const bool shift = event.modifiers & KEY_MOD_SHIFT;
    const bool ctrl = event.modifiers & KEY_MOD_CTRL;
    if (event.button == MOUSE_LEFT)
    {
        // Set before the action runs; hover_description then stays silent for this cell until the
        // cursor moves off it.
        you.last_clicked_item = i;
        // On the floor only shift matters. For a pack item shift is tested before ctrl, so holding
        // both drops it.
        if (floor)
            (shift ? actions.butcher_item : actions.pick_up_item)(idx);
        else if (shift)
            actions.drop_item(idx);
        else if (ctrl)
            actions.wield_item(idx);
        else
            actions.use_item(idx);
        return MOUSE_KEY_CMD;
    }
    if (event.button == MOUSE_RIGHT)
    {
        you.last_clicked_item = i;
        if (floor && shift)
            actions.eat_floor_item(idx);
        else
        {
            actions.describe_item(cell_item(cell), !floor);
            redraw_screen();
        }
        return MOUSE_KEY_CMD;
    }
    return 0;
}

bool InventoryRegion::hover_description(std::string& desc)
{
    if (m_cursor == NO_CURSOR)
        return false;
    const int i = cursor_cell_index();
    if (i >= static_cast<int>(cells.size()) || cells[i].is_vacant())
        return false;
    // A cell that was just clicked gives no description, which leaves the message area to the
    // output of the action.
    if (you.last_clicked_item >= 0 && you.last_clicked_item == i)
        return false;
    const item_record& item = cell_item(cells[i]);
    if (!is_valid_item(item))
        return false;

    description_parts record;
    write_item_description(item, record, true);
    description_layout layout;
    // The text is laid out to the size of the message area, where it is to be shown.
    layout.width = yorel_view.msg_size.x;
    layout.height = yorel_view.msg_size.y;
    lay_out_description(layout, record);
    finish_description_text(layout, desc);
    return true;
}

// --- Tooltip -----------------------------------------------------------------

// The pack slot of a pack item: its place in the pack, or for a copy the
// pack index that its link keeps.
static int _pack_slot_of(const item_record& item)
{
    const item_record* first = you.inv.buffer();
    if (&item >= first && &item < first + ENDOFPACK)
        return static_cast<int>(&item - first);
    return item.link;
}

// Says whether a curse, if there is one, would keep the item in its slot; the curse itself is for
// the caller to test. Worn things are held, and so are wielded weapons and staves, but a wielded
// potion is not. An item that is not equipped gives true as well, so callers check that too.
bool curse_holds_slot(const item_record& item)
{
    if (you.equip[EQ_WEAPON] == -1 || _pack_slot_of(item) != you.equip[EQ_WEAPON])
        return true;
    return item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES;
}

bool tile_item_usable(const item_record& item, bool equipped)
{
    if (item.base_type == OBJ_CORPSES)
    {
        // A corpse is of use from the pack only to a blood drinker, and only while it is fresh and
        // its monster type, kept in plus, has blood.
        return species_lives_on_blood(you.species) && item.sub_type != CORPSE_SKELETON
               && !food_is_rotten(item) && mons_type_has_blood(item.plus);
    }
    if (equipped && item_cursed(item))
    {
        // These are evoked while wielded, so a curse that keeps them in hand does not stop their
        // use.
        if (item.base_type == OBJ_MISCELLANY || item_is_rod(item))
            return true;
        return !curse_holds_slot(item);
    }
    if (you.species == SP_MUMMY)
        return item.base_type != OBJ_POTIONS && item.base_type != OBJ_FOOD;
    return true;
}

// Action classes beyond the item classes: equipped things, by what holds them.
enum
{
    // _action_class adds the same 17 to an item class to get these values, so the two must change
    // together.
    ACT_WIELDED = 17,
    ACT_WORN_ARMOUR = OBJ_ARMOUR + 17,
    ACT_WORN_JEWELLERY = OBJ_JEWELLERY + 17,
    ACT_WIELDED_ROD = OBJ_STAVES + 17,
    ACT_WIELDED_MISC = OBJ_MISCELLANY + 17,
};

static const char* const UNWIELD_LINE = "[Ctrl-L-Click] Unwield (w-)";

static int _action_class(const item_record& item, bool equipped, bool wielded)
{
    const int cls = item.base_type;
    // Tested before equipped, since a wielded item is equipped too. Food, potions and the like
    // keep their plain class in hand: their click still uses them, and the unwield line is added
    // to it.
    if (wielded)
    {
        // Rods have the staff class, so they must be caught before the next test, which would
        // offer only to unwield them.
        if (cls == OBJ_MISCELLANY || item_is_rod(item))
            return cls + 17;
        if (cls == OBJ_WEAPONS || cls == OBJ_ARMOUR || cls == OBJ_JEWELLERY || cls == OBJ_STAVES)
            return ACT_WIELDED;
        return cls;
    }
    if (equipped)
        return cls + 17;
    return cls;
}

// The "[L-Click] " action and the control-click line that goes with it.
static std::string _left_click_action(const item_record& item, int action, bool wielded)
{
    const std::string unwield = wielded ? std::string("\n") + UNWIELD_LINE : "";
    const std::string fire = is_throwable(&you, item, false) ? "\n[Ctrl-L-Click] Fire (f)" : "";
    const std::string wield_line = "\n[Ctrl-L-Click] Wield (w)";
    const bool vampire = species_lives_on_blood(you.species);

    switch (action)
    {
    case OBJ_WEAPONS:
    case OBJ_STAVES:
        return "Wield (w)" + fire;
    case OBJ_MISSILES:
        if (wielded)
            return "Fire (f)" + unwield;
        // Wielding ammunition is offered only for the stones and arrows that these two memorised
        // spells work on.
        if ((item.sub_type == MI_STONE && spell_is_memorised(SPELL_SANDBLAST))
            || (item.sub_type == MI_ARROW && spell_is_memorised(SPELL_STICKS_TO_SNAKES)))
        {
            return "Fire (f)" + wield_line;
        }
        return "Fire (f)";
    case OBJ_ARMOUR:
        return "Wear (W)";
    case OBJ_WANDS:
        return "Evoke (V)" + unwield;
    case OBJ_FOOD:
        if (wielded)
            return "Eat (e)" + unwield;
        if (item.sub_type == FOOD_CHUNK && spell_is_memorised(SPELL_SUBLIMATION_OF_BLOOD))
            return "Eat (e)" + wield_line;
        return "Eat (e)";
    case OBJ_SCROLLS:
        return "Read (r)" + unwield;
    case OBJ_JEWELLERY:
        return "Put on (P)";
    case OBJ_POTIONS:
        if (wielded)
            return "Quaff (q)" + unwield;
        if (type_is_identified(item) && is_blood_potion(item)
            && spell_is_memorised(SPELL_SUBLIMATION_OF_BLOOD))
        {
            return "Quaff (q)" + wield_line;
        }
        return "Quaff (q)";
    case OBJ_BOOKS:
        // These books are read; for any other identified book the click memorises a spell from it.
        if (!type_is_identified(item) || item.sub_type == BOOK_MANUAL
            || item.sub_type == BOOK_DESTRUCTION)
        {
            return "Read (r)" + unwield;
        }
        return "Memorise (M)" + unwield;
    case OBJ_MISCELLANY:
        // A deck has to be in hand before a card can be drawn, so the first click wields it; once
        // wielded, it comes here as ACT_WIELDED_MISC.
        return is_deck(item) ? "Wield (w)" : "Evoke (V)";
    case OBJ_CORPSES:
    {
        std::string text = vampire ? "Drink blood (e)" : "";
        if (wielded)
            text += std::string(vampire ? "\n" : "") + UNWIELD_LINE;
        return text;
    }
    case ACT_WIELDED:
        return "Unwield (w-)" + fire;
    case ACT_WORN_ARMOUR:
        return "Take off (T)";
    case ACT_WORN_JEWELLERY:
        return "Remove (R)";
    case ACT_WIELDED_ROD:
        return std::string("Evoke (v)\n") + UNWIELD_LINE;
    case ACT_WIELDED_MISC:
        return std::string(is_deck(item) ? "Draw a card (v)\n" : "Evoke (v)\n") + UNWIELD_LINE;
    default:
        return "Use";
    }
}

void InventoryRegion::pack_tooltip(const inventory_cell& cell, const item_record& item,
                                   bool actions_offered, std::string& tip) const
{
    tip = item_name(item, DESC_INVENTORY_EQUIP);
    if (!actions_offered)
        return;

    const bool equipped = cell.cell_flags & INVCELL_EQUIPPED;
    // The test against -1 keeps an empty weapon slot from matching a cell whose index is -1.
    const bool wielded = you.equip[EQ_WEAPON] != -1 && you.equip[EQ_WEAPON] == cell.item_index;

    if (tile_item_usable(item, equipped))
        tip += "\n[L-Click] "
               + _left_click_action(item, _action_class(item, equipped, wielded), wielded);

    // tile_item_usable turns skeletons down, so they get no left-click line above; wielding one
    // for the bone spell is offered here instead.
    if (item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_SKELETON)
    {
        if (wielded)
            tip += "\n[Ctrl-L-Click] Unwield";
        else if (spell_is_memorised(SPELL_BONE_SHARDS))
            tip += "\n[Ctrl-L-Click] Wield (w)";
    }

    tip += "\n[R-Click] Info";
    // Drop is withheld only while a curse holds the item in place: a cursed ring being worn has no
    // such line, the same ring loose in the pack has it.
    if (!(equipped && curse_holds_slot(item) && item_cursed(item)))
        tip += "\n[Shift-L-Click] Drop (d)";
}

void InventoryRegion::floor_tooltip(const inventory_cell& cell, const item_record& item,
                                    bool actions_offered, std::string& tip) const
{
    // Cleared because the text is built by appending; whatever the caller passed in would
    // otherwise come first.
    tip.clear();
    if (cell.click_key)
    {
        tip += cell.click_key;
        tip += " - ";
    }
    tip += item_name(item, DESC_NOCAP_A);
    if (!actions_offered)
        return;

    tip += "\n[L-Click] Pick up (g)";
    const bool vampire = species_lives_on_blood(you.species);
    if (item.base_type == OBJ_CORPSES && item.sub_type != CORPSE_SKELETON && !food_is_rotten(item))
    {
        tip += "\n[Shift-L-Click] ";
        // For a corpse, plus is the monster type, which decides whether blood can be bottled from
        // it.
        tip += can_bottle_blood_from_corpse(item.plus) ? "Bottle blood" : "Chop up";
        tip += " (c)";
        if (vampire)
            tip += "\n\n[Shift-R-Click] Drink blood (e)";
    }
    if (item.base_type == OBJ_FOOD && you.is_undead != US_FULLY_UNDEAD && !vampire)
        tip += "\n[Shift-R-Click] Eat (e)";
}

bool InventoryRegion::tooltip_text(std::string& tip)
{
    if (m_cursor == NO_CURSOR)
        return false;
    const int i = cursor_cell_index();
    if (i >= static_cast<int>(cells.size()) || cells[i].is_vacant())
        return false;
    const inventory_cell& cell = cells[i];
    const item_record& item = cell_item(cell);
    if (!is_valid_item(item))
        return false;

    // The action lines appear only when a click would really run them: on_mouse_event returns a
    // cell's key before any action, and acts in command mode alone.
    const bool actions_offered = cell.click_key == 0 && mouse_mode == MOUSE_COMMAND;
    if (cell.cell_flags & INVCELL_FLOOR)
        floor_tooltip(cell, item, actions_offered, tip);
    else
        pack_tooltip(cell, item, actions_offered, tip);
    return true;
}
