// The menu region's layout, highlights, hover outline, clicks and filling
// operations, read back from its lines and vertex buffers without a window.
#include "frontend/tilereg-menu.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/defines.h"
#include "menus/menu.h"
#include "sheet_fixture.h"
#include "test_font.h"

namespace
{
// An entry with tiles of its own.
class TiledEntry : public MenuEntry
{
public:
    TiledEntry(const std::string& text, int hotkey, std::vector<menu_tile> tiles)
        : MenuEntry(text, MENU_LEVEL_ITEM, 1, hotkey), m_tiles(std::move(tiles))
    {
    }
    bool gather_vezaz(std::vector<menu_tile>& tiles) const override
    {
        tiles.insert(tiles.end(), m_tiles.begin(), m_tiles.end());
        return !m_tiles.empty();
    }
    std::vector<menu_tile> m_tiles;
};

struct rect
{
    int left, top, right, bottom;
    bool operator==(const rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
std::ostream& operator<<(std::ostream& os, const rect& r)
{
    return os << "{" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << "}";
}

class MenuRegionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_icons = options.tile_menu_icons;
        sheet_fixture::install(images);
        make_test_font(font, 8, 14);
    }
    void TearDown() override { options.tile_menu_icons = saved_icons; }

    // A region placed as the framework places it, over a window of w x h.
    MenuRegion& region(int w = 400, int h = 300)
    {
        made.reset(new MenuRegion(&images, &font));
        made->place_at(0, 0, 4);
        made->fit_to_pixels(w, h);
        return *made;
    }

    static void put(MenuRegion& r, int index, const MenuEntry& e)
    {
        r.put_entry(index, e.display_line(LIGHTGREY), 7, e);
    }

    static rect rect_of(const MenuRegion& r, int index)
    {
        const menu_region_line& l = r.m_lines[static_cast<size_t>(index)];
        return {l.left, l.top, l.right, l.bottom};
    }

    // The text the font buffer draws on the pixel row y, from x on: one
    // character per 8 pixels, gaps as spaces.
    static std::map<int, std::map<int, char>> glyphs(const font_buffer& buffer)
    {
        std::map<int, std::map<int, char>> rows;
        const std::vector<font_vertex>& v = buffer.m_vert;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
        {
            const int c = static_cast<int>(std::lround(v[i].tex_x * 16))
                          + 16 * static_cast<int>(std::lround(v[i].tex_y * 16));
            rows[static_cast<int>(v[i].pos_y)][static_cast<int>(v[i].pos_x)] = static_cast<char>(c);
        }
        return rows;
    }
    static std::string text_at(const font_buffer& buffer, int x, int y)
    {
        const auto rows = glyphs(buffer);
        const auto row = rows.find(y);
        if (row == rows.end())
            return "";
        std::string out;
        for (const auto& g : row->second)
        {
            if (g.first < x)
                continue;
            while (x + static_cast<int>(out.size()) * 8 < g.first)
                out += ' ';
            out += g.second;
        }
        return out;
    }

    ImageManager images;
    FTFont font;
    std::unique_ptr<MenuRegion> made;
    bool saved_icons = true;
};

MouseInput mouse(int kind, int x, int y, int button = 0)
{
    MouseInput e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}
} // namespace

TEST_F(MenuRegionTest, WithoutIconsOneColumnOfLines)
{
    options.tile_menu_icons = false;
    MenuRegion& r = region();
    r.set_column_limit(2);
    put(r, 0, MenuEntry("Pick one", MENU_LEVEL_TITLE));
    put(r, 1, MenuEntry("apple", MENU_LEVEL_ITEM, 1, 'a'));
    put(r, 2, TiledEntry("pear", 'b', {{5, SHEET_MAIN}}));
    r.place_entries();

    EXPECT_EQ(r.m_column_limit, 1);
    EXPECT_FALSE(r.m_layout_stale);
    EXPECT_EQ(rect_of(r, 0), (rect{10, 0, 10 + 8 * 8, 14}));
    // " a - apple" is 10 characters, starting 20 pixels in.
    EXPECT_EQ(rect_of(r, 1), (rect{20, 15, 20 + 80, 29}));
    // Tiles are drawn but do not make the line taller without icons.
    EXPECT_EQ(rect_of(r, 2), (rect{20, 30, 20 + 72, 44}));
    EXPECT_EQ(text_at(*r.m_text_quads, 10, 0), "Pick one");
    EXPECT_EQ(text_at(*r.m_text_quads, 20, 15), " a - apple");
}

TEST_F(MenuRegionTest, WithIconsTilesAndTextSitSideBySide)
{
    for (int columns : {1, 2})
    {
        MenuRegion& r = region();
        r.set_column_limit(columns);
        put(r, 0, TiledEntry("pear", 'b', {{3, SHEET_DUNGEON}, {7, SHEET_DUNGEON}}));
        put(r, 1, MenuEntry("apple", MENU_LEVEL_ITEM, 1, 'a'));
        r.place_entries();

        const int right = columns == 1 ? 58 + 72 : 392 / 2;
        EXPECT_EQ(rect_of(r, 0), (rect{20, 0, right, 32})) << columns;
        // Every tile of the line at the same place, in order.
        EXPECT_EQ(sheet_fixture::quads_of(r.m_tile_quads[SHEET_DUNGEON], SHEET_DUNGEON),
                  (std::vector<sheet_fixture::quad>{{3, 20, 0, 0, 0}, {7, 20, 0, 0, 0}}));
        // The text is centred in the 32-pixel line.
        EXPECT_EQ(text_at(*r.m_text_quads, 58, 9), " b - pear");
        // A line without tiles is one text line high, 1 pixel below.
        EXPECT_EQ(rect_of(r, 1), (rect{58, 33, columns == 1 ? 58 + 80 : 392 / 2, 47}));
    }
}

TEST_F(MenuRegionTest, OverLongTextsAreWrappedInTheirColumn)
{
    make_test_font(font, 8, 20);
    MenuRegion& r = region(408, 400); // 400 wide: two columns of 200
    r.set_column_limit(2);
    // 200 - 58 leaves 142 pixels: " c - " and 13 characters a line.
    put(r, 0, TiledEntry("quite a long name for a thing", 'c', {{1, SHEET_MAIN}}));
    put(r, 1, MenuEntry("an over long heading of no item", MENU_LEVEL_ITEM));
    r.place_entries();

    // The head stays apart, centred as an unwrapped text would be; the name
    // wraps to two lines, cut with "..".
    EXPECT_EQ(text_at(*r.m_text_quads, 58, 6), " c -");
    EXPECT_EQ(text_at(*r.m_text_quads, 98, 0), "quite a long");
    EXPECT_EQ(text_at(*r.m_text_quads, 98, 20), "name for a..");
    // Two lines of 20 are taller than the 32-pixel line: the text starts at
    // its top and the line grows.
    EXPECT_EQ(rect_of(r, 0), (rect{20, 0, 200, 40}));

    // Without the head the whole text wraps from the text indent.
    EXPECT_EQ(text_at(*r.m_text_quads, 58, 41), "an over long");
    EXPECT_EQ(text_at(*r.m_text_quads, 58, 61), "heading of no i..");
    EXPECT_EQ(rect_of(r, 1), (rect{58, 41, 200, 81}));
}

TEST_F(MenuRegionTest, ColumnsBreakAtTheBottomLimitAndHeadingsStayNarrow)
{
    // 300 high: content 292, prompt 14, so lines break past 278.
    MenuRegion& r = region(400, 300);
    r.set_column_limit(2);
    put(r, 0, MenuEntry("Fruit", MENU_LEVEL_SUBTITLE));
    for (int i = 1; i <= 20; ++i)
        put(r, i, TiledEntry("x", 'a', {{1, SHEET_MAIN}}));
    r.place_entries();

    EXPECT_EQ(rect_of(r, 0), (rect{10, 0, 50, 14}));
    // Lines of 33 from y 15: eight fit (the last ends at 15 + 8 * 33 - 1).
    EXPECT_EQ(rect_of(r, 8).top, 15 + 7 * 33);
    EXPECT_EQ(rect_of(r, 9), (rect{196 + 20, 0, 392, 32}));
    EXPECT_EQ(rect_of(r, 17).left, 2 * 196 + 20);
    EXPECT_EQ(rect_of(r, 17).top, 0);

    // Eight lines a column: the third and fourth column positions follow,
    // then lines run on past the bottom limit.
    r.clear_contents();
    for (int i = 0; i < 34; ++i)
        put(r, i, TiledEntry("x", 'a', {{1, SHEET_MAIN}}));
    r.place_entries();
    EXPECT_EQ(rect_of(r, 8).left, 196 + 20);
    EXPECT_EQ(rect_of(r, 16), (rect{2 * 196 + 20, 0, 2 * 196 + 196, 32}));
    EXPECT_EQ(rect_of(r, 24).left, 3 * 196 + 20);
    EXPECT_EQ(rect_of(r, 24).top, 0);
    EXPECT_EQ(rect_of(r, 32).left, 3 * 196 + 20);
    EXPECT_EQ(rect_of(r, 32).top, 8 * 33);
    EXPECT_EQ(rect_of(r, 33).top, 9 * 33);
}

TEST_F(MenuRegionTest, HighlightsOutlinesAndClicks)
{
    MenuRegion& r = region();
    MenuEntry title("Things", MENU_LEVEL_TITLE, 0, 'T');
    put(r, 0, title);
    MenuEntry chosen("apple", MENU_LEVEL_ITEM, 1, 'a');
    chosen.selected_quantity = 1;
    put(r, 1, chosen);
    put(r, 2, MenuEntry("no key", MENU_LEVEL_ITEM));
    r.place_entries();
    const rect a = rect_of(r, 1);

    // The highlight is one pixel larger on every side.
    ASSERT_EQ(r.m_highlight_quads.size(), 4u);
    EXPECT_FLOAT_EQ(r.m_highlight_quads.m_vert[0].pos_x, a.left - 1.0f);
    EXPECT_FLOAT_EQ(r.m_highlight_quads.m_vert[0].pos_y, a.top - 1.0f);
    EXPECT_FLOAT_EQ(r.m_highlight_quads.m_vert[2].pos_x, a.right + 1.0f);
    EXPECT_FLOAT_EQ(r.m_highlight_quads.m_vert[2].pos_y, a.bottom + 1.0f);
    EXPECT_EQ(r.m_highlight_quads.m_vert[0].col, rgba_colour(50, 50, 10, 255));

    // Window positions: the content starts at (4, 4).
    const int ax = a.left + 4 + 5, ay = a.top + 4 + 2;
    EXPECT_EQ(r.on_mouse_event(mouse(MOUSE_MOVE, ax, ay)), 0);
    EXPECT_EQ(r.m_hover_line, 1);
    ASSERT_EQ(r.m_hover_outline.size(), 8u);
    EXPECT_FLOAT_EQ(r.m_hover_outline.m_vert[0].pos_x, a.left - 1.0f);
    EXPECT_FLOAT_EQ(r.m_hover_outline.m_vert[0].pos_y, static_cast<float>(a.top));
    EXPECT_FLOAT_EQ(r.m_hover_outline.m_vert[2].pos_x, a.right + 1.0f);
    EXPECT_FLOAT_EQ(r.m_hover_outline.m_vert[3].pos_y, a.bottom + 1.0f);
    EXPECT_EQ(r.m_hover_outline.m_vert[0].col, rgba_colour(160, 160, 160, 255));

    // Empty space keeps the outline; a heading or a line without key drops it.
    EXPECT_EQ(r.on_mouse_event(mouse(MOUSE_MOVE, 300, 200)), 0);
    EXPECT_EQ(r.m_hover_line, -1);
    EXPECT_EQ(r.m_hover_outline.size(), 8u);
    r.on_mouse_event(mouse(MOUSE_MOVE, ax, ay));
    r.on_mouse_event(mouse(MOUSE_MOVE, rect_of(r, 2).left + 6, rect_of(r, 2).top + 6));
    EXPECT_EQ(r.m_hover_outline.size(), 0u);
    r.on_mouse_event(mouse(MOUSE_MOVE, ax, ay));
    r.on_mouse_event(mouse(MOUSE_MOVE, 16, 6));
    EXPECT_EQ(r.m_hover_line, 0);
    EXPECT_EQ(r.m_hover_outline.size(), 0u);

    const struct
    {
        MouseInput event;
        int key;
    } clicks[] = {
        {mouse(MOUSE_PRESS, ax, ay, MOUSE_LEFT), 'a'},
        {mouse(MOUSE_PRESS, ax, ay, MOUSE_RIGHT), 0},
        {mouse(MOUSE_RELEASE, ax, ay, MOUSE_LEFT), 0},
        {mouse(MOUSE_PRESS, 16, 6, MOUSE_LEFT), 'T'}, // a heading's key too
        {mouse(MOUSE_PRESS, rect_of(r, 2).left + 6, rect_of(r, 2).top + 6, MOUSE_LEFT), 0},
        {mouse(MOUSE_PRESS, ax, a.top + 4 - 1, MOUSE_LEFT), 0}, // the gap above
        {mouse(MOUSE_PRESS, 1, 1, MOUSE_LEFT), 0},              // the border
    };
    for (const auto& c : clicks)
        EXPECT_EQ(r.on_mouse_event(c.event), c.key) << c.event.kind << " " << c.event.y;
    // The rectangle's edges count.
    EXPECT_EQ(r.line_at(a.left, a.top), 1);
    EXPECT_EQ(r.line_at(a.right, a.bottom), 1);
}

TEST_F(MenuRegionTest, AClearedPageDrawsOnlyThePrompt)
{
    MenuRegion& r = region();
    put(r, 0, MenuEntry("apple", MENU_LEVEL_ITEM, 1, 'a'));
    r.place_entries();
    r.clear_contents();
    EXPECT_EQ(r.m_lines.size(), 128u);
    EXPECT_EQ(formatted_plain_text(r.m_more_prompt), "");
    r.set_more_prompt(formatted_text_from_text("-more-"));
    r.place_entries();
    EXPECT_EQ(rect_of(r, 0), (rect{0, 0, 0, 0}));
    // The prompt 8 pixels from the window's left, ending at its bottom:
    // origin (4, 4) plus (4, 300 - 4 - 14).
    EXPECT_EQ(text_at(*r.m_text_quads, 4, 282), "-more-");
    EXPECT_EQ(glyphs(*r.m_text_quads).size(), 1u);
    EXPECT_EQ(r.on_mouse_event(mouse(MOUSE_PRESS, 30, 8, MOUSE_LEFT)), 0);
    r.on_mouse_event(mouse(MOUSE_MOVE, 30, 8));
    EXPECT_EQ(r.m_hover_outline.size(), 0u);
}

TEST_F(MenuRegionTest, PuttingEntries)
{
    EXPECT_FALSE(MenuRegion(&images, &font).m_layout_stale);
    const struct
    {
        int index;
        size_t lines;
    } growth[] = {{5, 128}, {128, 256}, {700, 1024}};
    for (const auto& g : growth)
    {
        region();
        put(*made, g.index, MenuEntry("x"));
        EXPECT_EQ(made->m_lines.size(), g.lines) << g.index;
        EXPECT_TRUE(made->m_lines[static_cast<size_t>(g.index)].valid);
        EXPECT_TRUE(made->m_layout_stale);
    }

    MenuRegion& s = region();
    const struct
    {
        int level;
        bool heading;
    } levels[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {3, false}};
    for (const auto& l : levels)
    {
        put(s, 0, MenuEntry("x", l.level));
        EXPECT_EQ(s.m_lines[0].heading, l.heading) << l.level;
    }

    // The line in the menu's colour: a mark-up entry's tags colour it, a
    // plain entry's text is shown as written; no key is 0.
    s.put_entry(1, MarkupMenuEntry("plain <red>hot</red>").display_line(LIGHTGREY), 2,
                MenuEntry("x"));
    EXPECT_EQ(formatted_plain_text(s.m_lines[1].text), "plain hot");
    EXPECT_EQ(formatted_text_to_colour_string(s.m_lines[1].text),
              "<green>plain <red>hot<lightgrey>");
    put(s, 1, MenuEntry("Bo</w>x<3 <red>hot</red>"));
    EXPECT_EQ(formatted_plain_text(s.m_lines[1].text), "Bo</w>x<3 <red>hot</red>");
    EXPECT_EQ(s.m_lines[1].key, 0);
    EXPECT_TRUE(s.m_lines[1].vezaz.empty());
    put(s, 1, TiledEntry("y", 'q', {{9, SHEET_PLAYER}}));
    EXPECT_EQ(s.m_lines[1].key, 'q');
    ASSERT_EQ(s.m_lines[1].vezaz.size(), 1u);
    EXPECT_EQ(s.m_lines[1].vezaz[0], std::make_pair(9, static_cast<int>(SHEET_PLAYER)));

    for (int limit : {0, -3})
    {
        s.set_column_limit(limit);
        EXPECT_EQ(s.m_column_limit, 1);
    }
}

TEST_F(MenuRegionTest, TitleLinesAndPageCapacity)
{
    make_test_font(font, 8, 16);
    MenuRegion& r = region(400, 608); // content 600 high
    r.set_title_lines(2);
    EXPECT_EQ(r.by, 20);
    EXPECT_EQ(r.my, r.ty - 20);
    // The content height is measured from the top border to the far edge.
    r.set_title_lines(1);
    EXPECT_EQ(r.by, 4);
    EXPECT_EQ(r.my, 604);

    const struct
    {
        bool icons;
        int columns;
        const char* prompt;
        int capacity;
    } cases[] = {
        {true, 1, "", 18}, // (604 - 16) / 32
        {true, 2, "", 36},  {true, 1, "-more-", 18}, {true, 1, "-more-\nkeys", 17},
        {false, 1, "", 34}, // (604 - 16) / 17
        {false, 2, "", 52}, // at most 52
    };
    for (const auto& c : cases)
    {
        options.tile_menu_icons = c.icons;
        r.set_column_limit(c.columns);
        r.set_more_prompt(formatted_text_from_text(c.prompt));
        EXPECT_EQ(r.page_capacity(), c.capacity) << c.icons << c.columns << c.prompt;
    }
    MenuRegion& tall = region(400, 5000);
    tall.set_column_limit(2);
    EXPECT_EQ(tall.page_capacity(), 52);
}

TEST_F(MenuRegionTest, ResizingMarksTheLayoutStale)
{
    MenuRegion& r = region();
    put(r, 0, MenuEntry("apple", MENU_LEVEL_ITEM, 1, 'a'));
    r.place_entries();
    r.fit_to_pixels(200, 200);
    EXPECT_TRUE(r.m_layout_stale);
    // A hit test lays the page out first.
    EXPECT_EQ(r.line_at(60, 2), 0);
    EXPECT_FALSE(r.m_layout_stale);
}

TEST(MenuRegionDeathTest, BadArgumentsFailAssertions)
{
    ImageManager images;
    FTFont font;
    make_test_font(font);
    EXPECT_DEATH(MenuRegion(nullptr, &font), "m_image");
    EXPECT_DEATH(MenuRegion(&images, nullptr), "m_font_entry");
    sheet_fixture::install(images);
    MenuRegion r(&images, &font);
    r.place_at(0, 0, 4);
    r.fit_to_pixels(400, 300);
    r.put_entry(0, formatted_text_from_text("x"), 7, TiledEntry("x", 'a', {{1, 3}}));
    EXPECT_DEATH(r.place_entries(), "index < SIZE");
}
