// Console key and line input over the headless front end: the line editor's
// keys and what they leave on the text screen, its recall history and key
// filters, the keypad translation, plain input lines and their replay, the
// mouse event queue, the map cursor and the printf variants.
#include "config/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/command.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl-input.h"
#include "test_events.h"
#include "view/view.h"

namespace
{
std::vector<int> typed(const std::string& text)
{
    return std::vector<int>(text.begin(), text.end());
}

std::vector<int> operator+(std::vector<int> a, int key)
{
    a.push_back(key);
    return a;
}

const int CTRL_A = 1, CTRL_E = 5, CTRL_G = 7, CTRL_K = 11, CTRL_U = 21, CTRL_W = 23;

// An 80 x 30 text screen; edits start at column 5 of row 2 unless a test
// says otherwise, and keys come through the front end's key loop.
struct LineEditTest : HeadlessTest
{
    LineEditTest()
    {
        open();
        vezaz_framework.m_crt_region->set_grid_size(80, 30);
        clear_screen();
        reset_key_buffer();
    }
    ~LineEditTest() override { reset_key_buffer(); }

    static void queue(const std::vector<int>& keys)
    {
        for (int k : keys)
            vezaz_framework.queue_key(k);
    }

    int edit(std::string& buf, const std::vector<int>& keys, int size = 80, int wrap = 80,
             input_history* history = nullptr, line_key_filter filter = nullptr)
    {
        clear_screen();
        goto_region_xy(5, 2);
        queue(keys);
        return read_line_with_prompt(buf, size, wrap, history, filter);
    }
};
} // namespace

TEST_F(LineEditTest, EveryEditingKeyChangesTextScreenAndCursor)
{
    const struct
    {
        std::vector<int> keys;
        const char* text;
        int cursor;
    } cases[] = {
        {typed("abc"), "abc", 3},
        {typed("abc") + CK_LEFT + CK_LEFT + 'X', "aXbc", 2},
        {typed("abc") + CK_LEFT + CK_LEFT + 'X' + CTRL_K, "aX", 2},
        {typed("abc") + CK_LEFT + CK_LEFT + 'X' + CTRL_K + CTRL_U, "", 0},
        {typed("abc") + CK_LEFT + CTRL_U, "c", 0},
        {typed("abc") + CTRL_U, "", 0},
        {typed("abc") + CTRL_K, "abc", 3},
        {typed("abc") + CK_HOME + 'Z', "Zabc", 1},
        {typed("abc") + CTRL_A + 'Z', "Zabc", 1},
        {typed("abc") + CK_HOME + CK_END + 'd', "abcd", 4},
        {typed("abc") + CTRL_A + CTRL_E + 'd', "abcd", 4},
        {typed("abcd") + CK_LEFT + CK_LEFT + CK_BKSP, "acd", 1},
        {typed("ab") + CK_HOME + CK_BKSP, "ab", 0},
        {typed("abcd") + CK_HOME + CK_DELETE, "bcd", 0},
        {typed("abcd") + CK_LEFT + CK_LEFT + CK_DELETE, "abd", 2},
        {typed("ab") + CK_DELETE, "ab", 2},
        {typed("foo bar  ") + CTRL_W, "foo ", 4},
        {typed("foo bar") + CK_LEFT + CK_LEFT + CK_LEFT + CTRL_W, "bar", 0},
        {typed("a-b_c9") + CTRL_W, "", 0},
        {typed("x, y") + CTRL_W + CTRL_W, "", 0},
        {typed("ab") + CK_RIGHT + CK_RIGHT + 'c', "abc", 3},
        {typed("ab") + CK_LEFT + CK_LEFT + CK_LEFT + 'c', "cab", 1},
        // Keys that are not characters of a line, and the mouse's click.
        {typed("a") + MOUSE_KEY_CLICK + 9 + 127 + 200 + 300 + CK_INSERT + 'b', "ab", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string buf = "old";
        ASSERT_EQ(0, edit(buf, c.keys + CK_ENTER));
        EXPECT_EQ(c.text, buf);
        // The screen row reads back without its trailing blanks.
        std::string row = std::string("    ") + c.text;
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, screen_line_text(2));
        EXPECT_EQ(5 + c.cursor, wherex());
        EXPECT_EQ(2, wherey());
    }
}

TEST_F(LineEditTest, EscapeAndCtrlGCancelWithTheTextKept)
{
    input_history history(5);
    for (int key : {static_cast<int>(CK_ESCAPE), CTRL_G})
    {
        std::string buf;
        EXPECT_EQ(27, edit(buf, typed("abc") + key, 80, 80, &history));
        EXPECT_EQ("abc", buf);
        EXPECT_TRUE(history.lines().empty());
    }
}

TEST_F(LineEditTest, TheBufferIsNeverOverrun)
{
    std::string buf;
    // Three characters and the terminator; more typing, even in the middle,
    // is ignored.
    EXPECT_EQ(0, edit(buf, typed("abcdef") + CK_LEFT + 'X' + CK_ENTER, 4));
    EXPECT_EQ("abc", buf);
    EXPECT_EQ("    abc", screen_line_text(2));

    // Room for the terminator only.
    EXPECT_EQ(0, edit(buf, typed("ab") + CK_ENTER, 1));
    EXPECT_EQ("", buf);

    // No room at all: nothing is read and the buffer stays.
    buf = "kept";
    for (const int key : typed("xy\r"))
        add_key_to_buffer(key);
    line_reader reader(buf, 0);
    EXPECT_EQ(0, reader.read_line(true));
    EXPECT_EQ("kept", buf);
    EXPECT_EQ(3, key_buffer_size());
    // Keys handed straight to it add nothing either, recalled lines included.
    input_history history(3);
    history.new_input("recalled");
    reader.set_history(&history);
    EXPECT_EQ(-1, reader.process_key('z'));
    EXPECT_EQ("kept", buf);
    EXPECT_EQ(-1, reader.process_key(CK_UP));
    EXPECT_EQ("", buf);
}

TEST_F(LineEditTest, KeysWaitingInTheKeyBufferComeFirst)
{
    std::string buf;
    for (const int key : typed("ab"))
        add_key_to_buffer(key);
    EXPECT_EQ(0, edit(buf, typed("c") + CK_ENTER));
    EXPECT_EQ("abc", buf);
}

TEST_F(LineEditTest, TheLineWrapsAtTheWrapColumn)
{
    std::string buf;
    // Columns 5 to 10 of row 2, then from column 1 of row 3.
    EXPECT_EQ(0, edit(buf, typed("abcdefghij") + CK_ENTER, 80, 10));
    EXPECT_EQ("    abcdef", screen_line_text(2));
    EXPECT_EQ("ghij", screen_line_text(3));
    EXPECT_EQ(5, wherex());
    EXPECT_EQ(3, wherey());

    // An insertion at the start moves the rest across the row end; a kill
    // to the end blanks both rows.
    EXPECT_EQ(0, edit(buf, typed("abcdefghij") + CK_HOME + 'X' + CK_ENTER, 80, 10));
    EXPECT_EQ("    Xabcde", screen_line_text(2));
    EXPECT_EQ("fghij", screen_line_text(3));
    EXPECT_EQ(6, wherex());
    EXPECT_EQ(2, wherey());

    EXPECT_EQ(0, edit(buf, typed("abcdefghij") + CK_HOME + CK_RIGHT + CK_RIGHT + CTRL_K + CK_ENTER,
                      80, 10));
    EXPECT_EQ("ab", buf);
    EXPECT_EQ("    ab", screen_line_text(2));
    EXPECT_EQ("", screen_line_text(3));

    // Backspace over the row end pulls the next row's text back.
    EXPECT_EQ(0, edit(buf, typed("abcdefgh") + CK_LEFT + CK_LEFT + CK_BKSP + CK_ENTER, 80, 10));
    EXPECT_EQ("abcdegh", buf);
    EXPECT_EQ("    abcdeg", screen_line_text(2));
    EXPECT_EQ("h", screen_line_text(3));
    EXPECT_EQ(10, wherex());
    EXPECT_EQ(2, wherey());
}

TEST_F(LineEditTest, EditingStartsFromTheTextAlreadyThere)
{
    goto_region_xy(3, 4);
    std::string buf = "hello world";
    queue(typed("!") + CK_ENTER);
    line_reader reader(buf, 8, 80);
    EXPECT_EQ(-1, reader.cursor_index());
    // The old text is cut to the buffer and shown; typing goes on at its end.
    EXPECT_EQ(0, reader.read_line(false));
    EXPECT_EQ("hello w", buf);
    EXPECT_EQ("  hello w", screen_line_text(4));
    EXPECT_EQ(7, reader.cursor_index());
    EXPECT_EQ("hello w", reader.get_text());
}

TEST_F(LineEditTest, UpAndDownRecallTheHistory)
{
    input_history history(10);
    history.new_input("one");
    history.new_input("two");
    std::string buf;

    EXPECT_EQ(0, edit(buf, typed("xyz") + CK_UP + CK_UP + CK_ENTER, 80, 80, &history));
    EXPECT_EQ("one", buf);
    EXPECT_EQ("    one", screen_line_text(2));
    EXPECT_EQ(8, wherex());
    // The recalled line moves to the newest place.
    EXPECT_EQ((std::list<std::string>{"two", "one"}), history.lines());

    // Down from the end starts at the oldest; a shorter line blanks the
    // rest of the longer one.
    history.new_input("a much longer line");
    EXPECT_EQ(27, edit(buf, std::vector<int>{CK_UP, CK_DOWN, CK_ESCAPE}, 80, 80, &history));
    EXPECT_EQ("two", buf);
    EXPECT_EQ("    two", screen_line_text(2));

    // A recalled line is cut to fit the buffer.
    EXPECT_EQ(0, edit(buf, std::vector<int>{CK_UP, CK_ENTER}, 6, 80, &history));
    EXPECT_EQ("a muc", buf);

    // An empty line is not remembered; without a history Up does nothing.
    const auto before = history.lines();
    EXPECT_EQ(0, edit(buf, std::vector<int>{CK_ENTER}, 80, 80, &history));
    EXPECT_EQ(before, history.lines());
    EXPECT_EQ(0, edit(buf, typed("q") + CK_UP + CK_ENTER));
    EXPECT_EQ("q", buf);

    // An empty history ignores Up and Down.
    input_history empty(3);
    EXPECT_EQ(0, edit(buf, typed("k") + CK_UP + CK_DOWN + CK_ENTER, 80, 80, &empty));
    EXPECT_EQ("k", buf);
    EXPECT_EQ((std::list<std::string>{"k"}), empty.lines());
}

TEST_F(LineEditTest, KeyFiltersAcceptCancelOrChangeKeys)
{
    // '!' accepts, '?' ends with itself, 'x' is typed as 'y'.
    const line_key_filter filter = [](int& key)
    {
        if (key == '!')
            return 0;
        if (key == '?')
            return -1;
        if (key == 'x')
            key = 'y';
        return 1;
    };
    input_history history(5);
    std::string buf;

    EXPECT_EQ(0, edit(buf, typed("axb!"), 80, 80, &history, filter));
    EXPECT_EQ("ayb", buf);
    EXPECT_EQ((std::list<std::string>{"ayb"}), history.lines());

    EXPECT_EQ('?', edit(buf, typed("cd?"), 80, 80, &history, filter));
    EXPECT_EQ("cd", buf);
    EXPECT_EQ(1u, history.lines().size());

    // Accepting an empty line adds nothing.
    EXPECT_EQ(0, edit(buf, typed("!"), 80, 80, &history, filter));
    EXPECT_EQ(1u, history.lines().size());
}

TEST_F(LineEditTest, TheCursorIsShownWhileEditingAndRestoredAfter)
{
    static bool shown_while_editing;
    const line_key_filter filter = [](int& key)
    {
        shown_while_editing = cursor_enabled();
        return key == '?' ? -1 : 1;
    };
    for (bool before : {false, true})
    {
        for (int end : {static_cast<int>(CK_ENTER), static_cast<int>(CK_ESCAPE), int('?')})
        {
            std::string buf;
            clear_screen();
            set_cursor_enabled(before);
            shown_while_editing = false;
            queue(typed("a") + end);
            read_line_with_prompt(buf, 80, 80, nullptr, filter);
            EXPECT_TRUE(shown_while_editing);
            EXPECT_EQ(before, cursor_enabled());
        }
    }
}

// A reader for a special prompt that takes '#' for itself.
namespace
{
struct hash_reader : line_reader
{
    using line_reader::line_reader;
    int process_key(int key) override { return key == '#' ? 35 : line_reader::process_key(key); }
};
} // namespace

TEST_F(LineEditTest, DerivedReadersSeeEveryKey)
{
    std::string buf;
    goto_region_xy(1, 1);
    queue(typed("ab#"));
    hash_reader reader(buf, 80);
    EXPECT_EQ(35, reader.read_line());
    EXPECT_EQ("ab", buf);
}

TEST(InputHistory, CyclesBothWays)
{
    input_history h(10);
    EXPECT_FALSE(h.prev_input());
    EXPECT_FALSE(h.next_input());
    h.new_input("one");
    h.new_input("two");

    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i)
        seen.push_back(*h.prev_input());
    EXPECT_EQ((std::vector<std::string>{"two", "one", "two"}), seen);

    h.go_to_end();
    seen.clear();
    for (int i = 0; i < 3; ++i)
        seen.push_back(*h.next_input());
    EXPECT_EQ((std::vector<std::string>{"one", "two", "one"}), seen);

    h.clear();
    EXPECT_TRUE(h.lines().empty());
    EXPECT_FALSE(h.prev_input());
}

TEST(InputHistory, NewLinesMoveToTheEndWithinTheLimit)
{
    input_history h(10);
    for (const char* line : {"one", "two", "three", "two"})
        h.new_input(line);
    EXPECT_EQ((std::list<std::string>{"one", "three", "two"}), h.lines());
    // The position is at the end again: Up gives the newest.
    EXPECT_EQ("two", *h.prev_input());

    input_history two(2);
    for (const char* line : {"one", "two", "three"})
        two.new_input(line);
    EXPECT_EQ((std::list<std::string>{"two", "three"}), two.lines());

    for (int size : {-3, 0, 1})
    {
        input_history small(size);
        EXPECT_EQ(2, small.max_size());
        for (const char* line : {"a", "b", "c"})
            small.new_input(line);
        EXPECT_EQ((std::list<std::string>{"b", "c"}), small.lines());
    }
}

TEST(KeypadKeys, EscapesAndDigitsBecomeDirections)
{
    reset_key_buffer();
    const struct
    {
        int second;
        int expected;
    } escapes[] = {
        {'O', 'b'},
        {'P', 'j'},
        {'Q', 'n'},
        {'K', 'h'},
        {'S', '.'},
        {'M', 'l'},
        {'G', 'y'},
        {'H', 'k'},
        {'I', 'u'},
        {117, 2},
        {145, 10},
        {118, 14},
        {115, 8},
        {76, -18},
        {116, 12},
        {119, 25},
        {141, 11},
        {132, 21},
        // Keys in neither table stay, and digits still run.
        {'Z', 'Z'},
        {'4', 'H'},
        {'5', '5'},
        {CK_CLEAR, CK_CLEAR},
    };
    for (const auto& e : escapes)
    {
        SCOPED_TRACE(e.second);
        add_key_to_buffer(e.second);
        EXPECT_EQ(e.expected, getch_keypad(0, KMC_DEFAULT));
        EXPECT_EQ(0, key_buffer_size());
    }

    const char* digits = "123456789";
    const char* running = "BJNH5LYKU";
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(running[i], getch_keypad(digits[i], KMC_TARGETING));
    // Keypad 5 from the key loop, letters and special keys pass unchanged.
    for (int key : {static_cast<int>(CK_CLEAR), int('h'), int('K'), 27, 10008})
        EXPECT_EQ(key, getch_keypad(key, KMC_LEVELMAP));
}

namespace
{
// Typed lines and their replay; the replay state goes back afterwards.
struct InputLineTest : LineEditTest
{
    InputLineTest()
    {
        yorel_state.input_line_strs.clear();
        yorel_state.input_line_curr = 0;
    }
    ~InputLineTest() override
    {
        yorel_state.input_line_strs.clear();
        yorel_state.input_line_curr = 0;
        yorel_state.doing_prev_cmd_again = false;
    }
};
} // namespace

TEST_F(InputLineTest, TypedLinesAreTrimmedAndStored)
{
    std::string buf = "old";
    goto_region_xy(1, 1);
    queue(typed("abc \t ") + CK_ENTER);
    get_input_line(buf, 80);
    EXPECT_EQ("abc", buf);

    goto_region_xy(1, 1);
    queue(typed("abcdef") + CK_ENTER);
    get_input_line(buf, 4);
    EXPECT_EQ("abc", buf);

    goto_region_xy(1, 1);
    queue(std::vector<int>{' ', ' ', CK_ENTER});
    get_input_line(buf, 80);
    EXPECT_EQ("", buf);

    EXPECT_EQ((std::vector<std::string>{"abc", "abc", ""}), yorel_state.input_line_strs);
}

TEST_F(InputLineTest, ReplayGivesTheStoredLinesInOrder)
{
    yorel_state.input_line_strs = {"first", "second"};
    yorel_state.doing_prev_cmd_again = true;
    std::string buf;
    get_input_line(buf, 80);
    EXPECT_EQ("first", buf);
    get_input_line(buf, 4);
    EXPECT_EQ("sec", buf);
    EXPECT_EQ(2u, yorel_state.input_line_curr);
    EXPECT_EQ(2u, yorel_state.input_line_strs.size());

}

// A replayed command that asks for more lines than its first round typed (a
// script reading a line more this time) ends the replay, and the player
// types the line.
TEST_F(InputLineTest, AReplayOutOfLinesEndsAndThePlayerTypesTheLine)
{
    yorel_state.input_line_strs = {"first"};
    yorel_state.doing_prev_cmd_again = true;
    std::string buf;
    get_input_line(buf, 80);
    EXPECT_EQ("first", buf);

    goto_region_xy(1, 1);
    queue(typed("more") + CK_ENTER);
    get_input_line(buf, 80);
    EXPECT_EQ("more", buf);
    EXPECT_FALSE(yorel_state.is_replaying_keys());
    EXPECT_EQ((std::vector<std::string>{"first", "more"}), yorel_state.input_line_strs);
}

TEST(MouseQueue, FirstInFirstOutAndTheEmptyMarker)
{
    flush_mouse_events();
    const mouse_event none = pop_mouse_event();
    EXPECT_EQ(-1, none.x);
    EXPECT_EQ(-1, none.y);
    EXPECT_EQ(0, none.flags);

    push_mouse_event({3, 4, 1});
    push_mouse_event({5, 6, 16});
    EXPECT_EQ(3, pop_mouse_event().x);
    const mouse_event second = pop_mouse_event();
    EXPECT_EQ(6, second.y);
    EXPECT_EQ(16, second.flags);
    EXPECT_EQ(-1, pop_mouse_event().x);

    push_mouse_event({1, 1, 1});
    flush_mouse_events();
    EXPECT_EQ(-1, pop_mouse_event().x);
}

TEST(MouseQueue, InputModeFollowsTheOptionAndFlushes)
{
    const bool saved_option = options.mouse_input;
    const bool saved_enabled = yorel_state.mouse_enabled;

    options.mouse_input = false;
    set_mouse_input_mode(true, false);
    EXPECT_FALSE(yorel_state.mouse_enabled);

    options.mouse_input = true;
    push_mouse_event({2, 2, 1});
    set_mouse_input_mode(true, false);
    EXPECT_TRUE(yorel_state.mouse_enabled);
    set_mouse_input_mode(false, false);
    EXPECT_FALSE(yorel_state.mouse_enabled);
    EXPECT_EQ(2, pop_mouse_event().x);

    push_mouse_event({2, 2, 1});
    set_mouse_input_mode(true, true);
    EXPECT_EQ(-1, pop_mouse_event().x);

    options.mouse_input = saved_option;
    yorel_state.mouse_enabled = saved_enabled;
}

TEST_F(LineEditTest, TheMapCursorGoesToTheCellUnderTheViewPosition)
{
    const view_geometry saved = yorel_view;
    yorel_view.view_pos = coord_def(1, 1);
    yorel_view.view_half = coord_def(16, 8);
    yorel_view.vgrdc = coord_def(40, 35);

    place_map_cursor(17, 9);
    EXPECT_EQ(coord_def(40, 35), vezaz_framework.mouse_cursor_cell());
    place_map_cursor(1, 1);
    EXPECT_EQ(coord_def(24, 27), vezaz_framework.mouse_cursor_cell());

    yorel_view = saved;
}

TEST_F(LineEditTest, WrappedPrintfWrapsOrPrintsNothing)
{
    goto_region_xy(5, 1);
    EXPECT_EQ(16, wrapped_printf(10, "%s%d", "abcdefghijklmno", 7));
    EXPECT_EQ("    abcdef", screen_line_text(1));
    EXPECT_EQ("ghijklmno7", screen_line_text(2));
    EXPECT_EQ(11, wherex());
    EXPECT_EQ(2, wherey());

    // Beyond the wrap column already: nothing, and 0.
    goto_region_xy(12, 4);
    EXPECT_EQ(0, wrapped_printf(10, "%s", "xyz"));
    EXPECT_EQ("", screen_line_text(4));
    EXPECT_EQ(12, wherex());

    // Outside text is an argument, never a format; 999 characters at most.
    goto_region_xy(1, 6);
    EXPECT_EQ(7, wrapped_printf(80, "%s", "100%d%s"));
    EXPECT_EQ("100%d%s", screen_line_text(6));
    goto_region_xy(1, 8);
    EXPECT_EQ(999, wrapped_printf(80, "%s", std::string(1200, 'x').c_str()));
}

TEST_F(LineEditTest, ClippedPrintfStopsBeforeTheLastColumnOrAtTheGivenOne)
{
    const struct
    {
        int column;
        int expected;
        const char* row;
    } cases[] = {
        {75, 5, "abcde"},
        {79, 1, "a"},
        {80, 0, ""},
        {90, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.column);
        clear_screen();
        goto_region_xy(c.column, 3);
        EXPECT_EQ(c.expected, clipped_printf("%s", "abcdefghij"));
        const std::string row = screen_line_text(3);
        EXPECT_EQ(c.row, row.substr(std::min<size_t>(row.size(), c.column - 1)));
    }

    clear_screen();
    goto_region_xy(5, 3);
    EXPECT_EQ(6, clipped_printf_to_column(10, "%s", "abcdefghij"));
    EXPECT_EQ("    abcdef", screen_line_text(3));
    EXPECT_EQ(0, clipped_printf_to_column(3, "%s", "abc"));
    EXPECT_EQ(1, clipped_printf_to_column(11, "%d", 42));
    goto_region_xy(1, 5);
    EXPECT_EQ(999, clipped_printf_to_column(5000, "%s", std::string(1200, 'y').c_str()));
}
