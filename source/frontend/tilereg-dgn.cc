/*
 * Keeps the state of the dungeon view and turns the mouse into key codes for the game. The view
 * update hands its words to load_cells or load_cell, which finish the backgrounds and store them
 * flat for the quad builder; cursors and overlays are kept beside them, and a change to any of
 * these sets m_pack_needed so the next draw rebuilds. Mouse events move the mouse cursor first and
 * then yield a key, and the tooltip and description read that cursor. The window origin links map
 * cells to view cells throughout, so it must match the loaded words.
 */
#include "frontend/tilereg-dgn.h"

#include <algorithm>
#include <cstdlib>

#include "actions/safety.h"
#include "config/macro.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tile_description.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-image.h"
#include "help/describe_print.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "religion/religion.h"
#include "travel/interlevel.h"
#include "travel/travel_pathfind.h"
#include "view/directn.h"
#include "view/look_description.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10184 $");

// Marks a cursor slot as empty. Code that uses a slot's cell compares with this value first.
const coord_def NO_CURSOR(-1, -1);

// Until the first load_cells the window starts at map cell (0, 0) and holds no words, so load_cell
// does nothing and no cells are drawn.
DungeonRegion::DungeonRegion(ImageManager* im, FTFont* tag_font, int tile_x, int tile_y)
    : TileRegion(im, tag_font, tile_x, tile_y), m_dungeon_quads(&im->sheet(SHEET_DUNGEON)),
      m_player_quads(&im->sheet(SHEET_PLAYER)), m_main_quads(&im->sheet(SHEET_MAIN))
{
    m_window_origin = coord_def(0, 0);
    for (coord_def& c : m_cursor)
        c = NO_CURSOR;
}

DungeonRegion::~DungeonRegion() = default;

// Returns the key the event stands for, or 0 when it gives none. The order matters: the cursor is
// moved before last_clicked_grid is written, because moving it resets that field.
int DungeonRegion::on_mouse_event(const MouseInput& event)
{
    // Done for every event, even one outside the region, so a label does not linger after the
    // pointer has left.
    clear_view_tags(VIEW_TAG_HOVER);
    if (!inside(event.x, event.y))
        return 0;

    if (mouse_mode == MOUSE_PASSIVE && event.kind == MOUSE_PRESS && event.button == MOUSE_LEFT)
    {
        // In this mode the cursor does not follow the pointer, so the click reports the cell where
        // the cursor already stood.
        you.last_clicked_grid = m_cursor[VIEW_CURSOR_MOUSE];
        return MOUSE_KEY_CLICK;
    }
    if (mouse_mode == MOUSE_PASSIVE || mouse_mode == MOUSE_ANY_KEY
        || mouse_mode == MOUSE_MACRO_EDIT)
        return 0;

    // The cell is worked out on the border too, so the cursor follows the
    // pointer to the view's edge.
    int col, row;
    const bool on_grid = pixel_to_cell(event.x, event.y, col, row);
    // Only an index relative to the window comes from the pixel; adding the origin makes it a map
    // cell.
    const coord_def cell = coord_def(col, row) + m_window_origin;
    set_cursor_slot(VIEW_CURSOR_MOUSE, cell);
    // Must follow set_cursor_slot, which clears the flag. In the direction prompt the cursor is
    // snapped beside the player and is not under the pointer, so it must not shift when the view
    // scrolls.
    m_mouse_cursor_at_pointer = mouse_mode != MOUSE_DIRECTION;

    if (event.kind == MOUSE_MOVE)
    {
        // The label needs no rebuild of the quads, since labels are laid out anew at each draw.
        // Plain floor gets none.
        const std::string text = terse_cell_description(cell);
        if (text != "floor")
            add_view_tag(VIEW_TAG_HOVER, text, cell);
    }
    // The border has now served the cursor and the label; from here on only a real cell may give a
    // key.
    if (!on_grid)
        return 0;

    if (mouse_mode == MOUSE_TARGETING || mouse_mode == MOUSE_DIRECTION
        || mouse_mode == MOUSE_TARGET_PATH)
    {
        // A prompt wants each movement so it can redraw its aim, while command mode below reacts
        // to presses alone.
        if (event.kind == MOUSE_MOVE)
            return MOUSE_KEY_MOVE;
        if (event.kind == MOUSE_PRESS && event.button == MOUSE_LEFT && in_window(cell))
        {
            // The direction prompt's cursor has snapped to a neighbour.
            you.last_clicked_grid = m_cursor[VIEW_CURSOR_MOUSE];
            return MOUSE_KEY_CLICK;
        }
        return 0;
    }

    if (mouse_mode != MOUSE_COMMAND || event.kind != MOUSE_PRESS)
        return 0;

    // Also keeps hover_description quiet about this cell until the cursor moves to another one.
    you.last_clicked_grid = m_cursor[VIEW_CURSOR_MOUSE];
    const bool shift = event.modifiers & KEY_MOD_SHIFT;
    if (cell != you.pos())
    {
        if (event.button == MOUSE_RIGHT)
        {
            describe_cell(cell);
            return MOUSE_KEY_CMD;
        }
        if (event.button == MOUSE_LEFT)
            return travel_click_key(cell, event);
        return 0;
    }

    // On the player's own cell a click stands for the command's key, so the game handles it as if
    // typed: pick up, or with Shift use what the player stands on.
    if (event.button == MOUSE_LEFT)
    {
        if (!shift)
            return 'g';
        const int feat = grd(cell);
        switch (grid_stair_direction(feat))
        {
        case CMD_GO_UPSTAIRS:
            return '<';
        case CMD_GO_DOWNSTAIRS:
            return '>';
        default:
            break;
        }
        // Reached only when the feature is not a stair. An altar the player cannot worship at
        // gives no key, in step with the tooltip, which does not offer prayer there.
        if (is_altar(feat) && player_can_worship(altar_feature_god(feat)))
            return 'p';
        return 0;
    }
    if (event.button == MOUSE_RIGHT)
    {
        if (!shift)
            return '%';
        // Without a god there is no religion screen to ask for, so the press is ignored.
        return you.religion != GOD_NO_GOD ? '^' : 0;
    }
    return 0;
}

// The first cell of the travel path from the player to the cell; (0, 0)
// when there is none.
static coord_def first_step_towards(const coord_def& cell)
{
    // This searches for a path at each call, including when a tooltip is asked for.
    travel_pathfind path;
    path.set_endpoints(you.pos(), cell);
    return path.pathfind(-1);
}

// The text has to match what on_mouse_event and travel_click_key do with the same click; change
// them together. It covers three cases: the player's own cell, a neighbour, and anything farther.
bool DungeonRegion::tooltip_text(std::string& tip)
{
    const coord_def cell = m_cursor[VIEW_CURSOR_MOUSE];
    // The map test guards the grid lookups below, since the cursor may lie on a part of the window
    // beyond the level's edge.
    if (mouse_mode != MOUSE_COMMAND || cell == NO_CURSOR || !map_bounds(cell))
        return false;

    // Names are joined as plain text: a ghost's name is the dead player's.
    if (cell == you.pos())
    {
        tip = std::string(you.your_name) + " (" + species_abbreviation(you.species)
              + job_abbreviation(you.job) + ")";
        // The hint appears only when something lies here, though the click sends its key either
        // way.
        if (igrd(cell) != NON_ITEM)
            tip += "\n[L-Click] Pick up items (g)";

        const int feat = grd(cell);
        const command_type dir = grid_stair_direction(feat);
        if (dir != CMD_NO_CMD)
        {
            tip += "\n[Shift-L-Click] ";
            // Shops and gates are entered with the stair keys, so they are told apart only for the
            // wording.
            if (feat == DNGN_ENTER_SHOP)
                tip += "enter shop";
            else if (is_gate(feat))
                tip += "enter gate";
            else
                tip += "use stairs";
            tip += dir == CMD_GO_DOWNSTAIRS ? " (>)" : " (<)";
        }
        else if (is_altar(feat) && player_can_worship(altar_feature_god(feat)))
            tip += "\n[Shift-L-Click] pray on altar (p)";

        tip += "\n[R-Click] Overview (%)";
        if (you.religion != GOD_NO_GOD)
            tip += "\n[Shift-R-Click] Religion (^)";
        return true;
    }

    const coord_def d = cell - you.pos();
    // Diagonal neighbours count as adjacent: offsets (1, -1) pass, (2, 0) does not.
    if (std::abs(d.x) <= 1 && std::abs(d.y) <= 1)
    {
        tip.clear();
        if (!grid_is_solid_at(cell))
        {
            // The cell holds an index into menv, so NON_MONSTER must be ruled out before it is
            // used. A friendly monster reads as a move, not an attack.
            const int m = mgrd(cell);
            if (m == NON_MONSTER || monster_is_friendly(menv[m]))
                tip = "[L-Click] Move\n";
            else
                tip = menv[m].name(DESC_CAP_A, false) + "\n[L-Click] Attack\n";
        }
        tip += "[R-Click] Describe";
        return true;
    }

    // Farther away a click travels; with a hostile monster in view it takes
    // one step of the way (a far monster is reached, and then attacked, a
    // click at a time), and the tip says so.
    tip.clear();
    if (!grid_is_solid_at(cell))
    {
        // The same safety test as in travel_click_key. The bounds test comes before the path
        // search because travel_click_key refuses such a cell too, and no step is promised when no
        // path is found.
        if (check_player_safety(false, false, false, -1))
            tip = "[L-Click] Travel\n";
        else if (in_bounds(cell) && first_step_towards(cell) != coord_def(0, 0))
            tip = "[L-Click] One step closer\n";
    }
    tip += "[R-Click] Describe";
    return true;
}

// Returns false when there is nothing worth showing; the caller's text is cleared only in the
// plain floor case and is untouched by the first test.
bool DungeonRegion::hover_description(std::string& desc)
{
    const coord_def cell = m_cursor[VIEW_CURSOR_MOUSE];
    if (mouse_mode != MOUSE_COMMAND || cell == NO_CURSOR || !map_bounds(cell)
        || !player_sees_cell(cell) || cell == you.last_clicked_grid)
    {
        return false;
    }

    description_parts record;
    cell_description_info(cell, record, true);
    description_layout layout;
    // Laid out to the size of the message area, not to that of the view.
    layout.width = yorel_view.msg_size.x;
    layout.height = yorel_view.msg_size.y;
    lay_out_description(layout, record);
    finish_description_text(layout, desc);

    if (desc == "Floor.")
    {
        desc.clear();
        return false;
    }
    return true;
}

// Gives 0 for a cell that is not the player's or a neighbour's, which travel_click_key takes as
// the sign to travel. With the player at (10, 10), a click on (11, 9) has offset (1, -1) and gives
// 'u'. The numbers in the last column are ASCII control codes, a letter's place in the alphabet: 2
// is Ctrl-B and 21 is Ctrl-U.
int direction_key_for_cell(const coord_def& cell, const MouseInput& event)
{
    // Offsets from the player (y grows south): plain, with Shift, with Ctrl.
    static const struct
    {
        int dx, dy;
        int plain, shift, ctrl;
    } keys[] = {
        {-1, 1, 'b', 'B', 2},   {0, 1, 'j', 'J', 10},  {1, 1, 'n', 'N', 14},
        {-1, 0, 'h', 'H', 8},   {0, 0, '.', '5', 'X'}, {1, 0, 'l', 'L', 12},
        {-1, -1, 'y', 'Y', 25}, {0, -1, 'k', 'K', 11}, {1, -1, 'u', 'U', 21},
    };
    const coord_def d = cell - you.pos();
    for (const auto& k : keys)
    {
        if (d.x != k.dx || d.y != k.dy)
            continue;
        // Shift is tested first and wins when both modifiers are held.
        if (event.modifiers & KEY_MOD_SHIFT)
            return k.shift;
        if (event.modifiers & KEY_MOD_CTRL)
            return k.ctrl;
        return k.plain;
    }
    return 0;
}

int travel_click_key(const coord_def& cell, const MouseInput& event)
{
    if (!in_bounds(cell))
        return 0;
    // Next to the player a click is one step, or an attack on a monster there.
    if (const int key = direction_key_for_cell(cell, event))
        return key;

    // Starting the journey is done here and now; the returned key only reports that the click has
    // been dealt with.
    if (check_player_safety(false, false, false, -1))
    {
        start_travel(cell);
        return MOUSE_KEY_CMD;
    }

    // With a hostile monster in view the player only takes the first step of
    // the way, and must click again for the next.
    const coord_def next = first_step_towards(cell);
    if (next == coord_def(0, 0))
        return 0;
    // The step is next to the player, so it maps to a direction key, and held modifiers apply to
    // it as they would to a click on that neighbour.
    return direction_key_for_cell(next, event);
}

// Cursors, labels and overlays survive this. With no words stored, load_cell has nothing to update
// until load_cells runs again.
void DungeonRegion::clear_contents() { m_cell_words.clear(); }

void DungeonRegion::after_resize() {}

// Replaces the whole window. The caller's array must hold view_size.x times view_size.y pairs and
// has its backgrounds rewritten in place. A null array empties the region and leaves the origin
// and cursors as they were.
void DungeonRegion::load_cells(tile_word_pair* cells, int origin_x, int origin_y)
{
    m_cell_words.clear();
    m_pack_needed = true;
    if (!cells)
        return;

    const int w = yorel_view.view_size.x;
    const int h = yorel_view.view_size.y;
    // The finishing pass wants the centre and takes half the view off again: with mx 17 and origin
    // 5 the centre is 13, and 13 - 8 leads back to 5.
    finish_view_vezaz(cells, origin_x + mx / 2, origin_y + my / 2);
    m_cell_words.assign(static_cast<size_t>(2 * w * h), 0);
    for (int i = 0; i < w * h; ++i)
    {
        // Foreground at the even index and background at the odd one; load_cell and build_quads
        // depend on the same layout.
        m_cell_words[2 * i] = cells[i].fg;
        m_cell_words[2 * i + 1] = cells[i].bg;
    }
    const coord_def origin(origin_x, origin_y);
    // A mouse cursor put there by the pointer names the map cell under it.
    // The pointer stays where it is on the screen when the view scrolls
    // (travel, a walk), so the cell under it moves with the origin; a stale
    // cell would give a tooltip and a cursor for a cell no longer there.
    if (m_mouse_cursor_at_pointer && m_cursor[VIEW_CURSOR_MOUSE] != NO_CURSOR
        && origin != m_window_origin)
    {
        // If the origin goes from (10, 10) to (11, 10), a cursor on (15, 12) becomes (16, 12) and
        // keeps its place on the screen. Written directly because set_cursor_slot would clear the
        // at-pointer flag and forget the last clicked cell.
        m_cursor[VIEW_CURSOR_MOUSE] += origin - m_window_origin;
        m_pack_needed = true;
    }
    // Stored last, since the shift above needs the old origin.
    m_window_origin = origin;
}

// Updates a single cell between full loads. The pair is a copy, so finishing its background leaves
// the caller's words raw.
void DungeonRegion::load_cell(const coord_def& cell, tile_word_pair pair)
{
    if (m_cell_words.empty() || !in_window(cell))
        return;
    const coord_def d = cell - m_window_origin;
    // The stored rows are view_size.x wide while in_window goes by mx. A column past the row's end
    // would otherwise land in the next row.
    if (d.x >= yorel_view.view_size.x)
        return;
    // With rows of 17, the offset (3, 2) is cell 2 * 17 + 3 = 37, so its words are at 74 and 75.
    const size_t at = 2 * (static_cast<size_t>(d.y) * yorel_view.view_size.x + d.x);
    // The view may have grown since the words were loaded, and then the cell has no place among
    // them.
    if (at + 1 >= m_cell_words.size())
        return;
    finish_view_cell(pair.bg, cell);
    m_cell_words[at] = pair.fg;
    m_cell_words[at + 1] = pair.bg;
    m_pack_needed = true;
}

// One step from the player towards the cell, for the direction prompt: along
// an axis when the other offset is below tan(22.5 degrees) of it, else
// diagonally.
static coord_def _step_towards(const coord_def& cell)
{
    const coord_def d = cell - you.pos();
    const int ax = std::abs(d.x);
    const int ay = std::abs(d.y);
    coord_def step(0, 0);
    // Integer form of the angle test. Offset (5, 2) compares 2000 with 2070 and goes straight
    // along x; (5, 3) compares 3000 with 2070 and goes diagonally. For the player's own cell no
    // branch applies, so the step stays (0, 0).
    if (ay * 1000 < ax * 414)
        step.x = d.x > 0 ? 1 : -1;
    else if (ax * 1000 < ay * 414)
        step.y = d.y > 0 ? 1 : -1;
    else if (d.x != 0)
        step = coord_def(d.x > 0 ? 1 : -1, d.y > 0 ? 1 : -1);
    return you.pos() + step;
}

void DungeonRegion::set_cursor_slot(int slot, const coord_def& cell)
{
    ASSERT(slot >= 0 && slot < VIEW_CURSOR_MAX);
    coord_def target = cell;
    // Cleared even when the cell turns out unchanged: a cursor set by code names a map cell and
    // must stay on it when the view scrolls. on_mouse_event sets the flag again for the pointer.
    if (slot == VIEW_CURSOR_MOUSE)
        m_mouse_cursor_at_pointer = false;
    if (slot == VIEW_CURSOR_MOUSE && mouse_mode == MOUSE_DIRECTION && cell != NO_CURSOR)
        target = _step_towards(cell);
    // Compared after snapping, so in the direction prompt a pointer moving within one direction
    // causes no rebuild and keeps the last clicked cell.
    if (m_cursor[slot] == target)
        return;
    m_cursor[slot] = target;
    m_pack_needed = true;
    // A moved cursor makes the old click stale, which lets hover_description speak about that cell
    // again.
    if (slot == VIEW_CURSOR_MOUSE)
        you.last_clicked_grid = coord_def(0, 0);
}

coord_def DungeonRegion::cursor_slot(int slot) const
{
    ASSERT(slot >= 0 && slot < VIEW_CURSOR_MAX);
    return m_cursor[slot];
}

void DungeonRegion::clear_view_tags(int kind)
{
    ASSERT(kind >= 0 && kind < VIEW_TAG_MAX);
    m_text_tags[kind].clear();
}

void DungeonRegion::clear_view_tags_at(int kind, const coord_def& cell)
{
    ASSERT(kind >= 0 && kind < VIEW_TAG_MAX);
    std::vector<view_tag>& tags = m_text_tags[kind];
    // The remaining tags keep their order, which counts: where two share a cell, the label layout
    // shows the earlier one.
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [&cell](const view_tag& tag) { return tag.cell == cell; }),
               tags.end());
}

// Tags pile up, even on the same cell, until cleared. No rebuild is requested, as labels are not
// part of the quads.
void DungeonRegion::add_view_tag(int kind, const std::string& text, const coord_def& cell)
{
    ASSERT(kind >= 0 && kind < VIEW_TAG_MAX);
    m_text_tags[kind].push_back(view_tag{text, cell});
}

void DungeonRegion::add_view_overlay(const coord_def& cell, int tile)
{
    view_overlay overlay;
    overlay.x = cell.x;
    overlay.y = cell.y;
    overlay.tile = tile;
    m_overlay_list.push_back(overlay);
    // Unlike labels, overlays are built into the main-sheet quads, so adding or clearing them
    // needs a rebuild to show.
    m_pack_needed = true;
}

void DungeonRegion::clear_view_overlays()
{
    m_overlay_list.clear();
    m_pack_needed = true;
}

bool DungeonRegion::in_window(const coord_def& cell) const
{
    const coord_def d = cell - m_window_origin;
    // The far edges are excluded: with origin 5 and mx 17, columns 5 to 21 are inside.
    return d.x >= 0 && d.x < mx && d.y >= 0 && d.y < my;
}

// Gives the cell's top left corner on the screen. It does not test in_window, so a cell outside
// yields a point beyond the view's edge.
coord_def DungeonRegion::cell_to_pixel(const coord_def& cell) const
{
    return coord_def(bx + px + (cell.x - m_window_origin.x) * dx,
                     by + py + (cell.y - m_window_origin.y) * dy);
}
