// The menu framework driven with queued keys: selection by hotkey with
// quantities and shared keys, paging with and without wrap and easy exit,
// Home, End and '.', the title toggle, the regular-expression filter, the
// keys that end a menu, colours from the menu colour rules, menus built from
// mark-up and the tile display's page size.
#include "menus/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilesdl-input.h"
#include "menu_fixture.h"

namespace
{
const int CTRL_F = 6;

struct MenuSelection : MenuTest
{
};
} // namespace

TEST_F(MenuSelection, SingleSelectEndsOnTheFirstHotkey)
{
    Menu menu(MENU_SINGLE_SELECT);
    menu.set_menu_title(new MenuEntry("Pick one"));
    add_items(menu, {"apple", "banana", "cherry"});
    keys("b");
    const std::vector<MenuEntry*> chosen = menu.menu_show();
    EXPECT_EQ(std::vector<std::string>{"banana"}, texts_of(chosen));
    EXPECT_EQ('b', menu.last_key);
    EXPECT_EQ(0, key_buffer_size());
}

TEST_F(MenuSelection, QuantityPrefixAndCountAfterTheTitle)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.set_menu_title(new MenuEntry("Take what?"));
    add_items(menu, {"arrow", "bolt", "club"}, 20);
    std::vector<std::string> titles;
    on_each_key([&] { titles.push_back(row(1)); });
    // 1, 2, a: twelve arrows; b: every bolt; a: the arrows again off.
    keys(std::vector<int>{'1', '2', 'a', 'b', 'a', 'a', CK_ENTER});
    const std::vector<MenuEntry*> chosen = menu.menu_show();
    ASSERT_EQ(7u, titles.size());
    EXPECT_EQ("Take what?", titles[0]);
    EXPECT_EQ("Take what?  (1 item)", titles[3]);
    EXPECT_EQ("Take what?  (2 items)", titles[4]);
    EXPECT_EQ("Take what?  (1 item)", titles[5]);
    EXPECT_EQ("Take what?  (2 items)", titles[6]);
    ASSERT_EQ(std::vector<std::string>({"arrow", "bolt"}), texts_of(chosen));
    // The last 'a' came without a prefix: the whole stack.
    EXPECT_EQ(20, chosen[0]->selected_quantity);
    EXPECT_EQ(20, chosen[1]->selected_quantity);
    // Enter leaves the key before it.
    EXPECT_EQ('a', menu.last_key);
}

TEST_F(MenuSelection, PrefixAppliesToTheNextHotkeyOnly)
{
    Menu menu(MENU_MULTI_SELECT);
    add_items(menu, {"arrow", "bolt"}, 20);
    keys(std::vector<int>{'1', '2', 'a', 'b', CK_ENTER});
    const std::vector<MenuEntry*> chosen = menu.menu_show();
    ASSERT_EQ(2u, chosen.size());
    EXPECT_EQ(12, chosen[0]->selected_quantity);
    EXPECT_EQ(20, chosen[1]->selected_quantity);
}

TEST_F(MenuSelection, SharedKeysToggleEveryCarrierAndOwnKeysStopTheWalk)
{
    struct
    {
        int first_visible;
        int key;
        std::vector<std::string> chosen;
    } cases[] = {
        // ')' is shared by the two weapons.
        {0, ')', {"axe", "bow"}},
        // 'x' is the axe's own key and a shared key of the bow: from the top
        // the walk stops at the axe.
        {0, 'x', {"axe"}},
        // From the page that starts at the bow it toggles the bow, then
        // wraps round to the axe and stops there.
        {1, 'x', {"axe", "bow"}},
    };
    for (const auto& c : cases)
    {
        Menu menu(MENU_MULTI_SELECT);
        menu.set_menu_max_page_size(3);
        MenuEntry* axe = new MenuEntry("axe", MENU_LEVEL_ITEM, 1, 'x');
        axe->hotkeys.push_back(')');
        MenuEntry* bow = new MenuEntry("bow", MENU_LEVEL_ITEM, 1, 'y');
        bow->hotkeys.push_back(')');
        bow->hotkeys.push_back('x');
        menu.menu_add_entry(axe);
        menu.menu_add_entry(bow);
        menu.menu_add_entry(new MenuEntry("cap", MENU_LEVEL_ITEM, 1, 'z'));
        menu.first_visible = c.first_visible;
        keys(std::vector<int>{c.key, CK_ENTER});
        EXPECT_EQ(c.chosen, texts_of(menu.menu_show())) << static_cast<char>(c.key);
    }
}

TEST_F(MenuSelection, FlagsThatShapeHotkeysAndEnding)
{
    const struct
    {
        int flags;
        int first_visible;
        std::vector<int> keys;
        std::vector<std::string> chosen;
        int selected_quantity; // of the first chosen
        int keys_left;
    } cases[] = {
        // Any key ends once offered, but a quantity digit does not.
        {MENU_MULTI_SELECT | MENU_ANY_KEY_ENDS, 0, {'2', 'a', 'b'}, {"apple"}, 2, 1},
        {MENU_MULTI_SELECT | MENU_ANY_KEY_ENDS | MENU_NO_QUANTITY, 0, {'2', 'a'}, {}, 0, 1},
        // Without quantities a digit is only a key.
        {MENU_MULTI_SELECT | MENU_NO_QUANTITY, 0, {'2', 'a', CK_ENTER}, {"apple"}, 5, 0},
        // Hotkeys only on the page shown: the page starts at cherry.
        {MENU_MULTI_SELECT | MENU_HOTKEYS_ON_PAGE, 2, {'a', 'c', CK_ENTER}, {"cherry"}, 5, 0},
        {MENU_MULTI_SELECT, 2, {'a', 'c', CK_ENTER}, {"apple", "cherry"}, 5, 0},
    };
    for (const auto& c : cases)
    {
        Menu menu;
        menu.set_menu_flags(c.flags, false);
        add_items(menu, {"apple", "banana", "cherry", "damson"}, 5);
        menu.set_menu_max_page_size(3); // two a page
        menu.first_visible = c.first_visible;
        keys(c.keys);
        const std::vector<MenuEntry*> chosen = menu.menu_show();
        EXPECT_EQ(c.chosen, texts_of(chosen)) << c.flags;
        if (!chosen.empty())
        {
            EXPECT_EQ(c.selected_quantity, chosen[0]->selected_quantity) << c.flags;
        }
        EXPECT_EQ(c.keys_left, key_buffer_size()) << c.flags;
        reset_key_buffer();
    }
}

TEST_F(MenuSelection, SelectAllDeselectAllAndSubtitles)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.menu_add_entry(new MenuEntry("Weapons", MENU_LEVEL_SUBTITLE));
    add_items(menu, {"axe", "bow"});
    menu.menu_add_entry(new MenuEntry("Armour", MENU_LEVEL_SUBTITLE));
    menu.menu_add_entry(new MenuEntry("cap", MENU_LEVEL_ITEM, 1, 'c'));
    // A pattern limits select-all to the matching entries.
    menu.selectable_patterns.emplace_back("axe|cap");
    keys(std::vector<int>{',', CK_ENTER});
    EXPECT_EQ(std::vector<std::string>({"axe", "cap"}), texts_of(menu.menu_show()));
    keys(std::vector<int>{'-', CK_ENTER});
    EXPECT_TRUE(menu.menu_show(true).empty());
}

TEST_F(MenuSelection, DotSelectsTheNextEntryAndPagesAtTheBottom)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.set_menu_flags(MENU_MULTI_SELECT, false);
    menu.set_menu_title(new MenuEntry("Take"));
    add_items(menu, {"a1", "a2", "a3", "a4", "a5"});
    menu.set_menu_max_page_size(4); // two entries a page
    std::vector<int> pages;
    on_each_key([&] { pages.push_back(menu.first_visible); });
    keys(std::vector<int>{'a', '.', '.', '.', CK_ENTER});
    EXPECT_EQ(std::vector<std::string>({"a1", "a2", "a3", "a4"}), texts_of(menu.menu_show()));
    // The second '.' stood on the page's bottom line and paged first.
    EXPECT_EQ(std::vector<int>({0, 0, 0, 2, 2}), pages);
}

TEST_F(MenuSelection, EscapeEmptiesTheSelectionAndMouseCodesActAsKeys)
{
    struct
    {
        int leave;
        int last_key;
    } cases[] = {{ESCAPE, 27}, {MENU_MOUSE_KEY_LEAVE, MENU_MOUSE_KEY_LEAVE & 0xFF}};
    for (const auto& c : cases)
    {
        Menu menu(MENU_MULTI_SELECT);
        add_items(menu, {"apple", "banana"});
        keys(std::vector<int>{'a', c.leave});
        EXPECT_TRUE(menu.menu_show().empty());
        EXPECT_EQ(c.last_key, menu.last_key);
    }
}

TEST_F(MenuSelection, EmptyMenuEndsOnTheFirstKeyAndPlainMenusOnAnyKey)
{
    Menu empty(MENU_MULTI_SELECT);
    keys("q");
    EXPECT_TRUE(empty.menu_show().empty());
    EXPECT_EQ('q', empty.last_key);

    Menu plain(0);
    add_items(plain, {"apple"});
    keys("a");
    EXPECT_TRUE(plain.menu_show().empty());
    EXPECT_EQ('a', plain.last_key);
}

namespace
{
// Says something when 'm' is pressed, as a menu's key handler may.
struct TalkingMenu : Menu
{
    using Menu::Menu;
    int filter_key_before(int key) override
    {
        if (key == 'm')
            mpr("You hear a distant noise.");
        return Menu::filter_key_before(key);
    }
};
} // namespace

TEST_F(MenuSelection, AMenuAfterAMessageStaysShownAtEveryKeyWait)
{
    // A message held back from before the menu, and one said while it runs:
    // at every wait the menu is on the text layer, drawn.
    mpr("You see here a rock.");
    TalkingMenu menu(MENU_SINGLE_SELECT);
    add_items(menu, {"apple", "banana"});
    std::vector<int> layers;
    std::vector<std::string> first_rows;
    on_each_key(
        [&]
        {
            layers.push_back(vezaz_framework.m_active_layer);
            first_rows.push_back(row(1));
        });
    keys("zmb");
    EXPECT_EQ(std::vector<std::string>{"banana"}, texts_of(menu.menu_show()));
    EXPECT_EQ(std::vector<int>(3, LAYER_CRT), layers);
    for (const std::string& text : first_rows)
        EXPECT_NE(text.find("apple"), std::string::npos) << text;
}

TEST_F(MenuSelection, MouseModeIsFiveWhileWaitingAndRestoredAfterwards)
{
    mouse_mode = MOUSE_COMMAND;
    Menu menu(MENU_SINGLE_SELECT);
    add_items(menu, {"apple"});
    std::vector<int> modes;
    on_each_key([&] { modes.push_back(mouse_mode); });
    keys("za");
    menu.menu_show();
    EXPECT_EQ(std::vector<int>({MOUSE_ANY_KEY, MOUSE_ANY_KEY}), modes);
    EXPECT_EQ(MOUSE_COMMAND, mouse_mode);
}

// ---------------------------------------------------------------------------
// Paging.

namespace
{
struct MenuPaging : MenuTest
{
    // 30 items, a title, 20 lines a page.
    void fill(Menu& menu, int flags)
    {
        menu.set_menu_flags(flags, false);
        menu.set_menu_title(new MenuEntry("List"));
        for (int i = 0; i < 30; ++i)
            menu.menu_add_entry(new MenuEntry("line " + std::to_string(i), MENU_LEVEL_ITEM, 1, 0));
        menu.set_menu_max_page_size(22);
    }
};
} // namespace

TEST_F(MenuPaging, SpaceOnTheLastPageWrapsStaysOrEnds)
{
    struct
    {
        int flags;
        std::vector<int> keys;
        std::vector<int> first_visible; // at each key read
        int keys_left;
    } cases[] = {
        {MENU_MULTI_SELECT, {' ', ' ', ESCAPE}, {0, 20, 0}, 0},
        {MENU_MULTI_SELECT | MENU_NO_WRAP, {' ', ' ', ESCAPE}, {0, 20, 20}, 0},
        // Easy exit: the second Space moves nothing and ends the menu.
        {MENU_MULTI_SELECT | MENU_EASY_EXIT, {' ', ' ', ESCAPE}, {0, 20}, 1},
        // Paging back on the first page moves nothing either.
        {MENU_MULTI_SELECT | MENU_EASY_EXIT, {'<', ESCAPE}, {0}, 1},
        {MENU_MULTI_SELECT, {'<', CK_PGDN, ';', ESCAPE}, {0, 0, 20, 0}, 0},
        {MENU_MULTI_SELECT, {CK_DOWN, CK_DOWN, CK_UP, ESCAPE}, {0, 1, 2, 1}, 0},
        // 10003 pages like Space.
        {MENU_MULTI_SELECT, {MENU_MOUSE_KEY_PAGE, ESCAPE}, {0, 20}, 0},
    };
    for (const auto& c : cases)
    {
        Menu menu;
        fill(menu, c.flags);
        std::vector<int> seen;
        on_each_key([&] { seen.push_back(menu.first_visible); });
        keys(c.keys);
        menu.menu_show();
        EXPECT_EQ(c.first_visible, seen) << c.flags;
        EXPECT_EQ(c.keys_left, key_buffer_size());
        reset_key_buffer();
    }
}

TEST_F(MenuPaging, HomeAndEndWithTheLastPageLineLeftEmpty)
{
    Menu menu;
    fill(menu, MENU_MULTI_SELECT);
    std::vector<std::vector<std::string>> screens;
    on_each_key([&] { screens.push_back({row(2), row(20), row(21), row(22)}); });
    keys(std::vector<int>{CK_END, CK_HOME, ESCAPE});
    menu.menu_show();
    ASSERT_EQ(3u, screens.size());
    EXPECT_EQ(std::vector<std::string>({"line 0", "line 18", "line 19", "-more-"}), screens[0]);
    EXPECT_EQ(std::vector<std::string>({"line 11", "line 29", "", ""}), screens[1]);
    EXPECT_EQ(screens[0], screens[2]);
}

TEST_F(MenuPaging, PageNumbersFollowTheTitle)
{
    Menu menu;
    fill(menu, MENU_MULTI_SELECT | MENU_PAGE_NUMBERS);
    std::vector<std::string> titles;
    on_each_key([&] { titles.push_back(row(1)); });
    keys(std::vector<int>{CK_DOWN, CK_END, ESCAPE});
    menu.menu_show();
    // Once the last entry is on the page, it is the last page.
    EXPECT_EQ(std::vector<std::string>(
                  {"List (page 1 of 2)", "List (page 1 of 2)", "List (page 2 of 2)"}),
              titles);
}

TEST_F(MenuPaging, WindowTooSmallStillShowsOneEntryAPage)
{
    Menu menu;
    fill(menu, MENU_MULTI_SELECT | MENU_NO_WRAP);
    menu.set_menu_max_page_size(0);
    std::vector<int> seen;
    on_each_key([&] { seen.push_back(menu.first_visible); });
    keys(std::vector<int>{' ', ' ', ESCAPE});
    menu.menu_show();
    EXPECT_EQ(1, menu.page_size);
    EXPECT_EQ(std::vector<int>({0, 1, 2}), seen);
}

TEST_F(MenuPaging, TitleToggleSwitchesTitlesAndEmptiesTheSelection)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.set_menu_title(new MenuEntry("Drop what?"), true);
    menu.set_menu_title(new MenuEntry("Wear what?"), false);
    menu.title_toggle = true;
    menu.active_title = 0;
    add_items(menu, {"cap", "robe"});
    std::vector<std::string> titles;
    std::vector<size_t> selected;
    on_each_key(
        [&]
        {
            titles.push_back(row(1));
            selected.push_back(menu.selected_entries.size());
        });
    keys(std::vector<int>{'a', '!', '?', CK_ENTER});
    menu.menu_show();
    EXPECT_EQ(std::vector<std::string>(
                  {"Drop what?", "Drop what?  (1 item)", "Wear what?", "Drop what?"}),
              titles);
    EXPECT_EQ(std::vector<size_t>({0, 1, 0, 0}), selected);
    EXPECT_EQ(0, menu.active_title);
    // The entry keeps its quantity; the selection list is rebuilt next time.
    EXPECT_TRUE(menu.entries[0]->is_selected());
}

// ---------------------------------------------------------------------------
// The regular-expression filter.

TEST_F(MenuSelection, RegexFilterSelectsMatchingLinesIgnoringCase)
{
    struct
    {
        std::vector<int> typed;
        std::vector<std::string> chosen;
    } cases[] = {
        {{'A', 'N', CK_ENTER}, {"banana", "mango"}},
        {{'^', ' ', 'b', CK_ENTER}, {"cherry"}},
        // A pattern that does not compile matches nothing.
        {{'(', CK_ENTER}, {}},
        // Escape and the empty line select nothing.
        {{'a', ESCAPE}, {}},
        {{CK_ENTER}, {}},
    };
    for (const auto& c : cases)
    {
        Menu menu(MENU_MULTI_SELECT | MENU_REGEX_FILTER);
        add_items(menu, {"banana", "cherry", "mango"});
        keys(std::vector<int>{CTRL_F});
        keys(c.typed);
        keys(std::vector<int>{CK_ENTER});
        EXPECT_EQ(c.chosen, texts_of(menu.menu_show()));
        EXPECT_EQ(0, key_buffer_size());
    }
}

TEST_F(MenuSelection, RegexFilterPromptAndSingleSelectEndsAtTheFirstMatch)
{
    Menu menu(MENU_SINGLE_SELECT | MENU_REGEX_FILTER);
    add_items(menu, {"banana", "cherry", "mango"});
    std::vector<std::string> first_rows;
    on_each_key([&] { first_rows.push_back(row(1)); });
    keys(std::vector<int>{CTRL_F, 'n', 'g', 'o', CK_ENTER});
    EXPECT_EQ(std::vector<std::string>{"mango"}, texts_of(menu.menu_show()));
    ASSERT_GE(first_rows.size(), 2u);
    EXPECT_EQ("Select what? (regex)", first_rows[1]);
    EXPECT_EQ(WHITE, screen_cell_colour(1, 1, TEXT_REGION_CRT) & 15);
}

TEST_F(MenuSelection, RegexFilterWithoutTheFlagIsIgnored)
{
    Menu menu(MENU_MULTI_SELECT);
    add_items(menu, {"banana"});
    keys(std::vector<int>{CTRL_F, CK_ENTER});
    EXPECT_TRUE(menu.menu_show().empty());
    EXPECT_EQ(0, key_buffer_size());
}

// ---------------------------------------------------------------------------
// Entries, colours and drawing.

TEST(MenuEntryTest, ConstructorColoursDisplayTextAndToggling)
{
    EXPECT_EQ(LIGHTGREY, MenuEntry("x", MENU_LEVEL_ITEM).colour);
    EXPECT_EQ(BLUE, MenuEntry("x", MENU_LEVEL_SUBTITLE).colour);
    EXPECT_EQ(WHITE, MenuEntry("x", MENU_LEVEL_TITLE).colour);
    EXPECT_EQ(WHITE, MenuEntry("x", 7).colour);
    EXPECT_TRUE(MenuEntry("x", MENU_LEVEL_ITEM, 1, 0).hotkeys.empty());

    EXPECT_EQ(" a - apple", MenuEntry("apple", MENU_LEVEL_ITEM, 1, 'a').display_text());
    EXPECT_EQ("Fruit", MenuEntry("Fruit", MENU_LEVEL_SUBTITLE, 1, 'a').display_text());
    EXPECT_EQ("apple", MenuEntry("apple").display_text());
    // However long the text, the line is cut at 299 characters.
    EXPECT_EQ(299u,
              MenuEntry(std::string(1000, 'x'), MENU_LEVEL_ITEM, 1, 'a').display_text().size());

    MenuEntry stack("arrows", MENU_LEVEL_ITEM, 10, 'a');
    stack.toggle_selected(3);
    EXPECT_EQ(3, stack.selected_quantity);
    stack.toggle_selected(5); // selected: deselects
    EXPECT_FALSE(stack.is_selected());
    stack.toggle_selected(-1);
    EXPECT_EQ(10, stack.selected_quantity);
    stack.toggle_selected(0);
    stack.toggle_selected(0); // 0 only ever deselects
    EXPECT_FALSE(stack.is_selected());
    MenuEntry none("nothing", MENU_LEVEL_ITEM, 0, 'n');
    none.toggle_selected(-1);
    EXPECT_FALSE(none.is_selected());
}

TEST_F(MenuSelection, ColourRulesByMenuKind)
{
    struct
    {
        const char* rule_kind;
        const char* menu_kind;
        int colour;
    } cases[] = {
        {"", "pickup", RED},
        {"any", "inventory", RED},
        {"inventory", "inventory", RED},
        {"inventory", "pickup", RED},
        {"pickup", "inventory", LIGHTGREY},
        {"shop", "", LIGHTGREY},
    };
    for (const auto& c : cases)
    {
        options.menu_colour.clear();
        menu_colour_mapping rule;
        rule.tag = c.rule_kind;
        rule.pattern = basic_text_pattern("apple");
        rule.colour = RED;
        options.menu_colour.push_back(rule);
        // A later rule that matches too never wins.
        rule.tag = "";
        rule.colour = GREEN;
        options.menu_colour.push_back(rule);
        if (c.colour == LIGHTGREY)
            options.menu_colour.pop_back();

        Menu menu(MENU_MULTI_SELECT, c.menu_kind);
        add_items(menu, {"apple", "pear"});
        keys(std::vector<int>{ESCAPE});
        menu.menu_show();
        EXPECT_EQ(c.colour, screen_cell_colour(2, 1, TEXT_REGION_CRT)) << c.rule_kind;
        EXPECT_EQ(LIGHTGREY, screen_cell_colour(2, 2, TEXT_REGION_CRT));
        EXPECT_EQ(c.colour == LIGHTGREY ? -1 : RED,
                  entry_matches_pattern("apple", " a - ", c.menu_kind));
    }
}

TEST_F(MenuSelection, DefaultColoursAndLongLines)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.set_menu_title(new MenuEntry("Title", MENU_LEVEL_TITLE));
    menu.menu_add_entry(new MenuEntry("Group", MENU_LEVEL_SUBTITLE));
    menu.menu_add_entry(new MenuEntry(std::string(100, 'x'), MENU_LEVEL_ITEM));
    keys(std::vector<int>{ESCAPE});
    menu.menu_show();
    EXPECT_EQ(WHITE, screen_cell_colour(1, 1, TEXT_REGION_CRT));
    EXPECT_EQ(BLUE, screen_cell_colour(1, 2, TEXT_REGION_CRT));
    EXPECT_EQ(LIGHTGREY, screen_cell_colour(1, 3, TEXT_REGION_CRT));
    // A plain line is cut at the screen width.
    EXPECT_EQ(std::string(80, 'x'), row(3));
    EXPECT_EQ("", row(4));
}

// Only a mark-up entry reads its tags; any other shows its text as written,
// a name with "</w>" or "<3" in it too.
TEST_F(MenuSelection, MarkupLinesAreDrawnInTheirColoursAndPlainOnesAsWritten)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.menu_add_entry(new MarkupMenuEntry("a <red>red</red> word, a << sign"));
    menu.menu_add_entry(new MenuEntry("Bo</w>x<3 <red>x</red>", MENU_LEVEL_ITEM, 1, 'b'));
    menu.menu_add_entry(new MarkupMenuEntry("<red>" + std::string(100, 'x')));
    keys(std::vector<int>{ESCAPE});
    menu.menu_show();
    EXPECT_EQ("a red word, a < sign", row(1));
    EXPECT_EQ(RED, screen_cell_colour(3, 1, TEXT_REGION_CRT));
    EXPECT_EQ(LIGHTGREY, screen_cell_colour(8, 1, TEXT_REGION_CRT));
    EXPECT_EQ(" b - Bo</w>x<3 <red>x</red>", row(2));
    EXPECT_EQ(LIGHTGREY, screen_cell_colour(10, 2, TEXT_REGION_CRT));
    // A mark-up line is cut at the screen width as a plain one is.
    EXPECT_EQ(std::string(80, 'x'), row(3));
    EXPECT_EQ("", row(4));
    // What filters and colour rules read is the plain text.
    EXPECT_EQ("a red word, a < sign", menu.entries[0]->display_text());
}

TEST_F(MenuSelection, MoreTextOfTwoLinesStandsOneRowHigher)
{
    for (int lines = 1; lines <= 2; ++lines)
    {
        Menu menu(MENU_MULTI_SELECT | MENU_ALWAYS_MORE);
        menu.set_menu_flags(MENU_MULTI_SELECT | MENU_ALWAYS_MORE, false);
        menu.set_menu_more(formatted_text_from_text(lines == 1 ? "more" : "more\nkeys", CYAN));
        add_items(menu, {"apple"});
        keys(std::vector<int>{ESCAPE});
        menu.menu_show();
        // 23 entry lines below no title: the more text ends on row 24.
        EXPECT_EQ("more", row(25 - lines));
    }
}

TEST_F(MenuSelection, FromMarkupTheFirstLineIsTheTitle)
{
    struct
    {
        const char* markup;
        const char* title;
        std::vector<std::string> entries;
    } cases[] = {
        {"one\ntwo", "one", {"two"}},
        {"a<red>b</red>\nc", "ab", {"c"}},
        {"\n  \nfirst  \n\nsecond\n", "", {"", "first", "", "second"}},
    };
    for (const auto& c : cases)
    {
        Menu menu(parse_formatted_text(c.markup));
        ASSERT_NE(nullptr, menu.title_entry);
        EXPECT_EQ(c.title, menu.title_entry->text);
        EXPECT_EQ(MENU_LEVEL_TITLE, menu.title_entry->level);
        EXPECT_EQ(c.entries, texts_of(menu.entries)) << c.markup;
        EXPECT_EQ(MENU_EASY_EXIT, menu.flags);
    }
}

TEST_F(MenuSelection, TileDisplayTakesItsPageFromTheMenuRegion)
{
    Menu menu(MENU_MULTI_SELECT, "", false);
    MenuRegion& region = *vezaz_framework.m_menu_region;
    EXPECT_EQ(1, region.m_column_limit);
    menu.display().set_columns(-3);
    EXPECT_EQ(1, region.m_column_limit);
    EXPECT_EQ(region.page_capacity(), menu.max_page_size);
    menu.set_menu_title(new MenuEntry("Pick"));
    add_items(menu, {"apple"});
    menu.set_menu_flags(MENU_MULTI_SELECT | MENU_ALWAYS_MORE, false);
    keys(std::vector<int>{ESCAPE});
    menu.menu_show();
    // Two title lines: the content starts one line lower.
    EXPECT_EQ(region.m_font_entry->m_line_height + 4, region.by);
    EXPECT_EQ("-more-", formatted_text_to_string(region.m_more_prompt));
    ASSERT_TRUE(region.m_lines[0].valid);
    EXPECT_EQ('a', region.m_lines[0].key);
    EXPECT_EQ(" a - apple", formatted_plain_text(region.m_lines[0].text));
    // Without a window the text screen shows the page as well.
    EXPECT_EQ(" a - apple", row(2));
}

TEST_F(MenuSelection, SelectionTextCallbackAndFormattedSuffix)
{
    Menu menu(MENU_MULTI_SELECT);
    menu.set_menu_title(new MenuEntry("Drop", MENU_LEVEL_TITLE));
    add_items(menu, {"apple", "banana"});
    menu.selection_text_callback = [](const std::vector<MenuEntry*>& selected)
    { return std::string(" - ") + std::to_string(selected.size()) + " chosen"; };
    std::vector<std::string> titles;
    on_each_key([&] { titles.push_back(row(1)); });
    keys(std::vector<int>{'a', 'b', ESCAPE});
    menu.menu_show();
    EXPECT_EQ(std::vector<std::string>({"Drop - 0 chosen", "Drop - 1 chosen", "Drop - 2 chosen"}),
              titles);

    // A suffix in mark-up keeps its colours and is cut to the row.
    goto_region_xy(1, 1, TEXT_REGION_CRT);
    EXPECT_TRUE(menu.draw_title_suffix(parse_formatted_text(" <red>hot</red>"), true));
    EXPECT_EQ("Drop hot", row(1));
    EXPECT_EQ(RED, screen_cell_colour(6, 1, TEXT_REGION_CRT));
    EXPECT_TRUE(menu.draw_title_suffix(std::string(100, 'z'), true));
    EXPECT_EQ("Drop" + std::string(76, 'z'), row(1));
}
