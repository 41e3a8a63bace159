// The shipped guides behind the help menu and the version screen, read back
// and held against the game: the options guide against the option keys the
// dispatcher takes, the aptitude table against the aptitudes, the change log
// and the key changes against the version screen's reader.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/init_file.h"
#include "config/option_keys.h"
#include "config/option_keys_lists.h"
#include "config/option_keys_second.h"
#include "config/option_keys_settings.h"
#include "config/option_patterns.h"
#include "foundation/version_texts.h"
#include "help/aptitude_table.h"
#include "help/help_page.h"
#include "help/help_screens.h"
#include "option_keys_fixture.h"
#include "player/aptitudes.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "temp_files.h"

namespace
{
// A shipped documentation file, found the way the help page finds it.
std::string shipped_file(const std::string& name)
{
    const std::string path = find_data_file(name, false, false, DATA_DIRS_ONLY);
    EXPECT_FALSE(path.empty()) << name << " is not among the data files";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An entry of the options guide: a line at the left margin that could stand
// in an init file ("key = value", "key.sub = value", "key += value"). An
// example in an entry's text is such a line indented by four blanks.
struct guide_entry
{
    std::string key;
    std::string line;
    bool has_value;
    bool example;
};

std::vector<guide_entry> options_guide_entries()
{
    static const std::regex entry_line(R"(^(    )?([a-z][a-z0-9_]*)(\.[a-z_]+)? [+-]?=( (.*))?$)");
    std::vector<guide_entry> entries;
    for (const std::string& line : lines_of(shipped_file("options_guide.txt")))
    {
        std::smatch m;
        if (std::regex_match(line, m, entry_line))
            entries.push_back(
                {m[2].str(), line.substr(m[1].length()), !m[5].str().empty(), m[1].matched});
    }
    return entries;
}

bool has_prefix(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool known_by_prefix(const std::string& key)
{
    for (const std::string& prefix : option_key_prefixes())
        if (has_prefix(key, prefix))
            return true;
    return false;
}

// Whether one of the four blocks takes the key (with an empty value, on a
// scratch record).
bool dispatcher_takes(const std::string& key)
{
    option_set scratch;
    option_line_parts line;
    line.key = key;
    return apply_first_block_value_key(scratch, line) || apply_first_block_list_key(scratch, line)
           || apply_second_block_list_key(scratch, line)
           || apply_second_block_value_key(scratch, line);
}
} // namespace

struct OptionsGuide : OptionKeysTest
{
    void SetUp() override
    {
        OptionKeysTest::SetUp();
        saved_yorel_dir = system_environment.yorel_dir;
    }
    void TearDown() override
    {
        system_environment.yorel_dir = saved_yorel_dir;
        OptionKeysTest::TearDown();
    }
    std::string saved_yorel_dir;
};

TEST_F(OptionsGuide, DocumentsEveryKeyTheDispatcherKnowsAndNoOther)
{
    std::set<std::string> documented;
    for (const guide_entry& entry : options_guide_entries())
        if (!entry.example)
            documented.insert(entry.key);
    ASSERT_GT(documented.size(), 200u);

    for (const std::string& key : option_key_names())
        EXPECT_TRUE(documented.count(key)) << "the options guide leaves out \"" << key << "\"";
    for (const std::string& prefix : option_key_prefixes())
    {
        bool any = false;
        for (const std::string& key : documented)
            any = any || has_prefix(key, prefix);
        EXPECT_TRUE(any) << "no documented key begins with \"" << prefix << "\"";
    }

    const std::vector<std::string> names = option_key_names();
    const std::set<std::string> known(names.begin(), names.end());
    for (const std::string& key : documented)
        EXPECT_TRUE(known.count(key) || known_by_prefix(key))
            << "the options guide documents \"" << key << "\", which no option takes";
}

// The commented init file the game ships names only keys that the guide
// explains, and its lines read cleanly once uncommented.
TEST_F(OptionsGuide, TheShippedInitFileAgreesWithTheGuide)
{
    std::set<std::string> documented;
    for (const guide_entry& entry : options_guide_entries())
        documented.insert(entry.key);

    static const std::regex commented(R"(^# ([a-z][a-z0-9_]*) [+-]?= .*$)");
    int lines = 0;
    for (const std::string& line : lines_of(shipped_file("init.txt")))
    {
        std::smatch m;
        if (!std::regex_match(line, m, commented))
            continue;
        EXPECT_TRUE(documented.count(m[1].str())) << line;
        option_set opts;
        yorel_state.startup_errors.clear();
        apply(opts, line.substr(2));
        EXPECT_TRUE(yorel_state.startup_errors.empty()) << line;
        EXPECT_EQ("", err) << line;
        ++lines;
    }
    EXPECT_GT(lines, 15);
}

// The list the guide is checked against is written beside the dispatcher's
// branches; a name in it that no branch takes would let a wrong key pass.
TEST_F(OptionsGuide, EveryListedKeyIsTakenByTheDispatcher)
{
    testing::internal::CaptureStderr();
    std::vector<std::string> keys = option_key_names();
    keys.push_back(interrupt_prefix + "rest");
    keys.push_back("cset_ascii");
    for (const std::string& key : keys)
        EXPECT_TRUE(dispatcher_takes(key)) << key;
    EXPECT_FALSE(dispatcher_takes("no_such_option"));
    testing::internal::GetCapturedStderr();
    shown_messages();
}

// The other way round: a key that a branch of the key files compares with
// but that the list leaves out would escape the guide unnoticed.
TEST_F(OptionsGuide, EveryKeyTheBranchesCompareWithIsListed)
{
    const std::vector<std::string> names = option_key_names();
    const std::set<std::string> known(names.begin(), names.end());
    static const std::regex compared(R"re((?:key|line\.key) == "([a-z_]+)")re");
    int found = 0;
    for (const char* file : {"option_keys.cc", "option_keys_lists.cc", "option_keys_second.cc",
                             "option_keys_settings.cc"})
    {
        std::ifstream in(std::string(YOREL_TEST_SOURCE_DIR) + "/../source/config/" + file);
        ASSERT_TRUE(in) << file;
        std::ostringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), compared), end; it != end;
             ++it, ++found)
            EXPECT_TRUE(known.count((*it)[1].str())) << file << ": " << (*it)[1].str();
    }
    EXPECT_GT(found, 50);
}

// An init file written from the guide's lines as they stand, and from its
// examples, must read without a single complaint.
TEST_F(OptionsGuide, EveryLineWithAValueReadsCleanly)
{
    const std::vector<std::string> names = option_key_names();
    const std::set<std::string> known(names.begin(), names.end());
    int applied = 0, examples = 0;
    for (const guide_entry& entry : options_guide_entries())
    {
        // The syntax section's indented lines show the forms, not real keys.
        if (!entry.has_value || (entry.example && !known.count(entry.key)))
            continue;
        examples += entry.example;
        option_set opts;
        yorel_state.startup_errors.clear();
        apply(opts, entry.line);
        EXPECT_TRUE(yorel_state.startup_errors.empty())
            << entry.line << ": " << yorel_state.startup_errors.front();
        EXPECT_EQ("", err) << entry.line;
        EXPECT_EQ("", shown_messages()) << entry.line;
        ++applied;
    }
    EXPECT_GT(applied, 150);
    EXPECT_GE(examples, 5);
}

// The same lines as one init file, read twice the way start-up reads it
// (without and then with its Lua).
TEST_F(OptionsGuide, AnInitFileOfTheGuidesLinesReadsCleanly)
{
    std::string text;
    for (const guide_entry& entry : options_guide_entries())
        if (entry.has_value && !entry.example)
            text += entry.line + "\n";
    for (bool run_lua : {false, true})
    {
        set_default_options(options);
        FILE* file = file_with(std::vector<unsigned char>(text.begin(), text.end()));
        ASSERT_NE(nullptr, file);
        testing::internal::CaptureStderr();
        read_options_file(file, run_lua);
        fclose(file);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_TRUE(yorel_state.startup_errors.empty()) << yorel_state.startup_errors.front();
        EXPECT_EQ("", shown_messages());
        EXPECT_EQ(option_set().autopickup, options.autopickup);
        EXPECT_FALSE(options.tile_full_screen);
    }
    set_default_options(options);
}

// Lines whose value is the default must give the default record's values;
// a sample of each kind of value.
TEST_F(OptionsGuide, DefaultLinesKeepTheDefaults)
{
    std::map<std::string, std::string> lines;
    for (const guide_entry& entry : options_guide_entries())
        if (!entry.example)
            lines[entry.key] = entry.line;

    option_set opts;
    for (const char* key : {"autopickup", "explore_stop", "hp_colour", "stat_colour", "fire_order",
                            "dump_order", "dump_item_origins", "friend_brand", "heap_brand",
                            "pickup_mode", "drop_mode", "easy_confirm", "travel_delay",
                            "tile_tag_pref", "tile_show_items", "wiz_mode", "kill_map"})
    {
        ASSERT_TRUE(lines.count(key)) << key;
        apply(opts, lines[key]);
    }
    const option_set defaults;
    EXPECT_EQ(defaults.autopickup, opts.autopickup);
    // Exploring's portal stop has no word; the guide says so.
    EXPECT_EQ(defaults.explore_stop & ~0x80, opts.explore_stop);
    EXPECT_EQ(defaults.hp_colour, opts.hp_colour);
    EXPECT_EQ(defaults.stat_colour, opts.stat_colour);
    EXPECT_EQ(defaults.dump_order, opts.dump_order);
    EXPECT_EQ(defaults.dump_item_origins, opts.dump_item_origins);
    EXPECT_EQ(defaults.friend_brand, opts.friend_brand);
    EXPECT_EQ(defaults.heap_brand, opts.heap_brand);
    EXPECT_EQ(defaults.pickup_mode, opts.pickup_mode);
    EXPECT_EQ(defaults.drop_mode, opts.drop_mode);
    EXPECT_EQ(defaults.easy_confirm, opts.easy_confirm);
    EXPECT_EQ(defaults.travel_delay, opts.travel_delay);
    EXPECT_EQ(defaults.tile_tag_pref, opts.tile_tag_pref);
    EXPECT_STREQ(defaults.tile_show_items, opts.tile_show_items);
    EXPECT_EQ(defaults.wiz_mode, opts.wiz_mode);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(defaults.kill_map[i], opts.kill_map[i]);
    EXPECT_EQ(defaults.fire_order, opts.fire_order);
}

// ---------------------------------------------------------------------------
// The aptitude table

TEST(AptitudeTable, CommittedFileIsWhatTheTableGives)
{
    EXPECT_EQ(aptitude_table_text(), shipped_file("aptitudes.txt"))
        << "run build/yorel_aptitudes > docs/aptitudes.txt";
}

// The shipped table read as a player reads it: the legend names each column
// head's skill, the rows begin with the species' names; every number is the
// game's aptitude, and every species and skill has its number.
TEST(AptitudeTable, ShippedTableReadsBackAsTheGamesAptitudes)
{
    const std::vector<std::string> lines = lines_of(shipped_file("aptitudes.txt"));

    // The legend: "  Fght Fighting, SBld Short Blades, ...".
    std::map<std::string, int> column_skill;
    static const std::regex legend_item(R"(([A-Za-z]{3,4}) ([A-Z][A-Za-z &]+)[,.])");
    size_t at = 0;
    for (; at < lines.size() && lines[at] != std::string(72, '-'); ++at)
    {
        if (lines[at].compare(0, 2, "  ") != 0)
            continue;
        for (std::sregex_iterator it(lines[at].begin(), lines[at].end(), legend_item), end;
             it != end; ++it)
        {
            const int skill = skill_from_name((*it)[2].str());
            ASSERT_EQ((*it)[2].str(), skill_label(skill));
            column_skill[(*it)[1].str()] = skill;
        }
    }

    std::map<std::string, int> species_of_label;
    for (int species = SP_HUMAN; species <= SP_DEEP_DWARF; ++species)
        if (species != SP_DRACONIAN)
            species_of_label[aptitude_row_label(species)] = species;

    std::set<std::pair<int, int>> seen;
    std::vector<int> heads;
    for (; at < lines.size(); ++at)
    {
        const std::string& line = lines[at];
        if (line.empty() || line[0] == '-' || line.back() == ':')
            continue;
        std::istringstream words(line.substr(16));
        if (line.compare(0, 16, std::string(16, ' ')) == 0)
        {
            heads.clear();
            for (std::string head; words >> head;)
            {
                ASSERT_TRUE(column_skill.count(head)) << head;
                heads.push_back(column_skill[head]);
            }
            continue;
        }
        const std::string label = line.substr(0, line.find("  "));
        ASSERT_TRUE(species_of_label.count(label)) << line;
        const int species = species_of_label[label];
        for (int skill : heads)
        {
            int value = 0;
            ASSERT_TRUE(words >> value) << line;
            EXPECT_EQ(aptitude_of(skill, species), value) << label << ", " << skill_label(skill);
            seen.insert({species, skill});
        }
    }
    int skills = 0;
    for (int skill = 0; skill <= SK_EVOCATIONS; ++skill)
        skills += !is_invalid_skill(skill);
    EXPECT_EQ(species_of_label.size() * skills, seen.size());
}

// The help page shows in white every line its pattern finds: for each
// species a character can be, exactly that species' rows (one in each block
// of the table), and nothing for a draconian before its colour shows.
TEST(AptitudeTable, HighlightFindsOnlyThePlayersRows)
{
    const std::vector<std::string> lines = lines_of(shipped_file("aptitudes.txt"));
    int blocks = 0;
    for (const std::string& line : lines)
        blocks += line == std::string(72, '-');
    ASSERT_GT(blocks, 1);

    reset_player();
    for (int species = SP_HUMAN; species <= SP_DEEP_DWARF; ++species)
    {
        if (species == SP_DRACONIAN)
            continue;
        you.species = static_cast<species_type>(species);
        you.experience_level = 7;
        const std::string pattern = help_highlight_pattern();
        ASSERT_FALSE(pattern.empty()) << species;
        const std::regex found(pattern);
        int rows = 0;
        for (const std::string& line : lines)
            if (std::regex_search(line, found))
            {
                EXPECT_EQ(0u, line.find(aptitude_row_label(species))) << line;
                ++rows;
            }
        EXPECT_EQ(blocks, rows) << species_display_name(species, 7);
    }

    you.species = SP_GREEN_DRACONIAN;
    you.experience_level = 6;
    EXPECT_EQ("", help_highlight_pattern());
    reset_player();
}

// ---------------------------------------------------------------------------
// Rules every shipped guide keeps

TEST(ShippedGuides, ArePlainTextInLinesTheHelpPageReadsWhole)
{
    for (const char* name : {"options_guide.txt", "macros_guide.txt", "vezaz_help.txt",
                             "aptitudes.txt", "changelog.txt", "key_changes.txt"})
    {
        const std::string text = shipped_file(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ('\n', text.back()) << name;
        int number = 0;
        for (const std::string& line : lines_of(text))
        {
            ++number;
            EXPECT_LE(line.size(), 199u) << name << ":" << number;
            for (unsigned char c : line)
                EXPECT_TRUE(c >= ' ' && c < 127)
                    << name << ":" << number << " holds byte " << int(c);
        }
    }
}

// The words of a text with every run of blanks and line ends made one blank.
std::string flowing_text(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Each mark the dungeon view draws over a tile (the attitude and status
// icons of a monster, its wound bar, the marks on a square) is named, with
// what it means, by the window's help and by the manual.
TEST(ShippedGuides, TheWindowHelpAndTheManualNameEveryMarkOnTheTiles)
{
    const struct
    {
        const char* mark;          // the tile drawn
        const char *help, *manual; // the words that name it
    } marks[] = {
        {"TILE_HEART", "pink heart an ally", "a pink heart is an ally"},
        {"TILE_NEUTRAL", "yellow dot, left a neutral monster",
         "a yellow dot on the left a neutral"},
        {"TILE_STAB_BRAND", "red dot a resting monster: asleep or paralysed",
         "a red dot a resting monster, asleep or paralysed"},
        {"TILE_MAY_STAB_BRAND", "yellow dot, right a monster off its guard: caught in a net",
         "a yellow dot on the right a monster off its guard (caught in a net"},
        {"TILE_POISON", "green drop the monster is poisoned", "a green drop a poisoned monster"},
        {"TILE_FLAME", "orange flame the monster burns", "an orange flame one that burns"},
        {"TILE_MDAM_*", "bar, green to red how badly hurt it is", "shows its wounds"},
        {"TILE_NEW_STAIR", "a staircase whose far end you do not know yet",
         "a staircase whose far end you do not know yet, also the one you stand on"},
        {"TILE_SOMETHING_UNDER", "more lies here than the picture shows",
         "more lies there than the picture shows"},
        {"TILE_CURSOR3", "green frame the top item here is one autopickup would take",
         "a green frame marks an item that autopickup would take"},
        {"TILE_TRAP_NET", "net you or the monster there is caught in a net",
         "a net over you or a monster means caught in it"},
        {"TILE_MESH", "darkened square out of sight", "a darkened square is out of sight"},
        {"TILE_MAGIC_MAP_MESH", "known only by magic mapping", "known only by magic mapping"},
        {"TILE_TRAVEL_EXCLUSION_*", "inside a travel exclusion", "lies in a travel exclusion"},
    };
    const std::string help = flowing_text(shipped_file("vezaz_help.txt"));
    const std::string manual = flowing_text(shipped_file("yorel_manual.txt"));
    for (const auto& m : marks)
    {
        EXPECT_NE(std::string::npos, help.find(m.help)) << m.mark << " in vezaz_help.txt";
        EXPECT_NE(std::string::npos, manual.find(m.manual)) << m.mark << " in yorel_manual.txt";
    }
}

// The version screen parses the highlights and the key changes as colour
// mark-up; a '<' in them would be read as a tag.
TEST(ShippedGuides, VersionScreenShowsTheHighlightsAndKeyChanges)
{
    const std::string highlights = version_highlights_text();
    ASSERT_EQ(0u, highlights.find("<w>")) << highlights;
    const std::string heading = highlights.substr(0, highlights.find('\n'));
    EXPECT_NE(std::string::npos, heading.find("Highlights"));
    EXPECT_NE(std::string::npos, heading.find(GAME_VERSION_TEXT)) << heading;
    const std::string closing =
        "\nFor a more complete list of changes, see changelog.txt in the \n/docs folder.\n\n";
    ASSERT_GT(highlights.size(), closing.size());
    EXPECT_EQ(closing, highlights.substr(highlights.size() - closing.size()));
    const std::string body = highlights.substr(heading.size() + 1);
    EXPECT_GT(lines_of(body).size(), 4u) << "the highlights block is nearly empty";
    EXPECT_EQ(std::string::npos, body.find('<'));

    const std::string changelog = shipped_file("changelog.txt");
    EXPECT_NE(std::string::npos, lines_of(changelog).front().find(GAME_VERSION_TEXT));
    EXPECT_NE(std::string::npos, changelog.find("Emberfold 0.4"));

    const std::vector<std::string> changes = lines_of(shipped_file("key_changes.txt"));
    ASSERT_GT(changes.size(), 3u);
    EXPECT_FALSE(changes.front().empty());
    for (const std::string& line : changes)
        EXPECT_EQ(std::string::npos, line.find('<')) << line;
}
