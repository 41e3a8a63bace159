// The guides behind the help menu and the version screen, opened through the
// real window as a new player opens them: each hotkey shows its shipped file
// from the first line on, the aptitude table lights the character's own
// rows, and the version screen shows the change log's highlights and the key
// changes. The screen's words are read against the shipped files, and its
// bands of text lines, each known to hold white text or not, against the
// lines that should be lit.
#include "fifo_watch.h"
#include "screen_text.h"
#include "whole_game_fixture.h"

#include "help/help_screens.h"

namespace
{
struct text_band
{
    int top, bottom;
    bool white;
};

// White (15) is drawn at full brightness; no other colour of these screens
// comes near it in all three channels (light grey is 162).
bool is_white(uint32_t pixel)
{
    return ((pixel >> 16) & 0xff) > 235 && ((pixel >> 8) & 0xff) > 235 && (pixel & 0xff) > 235;
}

std::vector<text_band> text_bands_of(const picture& pic)
{
    std::vector<text_band> bands;
    for (int y = 0; y < pic.h; ++y)
    {
        bool any = false, white = false;
        for (int x = 0; x < pic.w; ++x)
        {
            const uint32_t p = pic.at(x, y) & 0xffffff;
            any = any || p != 0;
            white = white || is_white(p);
        }
        if (!any)
            continue;
        if (bands.empty() || bands.back().bottom != y - 1)
            bands.push_back({y, y, white});
        else
        {
            bands.back().bottom = y;
            bands.back().white = bands.back().white || white;
        }
    }
    return bands;
}

// A line the screen should show, and whether it should be white.
struct expected_line
{
    std::string text;
    bool white;
};

// The lines of a shipped guide as the help page lists them from its hotkey
// on: empty lines draw nothing; the first line is the hotkey's white line,
// and a line that holds the highlight pattern is white too.
std::vector<expected_line> guide_lines(const std::string& name, const std::string& highlight)
{
    std::vector<expected_line> lines;
    std::ifstream in(find_data_file(name, false, false, DATA_DIRS_ONLY));
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(' ') != std::string::npos)
            lines.push_back(
                {line, lines.empty()
                           || (!highlight.empty() && line.find(highlight) != std::string::npos)});
    return lines;
}

// The screen's bands, top down, against the expected lines, as far as the
// screen reaches; the last band is the cyan paging line.
void expect_lines_shown(const picture& pic, const std::vector<expected_line>& lines,
                        const std::string& what)
{
    const std::vector<text_band> bands = text_bands_of(pic);
    ASSERT_GE(bands.size(), 12u) << what << ": the screen shows hardly any text";
    const size_t shown = std::min(bands.size() - 1, lines.size());
    for (size_t i = 0; i < shown; ++i)
        EXPECT_EQ(lines[i].white, bands[i].white)
            << what << ", line " << i + 1 << " (\"" << lines[i].text << "\") is "
            << (bands[i].white ? "" : "not ") << "white";
}
} // namespace

// A suite of its own: the fixture header's types are private to each file
// that includes it, and one suite must not mix two files' fixtures.
struct WholeGameGuidesTest : WholeGameTest
{
};

// '?' and then '&', '~' and 'T' each show their guide from its first line,
// and '%' the aptitude table, where the Human character finds the Human rows
// (and only those) in white. Escape leads back to the game.
TEST_F(WholeGameGuidesTest, TheHelpMenuOpensEachGuideAndLightsThePlayersAptitudes)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    const picture game = screenshot();
    key("question");

    const struct
    {
        const char* key;
        const char* file;
    } guides[] = {{"ampersand", "options_guide.txt"},
                  {"asciitilde", "macros_guide.txt"},
                  {"T", "vezaz_help.txt"}};
    for (const auto& guide : guides)
    {
        key(guide.key);
        expect_lines_shown(screenshot(), guide_lines(guide.file, ""), guide.file);
        expect_shows_file_lines(screen, find_data_file(guide.file, false, false, DATA_DIRS_ONLY),
                                10);
    }

    key("percent");
    const std::vector<expected_line> table = guide_lines("aptitudes.txt", "Human  ");
    const picture aptitudes = screenshot();
    expect_lines_shown(aptitudes, table, "aptitudes.txt");
    expect_shows_file_lines(screen, find_data_file("aptitudes.txt", false, false, DATA_DIRS_ONLY),
                            10);
    // The first Human row must be on the first page for the test to mean
    // anything.
    size_t first_row = 1;
    while (first_row < table.size() && !table[first_row].white)
        ++first_row;
    ASSERT_LT(first_row + 1, text_bands_of(aptitudes).size()) << "no Human row on the page";

    key("Escape");
    const picture back = screenshot();
    EXPECT_NE(back.px, aptitudes.px) << "the help page stayed";
    EXPECT_EQ(back.w, game.w);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// 'V' in the help menu: the version banner, the features, the change log's
// highlights under their white heading with the closing sentence, then the
// key changes under theirs.
TEST_F(WholeGameGuidesTest, TheVersionScreenShowsTheHighlightsAndTheKeyChanges)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("question");
    key("V");
    const picture version = screenshot();

    std::vector<expected_line> lines = {
        {"This is Dungeon Yorel ...", true}, {"Features", true}, {"--------", false}};
    for (int i = 0; i < 6; ++i)
        lines.push_back({"a feature", false});
    const std::string highlights = version_highlights_text();
    ASSERT_NE(std::string::npos, highlights.find("Highlights")) << highlights;
    std::istringstream in(highlights);
    size_t highlight_lines = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
        {
            lines.push_back({line, line.compare(0, 3, "<w>") == 0});
            ++highlight_lines;
        }
    std::vector<expected_line> changes = guide_lines("key_changes.txt", "");
    ASSERT_FALSE(changes.empty());
    lines.insert(lines.end(), changes.begin(), changes.end());

    expect_lines_shown(version, lines, "the version screen");
    // The highlights' heading and all their lines are on the first page.
    ASSERT_GT(text_bands_of(version).size(), 9 + highlight_lines);

    key("Escape");
    EXPECT_NE(screenshot().px, version.px) << "the version screen stayed";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A data folder named by the init file, whose change log is a FIFO: '?' 'V'
// shows the version screen at once, the change log refused by name, and
// the game goes on.
TEST_F(WholeGameGuidesTest, AChangeLogThatIsAFifoInANamedDataFolderIsRefusedByName)
{
    const std::string data = scratch + "/data/";
    std::filesystem::create_directories(data + "docs");
    fifo_watch fifo(data + "docs/changelog.txt");
    ASSERT_TRUE(fifo.made());
    std::ofstream(scratch + "/init.txt")
        << "tile_key_repeat_delay = 0\nyorel_dir = " << data << "\n";
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("question");
    key("V");
    EXPECT_TRUE(screen.wait_for_words(
        {"This is Dungeon Yorel", data + "docs/changelog.txt is a FIFO, not a regular file."}))
        << screen.words();
    EXPECT_FALSE(fifo.was_waited_on());
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The new-game menus reach the aptitude table with '%' too: from the species
// menu, before any species is chosen, no row is lit; from the job menu, once
// Human is chosen, the Human rows are.
TEST_F(WholeGameGuidesTest, TheNewGameMenusOpenTheAptitudeTable)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");

    key("percent");
    expect_lines_shown(screenshot(), guide_lines("aptitudes.txt", ""),
                       "aptitudes.txt from the species menu");
    key("Escape");
    key("a"); // Human

    key("percent");
    expect_lines_shown(screenshot(), guide_lines("aptitudes.txt", "Human  "),
                       "aptitudes.txt from the job menu");
    key("Escape");
    key("a"); // Fighter
    key("a"); // the first weapon of the kit's screen
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << "the new game did not start after the help screens";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
