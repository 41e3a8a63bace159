// The formatted-text pager: paging, Home and End, title-level barriers,
// hotkey jumps, easy exit and single-select hotkeys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/defines.h"
#include "frontend/tilesdl-input.h"
#include "menu_fixture.h"

namespace
{
struct ScrollerTest : MenuTest
{
    // Lines "line 0" ... with 20 lines a page and no title.
    static void fill(formatted_scroller& pager, int count, int flags)
    {
        pager.set_menu_flags(flags, false);
        for (int i = 0; i < count; ++i)
            pager.add_text_line("line " + std::to_string(i));
        pager.set_menu_max_page_size(21);
    }
};
} // namespace

TEST_F(ScrollerTest, PagesLinesHomeAndEnd)
{
    formatted_scroller pager;
    fill(pager, 100, 0);
    std::vector<std::string> tops;
    on_each_key([&] { tops.push_back(row(1) + "|" + row(20)); });
    keys(std::vector<int>{' ', CK_END, CK_HOME, CK_ENTER, '-', ESCAPE});
    EXPECT_TRUE(pager.menu_show().empty());
    EXPECT_EQ(std::vector<std::string>({"line 0|line 19", "line 20|line 39", "line 80|line 99",
                                        "line 0|line 19", "line 1|line 20", "line 0|line 19"}),
              tops);
    EXPECT_EQ(27, pager.last_key);
}

TEST_F(ScrollerTest, BarriersStopPagingAndHotkeysJumpPastThem)
{
    // A title-level line at 30; hotkeys on lines 30 and 31.
    auto build = [](formatted_scroller& pager, int flags)
    {
        pager.set_menu_flags(flags, false);
        for (int i = 0; i < 60; ++i)
        {
            if (i == 30)
                pager.menu_add_entry(new MenuEntry("Section", MENU_LEVEL_TITLE));
            else
                pager.add_text_line("line " + std::to_string(i), i == 31 ? 'k' : 0);
        }
        pager.entries[30]->hotkeys.push_back('j');
        pager.set_menu_max_page_size(21);
    };
    const struct
    {
        int flags;
        std::vector<int> keys;
        std::vector<int> seen;
        int keys_left;
    } cases[] = {
        {0, {' ', ' ', ESCAPE}, {0, 10, 10}, 0},
        // With easy exit the Space that cannot move closes the pager.
        {MENU_EASY_EXIT, {' ', ' ', ESCAPE}, {0, 10}, 1},
        // The hotkey of line 31 puts the barrier on top; nothing goes up.
        {0, {'k', '-', CK_UP, ESCAPE}, {0, 30, 30, 30}, 0},
        // The hotkey of line 30 leaves one line above it; '-' goes back.
        {0, {'j', '-', ESCAPE}, {0, 29, 9}, 0},
        // Down stops below a barrier too.
        {0, {CK_DOWN, CK_DOWN, ' ', CK_DOWN, ESCAPE}, {0, 1, 2, 10, 10}, 0},
        // A key that is nobody's hotkey.
        {0, {'z', ESCAPE}, {0, 0}, 0},
        {MENU_EASY_EXIT, {'z', ESCAPE}, {0}, 1},
    };
    for (const auto& c : cases)
    {
        formatted_scroller pager;
        build(pager, c.flags);
        std::vector<int> seen;
        on_each_key([&] { seen.push_back(pager.first_visible); });
        keys(c.keys);
        pager.menu_show();
        EXPECT_EQ(c.seen, seen) << c.flags;
        EXPECT_EQ(c.keys_left, key_buffer_size());
        on_each_key(nullptr);
        reset_key_buffer();
    }
}

TEST_F(ScrollerTest, SingleSelectReturnsFormattedLinesByHotkey)
{
    formatted_scroller pager;
    pager.set_menu_flags(MENU_SINGLE_SELECT, false);
    pager.add_formatted_line(parse_formatted_text("<red>first</red>"), 'a');
    pager.add_text_line("second", 'b');
    // 'b' only marks a jump target: nothing is selected, nothing moves.
    keys("ba");
    const std::vector<MenuEntry*> chosen = pager.menu_show();
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ(pager.entries[0], chosen[0]);
    EXPECT_EQ('a', pager.last_key);
    EXPECT_EQ(0, key_buffer_size());
    // The formatted line is drawn in its own colour.
    EXPECT_EQ("first", row(1));
    EXPECT_EQ(RED, screen_cell_colour(1, 1, TEXT_REGION_CRT));
}

TEST_F(ScrollerTest, TextIsSplitIntoMarkupLinesWithAFinalEmptyOne)
{
    formatted_scroller pager(0, "<yellow>one</yellow>\ntwo <<x>\n");
    ASSERT_EQ(3u, pager.entries.size());
    EXPECT_EQ("one",
              formatted_text_to_string(*static_cast<formatted_text*>(pager.entries[0]->data)));
    EXPECT_EQ("two <x>",
              formatted_text_to_string(*static_cast<formatted_text*>(pager.entries[1]->data)));
    EXPECT_EQ("", formatted_text_to_string(*static_cast<formatted_text*>(pager.entries[2]->data)));
    EXPECT_EQ(nullptr, pager.entry_highlighter);
    keys(std::vector<int>{ESCAPE});
    pager.menu_show();
    EXPECT_EQ(YELLOW, screen_cell_colour(1, 1, TEXT_REGION_CRT));
    EXPECT_EQ("two <x>", row(2));
}

TEST_F(ScrollerTest, PagingBackWithNoLines)
{
    formatted_scroller pager;
    EXPECT_FALSE(pager.previous_page());
    EXPECT_FALSE(pager.previous_line());
    EXPECT_FALSE(pager.next_page());
}
