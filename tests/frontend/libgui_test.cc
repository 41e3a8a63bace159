// The console text interface over the headless framework: choosing regions
// and layers, writing and reading back the grids, message lines, clearing,
// and line input with its limits, editing, recall and literal keys.
#include "frontend/libgui.h"

#include <gtest/gtest.h>

#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl-input.h"
#include "test_events.h"
#include "view/view.h"

namespace
{
struct ConsoleTest : HeadlessTest
{
    ConsoleTest() { open(1024, 768); }
    // Runs read_line_input over the queued keys at (x, 1) of an 80-column
    // text screen.
    std::string read_line(const std::vector<int>& keys, int maxlen, int x = 1)
    {
        vezaz_framework.m_crt_region->set_grid_size(80, 30);
        clear_screen();
        goto_region_xy(x, 1);
        for (int k : keys)
            vezaz_framework.queue_key(k);
        std::string line;
        read_line_input(line, maxlen);
        return line;
    }
};

// The status panel is laid out in its own region from the moment the
// headless framework opens, before any view layout ran (a fuzz target or a
// tool meets the status lights so): it counts from its own first column.
using HeadlessLayout = HeadlessTest;
TEST_F(HeadlessLayout, TheStatusPanelCountsFromItsOwnFirstColumnOnceOpen)
{
    yorel_view.hudp = view_geometry().hudp;
    yorel_view.hud_size = view_geometry().hud_size;
    open();
    EXPECT_EQ(coord_def(1, 1), yorel_view.hudp);
    EXPECT_GT(yorel_view.hud_size.y, 0);
    goto_region_xy(1, 1, TEXT_REGION_STAT);
    EXPECT_EQ(0, wherex() - yorel_view.hudp.x);
}

std::vector<int> chars(const std::string& s) { return std::vector<int>(s.begin(), s.end()); }

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(ConsoleTest, RegionKindsChooseTheLayer)
{
    clear_screen();
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_CRT);
    EXPECT_EQ(TextRegion::current_text_region, vezaz_framework.m_crt_region);

    goto_region_xy(1, 1, TEXT_REGION_STAT);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_NORMAL);
    EXPECT_EQ(TextRegion::current_text_region, vezaz_framework.m_stat_region);

    // Kinds 3 and 4 keep the region and only move.
    for (int kind : {3, 4, static_cast<int>(TEXT_REGION_KEEP)})
    {
        goto_region_xy(4, 2, kind);
        EXPECT_EQ(TextRegion::current_text_region, vezaz_framework.m_stat_region);
        EXPECT_EQ(wherex(), 4);
        EXPECT_EQ(wherey(), 2);
    }

    goto_region_xy(2, 3, TEXT_REGION_MESSAGE);
    EXPECT_EQ(TextRegion::current_text_region, vezaz_framework.m_message_region);
    EXPECT_DEATH(goto_region_xy(0, 1), "x >= 1");
    EXPECT_DEATH(goto_region_xy(1, 0), "y >= 1");
}

TEST_F(ConsoleTest, ScreenColumnsFollowTheShownLayer)
{
    clear_screen();
    EXPECT_EQ(screen_columns(), vezaz_framework.m_crt_region->mx);
    // A screen that has just cleared the message window gets its width.
    clear_message_window();
    EXPECT_EQ(screen_columns(), vezaz_framework.m_message_region->mx);
    EXPECT_EQ(TextRegion::current_text_region, vezaz_framework.m_crt_region);
    vezaz_framework.m_active_layer = LAYER_TITLE;
    EXPECT_EQ(screen_columns(), 0);
}

TEST_F(ConsoleTest, TextGoesIntoTheCurrentRegionsGrid)
{
    clear_screen();
    goto_region_xy(3, 2);
    set_text_colour(14);
    text_printf("%d %s\r\nnext", 42, "gold");
    EXPECT_EQ(screen_line_text(2), "  42 gold");
    EXPECT_EQ(screen_line_text(3), "next");
    EXPECT_EQ(screen_cell_colour(3, 2), 14);
    EXPECT_EQ(wherex(), 5);
    EXPECT_EQ(wherey(), 3);

    set_text_background(1);
    put_char(0);
    put_coloured_char(10, 'x');
    EXPECT_EQ(screen_line_text(3), "next x");
    EXPECT_EQ(screen_cell_colour(5, 3), 14 + 16);
    EXPECT_EQ(screen_cell_colour(6, 3), 10);

    // Clearing to the end of the line keeps the position.
    goto_region_xy(2, 2);
    clear_to_line_end();
    EXPECT_EQ(screen_line_text(2), "");
    EXPECT_EQ(screen_cell_colour(3, 2), 10);
    EXPECT_EQ(wherex(), 2);

    // The status area keeps its own grid.
    goto_region_xy(1, 1, TEXT_REGION_STAT);
    text_printf("HP 10");
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_STAT), "HP 10");
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_CRT), "");
}

TEST_F(ConsoleTest, ClearScreenEmptiesEveryRegionAndHidesTheCursor)
{
    goto_region_xy(1, 1, TEXT_REGION_MESSAGE);
    text_printf("message");
    goto_region_xy(1, 1, TEXT_REGION_STAT);
    set_cursor_enabled(true);
    text_printf("stat");
    EXPECT_EQ(TextRegion::text_cursor_region, vezaz_framework.m_stat_region);

    clear_screen();
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_MESSAGE), "");
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_STAT), "");
    EXPECT_EQ(TextRegion::text_cursor_region, vezaz_framework.m_crt_region);
    EXPECT_EQ(TextRegion::text_cursor_col, 0);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_CRT);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    EXPECT_TRUE(cursor_enabled());
    set_cursor_enabled(false);
}

TEST_F(ConsoleTest, MessageLinesStartAtTheirColumnAndScrollOnTheLast)
{
    const int rows = yorel_view.msg_size.y;
    ASSERT_EQ(rows, vezaz_framework.m_message_region->my);
    write_message_line(0, 15, "first", 0, true);
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_MESSAGE), "first");
    EXPECT_EQ(screen_cell_colour(1, 1, TEXT_REGION_MESSAGE), 15);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_NORMAL);

    options.delay_message_clear = true;
    write_message_line(1, 7, "second", 0, true);
    EXPECT_EQ(screen_line_text(2, TEXT_REGION_MESSAGE), " second");
    write_message_line(2, 7, "third", 5, false);
    EXPECT_EQ(screen_line_text(3, TEXT_REGION_MESSAGE), "    third");

    // Only a new line on the last line scrolls.
    write_message_line(rows - 1, 7, "last", 1, false);
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_MESSAGE), "first");
    write_message_line(rows - 1, 7, "last", 1, true);
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_MESSAGE), " second");
    EXPECT_EQ(screen_line_text(rows - 1, TEXT_REGION_MESSAGE), "last");
    EXPECT_EQ(screen_line_text(rows, TEXT_REGION_MESSAGE), "");
}

TEST_F(ConsoleTest, LineInputLimits)
{
    const struct
    {
        int x, maxlen;
        size_t allowed;
    } cases[] = {
        {60, 50, 20}, // the columns left in the region
        {1, 0, 1},    // at least one
        {1, 60, 40},  // never more than 40
        {1, 5, 5},    {80, 10, 1},
    };
    const std::string typed(70, 'k');
    for (const auto& c : cases)
        EXPECT_EQ(read_line(chars(typed) + std::vector<int>{13}, c.maxlen, c.x).size(), c.allowed)
            << c.x << " " << c.maxlen;
}

TEST_F(ConsoleTest, LineInputEditing)
{
    const struct
    {
        std::vector<int> keys;
        std::string line;
    } cases[] = {
        {chars("abc\r"), "abc"},
        {chars("abc\n"), "abc"},
        {{CK_BKSP, 127, 'x', 'y', CK_BKSP, 13}, "x"},
        {chars("abc") + std::vector<int>{CK_ESCAPE}, ""},
        {{1, 13}, std::string(1, '\1')},                        // Ctrl-A is a byte
        {{22, 13, 22, CK_BKSP, 22, CK_ESCAPE, 13}, "\r\b"},     // Ctrl-V takes keys as they are
        {{CK_DELETE, 131, 139, 13}, "\x81\x83\x8b"},            // 129 to 255 append a byte
        {{CK_ENTER + 1000 + 256 * 4, 300, 3120, 'z', 13}, "z"}, // other codes are ignored
        {{200, 'A', 'b', CK_BKSP, CK_BKSP, 13}, ""},            // a two-byte character goes whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_line(c.keys, 20), c.line);
}

TEST_F(ConsoleTest, LineInputShowsControlBytesAndClearsLongerText)
{
    read_line(chars("abcdef") + std::vector<int>{1, 13}, 20, 3);
    EXPECT_EQ(screen_line_text(1), "  abcdef^A_");
    // The line is redrawn after every key: a shorter one blanks the rest.
    read_line(chars("abcdef") + std::vector<int>{CK_BKSP, CK_BKSP, CK_BKSP, 13}, 20, 3);
    EXPECT_EQ(screen_line_text(1), "  abc_");
    EXPECT_EQ(wherex(), 3 + 3);
}

TEST_F(ConsoleTest, UpRecallsTheLastLineEnteredAtAnyPrompt)
{
    read_line(chars("remembered\r"), 20);
    EXPECT_EQ(read_line(chars("forgotten") + std::vector<int>{CK_ESCAPE}, 20), "");
    EXPECT_EQ(read_line({CK_UP, '!', 13}, 20), "remembered!");
    // Cut to the current maximum.
    EXPECT_EQ(read_line({CK_UP, 13}, 4), "reme");
    EXPECT_EQ(read_line({CK_UP, 13}, 20), "reme");
}

TEST_F(ConsoleTest, TheBufferFormNeverPassesItsSize)
{
    vezaz_framework.m_crt_region->set_grid_size(80, 30);
    clear_screen();
    char buf[4] = {'#', '#', '#', '#'};
    vezaz_framework.queue_key('a');
    vezaz_framework.queue_key(13);
    read_line_input(buf, 0);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], '#');

    for (int k : chars("hello\r"))
        vezaz_framework.queue_key(k);
    read_line_input(buf, 3);
    EXPECT_STREQ(buf, "hel");
}

TEST_F(ConsoleTest, KeysFromTheConsole)
{
    vezaz_framework.queue_event(button_event(SDL_BUTTON_LEFT, 10, 10));
    EXPECT_FALSE(key_waiting());
    queue_typed_text("g");
    EXPECT_TRUE(key_waiting());
    // The click on the text screen comes first.
    EXPECT_EQ(get_key(), MOUSE_KEY_CLICK);
    EXPECT_EQ(get_key(), 'g');

    set_need_redraw();
    delay_ms(0);
    EXPECT_FALSE(vezaz_framework.needs_redraw());

    EXPECT_TRUE(set_mouse_enabled(true));
    EXPECT_TRUE(yorel_state.mouse_enabled);
    EXPECT_FALSE(set_mouse_enabled(false));
}
