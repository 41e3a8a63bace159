// The dungeon view: the tiles of the map round the player, its cursors and
// its labels. The framework creates one and hands the game's calls on to it;
// the view update loads the view window's words into it every turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "frontend/tilebuf.h"
#include "frontend/tilereg.h"
#include "tiledefs/tilewords.h"

// An empty cursor slot.
extern const coord_def NO_CURSOR;

enum view_cursor_type
{
    VIEW_CURSOR_MOUSE = 0, // the cell under the pointer
    VIEW_CURSOR_MARK = 1,  // a cell the game points out
    VIEW_CURSOR_MAX
};

enum view_tag_type
{
    VIEW_TAG_MONSTER_NAME = 0, // emptied at every view update
    VIEW_TAG_MARKER = 1,       // the list of visible things, tutorial hints
    VIEW_TAG_HOVER = 2,        // what lies under the pointer
    VIEW_TAG_MAX
};

// A label drawn centred above a map cell.
struct view_tag
{
    std::string text;
    coord_def cell;
};

// A main-sheet tile laid over a map cell until the next view update (bolts,
// a rune put into its lock).
struct view_overlay
{
    int x = 0, y = 0;
    int tile = 0;
};

class DungeonRegion : public TileRegion
{
public:
    DungeonRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y);
    ~DungeonRegion() override;

    // What a mouse event over the view means, by mouse_mode: in the main
    // loop a press moves, attacks, travels, picks up, takes stairs, prays,
    // describes or shows the overview; in targeting a press picks the cell
    // and a motion moves the target. Every event first removes the hover
    // label; a motion adds one for what lies under the pointer.
    int on_mouse_event(const MouseInput& event) override;
    // Which click does what on the cell under the mouse.
    bool tooltip_text(std::string& tip) override;
    // The description of what lies on a cell in sight, laid out for the
    // message area; none for plain floor or the cell just clicked.
    bool hover_description(std::string& desc) override;
    // Rebuilds the quads when the view changed, draws the three sheets'
    // buffers, the berserk wash and the labels.
    void draw() override;
    // Empties the view words only.
    void clear_contents() override;
    void after_resize() override;

    // Finishes the view window's pairs in place (flavour and marks) and copies
    // them (view size of yorel_view, in rows); null empties the view and
    // keeps the old origin.
    void load_cells(tile_word_pair* cells, int origin_x, int origin_y);
    // Finishes and puts one map cell's pair in place when the view shows the
    // cell, as a full load would have done for it; nothing else changes.
    void load_cell(const coord_def& cell, tile_word_pair pair);
    // Moves a cursor slot; in the direction prompt the mouse cursor snaps to
    // the player's neighbour towards the cell. A move of the mouse cursor
    // forgets the last clicked cell.
    void set_cursor_slot(int slot, const coord_def& cell);
    coord_def cursor_slot(int slot) const;
    void clear_view_tags(int kind);
    // The labels of that kind over one cell only.
    void clear_view_tags_at(int kind, const coord_def& cell);
    void add_view_tag(int kind, const std::string& text, const coord_def& cell);
    void add_view_overlay(const coord_def& cell, int tile);
    void clear_view_overlays();
    bool in_window(const coord_def& cell) const;
    coord_def cell_to_pixel(const coord_def& cell) const;

    // Refills the three tile buffers from the view words, the cursor slots
    // and the overlays; nothing at all without view words.
    void build_quads();
    // The dungeon-sheet quads of one view cell: the floor under a feature,
    // the feature and the background marks.
    void add_background_quads(uint32_t bg, int x, int y);
    // The main-sheet quads of one view cell: an item or main-sheet figure and
    // the marks over it, in drawing order.
    void add_foreground_marks(uint32_t bg, uint32_t fg, int x, int y);
    // The tile at the cursor slot's cell, when the slot is set and the cell
    // lies in the window.
    void add_cursor_quad(int slot, int tile);
    // The label slots of this draw: slot (i, j) stands for the map cell
    // (i - 9, j - 9) from the player and holds a tag's text or null. Only the
    // first kind (hover, then marker, then monster name) that places a tag
    // in sight is shown.
    struct label_grid
    {
        static constexpr int SIZE = 19;
        const std::string* text[SIZE][SIZE] = {};
    };
    void lay_out_labels(label_grid& grid) const;
    // The map cell that label slot (i, j) stands for.
    coord_def label_cell(int i, int j) const;

    // For each view cell {foreground, background}, rows from the top, x
    // fastest; empty, or exactly 2 x mx x my words.
    std::vector<uint32_t> m_cell_words;
    coord_def m_window_origin; // the map cell of view cell (0, 0)
    coord_def m_cursor[VIEW_CURSOR_MAX];
    // The mouse slot was last set from the pointer over this view (not by
    // the minimap or a prompt), so it follows the view when it scrolls.
    bool m_mouse_cursor_at_pointer = false;
    std::vector<view_tag> m_text_tags[VIEW_TAG_MAX];
    tile_buffer m_dungeon_quads;
    tile_buffer m_player_quads;
    tile_buffer m_main_quads;
    // The three buffers must be rebuilt before the next draw.
    bool m_pack_needed = true;
    std::vector<view_overlay> m_overlay_list;
};

// The movement key for a click on the player's cell or a neighbour: the
// plain letter, the capital with Shift, the control code with Ctrl ('.', '5'
// and 'X' on the player's own cell); 0 for any other cell.
int direction_key_for_cell(const coord_def& cell, const MouseInput& event);
// A left click on a map cell in the main loop: a step (or an attack) next to
// the player; farther away travel when the player is safe, else the key of
// one step along the travel path (0 without a path). 0 outside the
// playable area.
int travel_click_key(const coord_def& cell, const MouseInput& event);
