// The help page and its menu, the documentation files behind it, the
// species highlighter, the version screen, the FAQ browser, the context help
// entries and the two key-help screens, driven by queued keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/info_pages.h"
#include "config/command.h"
#include "config/files.h"
#include "config/macro.h"
#include "config/options.h"
#include "description_db_fixture.h"
#include "fifo_watch.h"
#include "foundation/command_type.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "frontend/tilesdl-input.h"
#include "help/command_help.h"
#include "help/help_page.h"
#include "help/help_screens.h"
#include "menu_fixture.h"
#include "player/player.h"
#include "temp_files.h"

namespace
{
// The separator line that the test manuals put around section headings, used both as file input
// and as the expected entry text.
const std::string dashes(72, '-');

// Shared setup for the tests that open a page. A test queues its keys first and then calls the
// page, which runs until the queued keys close it; the recorded screens are checked afterwards.
struct HelpPageTest : MenuTest
{
    // The resets come first and the single settings after them, so that no reset can undo the
    // tutorial count or the species. Tests that want the tutorial list or another species change
    // these again before they open a page.
    HelpPageTest()
    {
        set_default_options(options);
        options.tutorial.events_left = 0;
        reset_player();
        you.species = SP_HUMAN;
        yorel_state.need_save = false;
        yorel_state.io_inited = true;
        clear_message_history();
    }
    // yorel_state is global and outlives the fixture, so the flag is cleared again for whatever
    // test runs next.
    ~HelpPageTest() override { yorel_state.need_save = false; }

    // A documentation file in the test's data directory.
    static void doc(const std::string& name, const std::string& text)
    {
        // yorel_dir must end in a slash, because the path is made by plain concatenation.
        const std::string path = system_environment.yorel_dir + "docs/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a page can read it. An existing file is replaced, which lets a test
        // write the same name once per case.
        std::ofstream(path, std::ios::binary) << text;
    }

    // The whole screen each time a key is read, rows joined by "\n".
    std::vector<std::string> screens;
    // Entry i is the screen at the moment key i is read, before that key acts: screens[0] is the
    // page as it opened, and the effect of the first key shows in screens[1]. Calling this again
    // replaces the earlier recording, so a loop still gets one screen per key.
    void record_screens()
    {
        on_each_key([this] { screens.push_back(whole_screen()); });
    }

    // Tests that need help or FAQ texts open this with their own file contents; it is a member so
    // that it lasts for the whole test.
    test_text_databases databases;
};

// The pieces a file makes and their hotkeys, "text|keys" each.
std::vector<std::string> appended(const std::string& text, int first_hotkey, bool sections)
{
    std::FILE* file = test_tmpfile();
    std::fputs(text.c_str(), file);
    // Moves back to the start for reading; C also requires a repositioning between writing and
    // reading the same stream.
    std::rewind(file);
    formatted_scroller scroller;
    append_doc_file_to_scroller(file, scroller, first_hotkey, sections);
    // The file is closed before the entries are looked at, so the scroller must hold its own copy
    // of each line.
    std::fclose(file);
    std::vector<std::string> out;
    for (const MenuEntry* entry : scroller.entries)
    {
        // The barriers and blank rows put ahead of the file's text have no text of their own and
        // are left out here.
        if (entry->text.empty())
            continue;
        // Keys are joined without a separator, so "A. Overview|Aa" is an entry with the two keys A
        // and a, and a trailing "|" alone means no key.
        out.push_back(entry->text + "|"
                      + std::string(entry->hotkeys.begin(), entry->hotkeys.end()));
    }
    return out;
}
} // namespace

TEST(HelpDocFile, SectionHotkeysFollowDashLines)
{
    // Each line after a dash line tests one form of heading: "A." gives both cases of the letter,
    // "X.5" gives the digit after the dot, "2." gives the digit, and "below dashes" gives nothing.
    // The last line starts with a letter but follows ordinary text, so it gets no key either.
    const std::string manual = "Contents\n" + dashes + "\nA. Overview\ntext\n" + dashes
                               + "\nbelow dashes\n" + dashes + "\nX.5 Enchantments\n" + dashes
                               + "\n2. Classes\nA not after dashes\n";
    EXPECT_EQ(
        std::vector<std::string>({"Contents|*", dashes + "|", "A. Overview|Aa", "text|",
                                  dashes + "|", "below dashes|", dashes + "|", "X.5 Enchantments|5",
                                  dashes + "|", "2. Classes|2", "A not after dashes|"}),
        appended(manual, '*', true));
    // Without section hotkeys only the first line bears a key.
    EXPECT_EQ(std::vector<std::string>({"Contents|%", dashes + "|", "A. Overview|"}),
              appended("Contents\n" + dashes + "\nA. Overview\n", '%', false));
}

TEST(HelpDocFile, LongLinesContinueInTheNextEntryAfterABarrier)
{
    std::FILE* file = test_tmpfile();
    // One entry takes at most 199 characters of a line, so 250 must split into 199 and 51, with
    // nothing lost and no extra entry for the newline.
    std::fputs((std::string(250, 'q') + "\nend\n").c_str(), file);
    std::rewind(file);
    formatted_scroller scroller;
    append_doc_file_to_scroller(file, scroller, 0, false);
    std::fclose(file);
    // A title barrier, the screen's rows of blanks, a second barrier.
    const int rows = screen_rows();
    // Entry 0 is the first barrier, 1 to rows are the blanks, rows + 1 is the second barrier, and
    // the three text entries follow. This is an ASSERT because the indexing below would run past
    // the end of a shorter list.
    ASSERT_EQ(static_cast<int>(scroller.entries.size()), rows + 2 + 3);
    EXPECT_EQ(scroller.entries[0]->level, MENU_LEVEL_TITLE);
    EXPECT_EQ(scroller.entries[rows + 1]->level, MENU_LEVEL_TITLE);
    EXPECT_EQ(scroller.entries[rows + 2]->text, std::string(199, 'q'));
    EXPECT_EQ(scroller.entries[rows + 3]->text, std::string(51, 'q'));
    EXPECT_EQ(scroller.entries[rows + 4]->text, "end");
}

TEST_F(HelpPageTest, HighlightPatternFollowsSpeciesAndLevel)
{
    // The pattern is the species name with two blanks after it. A red draconian has its own
    // pattern only from level 7, so 6 and 7 test both sides of that limit; below it the pattern is
    // empty.
    const struct
    {
        species_type species;
        int level;
        std::string pattern;
    } cases[] = {
        {SP_HUMAN, 1, "Human  "},
        {SP_RED_DRACONIAN, 6, ""},
        {SP_RED_DRACONIAN, 7, "Red  "},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.experience_level = c.level;
        EXPECT_EQ(help_highlight_pattern(), c.pattern) << c.level;
        // Made anew for each case, after the species and level are set, so it cannot carry over a
        // pattern from the case before.
        help_highlighter highlighter;
        // An answer of -1 means that the highlighter leaves the entry's colour alone. In the level
        // 6 case both entries must give -1: an empty pattern has to match nothing, although an
        // empty string is found in every text.
        EXPECT_EQ(highlighter.entry_colour(MenuEntry("Red  Draconian  12")),
                  c.pattern == "Red  " ? WHITE : -1);
        EXPECT_EQ(highlighter.entry_colour(MenuEntry("Human  10 10")),
                  c.pattern == "Human  " ? WHITE : -1);
    }
}

TEST_F(HelpPageTest, MenuBarrierHomeAndFileHotkeys)
{
    // Both files must exist before the page opens, since their keys are tried below.
    doc("aptitudes.txt", "Aptitudes table\nHuman  100\n");
    doc("yorel_manual.txt", "Manual\n" + dashes + "\n2. List of Classes\n");
    record_screens();
    // Paging stays on the menu; '?' the key list; Home the menu; '%' and '2'
    // the files.
    keys(std::vector<int>{' ', '?', CK_HOME, '%', '2', ESCAPE});
    show_help_screen(0, false);
    // Six keys give six screens, each showing what the key before it did: screens[1] follows the
    // blank, screens[2] the '?', and so on up to screens[5], which follows '2'.
    ASSERT_EQ(screens.size(), 6u);
    // rfind with position 0 can match only at the very start, so comparing the result with 0 asks
    // whether the screen begins with this text.
    EXPECT_EQ(screens[0].rfind("Dungeon Yorel Help", 0), 0u) << screens[0];
    EXPECT_NE(screens[0].find("Manual Contents"), std::string::npos);
    EXPECT_NE(screens[0].find("V: Version information"), std::string::npos);
    EXPECT_EQ(screens[1], screens[0]);
    // A jump leaves one row above the entry that bears the key. For the key list and for a file's
    // first line that row is blank, hence the leading newline here and in the check for '%'.
    EXPECT_EQ(screens[2].rfind("\nMovement:", 0), 0u) << screens[2];
    EXPECT_EQ(screens[3], screens[0]);
    EXPECT_EQ(screens[4].rfind("\nAptitudes table\nHuman  100\n", 0), 0u) << screens[4];
    // For a section key the row above the heading is the dash line that precedes it in the manual.
    EXPECT_EQ(screens[5].rfind(dashes + "\n2. List of Classes\n", 0), 0u) << screens[5];
}

// The page answers the whole code of the key that closed it, mouse codes
// too: the wizard help runs that key as a command, and a click's low byte
// is Ctrl-X, the experience-level command.
TEST_F(HelpPageTest, ThePageAnswersTheKeyThatClosedItWhole)
{
    // One line fits on the screen, so there is nowhere to scroll and the scroll codes are expected
    // to close the page like the other keys.
    const std::vector<formatted_text> lines = {parse_formatted_text("One short line.")};
    for (const int key : {int(MOUSE_KEY_CLICK), int(MOUSE_KEY_SCROLL_DOWN),
                          int(MOUSE_KEY_SCROLL_UP), int(MOUSE_KEY_CMD), int(ESCAPE), int('x')})
    {
        // Only one key is queued per round, so that key itself has to close the page.
        keys(std::vector<int>{key});
        EXPECT_EQ(show_help_page(lines, false, true), key) << key;
    }
}

TEST_F(HelpPageTest, FirstHotkeyOpensAtItsFileAndMissingFilesAreSkipped)
{
    // Only this documentation file is written by the test; the page must still open when others it
    // knows are absent.
    doc("aptitudes.txt", "Aptitudes table\n");
    record_screens();
    keys(std::vector<int>{'~', ESCAPE});
    // With '%' as the first key the page opens at the aptitudes straight away, so screens[0] is
    // already the file and not the menu.
    show_help_screen('%', false);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].rfind("\nAptitudes table\n", 0), 0u) << screens[0];
    // No macros guide: its key finds nothing and the page stays.
    if (find_data_file("macros_guide.txt", false, false, DATA_DIRS_ONLY).empty())
    {
        // Checked only if no macros guide turns up in the data folders; with one present, '~'
        // would have a place to jump to.
        EXPECT_EQ(screens[1], screens[0]);
    }
}

TEST_F(HelpPageTest, CommandListDependsOnSpeciesAndExperience)
{
    // Experience 6 and 5 lie on either side of the point where a vampire's bottling line appears.
    // The human has far more than 6 and still must not get it, so the line needs both the species
    // and the experience.
    const struct
    {
        species_type species;
        unsigned experience;
        bool drain;
        bool bottle;
    } cases[] = {
        {SP_VAMPIRE, 6, true, true},
        {SP_VAMPIRE, 5, true, false},
        {SP_HUMAN, 100, false, false},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.experience = c.experience;
        // Without this the text of an earlier case would still be in the recording and could
        // satisfy or break the searches below.
        screens.clear();
        record_screens();
        // '?' jumps to the key list and the two blanks page through it, so the recorded screens
        // together cover the lines searched for.
        keys(std::vector<int>{'?', ' ', ' ', ESCAPE});
        show_help_screen(0, false);
        std::string all;
        for (const std::string& s : screens)
            all += s;
        EXPECT_EQ(all.find("e : Drain corpses (tries floor first)") != std::string::npos, c.drain);
        // The two texts for the 'e' key exclude each other: a vampire's list has the drain line in
        // place of the eating line.
        EXPECT_EQ(all.find("e : Eat food (tries floor first)") != std::string::npos, !c.drain);
        EXPECT_EQ(all.find("Chop up a corpse or bottle its blood") != std::string::npos, c.bottle);
        // This line and the next check do not depend on the species or experience and must be
        // there in every case.
        EXPECT_NE(all.find("e : Eat food from floor"), std::string::npos);
        EXPECT_NE(all.find("books (read, Memorise, zap, Zap)"), std::string::npos);
    }
}

// Every line of the key list stays inside its column: the first column's
// text leaves two blanks before the second column begins (screen column 41,
// or 40 for the tutorial's list), so that no line reads on into its
// neighbour, and no line passes the 80-column screen. The vampire's lines
// are the longest ones of the full list.
TEST_F(HelpPageTest, CommandListFitsItsColumns)
{
    // The second column's position is counted from 1, as on the screen, while the string indexes
    // below count from 0.
    const struct
    {
        species_type species;
        int tutorial_events;
        size_t second_column;
    } cases[] = {
        {SP_HUMAN, 0, 41},
        {SP_VAMPIRE, 0, 41},
        {SP_HUMAN, 3, 40},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Enough experience for the vampire's bottling line, so that the longer wording is
        // measured too.
        you.experience = 100;
        options.tutorial.events_left = c.tutorial_events;
        const std::vector<formatted_text> lines = help_screen_lines();
        // Guards the loop below, which would pass without checking anything if the list came back
        // empty.
        EXPECT_GT(lines.size(), 20u);
        for (const formatted_text& line : lines)
        {
            const std::string text = formatted_plain_text(line);
            EXPECT_LE(text.size(), 80u) << text;
            // The two screen columns before the second column's first.
            const size_t before_second = c.second_column - 2;
            EXPECT_TRUE(text.size() <= before_second
                        || (text[before_second] == ' ' && text[before_second - 1] == ' '))
                << "the first column runs up to the second: " << text;
        }
    }
}

TEST_F(HelpPageTest, TutorialShowsItsShortList)
{
    // A count above zero is what makes the page choose the short list; the fixture sets it to
    // zero.
    options.tutorial.events_left = 3;
    record_screens();
    keys(std::vector<int>{'?', ESCAPE});
    show_help_screen(0, false);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_NE(screens[1].find("Additional important commands"), std::string::npos);
    EXPECT_NE(screens[1].find("< or > : ascend/descend the stairs"), std::string::npos);
    // This heading belongs to the full list, so its absence shows that the short list replaces the
    // full one and is not added to it.
    EXPECT_EQ(screens[1].find("Extended Movement:"), std::string::npos);
    // The menu is still in front.
    EXPECT_EQ(screens[0].rfind("Dungeon Yorel Help", 0), 0u);
}

TEST_F(HelpPageTest, TargetingHelpShowsBothColumns)
{
    record_screens();
    // Only one key is queued, so the page must open directly on the targeting keys and close on
    // Escape, with no menu in between.
    keys(std::vector<int>{ESCAPE});
    show_target_keys_help();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].rfind("Examine surroundings ('x' in main):", 0), 0u) << screens[0];
    EXPECT_NE(screens[0].find("Firing or throwing a missile:"), std::string::npos);
    EXPECT_EQ(screens[0].find("Dungeon Yorel Help"), std::string::npos);
}

TEST_F(HelpPageTest, ChangeLogHighlights)
{
    const std::string more =
        "For a more complete list of changes, see changelog.txt in the \n/docs folder.\n\n";
    const std::string plain = "For a list of changes, see changelog.txt in the /docs folder.\n\n";
    // The first log shows the copying rules: trailing blanks of the heading are cut, the lines
    // under it are taken up to the first blank one, and a line of spaces counts as blank, so "*
    // Not" stays out. In the second the blank line follows the heading at once and only the
    // heading remains. In the third a line naming 0.4 comes before the heading, and the plain
    // sentence is given instead.
    const struct
    {
        std::string log;
        std::string text;
    } cases[] = {
        {"Emberfold 0.5\nHighlights of the release  \n* One\n* Two\n   \n* Not\n",
         "<w>Highlights of the release</w>\n* One\n* Two\n\n" + more},
        {"Highlights\n\n* Not\n", "<w>Highlights</w>\n\n" + more},
        {"Intro\nEmberfold 0.4\nHighlights\n* Old\n", plain},
    };
    for (const auto& c : cases)
    {
        // Each case overwrites the same file, so the text has to be read afresh on every call.
        doc("changelog.txt", c.log);
        EXPECT_EQ(version_highlights_text(), c.text) << c.log;
    }
}

TEST_F(HelpPageTest, VersionScreenFromTheMenu)
{
    doc("changelog.txt", "Highlights\n* Faster maps\n\n");
    // The blanks after the title are deliberate: the check at the end expects the line break right
    // after "Key changes".
    doc("key_changes.txt", "Key changes   \nThe x key looks around.\n");
    record_screens();
    keys(std::vector<int>{'v', ESCAPE});
    show_help_screen(0, false);
    ASSERT_EQ(screens.size(), 2u);
    const std::string& s = screens[1];
    // The build date is asked for at run time because it changes with the build; the rest of the
    // opening is fixed text that must stand at the very top.
    EXPECT_EQ(s.rfind("This is Dungeon Yorel Emberfold 0.5.1 (yorel-ref) (" + build_date_text()
                          + ").\n\nFeatures\n--------\n * Lua user scripts\n",
                      0),
              0u)
        << s;
    // The heading comes without its colour tags here, since the text has been parsed for display,
    // and one blank line parts it from the end of the feature list.
    EXPECT_NE(s.find(" * Sound support\n\nHighlights\n* Faster maps\n\nFor a more complete"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Key changes\nThe x key looks around."), std::string::npos) << s;
}

// The documentation files are found in the data folders, and a data folder
// may be one the player names: a file there that is no regular file (a FIFO,
// a directory, a link to a device) is refused by name where it would be
// shown, on the version screen and the help page, never waited on or read
// as if it were one.
TEST_F(HelpPageTest, DocFilesThatAreNoRegularFileAreRefusedByName)
{
    const std::string docs = system_environment.yorel_dir + "docs/";
    std::filesystem::create_directories(docs);
    // The first two files are shown on the version screen, the third on the help page.
    const char* const files[] = {"changelog.txt", "key_changes.txt", "aptitudes.txt"};
    // The string both chooses what is put in the file's place and is the wording expected in the
    // refusal.
    for (const char* kind : {"a FIFO", "a directory", "a character device"})
    {
        SCOPED_TRACE(kind);
        // Declared inside the loop so that the watches of one round are gone before the next round
        // replaces the paths.
        std::vector<std::unique_ptr<fifo_watch>> fifos;
        for (const char* file : files)
        {
            const std::string path = docs + file;
            // Clears what the round before left, be it a FIFO, a directory or a link. A symbolic
            // link is removed itself and not followed, so the device it points to is untouched.
            std::filesystem::remove_all(path);
            // The comparison goes through std::string because comparing two char pointers would
            // compare addresses.
            if (kind == std::string("a FIFO"))
                fifos.push_back(std::make_unique<fifo_watch>(path));
            else if (kind == std::string("a directory"))
                std::filesystem::create_directory(path);
            else
                std::filesystem::create_symlink("/dev/zero", path);
        }
        // The whole expected message, for example the path, then " is a FIFO, not a regular
        // file.", with the full path and not the bare file name.
        const auto refusal = [&](const char* file)
        { return docs + file + " is " + kind + ", not a regular file."; };
        // A screen row shows the start of a long line.
        const auto shown = [](const std::string& screen, const std::string& line) {
            return screen.find(line.substr(0, std::min<size_t>(line.size(), 70)))
                   != std::string::npos;
        };

        // Called directly, the function gives the message uncut, so its complete wording is
        // checked here; the screens below are compared only by the first 70 characters.
        EXPECT_EQ(version_highlights_text(), refusal("changelog.txt") + "\n\n");
        screens.clear();
        record_screens();
        keys(std::vector<int>{'v', ESCAPE});
        show_help_screen(0, false);
        ASSERT_EQ(screens.size(), 2u);
        EXPECT_TRUE(shown(screens[1], refusal("changelog.txt"))) << screens[1];
        EXPECT_TRUE(shown(screens[1], refusal("key_changes.txt"))) << screens[1];
        keys(std::vector<int>{ESCAPE});
        show_help_screen('%', false);
        // The recording was not cleared after the version screen, so this page adds a third screen
        // to the two already there.
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(shown(screens[2], refusal("aptitudes.txt"))) << screens[2];
        // Only the FIFO round fills this list; in the other two the loop has nothing to do.
        for (const std::unique_ptr<fifo_watch>& fifo : fifos)
            EXPECT_FALSE(fifo->was_waited_on());
    }
}

// A data folder reached through a symbolic link, and one that cannot be
// written, gives its files as ever.
TEST_F(HelpPageTest, DocFilesOfALinkedReadOnlyDataFolderAreShown)
{
    // The files are written before the folder loses its write permission, as doc() could not
    // create them afterwards.
    doc("changelog.txt", "Highlights\n* Linked\n\n");
    doc("key_changes.txt", "Key changes\nThe z key zaps.\n");
    doc("aptitudes.txt", "Aptitudes through a link\n");
    const std::string real = system_environment.yorel_dir;
    // Drops the trailing slash so that the link becomes a sibling of the folder: "dir/" gives
    // "dir-linked". With the slash kept, the name would lie inside the folder.
    const std::string linked = real.substr(0, real.size() - 1) + "-linked";
    std::filesystem::create_directory_symlink(real, linked);
    // From here on the documentation is looked up through the link, with the slash that the
    // concatenated paths need.
    system_environment.yorel_dir = linked + "/";
    const std::filesystem::perms writable = std::filesystem::perms::owner_write
                                            | std::filesystem::perms::group_write
                                            | std::filesystem::perms::others_write;
    // Only the three write bits are taken away; the read and search bits stay as they were.
    std::filesystem::permissions(real + "docs", writable, std::filesystem::perm_options::remove);

    EXPECT_EQ(version_highlights_text().rfind("<w>Highlights</w>\n* Linked\n", 0), 0u);
    record_screens();
    // The keys for both pages are queued at once: 'v' and the first Escape serve the menu page,
    // the second Escape the aptitudes page.
    keys(std::vector<int>{'v', ESCAPE, ESCAPE});
    show_help_screen(0, false);
    show_help_screen('%', false);
    // Permission and link are put back before the first ASSERT, because a failing ASSERT leaves
    // the test at once and would leave behind a folder whose files cannot be deleted.
    std::filesystem::permissions(real + "docs", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Removes the link only, not the folder it points to.
    std::filesystem::remove(linked);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[1].find("Key changes\nThe z key zaps."), std::string::npos) << screens[1];
    EXPECT_EQ(screens[2].rfind("\nAptitudes through a link\n", 0), 0u) << screens[2];
}

TEST_F(HelpPageTest, FaqListsQuestionsAndShowsAnswers)
{
    std::string faq;
    // 27 questions are one more than the letters a to z can label.
    for (int i = 0; i < 27; ++i)
    {
        char key[8];
        // The keys run from "q00" to "q26". An answer's key has the same digits after an 'a',
        // which is why key + 1, the text past the 'q', is used below.
        std::snprintf(key, sizeof key, "q%02d", i);
        // The percent signs are plain text here, not a format, so all four reach the file as the
        // separator line. Question 0 gets two words of 60 characters, too long to share a row, so
        // that its wrapping and the indent of the continued rows can be checked.
        faq +=
            std::string("%%%%\n") + key + "\nQuestion number " + std::to_string(i)
            + (i == 0 ? std::string(" ") + std::string(60, 'w') + " " + std::string(60, 'v') : "")
            + "?\n";
        // Question 1 is left without an answer, to bring up the message checked at the end of the
        // test.
        if (i != 1)
            faq += std::string("%%%%\na") + (key + 1) + "\nAnswer " + std::to_string(i) + ".\n";
    }
    databases.open({{"database/FAQ.txt", faq + "%%%%\n"}});
    record_screens();
    // Each blank returns from an answer to the list, so the list is on screens 0, 2 and 4, the
    // answer to 'a' on screen 1 and the one to 'b' on screen 3.
    keys(std::vector<int>{'a', ' ', 'b', ' ', ESCAPE});
    EXPECT_FALSE(show_faq());
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[0].rfind("Frequently Asked Questions\n a - Question number 0\n    "
                                   + std::string(60, 'w') + "\n    " + std::string(60, 'v') + "?\n"
                                   + " b - Question number 1?\n",
                               0),
              0u)
        << screens[0];
    EXPECT_EQ(screens[1].rfind("Q: Question number 0", 0), 0u) << screens[1];
    EXPECT_NE(screens[1].find("Answer 0."), std::string::npos);
    EXPECT_NE(screens[3].find("No answer found in the FAQ! Please submit a bug report!"),
              std::string::npos);
}

TEST_F(HelpPageTest, FaqWithoutQuestionsSaysSo)
{
    clear_message_history();
    // No FAQ file is opened and no key is queued, so the call must return by itself. The answer is
    // false, the same as after a list that was closed with Escape.
    EXPECT_FALSE(show_faq());
    flush_pending_message();
    // The next free slot being 1 means that exactly one message was stored, and that slot 0 may be
    // read below.
    ASSERT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).text, "No questions found in FAQ! Please submit a bug report!");
}

TEST_F(HelpPageTest, ContextHelpShowsTheWizardPartOnly)
{
    // The entry's first line is its key and is not shown. The text inside the wiz tag is kept
    // without the tag, while the other tag is dropped with its content, including the blank before
    // "hidden", so "wizard line" must end its row.
    databases.open(
        {{"database/help.txt", "%%%%\nlevel-map\n<w>X</w> : the map\n<?wiz>wizard line<?>"
                               "<?other> hidden<?>\nlast line\n%%%%\n"}});
    record_screens();
    keys(std::vector<int>{ESCAPE});
    show_level_map_help();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].rfind("X : the map\nwizard line\nlast line\n", 0), 0u) << screens[0];
}

TEST_F(HelpPageTest, NotesKeyOnlyOnceAGameHasStarted)
{
    record_screens();
    // Before a game ':' does nothing and the page stays for Escape.
    keys(std::vector<int>{':', ESCAPE});
    show_help_screen(0, false);
    // Two screens mean that ':' was read without closing the page, and the empty buffer that
    // Escape was read by the page too.
    EXPECT_EQ(screens.size(), 2u);
    EXPECT_EQ(key_buffer_size(), 0);
}

// The rules open these pages through the info pages interface: start-up
// installs the help's pages, and without them the program stops naming the
// interface.
TEST(InfoPageTable, StartUpFillsItWithTheHelpPages)
{
    // The cast gives null both for an empty entry and for pages of another type, so this checks
    // that something is installed and that it is the help's.
    EXPECT_NE(dynamic_cast<help_info_pages*>(info_pages.get()), nullptr);
}

TEST(InfoPageTableDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    // The statement runs in a child process, so emptying the entry there does not take the pages
    // away from later tests in this one.
    EXPECT_DEATH(
        {
            info_pages.install(nullptr);
            info_pages->god_overview(1);
        },
        "info_pages was used before start-up installed it");
}

// Every line of the full list of keys names keys the main game binds to
// that line's command, as the key table has them now: the line's
// description says which command, the key table which key does it. The
// item kinds' lines, which show a kind's glyph, and the run and door lines,
// which name a key with a direction, name no key of a command.
TEST_F(HelpPageTest, EveryLineOfTheKeyListNamesAKeyOfItsCommand)
{
    // Keyed by the description exactly as it is printed, so rewording a line in the list means
    // changing it here as well. Where a line names two keys, the commands stand in the order of
    // those keys. The wording is that for a human, the fixture's species; a vampire's lines
    // differ.
    const std::map<std::string, std::vector<command_type>> commands = {
        {"save the game and leave", {CMD_SAVE_GAME}},
        {"save and leave without asking", {CMD_SAVE_GAME_NOW}},
        {"quit (the character dies)", {CMD_QUIT}},
        {"show the character's status", {CMD_DISPLAY_CHARACTER_STATUS}},
        {"show the skills, set their training", {CMD_DISPLAY_SKILLS}},
        {"show the character overview", {CMD_RESISTS_SCREEN}},
        {"show your religion", {CMD_DISPLAY_RELIGION}},
        {"show the mutations", {CMD_DISPLAY_MUTATIONS}},
        {"show the item kinds you know", {CMD_DISPLAY_KNOWN_OBJECTS}},
        {"show the armour you wear", {CMD_LIST_ARMOUR}},
        {"show the weapon you wield", {CMD_LIST_WEAPONS}},
        {"show the jewellery you wear", {CMD_LIST_JEWELLERY}},
        {"show your gold", {CMD_LIST_GOLD}},
        {"show your experience", {CMD_EXPERIENCE_CHECK}},
        {"open or close a door", {CMD_OPEN_DOOR, CMD_CLOSE_DOOR}},
        {"use a staircase (< enter shop)", {CMD_GO_UPSTAIRS, CMD_GO_DOWNSTAIRS}},
        {"tell what lies where you stand", {CMD_INSPECT_FLOOR}},
        {"look around", {CMD_LOOK_AROUND}},
        {"show the level map", {CMD_DISPLAY_MAP}},
        {"list monsters and items in view", {CMD_FULL_VIEW}},
        {"show the dungeon overview", {CMD_DISPLAY_OVERMAP}},
        {"toggle autopickup", {CMD_TOGGLE_AUTOPICKUP}},
        {"set what your allies pick up", {CMD_TOGGLE_FRIENDLY_PICKUP}},
        {"show the inventory", {CMD_DISPLAY_INVENTORY}},
        {"show the worn armour and jewellery", {CMD_LIST_EQUIPMENT}},
        {"inscribe an item", {CMD_INSCRIBE_ITEM}},
        {"fire the quivered missile", {CMD_FIRE}},
        {"fire a missile you choose", {CMD_THROW_ITEM_NO_QUIVER}},
        {"choose the missile to quiver", {CMD_QUIVER_ITEM}},
        {"cycle the quivered missile", {CMD_CYCLE_QUIVER_FORWARD, CMD_CYCLE_QUIVER_BACKWARD}},
        {"Eat food (tries floor first)", {CMD_EAT}},
        {"quaff a potion", {CMD_QUAFF}},
        {"read a scroll or book", {CMD_READ}},
        {"memorise a spell from a book", {CMD_MEMORISE_SPELL}},
        {"wield an item (- for none)", {CMD_WIELD_WEAPON}},
        {"wield a, or b while a is in hand", {CMD_WEAPON_SWAP}},
        {"evoke the wielded item", {CMD_EVOKE_WIELDED}},
        {"evoke a wand, rod or other item", {CMD_EVOKE}},
        {"wear or take off armour", {CMD_WEAR_ARMOUR, CMD_REMOVE_ARMOUR}},
        {"put on or remove jewellery", {CMD_WEAR_JEWELLERY, CMD_REMOVE_JEWELLERY}},
        {"pick up items (also g)", {CMD_PICKUP}},
        {"drop an item", {CMD_DROP}},
        {"drop part of a stack", {CMD_DROP}},
        {"Chop up a corpse", {CMD_BUTCHER}},
        {"Eat food from floor", {CMD_EAT}},
        {"rest and search for one turn", {CMD_SEARCH}},
        {"rest and search until rested", {CMD_REST}},
        {"explore the level automatically", {CMD_EXPLORE}},
        {"travel to another level", {CMD_INTERLEVEL_TRAVEL}},
        {"travel to an item or feature", {CMD_SEARCH_STASHES}},
        {"set a waypoint", {CMD_FIX_WAYPOINT}},
        {"forget the stash you stand on", {CMD_FORGET_STASH}},
        {"use a special ability", {CMD_USE_ABILITY}},
        {"pray to your god", {CMD_PRAY}},
        {"cast a spell", {CMD_CAST_SPELL}},
        {"cast a spell without a range check", {CMD_FORCE_CAST_SPELL}},
        {"list the memorised spells", {CMD_DISPLAY_SPELLS}},
        {"tell your allies what to do", {CMD_SHOUT}},
        {"repeat the last command", {CMD_PREV_CMD_AGAIN}},
        {"repeat the next command n times", {CMD_REPEAT_CMD}},
        {"show the previous messages", {CMD_REPLAY_MESSAGES}},
        {"redraw the screen", {CMD_REDRAW_SCREEN}},
        {"forget monsters out of sight", {CMD_CLEAR_MAP}},
        {"annotate the current level", {CMD_ANNOTATE_LEVEL}},
        {"write a character dump file", {CMD_CHARACTER_DUMP}},
        {"add a note to the notes", {CMD_MAKE_NOTE}},
        {"add or change a macro or keymap", {CMD_MACRO_ADD}},
        {"change an item's or spell's letter", {CMD_ADJUST_INVENTORY}},
        {"edit your character's tile", {CMD_EDIT_PLAYER_TILE}},
    };
    // Descriptions that are passed over when keys are compared. A new line of the list has to go
    // either here or into the map above, or the test reports it.
    const std::set<std::string> no_command = {
        "run that way",
        "open/close/attack",
        "hand weapons (wield)",
        "missiles (Quiver, fire, (/) cycle)",
        "armour (Wear and Take off)",
        "corpses and food (chop up and eat)",
        "scrolls (read)",
        "potions (quaff)",
        "rings (Put on and Remove)",
        "amulets (Put on and Remove)",
        "wands (evoke)",
        "books (read, Memorise, zap, Zap)",
        "staves and rods (wield and evoke)",
        "miscellaneous items (evoke)",
        "gold ($ counts your gold)",
        "the Ziv or Aru",
    };
    // "Ctrl-F" is the key's control code; "d#" the key, then a count.
    auto key_code = [](const std::string& name)
    {
        // Keeps the low five bits of the letter: 'F' is 0x46, which gives 6. The length check asks
        // for exactly one character after "Ctrl-".
        if (name.rfind("Ctrl-", 0) == 0 && name.size() == 6)
            return name[5] & 0x1f;
        // Only the first character counts, so "d#" gives 'd'. Going through unsigned char keeps
        // the code from turning negative, and the cast to int gives both returns the one type that
        // the lambda must have.
        return static_cast<int>(static_cast<unsigned char>(name[0]));
    };
    options.tutorial.events_left = 0;
    std::set<std::string> seen;
    for (const formatted_text& line : help_screen_lines())
    {
        // Index 40 is screen column 41, so the first half holds up to 40 characters and the second
        // is the rest, or empty for a short line.
        const std::string text = formatted_plain_text(line);
        // The two columns: the second begins at screen column 41.
        for (std::string half : {text.substr(0, std::min<size_t>(40, text.size())),
                                 text.size() > 40 ? text.substr(40) : std::string()})
        {
            // For a half of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so
            // the whole string is erased.
            half.erase(half.find_last_not_of(' ') + 1);
            const size_t colon = half.find(" : ");
            // Skips headings and empty halves, which have no " : ", and a half with nothing before
            // it, which would leave no key to look up.
            if (colon == std::string::npos || colon == 0)
                continue;
            const std::string keys = half.substr(0, colon), description = half.substr(colon + 3);
            // Noted before any line is passed over, so that the last loop can tell which expected
            // descriptions never appeared.
            seen.insert(description);
            if (no_command.count(description))
                continue;
            const auto found = commands.find(description);
            if (found == commands.end())
            {
                // Records the failure and goes on, so that one run names all the unknown lines.
                ADD_FAILURE() << "a line of no known command: " << half;
                continue;
            }
            // "O/C" names two keys, the commands in order; a lone key may be
            // the slash itself.
            std::vector<std::string> names;
            // For "O/C" the first pass finds the slash at 1, takes "O" and goes on from 2; the
            // second finds none, takes "C" and sets from to 4, past the size of 3, which ends the
            // loop. When no slash is found the length is far too large and substr cuts it at the
            // end of the string. A lone "/" is not searched and comes out whole.
            for (size_t from = 0; from <= keys.size();)
            {
                const size_t slash = keys.size() > 1 ? keys.find('/', from) : std::string::npos;
                names.push_back(keys.substr(from, slash - from));
                from = slash == std::string::npos ? keys.size() + 1 : slash + 1;
            }
            // Has to hold before the loop below, which uses the same index for names and commands.
            ASSERT_EQ(names.size(), found->second.size()) << half;
            // The commands are compared by name so that a failure prints readable names and not
            // numbers.
            for (size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(command_to_name(key_to_command(key_code(names[i]), KMC_DEFAULT)),
                          command_to_name(found->second[i]))
                    << half << ": key " << names[i];
        }
    }
    // The opposite direction: a command whose line has vanished from the list would go unnoticed
    // above, where only printed lines are checked.
    for (const auto& entry : commands)
        EXPECT_TRUE(seen.count(entry.first)) << "not in the list: " << entry.first;
}
