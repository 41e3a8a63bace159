// Slider menus (their band with the less and more lines, the cursor colours,
// the type-ahead search and the ways out) and toggle menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/defines.h"
#include "frontend/tilesdl-input.h"
#include "menu_fixture.h"
#include "menus/slider_menu.h"

namespace
{
// Drives slider and toggle menus with queued keys and checks what they draw, where the cursor ends
// and what they return. A test builds the menu, registers an observer with on_each_key, queues
// keys with keys() and then starts the show call, which consumes them. The observer runs at each
// wait for a key, so its first record is the screen before any key has acted. The slider tests
// also swap the search clock for fake_clock, so time passes for the type-ahead only when a test
// changes fake_now.
time_t fake_now = 1000;
time_t fake_clock() { return fake_now; }

struct SliderTest : MenuTest
{
    SliderTest()
    {
        slider_search_clock = fake_clock;
        // fake_now is shared by the whole file and the type-ahead test moves it on, so each test
        // starts from 1000 again.
        fake_now = 1000;
    }
    // The clock pointer outlives the fixture; left on fake_clock, later users of the search would
    // see time stand still.
    ~SliderTest() override { slider_search_clock = time_now_seconds; }

    // 30 entries in rows 1 to 12 with a title.
    static void fill(slider_menu& slider, int count = 30)
    {
        slider.set_menu_title(new MenuEntry("Choose", MENU_LEVEL_TITLE));
        for (int i = 0; i < count; ++i)
            slider.menu_add_entry(new MenuEntry("entry " + std::to_string(i), MENU_LEVEL_ITEM, 1));
        // Twelve rows less the title in row 1 leave 11 for entries and for the less and more
        // lines.
        slider.set_slider_limits(1, 12);
    }
};
} // namespace

TEST_F(SliderTest, BandWithTheMoreAndLessLines)
{
    slider_menu slider(MENU_SINGLE_SELECT);
    fill(slider);
    std::vector<std::vector<std::string>> screens;
    std::vector<int> page_sizes;
    on_each_key(
        [&]
        {
            // Row 1 is the title, rows 2 and 12 can hold the less and more lines, and row 11 is
            // the last entry row while the more line shows.
            screens.push_back({row(1), row(2), row(11), row(12)});
            page_sizes.push_back(slider.page_size);
        });
    // Down to entry 10, past the first band.
    std::vector<int> downs(10, CK_DOWN);
    // Eleven keys give eleven records: screens[0] is taken before the first Down and screens[10]
    // before Enter, with the cursor on entry 10.
    downs.push_back(CK_ENTER);
    keys(downs);
    const std::vector<MenuEntry*> chosen = slider.slider_show();
    ASSERT_EQ(11u, screens.size());
    // At the top 11 entries would fit, but the more line takes one.
    EXPECT_EQ(std::vector<std::string>({"Choose", "entry 0", "entry 9", "More ---->"}), screens[0]);
    EXPECT_EQ(10, page_sizes[0]);
    // Twelve rows less the title, the less line and the more line leave 9, so entries 2 to 10 fill
    // rows 3 to 11.
    EXPECT_EQ(9, page_sizes[10]);
    // Moved down, the less line takes a row too.
    EXPECT_EQ(std::vector<std::string>({"Choose", "<---- More", "entry 10", "More ---->"}),
              screens[10]);
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ("entry 10", chosen[0]->text);
    // Row 2 holds the less line here, which has its own dark colour.
    EXPECT_EQ(DARKGREY, screen_cell_colour(1, 2, TEXT_REGION_CRT));
}

TEST_F(SliderTest, CursorOnEntryOneStillShowsEntryZero)
{
    slider_menu slider(MENU_SINGLE_SELECT);
    fill(slider);
    // Starting at entry 1 would spend a row on the less line just to hide one entry, so the band
    // moves back to 0 and entry 0 takes that row.
    slider.first_visible = 1;
    slider.selected_index = 1;
    keys(std::vector<int>{CK_ENTER});
    slider.slider_show();
    EXPECT_EQ(0, slider.first_visible);
    EXPECT_EQ("entry 0", row(2));
}

TEST_F(SliderTest, CursorColoursWhiteOrYellowOverWhite)
{
    slider_menu slider(MENU_SINGLE_SELECT);
    fill(slider, 3);
    // An entry that is already white would not stand out under a white cursor, so the cursor turns
    // yellow on it.
    slider.entries[1]->colour = WHITE;
    std::vector<std::vector<int>> colours;
    on_each_key(
        [&]
        {
            colours.push_back({screen_cell_colour(1, 2, TEXT_REGION_CRT),
                               screen_cell_colour(1, 3, TEXT_REGION_CRT)});
        });
    keys(std::vector<int>{CK_DOWN, ESCAPE});
    EXPECT_TRUE(slider.slider_show().empty());
    // At first the cursor is on entry 0 and entry 1 shows its own white; after Down entry 0 is
    // back to light grey and entry 1 is yellow.
    EXPECT_EQ(std::vector<std::vector<int>>({{WHITE, WHITE}, {LIGHTGREY, YELLOW}}), colours);
    EXPECT_EQ(27, slider.last_key);
    EXPECT_EQ(-1, slider.selected_index);
    // Leaving clears selected_index to -1, but the place of the cursor survives in
    // remembered_index.
    EXPECT_EQ(1, slider.remembered_index);
}

TEST_F(SliderTest, TypeAheadWithinASecondAndAfter)
{
    slider_menu slider(MENU_SINGLE_SELECT);
    slider.set_menu_title(new MenuEntry("Species", MENU_LEVEL_TITLE));
    // The leading blanks check that the search skips them, and the capitals that it ignores case.
    for (const char* name : {"Human", "Barbarian", "Badger", "Elf", "bat"})
        slider.menu_add_entry(new MenuEntry(std::string("  ") + name, MENU_LEVEL_ITEM, 1));
    std::vector<int> cursor;
    int key_count = 0;
    on_each_key(
        [&]
        {
            // Recorded before the key is read, so element n shows the cursor after n keys.
            cursor.push_back(slider.selected_index);
            // Two seconds pass before the fourth key.
            if (++key_count == 4)
                fake_now += 2;
        });
    // Had the fourth key come within the second, the text would be "bade", which starts no entry;
    // the pause makes 'e' begin a new search.
    keys(std::vector<int>{'b', 'a', 'd', 'e', CK_ENTER});
    const std::vector<MenuEntry*> chosen = slider.slider_show();
    // b: Barbarian; ba: still; bad: Badger; two seconds later e: Elf.
    EXPECT_EQ(std::vector<int>({0, 1, 1, 2, 3}), cursor);
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ("  Elf", chosen[0]->text);
}

TEST_F(SliderTest, SearchTextSetBeforeShowing)
{
    slider_menu slider(MENU_SINGLE_SELECT);
    fill(slider);
    // Entries 20 to 29 start with this text too; the first match in list order wins, and case does
    // not matter.
    slider.set_slider_search("ENTRY 2");
    keys(std::vector<int>{CK_ENTER});
    const std::vector<MenuEntry*> chosen = slider.slider_show();
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ("entry 2", chosen[0]->text);
}

TEST_F(SliderTest, LeftByTabOrUpwardsAndWrapping)
{
    const struct
    {
        int flags;
        std::vector<int> keys;
        int remembered;
        int last_key;
        // The number of keys still queued after the show. A 1 means the menu left on the first key
        // and never read the Escape.
        int keys_left;
    } cases[] = {
        {MENU_SINGLE_SELECT, {CK_DOWN, '\t'}, 1, '\t', 0},
        // Without wrap, Up on the first entry leaves; last_key stays.
        {MENU_SINGLE_SELECT | MENU_NO_WRAP, {CK_UP, ESCAPE}, 0, 0, 1},
        {MENU_SINGLE_SELECT | MENU_NO_WRAP, {'<', ESCAPE}, 0, 0, 1},
        // With wrap it goes to the last entry.
        {MENU_SINGLE_SELECT, {CK_UP, ESCAPE}, 29, 27, 0},
    };
    for (const auto& c : cases)
    {
        slider_menu slider(c.flags);
        fill(slider);
        keys(c.keys);
        EXPECT_TRUE(slider.slider_show().empty());
        EXPECT_EQ(c.remembered, slider.remembered_index);
        EXPECT_EQ(-1, slider.selected_index);
        EXPECT_EQ(c.last_key, slider.last_key);
        EXPECT_EQ(c.keys_left, key_buffer_size());
        // An Escape left over from a no-wrap case would otherwise be the first key of the next
        // case.
        reset_key_buffer();
    }
}

TEST_F(SliderTest, InactiveSliderComesBackAtItsCursor)
{
    slider_menu slider(MENU_SINGLE_SELECT);
    fill(slider);
    slider.selected_index = 4;
    // Draws without reading keys: the cursor is taken off the screen, and its place, entry 4, is
    // kept for the next slider_show.
    slider.slider_display();
    EXPECT_EQ(-1, slider.selected_index);
    EXPECT_EQ(nullptr, slider.slider_selected_entry());
    // No line shows the cursor.
    for (int y = 2; y <= 11; ++y)
        EXPECT_EQ(LIGHTGREY, screen_cell_colour(1, y, TEXT_REGION_CRT)) << y;
    keys(std::vector<int>{CK_ENTER});
    const std::vector<MenuEntry*> chosen = slider.slider_show();
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ("entry 4", chosen[0]->text);
    EXPECT_FALSE(slider.has_flag(MENU_EASY_EXIT));
}

// ---------------------------------------------------------------------------
// Toggle menus.

TEST_F(MenuTest, ToggleKeySwapsEveryTextAndTwiceBack)
{
    ToggleableMenu menu(MENU_SINGLE_SELECT);
    // Either key toggles, so the test swaps with one and swaps back with the other.
    menu.toggle_keys = {'!', '?'};
    menu.set_menu_title(new ToggleableMenuEntry("Spells", "Spell effects", MENU_LEVEL_TITLE));
    menu.menu_add_entry(new ToggleableMenuEntry("Flame", "burns", MENU_LEVEL_ITEM, 1, 'a'));
    // An ordinary entry has no second text and has to stay the same through both swaps.
    menu.menu_add_entry(new MenuEntry("plain", MENU_LEVEL_ITEM, 1, 'b'));
    std::vector<std::string> shown;
    on_each_key([&] { shown.push_back(row(1) + "|" + row(2) + "|" + row(3)); });
    keys(std::vector<int>{'!', '?', 'a'});
    const std::vector<MenuEntry*> chosen = menu.menu_show();
    EXPECT_EQ(std::vector<std::string>({"Spells| a - Flame| b - plain",
                                        "Spell effects| a - burns| b - plain",
                                        "Spells| a - Flame| b - plain"}),
              shown);
    // The toggle keys were never offered for selection.
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ("Flame", chosen[0]->text);
    EXPECT_EQ('a', menu.last_key);
}
