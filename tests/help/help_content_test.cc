// The shipped help texts, FAQ and quotations, compiled through the game's
// own start-up of the databases: each context help page opens from its
// prompt's entry point with the page written for it, the FAQ lists every
// question with an answer that fits the screen, and the quotations sit under
// keys the describers really ask and fit on the screens that show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "config/options.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "help/describe_feature.h"
#include "help/describe_item_text.h"
#include "help/describe_monster.h"
#include "help/describe_print.h"
#include "help/help_screens.h"
#include "menu_fixture.h"
#include "monsters/species.h"
#include "player/player.h"
#include "shipped_monster_world.h"
#include "test_items.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "travel/stash.h"
#include "travel/stash_update.h"

namespace
{
// The keys of one shipped source, in the order they stand in it: the first
// line after a separator that is neither blank nor a comment.
std::vector<std::string> source_keys(const std::string& name)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + name, std::ios::binary);
    std::vector<std::string> keys;
    bool want_key = false;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.compare(0, 4, "%%%%") == 0)
            want_key = true;
        else if (want_key && !line.empty() && line[0] != '#' && !trimmed_string(line).empty())
        {
            keys.push_back(trimmed_string(line));
            want_key = false;
        }
    }
    return keys;
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The last non-empty line of a text.
std::string last_line(const std::string& text)
{
    std::string t = text;
    while (!t.empty() && t.back() == '\n')
        t.pop_back();
    return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

struct ShippedHelpScreens : MenuTest
{
    ShippedHelpScreens()
    {
        set_default_options(options);
        options.tutorial.events_left = 0;
        reset_player();
        yorel_state.io_inited = true;
        databases.open_shipped();
    }

    // The whole screen each time a key is read, rows joined by "\n".
    std::vector<std::string> screens;
    void record_screens()
    {
        on_each_key([this] { screens.push_back(whole_screen()); });
    }

    text_db_sandbox databases;
};

// A screen's text with every run of blanks and line ends made one blank,
// so that a sentence reads whole across the lines it was broken into.
std::string normalised_blanks(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

struct help_page_case
{
    const char* key;
    std::function<void()> open;
    const char* heading;
    const char* phrase; // a line the page must show on its first screen
};
} // namespace

// "db/help" holds the five pages that the prompts open, under the keys as
// the code asks them (the lookup keeps their case), and nothing else.
TEST_F(ShippedHelpScreens, HelpDatabaseHoldsExactlyThePromptPages)
{
    std::vector<std::string> keys =
        find_db_keys(text_databases[TEXT_DB_HELP].store, ".", false, nullptr);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"butchering", "interlevel-travel.branch.prompt",
                                              "interlevel-travel.depth.prompt", "level-map",
                                              "stash-search.prompt"}));
}

// Each entry point shows its page: the heading and a line of its key list,
// with the mark-up read (no tag shows as typed) and every line on the
// screen's 80 columns. The level map's wizard line is shown.
TEST_F(ShippedHelpScreens, EachPromptOpensItsOwnPage)
{
    const help_page_case cases[] = {
        {"butchering", show_butcher_prompt_help, "Butchering corpses",
         "a         : this corpse and every one after it, without asking"},
        {"stash-search.prompt", show_stash_find_help, "Searching your stashes",
         "Enter alone repeats the last search"},
        {"interlevel-travel.depth.prompt", show_travel_depth_help, "Travel: choosing a level",
         "$        : the deepest level of the branch you have seen"},
        {"interlevel-travel.branch.prompt", show_travel_branch_help, "Travel: choosing a branch",
         "< >      : the level just above or below this one"},
        {"level-map", show_level_map_help, "The level map", "@         : back to where you stand"},
    };
    record_screens();
    for (const help_page_case& c : cases)
    {
        SCOPED_TRACE(c.key);
        screens.clear();
        keys(std::vector<int>{ESCAPE});
        c.open();
        ASSERT_EQ(screens.size(), 1u);
        const std::string& screen = screens[0];
        EXPECT_EQ(screen.rfind(c.heading, 0), 0u) << screen;
        EXPECT_NE(screen.find(c.phrase), std::string::npos) << screen;
        EXPECT_EQ(screen.find("<w>"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("</w>"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("<?"), std::string::npos) << screen;
    }
}

// The stash search's page says which features a search finds, as the
// tracker's rule has it: altars, fountains, traps, gates, portals and the
// staircases into other branches are remembered, the plain staircases and
// hatches within a branch are not ("stair" finds none of those). The level
// map's page says that on the map of X the find keys go only to places
// travel reaches, and on the map a spell opens to every place remembered.
TEST_F(ShippedHelpScreens, TheSearchAndMapPagesSayWhatTheirKeysFind)
{
    record_screens();
    keys(std::vector<int>{ESCAPE});
    show_stash_find_help();
    ASSERT_EQ(screens.size(), 1u);
    const std::string search = normalised_blanks(screens[0]);
    for (const char* phrase :
         {"an altar, a fountain, a known trap, a gate, a portal or a staircase into another "
          "branch",
          "The plain staircases and hatches between the levels of a branch are not "
          "remembered here"})
        EXPECT_NE(search.find(phrase), std::string::npos) << phrase << "\n" << search;
    for (int feat = DNGN_STONE_STAIRS_DOWN_I; feat <= DNGN_ESCAPE_HATCH_UP; ++feat)
        EXPECT_TRUE(stash_ignores_feature(static_cast<dungeon_feature_type>(feat))) << feat;
    for (const dungeon_feature_type feat :
         {DNGN_ALTAR_ZIN, DNGN_FOUNTAIN_BLUE, DNGN_TRAP_MECHANICAL, DNGN_ENTER_HELL,
          DNGN_ENTER_PORTAL_VAULT, DNGN_ENTER_LAIR, DNGN_RETURN_FROM_LAIR})
        EXPECT_FALSE(stash_ignores_feature(feat)) << feat;

    screens.clear();
    keys(std::vector<int>{ESCAPE});
    show_level_map_help();
    ASSERT_EQ(screens.size(), 1u);
    const std::string map = normalised_blanks(screens[0]);
    for (const char* phrase :
         {"On the map that X opens these find only the places travel can reach from where you "
          "stand",
          "On the map a spell opens to choose a spot (a controlled teleport, say) they find every "
          "place you remember, reachable or not."})
        EXPECT_NE(map.find(phrase), std::string::npos) << phrase << "\n" << map;
}

// The page of G's first question says that travel crosses only ground seen
// and what it answers where nothing seen joins the player to the stairs.
TEST_F(ShippedHelpScreens, TheTravelPageSaysTravelWalksOnlyOverGroundSeen)
{
    record_screens();
    keys(std::vector<int>{ESCAPE});
    show_travel_branch_help();
    ASSERT_EQ(screens.size(), 1u);
    const std::string page = normalised_blanks(screens[0]);
    EXPECT_NE(page.find("Travel walks only over ground you have seen. Where no way you have seen "
                        "joins you to the stairs (a teleport may put you beyond what you have "
                        "explored), it answers \"Sorry, I don't know how to get there.\""),
              std::string::npos)
        << page;
}

// Travel's pages say what it never crosses, why that can cut a level in
// two, and what the player does about it.
TEST_F(ShippedHelpScreens, TheTravelPagesSayTravelCrossesNoKnownTrap)
{
    record_screens();
    const struct
    {
        void (*open)();
        std::vector<const char*> phrases;
    } pages[] = {
        {show_travel_branch_help,
         {"Nor does travel step onto a trap you know of, or into deep water or lava, unless you "
          "can fly or swim over them for good: a known trap in the only corridor to the stairs "
          "cuts them off with the same answer.",
          "Walk over the trap yourself, then travel on from beyond it."}},
        {show_level_map_help,
         {"A known trap in the only corridor cuts off what lies beyond it: walk over it yourself, "
          "then travel on."}},
    };
    for (const auto& page : pages)
    {
        screens.clear();
        keys(std::vector<int>{ESCAPE});
        page.open();
        ASSERT_EQ(screens.size(), 1u);
        const std::string text = normalised_blanks(screens[0]);
        for (const char* phrase : page.phrases)
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << text;
    }
    const std::string faq = normalised_blanks(lookup_faq_answer("a2b_travel"));
    EXPECT_NE(faq.find("Travel never steps onto a trap you know of: where one lies in the only "
                       "corridor on the way, walk over it yourself and travel on from beyond it."),
              std::string::npos)
        << faq;
}

// The browser lists the questions in the order the source gives them, and
// each one chosen in turn shows its own answer, whole, on the 80 x 24 screen.
TEST_F(ShippedHelpScreens, FaqListsEveryQuestionAndAnswersIt)
{
    std::vector<std::string> questions;
    for (const std::string& key : source_keys("database/FAQ.txt"))
        if (key.size() > 1 && key[0] == 'q')
            questions.push_back(key);
    ASSERT_GE(questions.size(), 3u);
    ASSERT_LE(questions.size(), 26u) << "one menu page of lower-case letters";
    EXPECT_EQ(get_faq_question_keys(), questions) << "listed in the source's order";

    std::vector<int> typed;
    for (size_t i = 0; i < questions.size(); ++i)
    {
        typed.push_back('a' + static_cast<int>(i));
        typed.push_back(' ');
    }
    typed.push_back(ESCAPE);
    record_screens();
    keys(typed);
    EXPECT_FALSE(show_faq());
    ASSERT_EQ(screens.size(), 2 * questions.size() + 1);

    for (size_t i = 0; i < questions.size(); ++i)
    {
        const std::string& key = questions[i];
        SCOPED_TRACE(key);
        const std::string question = trimmed_string(lookup_faq_question(key));
        const std::string answer = lookup_faq_answer(key);
        ASSERT_FALSE(question.empty());
        ASSERT_FALSE(trimmed_string(answer).empty());
        // Both are printed as typed: mark-up or a "$" would show or break.
        for (const std::string* text : {&question, &answer})
            EXPECT_EQ(text->find_first_of("<>$"), std::string::npos) << *text;

        const std::string letter(1, static_cast<char>('a' + i));
        EXPECT_NE(screens[2 * i].find(" " + letter + " - " + question + "\n"), std::string::npos)
            << screens[2 * i];
        const std::string& shown = screens[2 * i + 1];
        EXPECT_EQ(shown.rfind("Q: " + question + "\n", 0), 0u) << shown;
        EXPECT_NE(shown.find(first_line(answer)), std::string::npos) << shown;
        EXPECT_NE(shown.find(last_line(answer)), std::string::npos) << "cut off:\n" << shown;
    }
}

namespace
{
// Collects what the description printer writes on an 80 x 24 screen.
class screen_capture : public description_processor
{
public:
    int width() const override { return 79; }
    int height() const override { return 24; }
    void print(const std::string& piece) override { text += piece; }
    void next_line() override { text += "\n"; }
    std::string text;
};

std::string printed(const description_parts& parts)
{
    screen_capture screen;
    print_description_wrapped(screen, parts);
    return screen.text;
}

// The map symbol keys of the monster screen ("__g_prefix", "__cap-d_suffix").
std::set<std::string> monster_symbol_keys()
{
    std::set<std::string> keys;
    for (const monster_species_def& row : monster_species_table)
    {
        std::string symbol(1, row.glyph);
        if (std::isupper(static_cast<unsigned char>(row.glyph)))
            symbol = "cap-" + symbol;
        keys.insert(lower("__" + symbol + "_prefix"));
        keys.insert(lower("__" + symbol + "_suffix"));
    }
    return keys;
}

class ShippedQuotations : public ShippedMonsterWorldTest
{
};
} // namespace

// Every quotation stands under a key a describer asks: a description's key,
// or a map symbol's prefix or suffix key. It is plain text, and together
// with the description it goes with it fits the 24 rows that the item
// screen allows for both.
TEST_F(ShippedQuotations, EveryQuotationBelongsToSomethingDescribed)
{
    const std::set<std::string> symbols = monster_symbol_keys();
    const std::vector<std::string> keys = source_keys("database/quotes.txt");
    ASSERT_FALSE(keys.empty());
    std::set<std::string> seen;
    for (const std::string& written : keys)
    {
        const std::string key = lower(written);
        SCOPED_TRACE(key);
        EXPECT_TRUE(seen.insert(key).second) << "repeated";
        const std::string quote = lookup_quote(key);
        ASSERT_FALSE(trimmed_string(quote).empty());
        EXPECT_EQ(quote.find_first_of("<$"), std::string::npos) << quote;
        const std::string desc = lookup_long_description(key);
        if (symbols.count(key))
            continue;
        // The old plain staircase key serves levels that override the text.
        if (key == "stone staircase leading down")
            continue;
        ASSERT_FALSE(desc.empty()) << "no description under this key";
        EXPECT_LE(count_description_lines(desc, 79) + count_description_lines(quote, 79), 24);
    }
}

// The screens show their quotations: an item's under its description, a
// monster's with its symbol's after it, a staircase's under the name the
// feature screen asks.
TEST_F(ShippedQuotations, ScreensShowTheirQuotations)
{
    const item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    const std::string item_text = item_description_text(sword, true);
    EXPECT_NE(item_text.find(trimmed_string(first_line(lookup_quote("long sword")))),
              std::string::npos)
        << item_text;

    struct monster_case
    {
        int type;
        std::vector<std::string> quote_keys;
    };
    const monster_case monsters_shown[] = {{MONS_GOBLIN, {"goblin"}},
                                           {MONS_DRAGON, {"dragon", "__cap-d_suffix"}}};
    for (const monster_case& c : monsters_shown)
    {
        monsters& mon = put_monster(c.type, coord_def(42, 35));
        description_parts parts;
        monster_description_text(mon, parts, true);
        const std::string screen = printed(parts);
        for (const std::string& key : c.quote_keys)
            EXPECT_NE(screen.find(trimmed_string(last_line(lookup_quote(key)))), std::string::npos)
                << key << "\n"
                << screen;
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }

    const coord_def stairs(45, 35);
    grd(stairs) = DNGN_STONE_STAIRS_DOWN_I;
    description_parts parts;
    feature_description_text(stairs, parts);
    EXPECT_NE(printed(parts).find("Down is the easy direction."), std::string::npos)
        << printed(parts);
}
