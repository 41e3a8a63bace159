// Help through the real window: "?" at the level map and at the travel and
// stash search prompts opens the page written for that prompt, and the help
// menu's FAQ lists the shipped questions and shows an answer.
#include "whole_game_fixture.h"

namespace
{
// The lines of one shipped text database entry that show some text, as its
// source has them (comments and blank lines left out).
std::vector<std::string> shipped_entry_lines(const std::string& source, const std::string& key)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/database/" + source);
    std::vector<std::string> lines;
    std::string line;
    bool want_key = false, in_entry = false;
    while (std::getline(in, line))
    {
        if (line.rfind("%%%%", 0) == 0)
        {
            if (in_entry)
                break;
            want_key = true;
        }
        else if (line.empty() || line[0] == '#')
            continue;
        else if (want_key)
        {
            want_key = false;
            in_entry = line == key;
        }
        else if (in_entry)
            lines.push_back(line);
    }
    return lines;
}

// The question keys of the shipped FAQ.
int shipped_question_count()
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/database/FAQ.txt");
    int count = 0;
    std::string line, before;
    while (std::getline(in, line))
    {
        if (before.rfind("%%%%", 0) == 0 && line.size() > 1 && line[0] == 'q')
            ++count;
        before = line;
    }
    return count;
}

// The number of bands of pixel rows that hold text, top to bottom: one for
// each line of text on a text screen.
int text_lines_shown(const picture& pic)
{
    int bands = 0;
    bool last_lit = false;
    for (int y = 0; y < pic.h; ++y)
    {
        bool lit = false;
        for (int x = 0; x < pic.w && !lit; ++x)
            lit = (pic.at(x, y) & 0xffffff) != 0;
        bands += lit && !last_lit;
        last_lit = lit;
    }
    return bands;
}
} // namespace

// A new player asks for help at four prompts of one game: the level map
// ("X"), the branch and the level questions of travel ("G", then "." for
// the branch the player is in) and the stash search (Ctrl-F). Each "?"
// shows the whole shipped page of its prompt, one line of text for each
// line the entry writes and the help page's paging line under them; the
// prompt is left with Escape and the game goes on.
TEST_F(WholeGameTest, QuestionMarkAtEachPromptShowsItsShippedPage)
{
    struct prompt_case
    {
        const char* entry;
        std::vector<std::string> open; // the keys up to the prompt
    };
    const prompt_case prompts[] = {
        {"level-map", {"X"}},
        {"interlevel-travel.branch.prompt", {"G"}},
        {"interlevel-travel.depth.prompt", {"G", "period"}},
        {"stash-search.prompt", {"ctrl+f"}},
    };
    ASSERT_NO_FATAL_FAILURE(new_character());
    const picture game = screenshot();
    for (const prompt_case& p : prompts)
    {
        SCOPED_TRACE(p.entry);
        const std::vector<std::string> entry = shipped_entry_lines("help.txt", p.entry);
        ASSERT_GE(entry.size(), 5u) << "no shipped page";
        for (const std::string& k : p.open)
            key(k);
        key("question");
        const picture page = screenshot();
        key("Escape"); // the help page
        key("Escape"); // the prompt or the map
        ASSERT_GT(page.w, 0) << "no screenshot of the window";
        EXPECT_EQ(text_lines_shown(page), static_cast<int>(entry.size()) + 1);
    }
    const picture back = screenshot();
    EXPECT_EQ(back.px, game.px) << "the game is not shown as before";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The help menu's "Q" lists the shipped questions under the menu's title,
// one line each; the first question's letter shows its answer under a line
// of its own, and Escape leaves the FAQ and the help menu for the game.
TEST_F(WholeGameTest, TheHelpMenusFaqListsTheShippedQuestions)
{
    const int questions = shipped_question_count();
    const std::vector<std::string> answer = shipped_entry_lines("FAQ.txt", "a1_saving");
    ASSERT_GE(questions, 3);
    ASSERT_GE(answer.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(new_character());
    const picture game = screenshot();
    key("question");
    key("Q");
    const picture list = screenshot();
    key("a");
    const picture shown = screenshot();
    key("space");
    const picture again = screenshot();
    key("Escape");
    const picture back = screenshot();
    ASSERT_GT(list.w, 0) << "no screenshot of the window";
    EXPECT_EQ(text_lines_shown(list), 1 + questions);
    EXPECT_EQ(text_lines_shown(shown), 1 + static_cast<int>(answer.size()));
    EXPECT_EQ(again.px, list.px) << "the questions are not listed again after the answer";
    EXPECT_EQ(back.px, game.px) << "Escape did not go back to the game";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
