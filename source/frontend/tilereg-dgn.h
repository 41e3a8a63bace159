// The dungeon view: the tiles of the map round the player, its cursors and
// its labels. The framework creates one and hands the game's calls on to it.
#pragma once

#include "foundation/coord.h"
#include "frontend/tilereg.h"

// An empty cursor slot.
extern const coord_def NO_CURSOR;

enum view_cursor_type
{
    VIEW_CURSOR_MOUSE = 0,
    VIEW_CURSOR_MARK = 1,
    VIEW_CURSOR_MAX
};

enum view_tag_type
{
    VIEW_TAG_MONSTER_NAME = 0,
    VIEW_TAG_MARKER = 1,
    VIEW_TAG_HOVER = 2,
    VIEW_TAG_MAX
};

// Interim: only the geometry and the cursor slots the key loop moves; the
// view words, labels, overlays, drawing and mouse handling are still to come.
class DungeonRegion : public TileRegion
{
public:
    DungeonRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y);

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;

    void set_cursor_slot(int slot, const coord_def& cell);
    coord_def cursor_slot(int slot) const;
    void clear_view_tags(int kind);

    coord_def m_cursor[VIEW_CURSOR_MAX];
};
