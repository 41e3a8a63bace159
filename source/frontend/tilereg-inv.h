// The inventory panel: the pack and the items on the player's cell as tiles,
// beside the dungeon view. Each cell shows a slot background (or the level's
// floor under floor items), the item's tile and marks for its state; the cell
// under the pointer gets a cursor and a name label. Presses on a cell run item
// commands, and the region offers a tooltip of the click actions and the
// item's description as hover text. The panel update (tilereg-inv-panel)
// decides what goes into which cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "frontend/tilebuf.h"
#include "frontend/tilereg.h"

struct item_record;

enum inventory_cell_flag : uint16_t
{
    INVCELL_SELECTED = 0x100,     // nothing sets it yet; drawn when a producer does
    INVCELL_TRIED = 0x200,        // the item's kind has been tried
    INVCELL_EQUIPPED = 0x400,     // the pack item is in an equipment slot
    INVCELL_FLOOR = 0x800,        // the floor part: an item on the map, or a vacant floor cell
    INVCELL_CURSED = 0x1000,      // cursed, and the curse is known
    INVCELL_CURSOR = 0x2000,      // the pointer is over the cell
    INVCELL_MELDED = 0x4000,      // equipped, but unusable in the player's form
    INVCELL_UNAVAILABLE = 0x8000, // a vacant pack cell beyond this layout's capacity
};

// One slot of the panel.
struct inventory_cell
{
    uint32_t tile_number = 0; // main-sheet tile of the item; 0 none
    // A pack slot 0..51, or for a floor cell an index into mitm; -1 vacant.
    int item_index = -1;
    int16_t shown_count = -1; // the number drawn on the cell; -1 none
    uint16_t cell_flags = 0;
    // Non-zero: a press returns this key instead of running an item command.
    char click_key = 0;
    uint32_t overlay_tile = 0; // main-sheet tile over the item (a brand); 0 none

    bool is_vacant() const { return item_index == -1; }
};

// What presses on the panel call. The region holds its own copy so that a
// test can see which command a press reaches without running it.
struct inventory_click_actions
{
    void (*use_item)(int slot);
    void (*drop_item)(int slot);
    void (*wield_item)(int slot);
    void (*pick_up_item)(int index);
    void (*butcher_item)(int index);
    void (*eat_floor_item)(int index);
    // The full description screen; the flag allows inscribing.
    void (*describe_item)(item_record& item, bool carried);
};

// The item commands of the game.
inventory_click_actions default_inventory_click_actions();

class InventoryRegion : public TileRegion
{
public:
    InventoryRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y);
    ~InventoryRegion() override;

    // Copies of the cells; the buffers are rebuilt at the next draw.
    void set_cells(int count, const inventory_cell* new_cells);
    // Appends vacant cells until the index exists, then stores the cell there.
    void replace_cell(int index, const inventory_cell& cell);
    // Moves the cursor flag to the cell (NO_CURSOR: none). Moving to another
    // cell forgets the last pressed one, so its hover text comes back.
    void move_cursor(const coord_def& cell);
    // The cursor cell's index, row by row; the cursor must be set.
    int cursor_cell_index() const;

    // The click actions of the cell under the cursor and its name.
    bool tooltip_text(std::string& tip) override;
    // The terse description of the item under the cursor, laid out for the
    // message area; none just after a press on that cell.
    bool hover_description(std::string& desc) override;
    // Moves the cursor; in the main loop a left or right press on an item
    // runs its command and answers MOUSE_KEY_CMD.
    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    // Empties the cells and the buffers; the cursor stays.
    void clear_contents() override;
    // A fresh flavour byte for every cell, from the game's generator.
    void after_resize() override;

    // The two buffers from the cells, as draw does when needs_repack is set.
    void rebuild_buffers();
    // The item of a non-vacant cell: mitm for a floor cell, else the pack.
    item_record& cell_item(const inventory_cell& cell) const;
    // The name label's text for the cursor cell; empty when it has none,
    // and while a tooltip is drawn over the panel: the tooltip names the
    // item first, and its see-through box would let the label show through.
    std::string label_text() const;
    bool under_tooltip = false; // set by the framework at each redraw

    bool needs_repack = false;
    std::vector<inventory_cell> cells;
    std::vector<uint8_t> flavour;  // mx x my bytes, 0..254, chosen on resize
    tile_buffer background_buffer; // dungeon sheet: slot backgrounds, floor
    tile_buffer item_buffer;       // main sheet: everything over them
    coord_def m_cursor;
    inventory_click_actions actions;

private:
    // The count digits of a cell, at most 999.
    void add_count(int count, int x, int y);
    void add_digit(char digit, int x, int y, int ox, int oy);
    void pack_tooltip(const inventory_cell& cell, const item_record& item, bool actions_offered,
                      std::string& tip) const;
    void floor_tooltip(const inventory_cell& cell, const item_record& item, bool actions_offered,
                       std::string& tip) const;
};

// Whether a left press on the pack item does something worth offering in the
// tooltip.
bool tile_item_usable(const item_record& item, bool equipped);
// The curse of the item holds its equipment slot: every worn item and a
// wielded weapon or staff, but no other thing held in the hands.
bool curse_holds_slot(const item_record& item);
