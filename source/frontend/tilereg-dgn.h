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
#include "frontend/tilewords.h"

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

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    // Empties the view words only.
    void clear_contents() override;
    void after_resize() override;

    // Finishes the view window's pairs in place (flavour and marks) and copies
    // them (view size of yorel_view, in rows); null empties the view and
    // keeps the old origin.
    void load_cells(tile_word_pair* cells, int origin_x, int origin_y);
    // Moves a cursor slot; in the direction prompt the mouse cursor snaps to
    // the player's neighbour towards the cell. A move of the mouse cursor
    // forgets the last clicked cell.
    void set_cursor_slot(int slot, const coord_def& cell);
    coord_def cursor_slot(int slot) const;
    void clear_view_tags(int kind);
    void add_view_tag(int kind, const std::string& text, const coord_def& cell);
    void add_view_overlay(const coord_def& cell, int tile);
    void clear_view_overlays();
    bool in_window(const coord_def& cell) const;
    coord_def cell_to_pixel(const coord_def& cell) const;

    // For each view cell {foreground, background}, rows from the top, x
    // fastest; empty, or exactly 2 x mx x my words.
    std::vector<uint32_t> m_cell_words;
    coord_def m_window_origin; // the map cell of view cell (0, 0)
    coord_def m_cursor[VIEW_CURSOR_MAX];
    std::vector<view_tag> m_text_tags[VIEW_TAG_MAX];
    tile_buffer m_dungeon_quads;
    tile_buffer m_player_quads;
    tile_buffer m_main_quads;
    // The three buffers must be rebuilt before the next draw.
    bool m_pack_needed = true;
    std::vector<view_overlay> m_overlay_list;
};
