// The view's scroll rules, the text layouts and the layout helpers.
#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/state.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "view/viewport.h"

// Each test starts from default options and a private 33 x 17 view centred on (40, 35), so the
// expected centres below can be worked out by hand. Tests of functions that work on the global
// yorel_view change that instead, and the fixture puts it back afterwards.
class ViewportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_view = yorel_view;
        set_default_options(options);
        // The half size is set by hand and has to agree with the size: 33 / 2 = 16 and 17 / 2 = 8.
        view.view_size = coord_def(33, 17);
        view.view_half = coord_def(16, 8);
        // Passing true centres the view on the cell outright. The tests pass false for an ordinary
        // step, which is subject to the locks and margins.
        set_view_centre(view, coord_def(40, 35), true);
    }
    void TearDown() override
    {
        yorel_view = saved_view;
        set_default_options(options);
    }

    // The default options lock both axes to the player, so a test of margins must call this first.
    void unlock() { options.view_lock_x = options.view_lock_y = false; }

    view_geometry view;
    view_geometry saved_view;
};

TEST_F(ViewportTest, LockedViewFollowsThePlayer)
{
    // Single steps, a diagonal and a long jump: with the locks on, the distance moved makes no
    // difference.
    const coord_def moves[] = {{41, 35}, {42, 36}, {50, 20}, {49, 21}};
    for (const coord_def& c : moves)
    {
        set_view_centre(view, c, false);
        EXPECT_EQ(view.vgrdc, c);
        EXPECT_EQ(view.last_player_pos, c);
    }
}

TEST_F(ViewportTest, MarginsScrollAnUnlockedView)
{
    unlock();
    // The view's right edge is 40 + 16 = 56. At 46 the player's sight of 8 cells plus the margin
    // of 2 just reaches it (46 + 8 + 2 = 56), so this is the last column that doesn't scroll.
    set_view_centre(view, coord_def(46, 35), false);
    EXPECT_EQ(view.vgrdc.x, 40);
    set_view_centre(view, coord_def(47, 35), false);
    EXPECT_EQ(view.vgrdc.x, 41); // 47 + 8 + 2 - 16
    // Going left, the edge is now 41 - 16 = 25 but 33 - 8 - 2 = 23 is needed, so the centre moves
    // back by two.
    set_view_centre(view, coord_def(33, 35), false);
    EXPECT_EQ(view.vgrdc.x, 39); // 16 + 33 - 2 - 8

    // Half height 8 leaves no vertical margin, so every step scrolls.
    set_view_centre(view, coord_def(35, 36), false);
    EXPECT_EQ(view.vgrdc.y, 36);

    // Nor does a 17-wide view, whatever the options say.
    options.scroll_margin_x = 5;
    // A half width of 8 equals the sight radius and leaves no room for the margin of 5, so a
    // single step east moves the centre.
    view.view_half = coord_def(8, 8);
    set_view_centre(view, coord_def(40, 36), true);
    set_view_centre(view, coord_def(41, 36), false);
    EXPECT_EQ(view.vgrdc, coord_def(41, 36));
}

TEST_F(ViewportTest, CentreOnScroll)
{
    unlock();
    options.center_on_scroll = true;
    set_view_centre(view, coord_def(46, 35), false);
    EXPECT_EQ(view.vgrdc.x, 40);
    // The x position alone wouldn't scroll, as the step before showed. The row change does,
    // because half height 8 has no slack, and that pulls x from 40 to 46 as well.
    set_view_centre(view, coord_def(46, 36), false);
    EXPECT_EQ(view.vgrdc, coord_def(46, 36)); // the y scroll centres both
    // Here x triggers the scroll: 53 + 8 + 2 = 63 is past the edge at 46 + 16 = 62. The margin
    // rule alone would give 47, but the option centres on 53.
    set_view_centre(view, coord_def(53, 36), false);
    EXPECT_EQ(view.vgrdc, coord_def(53, 36));
}

TEST_F(ViewportTest, SymmetricScrollTakesTheDiagonal)
{
    unlock();
    // A half height of 16 gives the y axis slack too, so a one-row step doesn't scroll y by itself
    // and any y movement must come from the option.
    view.view_half = coord_def(16, 16);
    for (const bool symmetric : {true, false})
    {
        options.symmetric_scroll = symmetric;
        set_view_centre(view, coord_def(40, 35), true);
        // This step must leave the view still while bringing the player to the margin. The next
        // one is then a diagonal of exactly (1, 1) that crosses the margin in x only.
        set_view_centre(view, coord_def(46, 35), false);
        ASSERT_EQ(view.vgrdc, coord_def(40, 35));
        set_view_centre(view, coord_def(47, 36), false);
        EXPECT_EQ(view.vgrdc, symmetric ? coord_def(41, 36) : coord_def(41, 35));
    }
    // With a lock on it never applies.
    options.symmetric_scroll = true;
    options.view_lock_y = true;
    set_view_centre(view, coord_def(40, 35), true);
    set_view_centre(view, coord_def(46, 35), false);
    // x moves by its margin, 47 + 8 + 2 - 16 = 41, while the locked y takes the player's row, 36.
    set_view_centre(view, coord_def(47, 36), false);
    EXPECT_EQ(view.vgrdc, coord_def(41, 36));
}

TEST_F(ViewportTest, LineOfSightWindows)
{
    unlock();
    // The screen position has to be in place before centring, since the on-screen sight window is
    // worked out from it then.
    view.view_pos = coord_def(3, 2);
    // The player ends up 4 columns right of the centre, because 44 + 8 + 2 = 54 stays within the
    // edge at 56, while y follows to 33. The map window is the player's cell plus and minus 8.
    set_view_centre(view, coord_def(44, 33), false);
    EXPECT_EQ(view.vgrdc, coord_def(40, 33));
    EXPECT_EQ(view.los_min, coord_def(36, 25));
    EXPECT_EQ(view.los_max, coord_def(52, 41));
    // view_pos + half + (cell - centre) -/+ 8
    EXPECT_EQ(view.view_los_min, coord_def(3 + 16 + 4 - 8, 2 + 8 + 0 - 8));
    EXPECT_EQ(view.view_los_max, coord_def(3 + 16 + 4 + 8, 2 + 8 + 0 + 8));
}

TEST_F(ViewportTest, ShiftMovesTheViewWithThePlayer)
{
    for (const bool locked : {true, false})
    {
        options.view_lock_x = options.view_lock_y = locked;
        yorel_view.view_size = coord_def(33, 17);
        // Resetting inside the loop puts the centre back on the player, so both lock settings
        // start from the same state.
        reset_view_geometry(yorel_view);
        const coord_def old_centre = yorel_view.vgrdc;
        const coord_def to = you.pos() + coord_def(3, -2);
        // The centre must move by the whole offset even when unlocked, where an ordinary 3-column
        // step would stay inside the margin and leave x alone.
        shift_view_with_player(to);
        EXPECT_EQ(yorel_view.vgrdc, old_centre + coord_def(3, -2));
        EXPECT_EQ(yorel_view.last_player_pos, to);
    }
}

TEST_F(ViewportTest, ResetCentresOnThePlayerWithAFreshBuffer)
{
    view.view_size = coord_def(21, 19);
    reset_view_geometry(view);
    EXPECT_EQ(view.view_half, coord_def(10, 9));
    // The buffer is resized with the view and holds one element per cell, 399 here.
    EXPECT_EQ(view.view_buffer.size(), 21u * 19u);
    EXPECT_EQ(view.vgrdc, you.pos());
    EXPECT_EQ(view.los_min, you.pos() - coord_def(8, 8));
}

TEST_F(ViewportTest, MapRectangleOfTheView)
{
    yorel_view.view_size = coord_def(33, 17);
    yorel_view.view_half = coord_def(16, 8);
    set_view_centre(yorel_view, coord_def(40, 35), true);
    EXPECT_EQ(view_map_top_left(), coord_def(24, 27));
    EXPECT_EQ(view_map_bottom_right(), coord_def(56, 43));
    // Near the map's corner the rectangle is cut off: 5 - 16 = -11 becomes 0 and 66 + 8 = 74
    // becomes 69, while the other two sides stay at 21 and 58.
    set_view_centre(yorel_view, coord_def(5, 66), true);
    EXPECT_EQ(view_map_top_left(), coord_def(0, 58));
    EXPECT_EQ(view_map_bottom_right(), coord_def(21, 69));
}

TEST_F(ViewportTest, TextLayouts)
{
    const struct
    {
        int w, h;
        bool alternate, classic, gold;
        // Screen positions count from 1, and (-1, -1) means not placed. In the default case the 17
        // view rows and 7 message rows fill all 24 lines, and the list gets the 17 - 12 = 5 rows
        // under the panel. Width 61 is the least that fits 17 view columns, a gap of 2 and 42
        // panel columns.
        coord_def view_pos, view_size, hudp, hud_size, msg_pos, msg_size, mlist_pos, mlist_size;
    } cases[] = {
        // clang-format off
        // The default 80 x 24 screen.
        {80, 24, false, false, false, {1, 1}, {33, 17}, {38, 1}, {42, 12}, {1, 18}, {79, 7},
         {38, 13}, {43, 5}},
        // The narrowest screen for the normal layout.
        {61, 24, false, false, false, {1, 1}, {17, 17}, {20, 1}, {42, 12}, {1, 18}, {60, 7},
         {20, 13}, {42, 5}},
        // A big screen: the view grows to its maxima, the list takes the rest.
        {100, 40, false, false, false, {1, 1}, {33, 21}, {38, 1}, {42, 12}, {1, 31}, {99, 10},
         {38, 13}, {63, 18}},
        {80, 24, false, true, false, {1, 1}, {33, 17}, {38, 1}, {42, 12}, {1, 18}, {79, 7},
         {38, 13}, {43, 0}},
        {80, 24, false, false, true, {1, 1}, {33, 17}, {38, 1}, {42, 13}, {1, 18}, {79, 7},
         {38, 14}, {43, 4}},
        // The monster list left of the view.
        {120, 30, true, false, false, {44, 1}, {33, 21}, {79, 1}, {42, 12}, {1, 22}, {119, 9},
         {1, 1}, {42, 21}},
        // ... but never with the classic panel.
        {120, 30, true, true, false, {1, 1}, {33, 21}, {38, 1}, {42, 12}, {1, 22}, {119, 9},
         {38, 13}, {83, 0}},
        // Too small for either: nothing is placed.
        {60, 24, true, false, false, {-1, -1}, {17, 17}, {-1, -1}, {42, 12}, {-1, -1}, {0, 7},
         {-1, -1}, {25, 0}},
        {80, 20, false, false, false, {-1, -1}, {33, 17}, {-1, -1}, {42, 12}, {-1, -1},
         {79, 7}, {-1, -1}, {43, 0}},
        // clang-format on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " alternate " << c.alternate
                                        << " classic " << c.classic << " gold " << c.gold);
        options.mlist_allow_alternate_layout = c.alternate;
        options.classic_hud = c.classic;
        options.show_gold_turns = c.gold;
        // A new geometry for each case keeps one layout's results out of the next.
        view_geometry g;
        lay_out_text_screen(g, c.w, c.h);
        EXPECT_EQ(g.term_size, coord_def(c.w, c.h));
        EXPECT_EQ(g.view_pos, c.view_pos);
        EXPECT_EQ(g.view_size, c.view_size);
        EXPECT_EQ(g.hudp, c.hudp);
        EXPECT_EQ(g.hud_size, c.hud_size);
        EXPECT_EQ(g.msg_pos, c.msg_pos);
        EXPECT_EQ(g.msg_size, c.msg_size);
        EXPECT_EQ(g.mlist_pos, c.mlist_pos);
        EXPECT_EQ(g.mlist_size, c.mlist_size);
        // Odd sizes give the view a true middle cell; this holds even when nothing could be
        // placed.
        EXPECT_EQ(g.view_size.x % 2, 1);
        EXPECT_EQ(g.view_size.y % 2, 1);
    }
}

TEST_F(ViewportTest, FrontEndPlacesWhatATinyScreenLeftUnplaced)
{
    view_geometry g;
    lay_out_text_screen(g, 40, 10);
    ASSERT_EQ(g.view_pos, coord_def(-1, -1));
    // The call changes g itself, turning each unplaced position into (1, 1). The loop after it
    // therefore reads the updated values.
    set_vezaz_view_geometry(g);
    for (const coord_def& p : {g.term_pos, g.view_pos, g.hudp, g.msg_pos, g.mlist_pos})
        EXPECT_EQ(p, coord_def(1, 1));
    EXPECT_EQ(g.view_size, coord_def(17, 17));
    EXPECT_EQ(g.mlist_size, coord_def(0, 0));
}

TEST_F(ViewportTest, LayoutHonoursTheViewMaxima)
{
    // On this screen the default maxima give a 33 x 21 view, so the smaller result comes from the
    // options and not from lack of room.
    options.view_max_width = 21;
    options.view_max_height = 18;
    view_geometry g;
    lay_out_text_screen(g, 100, 40);
    EXPECT_EQ(g.view_size, coord_def(21, 17)); // 18 is even: one less
}

TEST_F(ViewportTest, GrowUpToAndDisplayWidth)
{
    const struct
    {
        // The value grows by the amount but stops at the maximum: 17 + 19 = 36 is cut to 33. A
        // negative amount shrinks it, 42 - 3 = 39.
        int value, amount, maximum, expected;
    } cases[] = {{17, 19, 33, 33}, {17, 5, 33, 22}, {42, -3, 42, 39}, {7, 0, 10, 7}};
    for (const auto& c : cases)
    {
        int v = c.value;
        grow_up_to(v, c.amount, c.maximum);
        EXPECT_EQ(v, c.expected);
    }

    // Without a hook the width is the byte count, so the two-byte last character makes this 5, not
    // 4. An installed hook's answer replaces that count.
    EXPECT_EQ(string_display_width("abc\xc3\xa9"), 5);
    const auto saved = yorel_state.text_width_hook;
    yorel_state.text_width_hook = [](const std::string&) { return 2; };
    EXPECT_EQ(string_display_width("abcdef"), 2);
    yorel_state.text_width_hook = saved;
}

TEST_F(ViewportTest, ResizeRunsTheInstalledHook)
{
    const auto saved = yorel_state.resize_handler_hook;
    int calls = 0;
    yorel_state.resize_handler_hook = [&calls] { ++calls; };
    yorel_state.terminal_resized = true;
    relayout_after_resize(false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(yorel_state.terminal_resized);
    // The hook holds a reference to the local counter, so it must be replaced before the test
    // returns.
    yorel_state.resize_handler_hook = saved;
}

TEST_F(ViewportTest, ShiftThatMovesTheViewFails)
{
    // A locked view re-centres on the player, not where the shift put it.
    options.view_lock_x = true;
    yorel_view.view_size = coord_def(33, 17);
    reset_view_geometry(yorel_view);
    // With the centre 5 columns off the player, a step of 1 should carry it to player + 6, but the
    // lock puts it at player + 1 and the check fails. The death test runs the call in a child
    // process, so this process carries on to TearDown.
    yorel_view.vgrdc += coord_def(5, 0);
    EXPECT_DEATH(shift_view_with_player(you.pos() + coord_def(1, 0)),
                 "yorel_view.vgrdc == offset \\+ c");
}
