// The shipped manual, quickstart guide and read-me, read as the help page
// reads them: every section key of the help menu opens its own section,
// the documentation files open at their first lines, and the manual's
// lists cover what the game has: every key of the list of keys, every
// species, job and skill, every status light and the inscriptions the
// game obeys; the two read-mes and the licence tell the same.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/state.h"
#include "help/command_help.h"
#include "help/help_page.h"
#include "items/item_record.h"
#include "menu_fixture.h"
#include "menus/invent.h"
#include "menus/status_lights.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player_fixture.h"
#include "player_rules/player_move.h"

namespace
{
const std::string dashes(72, '-');

// The game's own data directory, as a game started from the checkout has
// it; the environment is put back afterwards.
struct shipped_data_dir
{
    shipped_data_dir() : saved(system_environment.yorel_dir)
    {
        system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    }
    ~shipped_data_dir() { system_environment.yorel_dir = saved; }
    shipped_data_dir(const shipped_data_dir&) = delete;
    shipped_data_dir& operator=(const shipped_data_dir&) = delete;
    std::string saved;
};

// One piece of a documentation file as the help page holds it.
struct doc_piece
{
    std::string text;
    std::string keys;
};

// The shipped file found by the help page's search and read by its reader.
std::vector<doc_piece> shipped_pieces(const std::string& name, int first_hotkey, bool sections)
{
    shipped_data_dir data;
    const std::string path = find_data_file(name, false, false, DATA_DIRS_ONLY);
    EXPECT_FALSE(path.empty()) << name << " is not found in the data directories";
    std::vector<doc_piece> pieces;
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!file)
        return pieces;
    formatted_scroller scroller;
    append_doc_file_to_scroller(file, scroller, first_hotkey, sections);
    std::fclose(file);
    // The barrier ahead of the file: a title, a screen of blanks, a title.
    for (size_t i = static_cast<size_t>(screen_rows()) + 2; i < scroller.entries.size(); ++i)
    {
        const MenuEntry& entry = *scroller.entries[i];
        pieces.push_back({entry.text, std::string(entry.hotkeys.begin(), entry.hotkeys.end())});
    }
    return pieces;
}

// The manual's lines by section: the heading's key (the part before the
// first heading under 0).
std::map<char, std::vector<std::string>> manual_sections()
{
    std::map<char, std::vector<std::string>> sections;
    char current = 0;
    for (const doc_piece& piece : shipped_pieces("yorel_manual.txt", '*', true))
    {
        if (!piece.keys.empty() && piece.keys != "*")
            current = piece.keys[0];
        sections[current].push_back(piece.text);
    }
    return sections;
}

// The key fields of a section's lists: a line indented by two blanks holds
// a key (or a word) up to the next two blanks, then its description.
std::vector<std::string> key_fields(const std::vector<std::string>& lines)
{
    std::vector<std::string> fields;
    for (const std::string& line : lines)
    {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ')
            continue;
        fields.push_back(line.substr(2, line.find("  ", 2) - 2));
    }
    return fields;
}

bool has_row_starting(const std::vector<std::string>& lines, const std::string& name)
{
    for (const std::string& line : lines)
        if (line == name || line.rfind(name + "  ", 0) == 0)
            return true;
    return false;
}

std::vector<std::string> words_of(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

struct ManualPageTest : MenuTest
{
    ManualPageTest()
    {
        set_default_options(options);
        options.tutorial.events_left = 0;
        reset_player();
        you.species = SP_HUMAN;
        yorel_state.need_save = false;
        yorel_state.io_inited = true;
    }

    // The screen each time the page waits for a key, after each of the
    // keys in turn; the page opens on the help menu and Escape leaves it.
    std::vector<std::vector<std::string>> screens_after(const std::vector<int>& typed)
    {
        std::vector<std::vector<std::string>> screens;
        on_each_key(
            [&screens]
            {
                std::vector<std::string> rows;
                for (int y = 1; y <= 24; ++y)
                    rows.push_back(row(y));
                screens.push_back(rows);
            });
        std::vector<int> all = typed;
        all.push_back(ESCAPE);
        keys(all);
        show_help_screen(0, false);
        on_each_key(nullptr);
        return screens;
    }

    shipped_data_dir data;
};
} // namespace

TEST(ShippedManual, LayoutKeepsTheHelpPagesRules)
{
    const std::vector<doc_piece> pieces = shipped_pieces("yorel_manual.txt", '*', true);
    ASSERT_FALSE(pieces.empty());
    std::vector<std::string> keyed;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const std::string& text = pieces[i].text;
        // No line is split by the reader's 200-byte buffer.
        EXPECT_LT(text.size(), 199u) << text;
        if (text.rfind(dashes, 0) == 0)
        {
            EXPECT_EQ(text, dashes) << "a dash line of other than 72 dashes";
        }
        if (!pieces[i].keys.empty())
            keyed.push_back(pieces[i].keys);
    }
    // Only the first line and the twenty section headings bear keys, in
    // the help menu's order; a letter heading answers to both cases.
    EXPECT_EQ(keyed, std::vector<std::string>({"*",  "Aa", "Bb", "Cc", "Dd", "Ee", "Ff",
                                               "Gg", "Hh", "Ii", "Jj", "Kk", "Ll", "Mm",
                                               "Nn", "1",  "2",  "3",  "4",  "5",  "6"}));
}

TEST_F(ManualPageTest, EverySectionKeyOfTheMenuOpensItsSection)
{
    // The manual's contents as the help menu lists them: "K.      Title".
    const std::vector<std::vector<std::string>> menu = screens_after({});
    ASSERT_EQ(menu.size(), 1u);
    const std::regex entry(R"(^([A-Z0-9])\.      (.+?)\s*$)");
    std::vector<std::pair<int, std::string>> contents;
    for (const std::string& line : menu[0])
    {
        std::smatch m;
        // The second column starts at screen column 40.
        const std::string column = line.size() > 39 ? line.substr(39) : "";
        if (std::regex_match(column, m, entry))
            contents.push_back({m[1].str()[0], m[2].str()});
    }
    ASSERT_EQ(contents.size(), 20u) << "the help menu lists the manual's twenty sections";

    std::vector<int> typed;
    for (const auto& c : contents)
        typed.push_back(c.first);
    // A lower-case letter opens its section too.
    typed.push_back('e');
    const std::vector<std::vector<std::string>> screens = screens_after(typed);
    ASSERT_EQ(screens.size(), typed.size() + 1);
    for (size_t i = 0; i < contents.size(); ++i)
    {
        // The dash line above the heading, the heading on the second row.
        const std::vector<std::string>& s = screens[i + 1];
        EXPECT_EQ(s[0].substr(0, 72), dashes) << contents[i].second;
        EXPECT_EQ(s[1], std::string(1, static_cast<char>(contents[i].first)) + ". "
                            + contents[i].second)
            << "key " << static_cast<char>(contents[i].first);
    }
    EXPECT_EQ(screens.back()[1], "E. Experience and Skills");
}

TEST_F(ManualPageTest, TheTutorialsReferencesLeadToTheirSections)
{
    // The tutorial's hints send the player to "?5" and "?6".
    options.tutorial.events_left = 3;
    const std::vector<std::vector<std::string>> screens = screens_after({'5', '6'});
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[1][1], "5. List of Enchantments");
    EXPECT_EQ(screens[2][1], "6. Inscriptions");
}

TEST_F(ManualPageTest, TheFileKeysOpenTheManualQuickstartAndReadMe)
{
    const struct
    {
        int key;
        std::string first_line;
    } cases[] = {
        {'*', "Dungeon Yorel: the manual"},
        {'^', "Dungeon Yorel: a quick start"},
        {'!', "Dungeon Yorel: read me"},
    };
    std::vector<int> typed;
    for (const auto& c : cases)
        typed.push_back(c.key);
    const std::vector<std::vector<std::string>> screens = screens_after(typed);
    ASSERT_EQ(screens.size(), typed.size() + 1);
    for (size_t i = 0; i < typed.size(); ++i)
    {
        // Each file opens under its empty title barrier.
        EXPECT_EQ(screens[i + 1][0], "") << cases[i].first_line;
        EXPECT_EQ(screens[i + 1][1], cases[i].first_line);
    }
}

TEST(ShippedManual, EveryLineFitsAnEightyColumnPage)
{
    // The help page cuts its lines at the screen's edge instead of
    // wrapping them.
    const struct
    {
        const char* name;
        int hotkey;
        bool sections;
    } files[] = {{"yorel_manual.txt", '*', true},
                 {"quickstart.txt", '^', false},
                 {"../README.txt", '!', false}};
    for (const auto& file : files)
        for (const doc_piece& piece : shipped_pieces(file.name, file.hotkey, file.sections))
            EXPECT_LE(piece.text.size(), 79u) << file.name << ": " << piece.text;
}

TEST_F(ManualPageTest, TheQuickstartFitsAFewScreensAndTellsTheBasics)
{
    const std::vector<doc_piece> pieces = shipped_pieces("quickstart.txt", '^', false);
    EXPECT_LE(pieces.size(), static_cast<size_t>(4 * (screen_rows() - 1)));
    std::string all;
    for (const doc_piece& piece : pieces)
        all += piece.text + "\n";
    for (const char* topic :
         {"Starting a character", "tutorial", "Moving", "Fighting", "Items", "Resting", "Stairs",
          "Saving"})
        EXPECT_NE(all.find(topic), std::string::npos) << topic;
}

struct ManualPlayerTest : PlayerQueryTest
{
};

TEST_F(ManualPlayerTest, SectionFourHasEveryKeyOfTheListOfKeys)
{
    const auto saved_events = options.tutorial.events_left;
    options.tutorial.events_left = 0;
    // The keys are what the list draws in white ("<w>"), a key to a word.
    std::set<std::string> listed;
    for (const formatted_text& line : help_screen_lines())
    {
        int colour = LIGHTGREY;
        for (const formatted_op& op : line.ops)
        {
            if (op.type == FTO_COLOUR)
                colour = op.x;
            else if (op.type == FTO_TEXT && colour == WHITE)
                for (const std::string& word : words_of(op.text))
                    listed.insert(word);
        }
    }
    options.tutorial.events_left = saved_events;
    ASSERT_GT(listed.size(), 60u);

    std::set<std::string> documented;
    for (const std::string& field : key_fields(manual_sections()['4']))
        for (const std::string& word : words_of(field))
            documented.insert(word);
    for (const std::string& key : listed)
        EXPECT_EQ(documented.count(key), 1u) << "section 4 does not list the key " << key;
}

TEST_F(ManualPlayerTest, SpeciesJobsAndSkillsHaveTheirRows)
{
    std::map<char, std::vector<std::string>> sections = manual_sections();
    const std::vector<std::string>& species = sections['1'];
    int playable = 0;
    for (int sp = 1; sp < NUM_SPECIES; ++sp)
    {
        if (!species_is_selectable(sp, false))
            continue;
        ++playable;
        const std::string name = species_display_name(sp, 27);
        bool named = false;
        for (const std::string& line : species)
            named = named || line.find(name) != std::string::npos;
        EXPECT_TRUE(named) << name;

        // The player's own row is the one the help page shows in white, and
        // no line of another section is. An uncoloured draconian takes its
        // colour at level 7 and is never highlighted.
        if (sp == SP_DRACONIAN)
            continue;
        you.species = static_cast<species_type>(sp);
        you.experience_level = 27;
        const help_highlighter highlighter;
        for (const auto& section : sections)
        {
            int white = 0;
            for (const std::string& line : section.second)
                white += highlighter.entry_colour(MenuEntry(line)) == WHITE;
            if (section.first == '1')
                EXPECT_EQ(white, 1) << name << " rows shown in white";
            else
                EXPECT_EQ(white, 0) << name << " is highlighted in section " << section.first;
        }
    }
    EXPECT_EQ(playable, 32);

    for (int job = 0; job < NUM_JOBS; ++job)
        EXPECT_TRUE(has_row_starting(sections['2'], job_display_name(job)))
            << job_display_name(job);
    int skills = 0;
    for (int skill = 0; skill < NUM_SKILLS; ++skill)
        if (const char* name = is_invalid_skill(skill) ? nullptr : skill_label(skill))
        {
            ++skills;
            EXPECT_TRUE(has_row_starting(sections['3'], name)) << name;
        }
    EXPECT_EQ(skills, 34);
}

TEST_F(ManualPlayerTest, SectionFiveNamesEveryStatusLight)
{
    std::set<std::string> words;
    const auto collect = [&words]
    {
        for (const panel_light& light : build_status_lights())
            words.insert(light.text);
    };
    for (int d = 0; d < NUM_DURATIONS; ++d)
    {
        you.duration[d] = 40;
        collect();
        you.duration[d] = 0;
    }
    const std::function<void()> states[] = {
        [] { you.burden_state = BURDEN_BURDENED; },
        [] { you.burden_state = BURDEN_OVERLOADED; },
        [] { you.disease = 50; },
        [] { you.rotting = 5; },
        [] { you.attribute[ATTR_HELD] = 1; },
        [] { you.contamination = 10; },
    };
    for (const auto& set : states)
    {
        reset_player_record(you);
        set();
        collect();
    }
    reset_player_record(you);
    for (bool vampire : {false, true})
        for (int level = HUNGER_STARVING; level <= HUNGER_ENGORGED; ++level)
        {
            panel_light light{};
            if (hunger_light(level, vampire, light))
                words.insert(light.text);
        }
    ASSERT_GT(words.size(), 30u);

    const std::vector<std::string> fields = key_fields(manual_sections()['5']);
    const std::set<std::string> documented(fields.begin(), fields.end());
    for (const std::string& word : words)
        EXPECT_EQ(documented.count(word), 1u) << "section 5 does not explain " << word;
}

TEST_F(ManualPlayerTest, SectionSixExplainsTheInscriptionsTheGameObeys)
{
    const std::vector<std::string> fields = key_fields(manual_sections()['6']);
    const std::set<std::string> documented(fields.begin(), fields.end());
    for (const char* inscription : {"=g", "=k", "!p", "!*", "=p", "!D", "=s", "=f", "+f", "@w1"})
        EXPECT_EQ(documented.count(inscription), 1u) << inscription;

    // Each documented warning "!x" makes the game ask before the command x.
    item_record item;
    for (const std::string& field : fields)
    {
        if (field.size() != 2 || field[0] != '!' || field[1] == '*')
            continue;
        item.inscription = "kept " + field;
        EXPECT_TRUE(inscription_warns(item, field[1])) << field;
        item.inscription = "kept";
        EXPECT_FALSE(inscription_warns(item, field[1])) << field;
    }
    item.inscription = "!*";
    EXPECT_TRUE(inscription_warns(item, 'q'));
}

// Section D says what travel and exploring never cross, so that a player
// told "Sorry, I don't know how to get there." can tell why and what to
// do, and that exploring opens each shop once while < enters one.
TEST_F(ManualPlayerTest, SectionDSaysWhatTravelCrossesAndWhereExploringGoes)
{
    const std::vector<std::string> lines = manual_sections()['D'];
    std::string joined;
    for (const std::string& line : lines)
        for (const std::string& word : words_of(line))
            joined += (joined.empty() ? "" : " ") + word;
    for (const char* phrase :
         {"Travel and exploring never step onto a trap you know of, nor into deep water or lava",
          "A known trap in the only corridor between two parts of a level therefore cuts the "
          "level in two for travel",
          "Walk over the trap yourself (the game asks first), and travel works again from the "
          "other side.",
          "ch_cross_trap",
          "also walks into each shop it has not been inside yet and opens it, "
          "once; any shop is entered with < on its entrance."})
        EXPECT_NE(joined.find(phrase), std::string::npos) << phrase << "\n" << joined;
}

TEST(ShippedReadMe, ThePlainTextReadMeAndTheManualAgreeWithReadMeAndLicence)
{
    const auto whole = [](const std::string& leaf)
    {
        std::ifstream in(std::string(YOREL_DATA_DIR) + "/../" + leaf);
        EXPECT_TRUE(in.good()) << leaf;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string markdown = whole("README.md");
    const std::string plain = whole("README.txt");
    const std::string licence = whole("LICENSE");
    std::map<char, std::vector<std::string>> sections = manual_sections();
    std::string section_l;
    for (const std::string& line : sections['L'])
        section_l += line + "\n";

    const std::string copyright = "Copyright (c) 2026 the Yorel developers";
    EXPECT_EQ(licence.rfind("MIT License\n\n" + copyright + "\n", 0), 0u);
    EXPECT_NE(section_l.find("MIT License"), std::string::npos);
    EXPECT_NE(section_l.find(copyright), std::string::npos);
    EXPECT_NE(section_l.find("issue tracker"), std::string::npos);
    // What the two read-mes both tell: the licence, the contact, where the
    // game writes and which init file it reads.
    for (const char* fact : {"Copyright (c) 2026 the Yorel developers", "issue tracker",
                             "21 December 2026", "0.5.1", "saves/", "startns.prf", "morgue/",
                             "settings/init.txt", "YOREL_RC", ".yorelrc", "macro.txt"})
    {
        EXPECT_NE(markdown.find(fact), std::string::npos) << "README.md: " << fact;
        EXPECT_NE(plain.find(fact), std::string::npos) << "README.txt: " << fact;
    }

    // Both tell what the game does not do yet, in the same words once the
    // lines are joined; the change log points players there and claims no
    // more is missing.
    const auto joined = [](const std::string& text)
    {
        std::string out;
        for (const char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)) || (!out.empty() && out.back() != ' '))
                out += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
        return out;
    };
    EXPECT_NE(markdown.find("## What it does not do yet"), std::string::npos);
    EXPECT_NE(plain.find("\nWHAT IT DOES NOT DO YET\n"), std::string::npos);
    for (const char* fact :
         {"Nothing that the game is meant to do is known to be missing",
          "every spell a player can learn, every god power and ability, the wizard commands",
          "the arena, the tutorial and the score listings work",
          "are not produced by the tiled window"})
    {
        EXPECT_NE(joined(markdown).find(fact), std::string::npos) << "README.md: " << fact;
        EXPECT_NE(joined(plain).find(fact), std::string::npos) << "README.txt: " << fact;
    }
    const std::string changelog = joined(whole("docs/changelog.txt"));
    EXPECT_NE(changelog.find("Nothing that the game is meant to do is known to be missing"),
              std::string::npos);
    EXPECT_NE(changelog.find("What it does not do yet"), std::string::npos);
}
