// Help through the real window: "?" at the level map and at the travel and
// stash search prompts opens the page written for that prompt, and the help
// menu's FAQ lists the shipped questions and shows an answer.
#include "items/itemprop_tables.h"
#include "screen_text.h"
#include "whole_game_fixture.h"

namespace
{
// The help scenes' own suite: a suite name is kept to one test file.
struct HelpGameTest : WholeGameTest
{
    // The dungeon view is drawn with the player in it.
    bool shows_the_map(const picture& pic)
    {
        const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX,
                              dngn_tile_rect};
        const tile_sheet doll{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                              TILEP_PLAYER_MAX, player_tile_rect};
        int map_cells = 0;
        const view_cells view = find_view(pic, dngn, doll, &map_cells);
        return map_cells > 0 && view.doll_x >= 0;
    }

    // The whole corpses of the saved character's level.
    int whole_corpses()
    {
        const saved_player now = read_player();
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        int count = 0;
        if (read_saved_file(
                level_file_name(name, now.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
                TAGTYPE_LEVEL))
            for (int i = 0; i < MAX_ITEMS; ++i)
                count += is_valid_item(mitm[i]) && mitm[i].base_type == OBJ_CORPSES
                         && mitm[i].sub_type == CORPSE_BODY;
        options.save_dir = kept_dir;
        reset_level();
        return count;
    }

    // Two fresh jackal corpses laid under the saved character.
    void lay_two_corpses()
    {
        build_item_prop_index();
        const saved_player start = read_player();
        ASSERT_TRUE(start.read);
        const auto lay_corpses = [&]
        {
            for (int n = 0, slot = 0; n < 2; ++n)
            {
                while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
                    ++slot;
                ASSERT_LT(slot, MAX_ITEMS);
                item_record& corpse = mitm[slot];
                corpse = item_record();
                corpse.base_type = OBJ_CORPSES;
                corpse.sub_type = CORPSE_BODY;
                corpse.plus = MONS_JACKAL;
                corpse.orig_monnum = MONS_JACKAL + 1;
                corpse.special = 150;
                corpse.quantity = 1;
                corpse.pos = start.pos;
                corpse.link = static_cast<int16_t>(igrd(start.pos));
                igrd(start.pos) = static_cast<int16_t>(slot);
            }
        };
        ASSERT_NO_FATAL_FAILURE(change_level(start.depth, lay_corpses));
    }
};

// The question keys of the shipped FAQ.
std::vector<std::string> shipped_question_keys()
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/database/FAQ.txt");
    std::vector<std::string> keys;
    std::string line, before;
    while (std::getline(in, line))
    {
        if (before.rfind("%%%%", 0) == 0 && line.size() > 1 && line[0] == 'q')
            keys.push_back(line);
        before = line;
    }
    return keys;
}

int shipped_question_count() { return static_cast<int>(shipped_question_keys().size()); }

// The lines of text on a text screen. An underscore under a line without
// descenders lights a thin band of its own, which is not a line.
int text_lines_shown(const picture& pic)
{
    const auto bands = text_bands(pic);
    return static_cast<int>(std::count_if(bands.begin(), bands.end(),
                                          [](const auto& b) { return b.second - b.first >= 3; }));
}
} // namespace

// With two corpses underfoot, "c" asks about each; "?" there shows the whole
// shipped butchering page, Escape goes back to the question, and "q" stops
// asking with both corpses left whole.
TEST_F(HelpGameTest, QuestionMarkAtTheButcheringQuestionShowsItsPage)
{
    const std::vector<std::string> entry = shipped_entry_lines("database/help.txt", "butchering");
    ASSERT_GE(entry.size(), 5u) << "no shipped page";
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_NO_FATAL_FAILURE(lay_two_corpses());
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("c");
    key("question");
    const picture page = screenshot();
    expect_shows_entry(screen, "database/help.txt", "butchering", "", true);
    key("Escape");
    key("q");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_GT(page.w, 0) << "no screenshot of the window";
    EXPECT_EQ(text_lines_shown(page), static_cast<int>(entry.size()) + 1);
    EXPECT_EQ(whole_corpses(), 2) << "a corpse was cut up after all";
}

// A new player asks for help at four prompts of one game: the level map
// ("X"), the branch and the level questions of travel ("G", then "." for
// the branch the player is in) and the stash search (Ctrl-F). Each "?"
// shows the whole shipped page of its prompt, its words and one line of
// text for each line the entry writes and the help page's paging line under
// them; the prompt is left with Escape and the game goes on.
TEST_F(HelpGameTest, QuestionMarkAtEachPromptShowsItsShippedPage)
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
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    for (const prompt_case& p : prompts)
    {
        SCOPED_TRACE(p.entry);
        const std::vector<std::string> entry = shipped_entry_lines("database/help.txt", p.entry);
        ASSERT_GE(entry.size(), 5u) << "no shipped page";
        for (const std::string& k : p.open)
            key(k);
        key("question");
        const picture page = screenshot();
        expect_shows_entry(screen, "database/help.txt", p.entry, "", true);
        key("Escape"); // the help page
        key("Escape"); // the prompt or the map
        ASSERT_GT(page.w, 0) << "no screenshot of the window";
        EXPECT_EQ(text_lines_shown(page), static_cast<int>(entry.size()) + 1);
    }
    EXPECT_TRUE(shows_the_map(screenshot())) << "the map is not back after the prompts";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The help menu's "Q" lists the shipped questions under the menu's title,
// one line each, in their words; the first question's letter shows its
// shipped answer under a line of its own, and Escape leaves the FAQ and the
// help menu for the game.
TEST_F(HelpGameTest, TheHelpMenusFaqListsTheShippedQuestions)
{
    const int questions = shipped_question_count();
    const std::vector<std::string> answer = shipped_entry_lines("database/FAQ.txt", "a1_saving");
    ASSERT_GE(questions, 3);
    ASSERT_GE(answer.size(), 2u);
    std::vector<std::string> question_words;
    for (const std::string& q : shipped_question_keys())
        for (const std::string& line : shipped_entry_lines("database/FAQ.txt", q))
            question_words.push_back(line);
    const screen_text_file screen(run_dir);
    const auto shows_questions = [&](const char* when)
    {
        screen.wait_for_words(question_words);
        const std::string shown = screen.words();
        for (const std::string& q : question_words)
            EXPECT_NE(shown.find(normalised_words(q)), std::string::npos)
                << when << ": not listed: \"" << q << "\"\n"
                << screen.text();
    };
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("question");
    key("Q");
    const picture list = screenshot();
    shows_questions("the list");
    key("a");
    const picture shown = screenshot();
    expect_shows_entry(screen, "database/FAQ.txt", "a1_saving");
    key("space");
    const picture again = screenshot();
    shows_questions("the list again");
    key("Escape");
    const picture back = screenshot();
    ASSERT_GT(list.w, 0) << "no screenshot of the window";
    EXPECT_EQ(text_lines_shown(list), 1 + questions);
    EXPECT_EQ(text_lines_shown(shown), 1 + static_cast<int>(answer.size()));
    EXPECT_EQ(again.px, list.px) << "the questions are not listed again after the answer";
    EXPECT_TRUE(shows_the_map(back)) << "Escape did not go back to the game";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
