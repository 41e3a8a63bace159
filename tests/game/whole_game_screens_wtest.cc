// Screens through the real window: the skill, spell, monster and feature
// descriptions with their shipped texts, the religion screen, the
// starting books, the tutorial's hints, the wizard's look around and the
// help menu's monster and ability lookups.
#include <cctype>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/string_utils.h"
#include "items/itemprop_tables.h"
#include "screen_text.h"
#include "whole_game_fixture.h"

// The kind of monster the look-around named last among the kinds with a
// shipped description, and that description's paragraphs (none when it
// named none). The look-around names what the cursor rested on in the
// first line of its description and says more of it in the lines after
// ("It is mindless."), and "goblin, wielding a club" is of the kind before
// the comma.
static std::pair<std::string, std::vector<std::string>> looked_at_kind(const std::string& log)
{
    static const std::regex looked(R"(>(?:(?:A|An|The) )?([^.<>]+)\.<)");
    std::vector<std::string> said;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), looked);
         it != std::sregex_iterator(); ++it)
        said.push_back((*it)[1]);
    std::string kind;
    std::vector<std::string> entry;
    for (auto it = said.rbegin(); it != said.rend() && entry.empty(); ++it)
    {
        kind = lowercase_string(it->substr(0, it->find(',')));
        entry = shipped_entry_lines("descript/monsters.txt", kind);
    }
    return {kind, entry};
}

// The shipped text of every monster of the kind's map symbol, lower-cased
// and normalised: the description screen puts it in front of the heading
// when there is one (an upper-case symbol's entry is marked "cap-"), so the
// heading stands right after it.
static std::string symbol_prefix_words(const std::string& kind)
{
    for (const monster_species_def& row : monster_species_table)
        if (row.name != nullptr && lowercase_string(row.name) == kind)
        {
            const bool upper = std::isupper(static_cast<unsigned char>(row.glyph)) != 0;
            const std::string key =
                std::string("__") + (upper ? "cap-" : "") + row.glyph + "_prefix";
            std::string text;
            for (const std::string& line : shipped_entry_lines("descript/monsters.txt", key))
                text += line + "\n";
            return lowercase_string(normalised_words(text));
        }
    return "";
}

// The skill screen's '?' and a skill's letter open the skill's description:
// its heading is the skill's name, drawn as the skill screen draws it, with
// the description's text below; a key goes back to the skill screen.
TEST_F(WholeGameTest, ASkillsDescriptionOpensFromTheSkillScreen)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("m");
    key("question");
    const picture skills = screenshot();
    const std::string skills_words = screen.words();
    key("a"); // Fighting, the Fighter's first skill
    const picture description = screenshot();
    const std::string description_words = screen.words();
    key("space");
    const picture again = screenshot();
    const std::string again_words = screen.words();
    // By the words: the skill screen lists Fighting first, the description
    // is headed by its name, and the skill screen comes back as it was.
    EXPECT_NE(skills_words.find("a + Fighting"), std::string::npos) << skills_words;
    EXPECT_EQ(description_words.rfind("Fighting General skill in close combat", 0), 0u)
        << description_words;
    EXPECT_EQ(again_words, skills_words);
    key("Escape");
    ASSERT_GT(skills.w, 0) << "no screenshot of the window";
    ASSERT_EQ(description.w, skills.w);

    // The bands of pixel rows that hold text, top to bottom.
    const auto lit = [](const picture& pic, int x, int y)
    { return (pic.at(x, y) & 0xffffff) != 0; };
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < description.h; ++y)
    {
        bool any = false;
        for (int x = 0; x < description.w && !any; ++x)
            any = lit(description, x, y);
        if (any && (bands.empty() || bands.back().second != y - 1))
            bands.push_back({y, y});
        else if (any)
            bands.back().second = y;
    }
    ASSERT_GE(bands.size(), 2u) << "no heading and text on the description screen";

    // The heading's pixels, found again on the skill screen where it lists
    // Fighting.
    const int top = bands[0].first, height = bands[0].second - top + 1;
    int left = description.w, right = -1;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < description.w; ++x)
            if (lit(description, x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int width = right - left + 1;
    ASSERT_GT(width, 0);
    bool found = false;
    for (int y = 0; y + height <= skills.h && !found; ++y)
        for (int x = 0; x + width <= skills.w && !found; ++x)
        {
            bool same = true;
            for (int j = 0; j < height && same; ++j)
                for (int i = 0; i < width && same; ++i)
                    same = (skills.at(x + i, y + j) & 0xffffff)
                           == (description.at(left + i, top + j) & 0xffffff);
            found = same;
        }
    EXPECT_TRUE(found) << "the description's heading is not the skill's name";
    EXPECT_NE(description.px, skills.px);
    EXPECT_EQ(again.px, skills.px) << "the skill screen is not shown again after the description";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A new player reads the description of the Fighter's first skill from the
// skill screen: the screen's words hold the shipped entry.
TEST_F(WholeGameTest, TheSkillDescriptionShowsTheShippedText)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("m");
    key("question");
    key("a"); // Fighting
    expect_shows_entry(screen, "descript/skills.txt", "Fighting");
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The look-around reaches a monster's description: walk next to the first
// hostile monster met, look ("x"), move the cursor to it ("+") and ask for
// its description ("v"). The text screen takes the place of the map until a
// key closes it, and the look-around then shows the map again.
TEST_F(WholeGameTest, TheLookAroundOpensAMonstersDescription)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool beside = false;
    for (int round = 0; round < 8 && !beside; ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        for (const coord_def& m : level.hostiles)
            beside = beside
                     || (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                         && std::abs(m.y - you_now.pos.y) <= 1);
        if (beside)
            break;
        const std::vector<coord_def> to_monster = walk_to(
            level, you_now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true);
        ASSERT_FALSE(to_monster.empty()) << "no hostile monster to reach on the level";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, to_monster);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
    ASSERT_TRUE(beside) << "never next to a monster: " << messages();

    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("x");
    key("plus");
    key("v");
    ASSERT_TRUE(game_window::wait_for([&] { return screen.text().rfind("== crt ==", 0) == 0; }))
        << screen.text();
    const std::string description_words = lowercase_string(screen.words());
    const picture description = screenshot();
    key("space");
    const picture after = screenshot();
    key("Escape");
    ASSERT_GT(description.w, 0) << "no screenshot of the window";


    int map_cells = 0;
    find_view(after, dngn, player_sheet, &map_cells);
    EXPECT_GT(map_cells, 0) << "the map is not back after the description";
    EXPECT_NE(after.px, description.px);

    // The text screen: the monster's name heads it in the top row, and it
    // lights only a small part of what the map does.
    const auto lit_pixels = [](const picture& pic, int rows)
    {
        int lit = 0;
        for (int y = 0; y < std::min(rows, pic.h); ++y)
            for (int x = 0; x < pic.w; ++x)
                lit += (pic.at(x, y) & 0xffffff) != 0;
        return lit;
    };
    EXPECT_GT(lit_pixels(description, 2 * CELL / 3), 0) << "no heading on the description screen";
    EXPECT_LT(lit_pixels(description, description.h) * 4, lit_pixels(after, after.h))
        << "the map still shows under the description";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    // By the words: the screen is the description of the monster the cursor
    // went to, headed by its kind (the saved messages hold what the
    // look-around named), after the text of its map symbol where it has one.
    const auto looked = looked_at_kind(messages());
    ASSERT_FALSE(looked.second.empty()) << "no monster named by the look-around: " << messages();
    const std::string prefix = symbol_prefix_words(looked.first);
    std::string from_heading = description_words;
    if (!prefix.empty())
    {
        EXPECT_EQ(description_words.rfind(prefix + " ", 0), 0u)
            << looked.first << ": its symbol's text \"" << prefix << "\" does not open "
            << description_words;
        if (description_words.rfind(prefix + " ", 0) == 0)
            from_heading = description_words.substr(prefix.size() + 1);
    }
    bool headed = false;
    for (const char* article : {"", "a ", "an ", "the "})
        headed = headed || from_heading.rfind(article + looked.first + " ", 0) == 0;
    EXPECT_TRUE(headed) << looked.first << ": not the heading of " << description_words;
    EXPECT_NE(description_words.find(lowercase_string(normalised_words(looked.second[0]))),
              std::string::npos)
        << looked.first << ": its description is not on " << description_words;
}

// The item screen of the pack offers the inscription prompt: the first
// item, examined from the inventory, is inscribed with a typed word, and
// the saved pack names it with its inscription.
TEST_F(WholeGameTest, AnItemIsInscribedFromItsDescription)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("i");
    key("a");
    key("i"); // inscribe
    type("mine");
    key("Return");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player saved = read_player();
    ASSERT_TRUE(saved.read);
    ASSERT_FALSE(saved.pack.empty());
    EXPECT_EQ(saved.pack[0].substr(0, 4), "a - ");
    EXPECT_NE(saved.pack[0].find(" {mine}"), std::string::npos) << saved.pack[0];
}

// A new Conjurer opens the description of the starting book's Magic Dart
// from the spell list: the screen's words hold the shipped entry.
TEST_F(WholeGameTest, AConjurersSpellScreenShowsTheShippedText)
{
    const screen_text_file screen(run_dir);
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("n"); // Conjurer
    key("a"); // the first book offered
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    key("I");
    key("a"); // Magic Dart
    expect_shows_entry(screen, "descript/spells.txt", "magic dart");
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A new character starts on the stairs it came down: the look-around on its
// own cell ("x", "v") opens the feature screen with the staircase's shipped
// text and its quotation.
TEST_F(WholeGameTest, TheLookAroundShowsTheShippedStaircaseText)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    ASSERT_EQ(level.feat(start.pos), DNGN_STONE_STAIRS_UP_I) << "not on the up staircase";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("x");
    key("v");
    expect_shows_entry(screen, "descript/features.txt", "A stone staircase leading up",
                       "database/quotes.txt");
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A new Fighter opens the first item of the pack ("i", "a"): its screen
// holds the item's shipped text with the inscription prompt below it, and
// closes back to the game. The religion command ("^") then shows the
// heading and the one line of a character without a god.
TEST_F(WholeGameTest, AnItemOfThePackAndTheReligionScreenAreShown)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("i");
    key("a");
    // The item's screen ends with the inscription prompt.
    ASSERT_TRUE(screen.wait_for_words({"Press (i) to inscribe"})) << screen.text();
    const std::string item_words = screen.words();
    const picture item = screenshot();
    key("Escape"); // the inscription prompt
    key("Escape"); // the inventory
    key("asciicircum");
    const picture religion = screenshot();
    key("space");
    ASSERT_GT(item.w, 0) << "no screenshot of the window";
    // The name, the text and the prompt at the least.
    EXPECT_GE(text_bands(item).size(), 3u);
    // "Religion" and "You are not religious.".
    EXPECT_EQ(text_bands(religion).size(), 2u);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player saved = read_player();
    ASSERT_TRUE(saved.read);
    ASSERT_FALSE(saved.pack.empty());
    EXPECT_EQ(saved.pack[0].find('{'), std::string::npos) << saved.pack[0];

    // The item's entry, under the name the description database knows it by.
    std::string entry_key;
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        ASSERT_TRUE(read_saved_file(save_path_for(name, "", "sav"), TAGTYPE_PLAYER));
        // The kinds' property rows by sub type, which item names read.
        build_item_prop_index();
        entry_key = item_name(you.inv[0], DESC_DATABASE_NAME, true);
        options.save_dir = kept_dir;
        reset_new_player();
    }
    const std::vector<std::string> entry = shipped_entry_lines("descript/items.txt", entry_key);
    ASSERT_FALSE(entry.empty()) << "no shipped description of " << entry_key;
    for (const std::string& paragraph : entry)
        EXPECT_NE(item_words.find(normalised_words(paragraph)), std::string::npos)
            << entry_key << ": not on the screen: \"" << paragraph
            << "\"\nthe screen: " << item_words;
}

// A new Berserker serves Vezu: the religion screen's overview turns to the
// detailed page with "!" and back again to the same overview; both pages
// end with the toggle hint on the same row.
TEST_F(WholeGameTest, TheReligionScreenTogglesBetweenItsPages)
{
    const screen_text_file screen(run_dir);
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("d"); // Berserker
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    // Each page read by its words: the overview names the god and its
    // favour, the details the god's own powers and likes.
    key("asciicircum");
    const picture overview = screenshot();
    const std::string overview_words = screen.words();
    key("exclam");
    const picture details = screenshot();
    const std::string details_words = screen.words();
    key("exclam");
    const picture again = screenshot();
    const std::string again_words = screen.words();
    key("Escape");
    ASSERT_GT(overview.w, 0) << "no screenshot of the window";
    const auto overview_bands = text_bands(overview);
    const auto details_bands = text_bands(details);
    // Heading, name, description, title, favour, the powers and the hint.
    EXPECT_GE(overview_bands.size(), 8u);
    ASSERT_FALSE(details_bands.empty());
    EXPECT_NE(overview.px, details.px);
    EXPECT_EQ(again.px, overview.px);
    EXPECT_EQ(overview_bands.back(), details_bands.back());
    for (const char* words : {"Religion Vezu the Wrathful",
                              "Favour - Vezu has noted your presence.", "Granted powers:"})
        EXPECT_NE(overview_words.find(words), std::string::npos) << overview_words;
    EXPECT_EQ(
        details_words.rfind("Vezu the Wrathful As your piety grows, Vezu grants these powers:", 0),
        0u)
        << details_words;
    EXPECT_NE(details_words.find("Vezu likes it when"), std::string::npos) << details_words;
    EXPECT_EQ(again_words, overview_words);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A new Conjurer opens the starting book from the pack: its screen lists
// the spells, the first one's letter opens that spell's screen with the
// spell's shipped text, and a key there brings the book's screen back as it
// was.
TEST_F(WholeGameTest, TheStartingBooksScreenOpensASpellAndComesBack)
{
    const screen_text_file screen(run_dir);
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("n"); // Conjurer
    key("a"); // the first book offered
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    std::string letter;
    for (const std::string& line : start.pack)
        if (line.find("book") != std::string::npos || line.find("Book") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << "no book in the pack";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("i");
    key(letter);
    const picture book = screenshot();
    key("a"); // the book's first spell
    // The Conjurer's first book opens with Magic Dart.
    expect_shows_entry(screen, "descript/spells.txt", "magic dart");
    const picture spell = screenshot();
    key("space");
    const picture again = screenshot();
    key("Escape"); // the book's screen
    key("Escape"); // the inventory
    ASSERT_GT(book.w, 0) << "no screenshot of the window";
    // The spell's name and its text; the book's text, its spell list and
    // the line asking for a spell.
    EXPECT_GE(text_bands(spell).size(), 2u);
    EXPECT_GT(text_bands(book).size(), text_bands(spell).size());
    EXPECT_NE(book.px, spell.px);
    EXPECT_EQ(again.px, book.px);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A tutorial character ("T", then the first kind) searches with "5" until
// more than 199 turns have passed at full health with nothing in view: the
// main loop raises the run advice, the hint dispatcher prints it on the
// tutorial channel, and the message history keeps it.
TEST_F(WholeGameTest, ATutorialCharacterIsGivenTheRunAdvice)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("T"); // the tutorial characters
    key("a"); // the Minotaur Berserker
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    key("Escape"); // the tutorial intro is skipped
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    // A monster in view cuts a search short and keeps the advice back
    // ("Not with a goblin in view!"): the level is emptied of them, and
    // none come.
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));
    ASSERT_NO_FATAL_FAILURE(restore_character());
    // The tutorial's welcome back may still wait at a "--more--", which
    // takes only its own keys.
    key("Escape");
    // Each search lasts up to 100 turns; a "--more--" can take a key, so
    // there are spares.
    for (int i = 0; i < 6; ++i)
    {
        key("5");
    }
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string history = messages();
    EXPECT_NE(history.find("Walking around takes fewer keystrokes"), std::string::npos) << history;
}

// In wizard mode the look-around's "D" describes the monster under the
// cursor on the diagnostic channel: its name, index, type and place, its
// numbers, habitat, behaviour and foe, and the saved message history keeps
// the lines.
TEST_F(WholeGameTest, TheWizardsLookAroundDescribesAMonsterForDebugging)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool in_view = false;
    for (int round = 0; round < 8 && !in_view; ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        for (const coord_def& m : level.hostiles)
            in_view = in_view
                      || (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                          && std::abs(m.y - you_now.pos.y) <= 1);
        if (in_view)
            break;
        const std::vector<coord_def> to_monster = walk_to(
            level, you_now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true);
        ASSERT_FALSE(to_monster.empty()) << "no hostile monster to reach on the level";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, to_monster);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
    ASSERT_TRUE(in_view) << "never next to a monster: " << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ampersand");
    // Only a capital answer enters wizard mode.
    key("Y");
    // The wizard command prompt that follows is left at once.
    key("Escape");
    key("x");
    key("plus");
    key("D");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    // (The history file's length bytes may show as a character before each
    // text.)
    const std::string log = messages();
    const size_t line = log.find(" (id #");
    ASSERT_NE(line, std::string::npos) << "no debug line for the monster: " << log;
    EXPECT_NE(log.find("; type=", line), std::string::npos) << log;
    EXPECT_NE(log.find(" align=hostile)", line), std::string::npos) << log;
    EXPECT_NE(log.find("HD=", line), std::string::npos) << log;
    EXPECT_NE(log.find("hab=", line), std::string::npos) << log;
    EXPECT_NE(log.find("resist: fire=", line), std::string::npos) << log;
    EXPECT_TRUE(read_player().read) << death_story();
}

// A newcomer picks the tutorial with "T" in the species menu, reads the
// introduction page by page and walks the first level until the hints on
// the first item and the first monster appear on the tutorial channel;
// a restore on the way greets the tutorial game back.
TEST_F(WholeGameTest, ATutorialCharacterReadsTheIntroductionAndMeetsItsFirstHints)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("T"); // the tutorial choice, from the species menu
    key("a"); // the Minotaur Berserker
    key("space"); // "Press any key to start the tutorial intro"
    for (int page = 0; page < 4; ++page)
    {
        key("space"); // pages 0, 2 and 3, then the last page's "--more--"
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string log = messages();
    EXPECT_NE(log.find("To the upper right, important properties"), std::string::npos) << log;
    EXPECT_NE(log.find("To move your character, use the numpad"), std::string::npos) << log;

    const auto item_hint = [&] { return log.find("That is an item.") != std::string::npos; };
    const auto monster_hint = [&] { return log.find("That monster is a ") != std::string::npos; };
    for (int round = 0; round < 12 && !(item_hint() && monster_hint()); ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        std::vector<coord_def> items;
        for (const coord_def& c : level.things)
            if (std::find(level.monsters.begin(), level.monsters.end(), c) == level.monsters.end())
                items.push_back(c);
        // Onto an item (another than the one underfoot), or next to a
        // monster.
        const std::vector<coord_def>& goals = item_hint() ? level.hostiles : items;
        const std::vector<coord_def> steps = walk_to(
            level, you_now.pos,
            [&](const coord_def& c)
            { return std::find(goals.begin(), goals.end(), c) != goals.end(); },
            item_hint());
        ASSERT_NO_FATAL_FAILURE(restore_character());
        if (steps.empty())
        {
            // Nothing known to walk to (the level's monsters may all lie
            // beyond what the saved level shows a way to): auto-explore,
            // which stops where something comes into view.
            for (int press = 0; press < 6; ++press)
            {
                key("o");
                key("Escape"); // past a hint's "--more--"
            }
        }
        else
        {
            // A walk of a few steps at a time: a hint stops a walk with its
            // "--more--", and the next round plans again from the save.
            const std::vector<coord_def> some(steps.begin(),
                                              steps.begin() + std::min<size_t>(steps.size(), 12));
            walk(level, you_now.pos, some);
        }
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        log = messages();
    }
    EXPECT_TRUE(item_hint()) << log;
    EXPECT_TRUE(monster_hint()) << log;

    // The first restore greeted the tutorial game back (a hint given once);
    // without a restore on the way, one more save and restore shows it. A
    // heap underfoot holds its own hint back, and with it the greeting:
    // the player steps off it first.
    if (log.find("Welcome back!") == std::string::npos)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        const auto taken = [&](const coord_def& c)
        { return std::find(level.things.begin(), level.things.end(), c) != level.things.end(); };
        if (taken(you_now.pos))
        {
            const std::vector<coord_def> off = walk_to(
                level, you_now.pos, [&](const coord_def& c) { return !taken(c); }, false);
            ASSERT_FALSE(off.empty()) << "no free cell to step onto";
            ASSERT_NO_FATAL_FAILURE(restore_character());
            walk(level, you_now.pos, off);
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            log = messages();
        }
    }
    if (log.find("Welcome back!") == std::string::npos)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        log = messages();
    }
    EXPECT_NE(log.find("Welcome back!"), std::string::npos) << log;
}

// The first monster met: the look-around names it, and its screen ("x",
// "+", "v") shows its kind's shipped description under the title: the
// screen's words hold that entry.
TEST_F(WholeGameTest, TheFirstMonsterMetShowsItsShippedDescription)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool beside = false;
    for (int round = 0; round < 8 && !beside; ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        for (const coord_def& m : level.hostiles)
            beside = beside
                     || (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                         && std::abs(m.y - you_now.pos.y) <= 1);
        if (beside)
            break;
        const std::vector<coord_def> to_monster = walk_to(
            level, you_now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true);
        ASSERT_FALSE(to_monster.empty()) << "no hostile monster to reach on the level";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, to_monster);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
    ASSERT_TRUE(beside) << "never next to a monster: " << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("x");
    key("plus");
    key("v");
    // The text screen in place of the map, its words kept for when the
    // monster's kind is known.
    ASSERT_TRUE(game_window::wait_for([&] { return screen.text().rfind("== crt ==", 0) == 0; }))
        << screen.text();
    const std::string shown = screen.words();
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    // The name is the last of the look-around's lines that names a kind
    // with a shipped description.
    const std::string log = messages();
    const auto [kind, entry] = looked_at_kind(log);
    ASSERT_FALSE(entry.empty()) << "no shipped description of what the look-around named: " << log;
    for (const std::string& paragraph : entry)
        EXPECT_NE(shown.find(normalised_words(paragraph)), std::string::npos)
            << kind << ": not on the screen: \"" << paragraph << "\"\nthe screen: " << shown;
}

// '?' opens the help menu over the game, '/' there looks a monster up by its
// name and shows its shipped description, and Escape leads back to the
// game, which still takes its commands.
TEST_F(WholeGameTest, TheHelpMenuLooksUpAMonsterAndEscapeLeaves)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    const picture game = screenshot();
    key("question");
    const picture help = screenshot();
    EXPECT_NE(help.px, game.px) << "the help menu did not open";
    key("slash");
    key("M");
    type("hobgoblin");
    key("Return");
    expect_shows_entry(screen, "descript/monsters.txt", "hobgoblin");
    const picture description = screenshot();
    EXPECT_NE(description.px, help.px) << "no description was shown";
    // The description's key, then the lookup's next prompt.
    key("Escape");
    key("Escape");
    const picture back = screenshot();
    EXPECT_NE(back.px, description.px) << "the description stayed";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The help menu's ability lookup ('?', '/', 'A') finds "Renounce Religion"
// by its name and shows the shipped text under the ability's name: the
// words of the screen hold the entry.
TEST_F(WholeGameTest, TheHelpMenuShowsAnAbilitysShippedText)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("question");
    key("slash");
    key("A");
    type("renounce"); // type() sends no spaces
    key("space");
    type("religion");
    key("Return");
    expect_shows_entry(screen, "descript/ability.txt", "Renounce Religion");
    key("Escape");
    key("Escape");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}
