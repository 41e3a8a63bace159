// The screen text file of the whole-game tests: the shown layer's text
// regions and menu as text, written at a key wait only when the variable
// names a file.
#include "frontend/screen_text_dump.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "config/files.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "menus/menu.h"
#include "temp_files.h"
#include "test_events.h"

namespace
{
// Each test gets its own 1024 by 768 window. The variable is removed again when the test ends,
// failed or not, because the environment belongs to the whole process and a later key wait would
// otherwise still write a file.
struct ScreenTextTest : HeadlessTest
{
    ScreenTextTest() { open(1024, 768); }
    ~ScreenTextTest() override { unsetenv("YOREL_SCREEN_TEXT"); }
};
} // namespace

TEST_F(ScreenTextTest, TheTextScreenGivesItsRowsAndTheMenuItsValidLines)
{
    vezaz_framework.m_crt_region->set_grid_size(20, 6);
    clear_screen();
    goto_region_xy(1, 1);
    text_printf("A heading");
    goto_region_xy(3, 3);
    // Starting at column 3 leaves two leading blanks that have to stay, row 2 is skipped and comes
    // out as the empty line, and the two blanks after the word have to go.
    text_printf("indented  ");
    vezaz_framework.m_menu_region->put_entry(0, formatted_text_from_text("a - first"), 7,
                                             MenuEntry("a - first"));
    vezaz_framework.m_menu_region->set_more_prompt(formatted_text_from_text("-more-"));
    // The rows to the last one with text, trailing blanks cut; a blank row
    // between stays.
    EXPECT_EQ(screen_text(vezaz_framework), "== crt ==\nA heading\n\n  indented\n"
                                            "== menu ==\na - first\n-more-\n");

    // With nothing left to show, both headings still appear, each with no rows under it.
    vezaz_framework.m_menu_region->clear_contents();
    clear_screen();
    EXPECT_EQ(screen_text(vezaz_framework), "== crt ==\n== menu ==\n");
}

TEST_F(ScreenTextTest, TheGameLayerGivesTheMessagesAndTheStatus)
{
    goto_region_xy(1, 1, TEXT_REGION_MESSAGE);
    text_printf("You hear a shout!");
    goto_region_xy(1, 2, TEXT_REGION_STAT);
    text_printf("Wren the Skirmisher");
    ASSERT_EQ(vezaz_framework.m_active_layer, LAYER_NORMAL);
    const std::string text = screen_text(vezaz_framework);
    // rfind with position 0 can match only at the very start, so this is a prefix check: what
    // follows the name in the status text is left open.
    EXPECT_EQ(
        text.rfind("== messages ==\nYou hear a shout!\n== status ==\n\nWren the Skirmisher\n", 0),
        0u)
        << text;
    EXPECT_EQ(text.find("== crt =="), std::string::npos) << text;
}

TEST_F(ScreenTextTest, AKeyWaitWritesTheFileOnlyWhenTheVariableNamesOne)
{
    const temp_directory dir("yorel-screen");
    const std::string path = dir.path + "screen.txt";
    clear_screen();
    text_printf("Shown.");

    unsetenv("YOREL_SCREEN_TEXT");
    // The key is queued first so that the wait has one to return.
    vezaz_framework.queue_key('a');
    EXPECT_EQ(vezaz_framework.get_key(), 'a');
    EXPECT_FALSE(file_exists(path));

    // An empty value counts as naming no file, just like a missing variable.
    setenv("YOREL_SCREEN_TEXT", "", 1);
    vezaz_framework.queue_key('b');
    EXPECT_EQ(vezaz_framework.get_key(), 'b');
    EXPECT_FALSE(file_exists(path));

    setenv("YOREL_SCREEN_TEXT", path.c_str(), 1);
    vezaz_framework.queue_key('c');
    EXPECT_EQ(vezaz_framework.get_key(), 'c');
    // Nothing is drawn between the wait and this line, so the file and a fresh dump must be equal.
    EXPECT_EQ(file_text(path), screen_text(vezaz_framework));
    EXPECT_NE(file_text(path).find("Shown."), std::string::npos) << file_text(path);
    // A later wait replaces the file whole.
    clear_screen();
    text_printf("Next.");
    vezaz_framework.queue_key('d');
    EXPECT_EQ(vezaz_framework.get_key(), 'd');
    EXPECT_EQ(file_text(path).find("Shown."), std::string::npos) << file_text(path);
    EXPECT_NE(file_text(path).find("Next."), std::string::npos) << file_text(path);
}
