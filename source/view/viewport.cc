/*
 * Divides the text screen into map view, status panel, monster list and messages, and decides
 * which map cell the view centres on. layout_view runs the chain: lay_out_text_screen works out
 * two candidate layouts and copies one into the geometry, the front end applies its own, and
 * reset_view_geometry rebuilds the buffer from the final size and centres on the player. After
 * that set_view_centre keeps the centre, the sight windows and the last player position in step
 * with each other. The two map corner functions read the shared yorel_view, so they depend on a
 * layout having run.
 */
#include "view/viewport.h"

#include <algorithm>
#include <climits>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "player/player.h"

REVISION("$Rev: 10484 $");

// The status panel's width and its heights without and with the gold and
// turns line.
static constexpr int HUD_WIDTH = 42;
static constexpr int HUD_HEIGHT = 12;
static constexpr int MIN_VIEW = 17;
static constexpr int MIN_MSG_HEIGHT = 7;
static constexpr int MIN_MLIST_WIDTH = 25;

// A maximum below the current value shrinks it: 17 grown by 0 up to 15 gives 15. The layouts rely
// on this to hold the view to its size options even below MIN_VIEW.
void grow_up_to(int& value, int amount, int maximum) { value = std::min(value + amount, maximum); }

int string_display_width(const std::string& text)
{
    if (yorel_state.text_width_hook)
        return yorel_state.text_width_hook(text);
    return static_cast<int>(text.size());
}

// One axis of the scroll rules: the new centre coordinate for the cell
// coordinate c, the old centre o, the half size and the margin option.
static int scrolled_centre(int c, int o, int half, int margin_option, bool locked)
{
    if (locked)
        return c;
    // A margin wider than the room beside the line-of-sight square would
    // push the square off the view; a view 17 wide gets none.
    const int margin = std::min(margin_option, half - LOS_RADIUS);
    // The sight square reaches past the near edge less the margin, so the centre moves back just
    // far enough to restore the margin.
    if (c - LOS_RADIUS < o + margin - half)
        return half + c - margin - LOS_RADIUS;
    // With half 16, margin 2, LOS_RADIUS 8 and old centre 40, a player at 54 sees up to 62, beyond
    // 16 + 40 - 2 = 54. The centre becomes 54 + 8 + 2 - 16 = 48, and the view then ends at 64, two
    // cells past the sight square.
    if (half + o - margin < c + LOS_RADIUS)
        return c + LOS_RADIUS + margin - half;
    return o;
}

void set_view_centre(view_geometry& view, const coord_def& cell, bool forced)
{
    if (forced)
        view.vgrdc = cell;
    else
    {
        // The old centre is kept because both axes are overwritten before the tests below compare
        // against it.
        const coord_def old = view.vgrdc;
        view.vgrdc.x = scrolled_centre(cell.x, old.x, view.view_half.x, options.scroll_margin_x,
                                       options.view_lock_x);
        view.vgrdc.y = scrolled_centre(cell.y, old.y, view.view_half.y, options.scroll_margin_y,
                                       options.view_lock_y);

        if (view.vgrdc != old && options.center_on_scroll)
            view.vgrdc = cell;

        // A diagonal step that scrolls the view on one axis only scrolls it
        // diagonally with the player.
        if (!options.center_on_scroll && options.symmetric_scroll && !options.view_lock_x
            && !options.view_lock_y && distance_squared(cell, view.last_player_pos) == 2
            && distance_squared(view.vgrdc, old) == 1)
        {
            // A player stepping from (10,10) to (11,11) while the centre went from (20,20) to
            // (21,20) gets the centre (21,21).
            view.vgrdc = old + (cell - view.last_player_pos);
        }
    }

    const coord_def radius(LOS_RADIUS, LOS_RADIUS);
    view.los_min = cell - radius;
    view.los_max = cell + radius;
    // view_pos + view_half is the screen position of the centre cell; adding the player's distance
    // from the centre gives the player's own screen position. This needs the final vgrdc, so it
    // comes after the scrolling.
    view.view_los_min = view.view_pos + view.view_half + (cell - view.vgrdc) - radius;
    view.view_los_max = view.view_los_min + radius + radius;
    view.last_player_pos = cell;
}

// The two checks name the shifted centre and the player cell as c.
#define VIEW_CHECK(cond, text)                                                                     \
    do                                                                                             \
    {                                                                                              \
        if (!(cond))                                                                               \
            assertion_failed(text, __FILE__, __LINE__);                                            \
    } while (false)

void shift_view_with_player(const coord_def& new_pos)
{
    // The offset comes from you.pos(), so this must be called while the player still stands on the
    // old cell.
    const coord_def offset = new_pos - you.pos();
    const coord_def old_centre = yorel_view.vgrdc;
    yorel_view.vgrdc += offset;
    // Set before the call so that the step measured there is 0 and the symmetric scroll adds no
    // second shift. Centre and player have moved by the same amount, so the margin tests give the
    // same answer as before the move.
    yorel_view.last_player_pos = new_pos;
    set_view_centre(yorel_view, new_pos, false);
    VIEW_CHECK(yorel_view.vgrdc == offset + old_centre, "yorel_view.vgrdc == offset + c");
    VIEW_CHECK(yorel_view.last_player_pos == new_pos, "last_player_pos == c");
}

void reset_view_geometry(view_geometry& view)
{
    view.view_half = coord_def(view.view_size.x / 2, view.view_size.y / 2);
    // Each side is clamped on its own, since two negative sizes would multiply to a positive
    // count.
    const int cells = std::max(0, view.view_size.x) * std::max(0, view.view_size.y);
    view.view_buffer.assign(cells, view_screen_cell());
    set_view_centre(view, you.pos(), true);
}

namespace
{
// One candidate layout; -1 marks a position not placed.
struct text_layout
{
    coord_def view_pos{-1, -1}, view_size{MIN_VIEW, MIN_VIEW};
    coord_def hudp{-1, -1}, hud_size;
    coord_def msg_pos{-1, -1}, msg_size{0, MIN_MSG_HEIGHT};
    coord_def mlist_pos{-1, -1}, mlist_size{MIN_MLIST_WIDTH, 0};
    int gutter = 2;
    bool valid = false;
};
} // namespace

// An odd size has a true middle cell, which the half size (17 / 2 = 8) then points at.
static int odd(int size) { return size % 2 == 0 ? size - 1 : size; }

// The monster list under the status panel, the messages below both.
static text_layout normal_layout(const coord_def& term_pos, int W, int H, int hud_height)
{
    text_layout l;
    l.hud_size = coord_def(HUD_WIDTH, hud_height);
    // 61 is MIN_VIEW, the gutter of 2 and HUD_WIDTH together (17 + 2 + 42). A narrower screen gets
    // the layout back invalid, with its positions still -1.
    if (W < 61)
        return l;

    int& vw = l.view_size.x;
    int& vh = l.view_size.y;
    int& lw = l.mlist_size.x;
    int& lh = l.mlist_size.y;
    int& mh = l.msg_size.y;
    const int ph = hud_height;

    // The view takes spare columns first, then the gutter up to 4, then the list. With W 80 and a
    // view limit of 33: vw 33, gutter 4, and lw 42 + 1 = 43, which adds up to 80.
    grow_up_to(vw, W - 61, options.view_max_width);
    vw = odd(vw);
    lw = HUD_WIDTH;
    grow_up_to(lw, W - vw - l.gutter - HUD_WIDTH, HUD_WIDTH);
    grow_up_to(l.gutter, W - vw - 2 - std::max(HUD_WIDTH, lw), 4);
    grow_up_to(lw, W - vw - l.gutter - std::max(HUD_WIDTH, lw), INT_MAX);
    l.msg_size.x = W - 1;

    if (H - ph - lh - MIN_MSG_HEIGHT < 0 || H - vh - MIN_MSG_HEIGHT < 0)
        return l;
    grow_up_to(vh, H - vh - MIN_MSG_HEIGHT, options.view_max_height);
    vh = odd(vh);
    if (options.classic_hud)
    {
        lh = 0;
        grow_up_to(mh, std::min(H - vh - MIN_MSG_HEIGHT, H - ph - MIN_MSG_HEIGHT),
                   options.msg_max_height);
    }
    else
    {
        grow_up_to(lh, H - ph - MIN_MSG_HEIGHT, options.mlist_min_height);
        grow_up_to(mh, std::min(H - vh - MIN_MSG_HEIGHT, H - ph - lh - MIN_MSG_HEIGHT),
                   options.msg_max_height);
        // Rows that neither the list's minimum nor the messages took go to the list, so panel,
        // list and messages add up to H.
        lh += H - ph - lh - mh;
    }

    l.view_pos = term_pos;
    l.msg_pos = coord_def(term_pos.x, term_pos.y + std::max(vh, ph + lh));
    l.hudp = coord_def(term_pos.x + l.gutter + vw, term_pos.y);
    l.mlist_pos = coord_def(l.hudp.x, term_pos.y + ph);
    l.valid = true;
    return l;
}

// The monster list left of the view, the panel right of it.
static text_layout alternate_layout(const coord_def& term_pos, int W, int H, int hud_height)
{
    text_layout l;
    l.hud_size = coord_def(HUD_WIDTH, hud_height);

    int& vw = l.view_size.x;
    int& vh = l.view_size.y;
    int& lw = l.mlist_size.x;
    int& lh = l.mlist_size.y;
    int& g = l.gutter;
    const int ph = hud_height;

    grow_up_to(vw, 12, options.view_max_width);
    // What is left of the width once the narrowest list, the panel, the gutter, the view and one
    // column between list and view are paid for.
    const int extra = W - HUD_WIDTH - g - MIN_MLIST_WIDTH - vw - 1;
    if (extra < 0)
        return l;
    // Half the spare width goes to the list before the view grows. With W 120 and a view limit of
    // 33: extra is 21, lw 35, vw 33, then lw takes the remaining 7 and is 42; 42 + 1 + 33 + 2 + 42
    // = 120.
    grow_up_to(lw, extra / 2, HUD_WIDTH);
    grow_up_to(vw, W - HUD_WIDTH - g - vw - lw - 1, options.view_max_width);
    vw = odd(vw);
    grow_up_to(lw, W - HUD_WIDTH - g - lw - vw - 1, HUD_WIDTH);
    grow_up_to(g, W - HUD_WIDTH - g - vw - lw - 1, 4);
    l.msg_size.x = W - 1;

    if (H - std::max({vh, ph, lh}) - MIN_MSG_HEIGHT < 0)
        return l;
    grow_up_to(vh, H - MIN_MSG_HEIGHT - std::max({vh, ph, 0}), options.view_max_height);
    vh = odd(vh);
    // The messages get all rows below the view here; msg_max_height plays no part in this layout.
    l.msg_size.y = H - vh;
    lh = vh;

    l.mlist_pos = term_pos;
    l.view_pos = coord_def(term_pos.x + lw + 1, term_pos.y);
    l.msg_pos = coord_def(term_pos.x, term_pos.y + vh);
    l.hudp = coord_def(l.view_pos.x + g + vw, term_pos.y);
    l.valid = true;
    return l;
}

void lay_out_text_screen(view_geometry& view, int width, int height)
{
    view.term_size = coord_def(width, height);
    const int hud_height = HUD_HEIGHT + (options.show_gold_turns ? 1 : 0);

    const text_layout normal = normal_layout(view.term_pos, width, height, hud_height);
    const text_layout alternate = alternate_layout(view.term_pos, width, height, hud_height);
    const text_layout& chosen =
        options.mlist_allow_alternate_layout && !options.classic_hud && alternate.valid ? alternate
                                                                                        : normal;

    view.view_pos = chosen.view_pos;
    view.view_size = chosen.view_size;
    view.hudp = chosen.hudp;
    view.hud_size = chosen.hud_size;
    view.msg_pos = chosen.msg_pos;
    view.msg_size = chosen.msg_size;
    view.mlist_pos = chosen.mlist_pos;
    view.mlist_size = chosen.mlist_size;
}

void layout_view(view_geometry& view)
{
    lay_out_text_screen(view, screen_columns(), screen_rows());
    // The window front end places every panel in a region of its own: this
    // also leaves no position unset on a screen too small for either text
    // layout.
    set_vezaz_view_geometry(view);
    // Comes last because the buffer and half size are derived from the final view_size.
    reset_view_geometry(view);
}

void relayout_after_resize(bool redraw)
{
    // Cleared before the work, so a resize flagged while the hook or layout runs stays pending.
    yorel_state.terminal_resized = false;
    if (yorel_state.resize_handler_hook)
        yorel_state.resize_handler_hook();
    else
        layout_view(yorel_view);
    if (redraw)
        redraw_screen();
}

static coord_def clamped_to_map(const coord_def& c)
{
    return coord_def(std::clamp(c.x, 0, GXM - 1), std::clamp(c.y, 0, GYM - 1));
}

// Near the map's edge the rectangle is smaller than the view: centre 5 with half 16 gives -11,
// clamped to 0.
coord_def view_map_top_left() { return clamped_to_map(yorel_view.vgrdc - yorel_view.view_half); }

coord_def view_map_bottom_right()
{
    return clamped_to_map(yorel_view.vgrdc + yorel_view.view_half);
}
