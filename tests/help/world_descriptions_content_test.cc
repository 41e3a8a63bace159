// The shipped descriptions of what the player examines beyond items and
// monsters: every feature name the naming code can give a cell, the gods and
// their powers, the branches, the skills and the cards find a written entry
// through the game's own start-up of the databases, and the ten description
// sources share one key space.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "help/describe_print.h"
#include "help/describe_skills.h"
#include "items/decks.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/god_texts.h"
#include "religion/religion.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "world/branch.h"
#include "world/feature_names.h"
#include "world/mapmark.h"
#include "world/terrain.h"
#include "world/traps.h"
#include "world_fixture.h"

namespace
{
// The names of portal entrances, as the level maps' entrance markers give
// them ("desc" of a portal_entrance marker).
std::set<std::string> portal_marker_names()
{
    std::set<std::string> names;
    const std::regex desc("portal_entrance[^}]*desc *= *\"([^\"]+)\"");
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(std::string(YOREL_DATA_DIR) + "/des"))
    {
        if (file.path().extension() != ".des")
            continue;
        std::ifstream in(file.path());
        std::string joined, line;
        // A marker may run over several lines joined by a closing "\".
        while (std::getline(in, line))
            joined += (!line.empty() && line.back() == '\\') ? line.substr(0, line.size() - 1)
                                                             : line + "\n";
        for (std::sregex_iterator it(joined.begin(), joined.end(), desc), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

class ShippedWorldDescriptions : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        feature_short_desc_overrides.clear();
        databases.open_shipped();
    }
    void TearDown() override
    {
        you.species = SP_HUMAN;
        you.religion = GOD_NO_GOD;
        WorldTest::TearDown();
    }

    // The two keys the feature screen tries for a cell: the name with its
    // capital article and the base form of it; a shop goes under "A shop".
    struct feature_key
    {
        std::string name, base;
    };
    feature_key key_at(const coord_def& c) const
    {
        if (grd(c) == DNGN_ENTER_SHOP)
            return {"A shop", "A shop"};
        return {describe_feature_at(c, false, DESC_CAP_A, false, false),
                describe_feature_at(c, false, DESC_CAP_A, false, true)};
    }

    // Every name a cell can be given: each feature in the ordinary Dungeon,
    // in Pandemonium, in the Slime Pits and for a Hill Orc; each trap kind;
    // doors of every size; shops; the portal entrances of the level maps.
    std::vector<feature_key> all_feature_keys()
    {
        std::vector<feature_key> keys;
        auto add = [&](const coord_def& c)
        {
            const feature_key k = key_at(c);
            if (!k.name.empty())
                keys.push_back(k);
        };
        struct place
        {
            level_kind_type level;
            branch_type branch;
            species_type species;
        };
        const place places[] = {{LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, SP_HUMAN},
                                {LEVEL_PANDEMONIUM, BRANCH_MAIN_DUNGEON, SP_HUMAN},
                                {LEVEL_DUNGEON, BRANCH_SLIME_PITS, SP_HUMAN},
                                {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, SP_HILL_ORC}};
        for (const place& p : places)
        {
            you.level_type = p.level;
            you.branch = p.branch;
            you.species = p.species;
            for (int feature = 0; feature < NUM_REAL_FEATURES; ++feature)
            {
                if (feature == DNGN_OPEN_DOOR || feature == DNGN_CLOSED_DOOR
                    || is_trap_feature(feature) || feature == DNGN_ENTER_PORTAL_VAULT)
                    continue;
                grd.init(DNGN_FLOOR);
                grd(spot) = static_cast<dungeon_feature_type>(feature);
                // A secret door takes the name of the wall beside it.
                grd(spot + coord_def(1, 0)) = DNGN_ROCK_WALL;
                add(spot);
            }
        }
        you.level_type = LEVEL_DUNGEON;
        you.branch = BRANCH_MAIN_DUNGEON;
        you.species = SP_HUMAN;

        for (int type = 0; type < NUM_TRAPS; ++type)
        {
            grd.init(DNGN_FLOOR);
            env.trap[0].pos = spot;
            env.trap[0].type = static_cast<trap_type>(type);
            grd(spot) = env.trap[0].category();
            add(spot);
        }
        env.trap[0].type = TRAP_NONE;
        for (int door : {DNGN_OPEN_DOOR, DNGN_CLOSED_DOOR})
            for (int cells = 1; cells <= 4; ++cells)
            {
                grd.init(DNGN_FLOOR);
                for (int i = 0; i < cells; ++i)
                    grd(spot + coord_def(i, 0)) = static_cast<dungeon_feature_type>(door);
                add(spot);
            }
        grd.init(DNGN_FLOOR);
        grd(spot) = DNGN_ENTER_PORTAL_VAULT;
        for (const std::string& name : portal_marker_names())
        {
            env.markers.clear();
            auto* marker = new map_wiz_props_marker(spot);
            marker->set_property("desc", name);
            env.markers.add_marker(marker);
            add(spot);
        }
        env.markers.clear();
        grd.init(DNGN_FLOOR);
        return keys;
    }

    const coord_def spot{45, 35};
    text_db_sandbox databases;
};

// The branches the describe-anything list shows.
std::vector<std::string> listed_branches()
{
    std::vector<std::string> names;
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        const branch_info& b = branches[i];
        if (b.depth > 0 && b.short_name && *b.short_name)
            names.push_back(b.short_name);
    }
    return names;
}

struct source_entry
{
    std::string source, key, text;
};

// The entries of one description source as its compiler splits them.
std::vector<source_entry> read_source(const std::string& name)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + name, std::ios::binary);
    std::vector<source_entry> entries;
    bool started = false;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.compare(0, 4, "%%%%") == 0)
        {
            started = true;
            entries.push_back({name, "", ""});
            continue;
        }
        if (!started || (!line.empty() && line[0] == '#'))
            continue;
        source_entry& e = entries.back();
        if (e.key.empty())
            e.key = lowercase_string(trimmed_string(line));
        else if (!e.text.empty() || !trimmed_string(line).empty())
            e.text += line + "\n";
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const source_entry& e) { return e.key.empty(); }),
                  entries.end());
    return entries;
}
} // namespace

// Every name the feature screen can look up has a written entry under the
// name itself or its base form.
TEST_F(ShippedWorldDescriptions, EveryFeatureNameHasAnEntry)
{
    const std::vector<feature_key> keys = all_feature_keys();
    ASSERT_GT(keys.size(), 100u);
    for (const feature_key& k : keys)
        EXPECT_TRUE(!lookup_long_description(k.name).empty()
                    || !lookup_long_description(k.base).empty())
            << "no entry for '" << k.name << "' (base '" << k.base << "')";
}

// Each of the fourteen gods has a description that leaves room for the
// title and favour lines of the religion screen, and a powers text that
// names every threshold at which the god's table grants something, in order.
TEST_F(ShippedWorldDescriptions, GodsAndTheirPowers)
{
    const int thresholds[5] = {30, 50, 75, 100, 120};
    for (int god = 1; god < NUM_GODS; ++god)
    {
        const std::string name = god_display_name(god);
        const std::string text = lookup_long_description(name);
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_LE(count_description_lines(text, 79), 9) << name;
        const std::string powers = god_powers_description(god);
        ASSERT_FALSE(powers.empty()) << name;
        size_t from = 0;
        for (int i = 0; i < 5; ++i)
        {
            const size_t at = powers.find(std::to_string(thresholds[i]) + " piety");
            if (god_power_sentence(god, i, true).empty())
            {
                EXPECT_EQ(at, std::string::npos) << name << " names a power at " << thresholds[i];
                continue;
            }
            EXPECT_NE(at, std::string::npos) << name << " misses its power at " << thresholds[i];
            EXPECT_GE(at, from) << name << ": out of order at " << thresholds[i];
            if (at != std::string::npos)
                from = at;
        }
    }
}

TEST_F(ShippedWorldDescriptions, BranchesSkillsAndCards)
{
    const std::vector<std::string> branch_names = listed_branches();
    EXPECT_EQ(20u, branch_names.size());
    for (const std::string& name : branch_names)
        EXPECT_FALSE(lookup_long_description(name).empty()) << name;

    int named_skills = 0;
    for (int skill = 0; skill <= SK_EVOCATIONS; ++skill)
    {
        if (is_invalid_skill(skill))
            continue;
        ++named_skills;
        const std::string label = skill_label(skill);
        const std::string entry = lookup_long_description(label);
        EXPECT_FALSE(entry.empty()) << label;
        // The skill screen shows the heading and the entry, as it shows it.
        const std::string screen = skill_description_text(skill, true);
        EXPECT_EQ(0u, screen.find(label + "\n\n" + entry)) << label;
    }
    EXPECT_EQ(34, named_skills);

    for (int card = 0; card < CARD_COUNT; ++card)
        EXPECT_FALSE(lookup_long_description(std::string(card_name(card)) + " card").empty())
            << card_name(card);
    
}

// The ten sources compile into one database, where a repeated key keeps only
// its first text: no key may come twice, and every text is finished.
TEST_F(ShippedWorldDescriptions, SourcesShareOneKeySpace)
{
    std::map<std::string, std::string> seen;
    for (const text_db& db : text_databases)
    {
        if (std::string(db.store_name) != "db/descriptions")
            continue;
        for (const std::string& source : db.source_files)
            for (const source_entry& e : read_source(source))
            {
                const auto [it, fresh] = seen.emplace(e.key, source);
                EXPECT_TRUE(fresh) << "'" << e.key << "' in " << source << " and " << it->second;
                EXPECT_FALSE(trimmed_string(e.text).empty()) << e.key << " in " << source;
            }
    }
    EXPECT_GT(seen.size(), 400u);
}

// The screens wrap the texts to their own width, so every paragraph of a
// description is stored as one line: as the game compiles them, no line of
// an entry is followed by another line of text unless that one is an item of
// a list ("- "), and no text ends in a blank line. No source line may pass
// the compiler's 999 characters, beyond which it would be cut.
TEST_F(ShippedWorldDescriptions, EveryParagraphIsOneLine)
{
    int entries = 0;
    for (const text_db& db : text_databases)
    {
        if (std::string(db.store_name) != "db/descriptions")
            continue;
        for (const std::string& source : db.source_files)
        {
            std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + source, std::ios::binary);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                EXPECT_LE(line.size(), 999u) << source << ":" << number;

            for (const source_entry& e : read_source(source))
            {
                ++entries;
                const std::string text = lookup_long_description(e.key);
                EXPECT_FALSE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0)
                    << source << ", '" << e.key << "': the text ends in a blank line";
                const std::vector<std::string> lines = split_string("\n", text, false, true);
                for (size_t i = 1; i < lines.size(); ++i)
                    EXPECT_TRUE(lines[i - 1].empty() || lines[i].empty()
                                || lines[i].rfind("- ", 0) == 0)
                        << source << ", '" << e.key << "': a break inside a paragraph before \""
                        << lines[i] << "\"";
            }
        }
    }
    EXPECT_GT(entries, 400);
}

// Prints the key lists from the running code (run with --gtest_also_run_disabled_tests).
TEST_F(ShippedWorldDescriptions, DISABLED_PrintKeys)
{
    std::set<std::string> printed;
    for (const feature_key& k : all_feature_keys())
        if (printed.insert(k.name).second)
            std::cout << "F " << k.name << " | " << k.base
                      << (lookup_long_description(k.name).empty() ? "  [missing]" : "") << "\n";
    for (int god = 1; god < NUM_GODS; ++god)
        std::cout << "G " << god_display_name(god) << "\n";
    for (const std::string& b : listed_branches())
        std::cout << "B " << b << "\n";
    for (int skill = 0; skill <= SK_EVOCATIONS; ++skill)
        if (!is_invalid_skill(skill))
            std::cout << "S " << skill_label(skill) << "\n";
    for (int card = 0; card < CARD_COUNT; ++card)
        std::cout << "C " << card_name(card) << " card\n";
}
