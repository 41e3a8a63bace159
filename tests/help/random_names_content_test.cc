// The shipped random-name database: its keys are the ones the namers ask
// for, its references resolve without loops, and the names that artefacts,
// random books and monsters draw from it read as finished names: never
// empty, never a lookup's "BUG" text, never a placeholder left unexpanded,
// never the namers' own fallbacks.
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "item_rules/artefact_making.h"
#include "items/artefact_names.h"
#include "items/item_origin.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "religion/religion.h"
#include "test_items.h"
#include "text_db_fixture.h"
#include "textdb/database.h"

namespace
{
const char* const schools[] = {"Air",         "Conjuration", "Divination",    "Earth",
                               "Enchantment", "Fire",        "Ice",           "Necromancy",
                               "Poison",      "Summoning",   "Translocation", "Transmutation"};
const char* const level_words[] = {"starting", "easy", "moderate", "difficult"};

// The placeholders the artefact namer fills in after the lookup.
const std::set<std::string> artefact_placeholders = {
    "player_name", "player_species", "branch_name", "xom_name",
    "god_name",    "player_death",   "player_doom"};

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool schools_conflict_by_name(const std::string& a, const std::string& b)
{
    const std::set<std::string> pair = {a, b};
    return pair == std::set<std::string>{"Air", "Earth"}
           || pair == std::set<std::string>{"Fire", "Ice"};
}

class ShippedRandomNames : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
        std::memcpy(saved_name, you.your_name, sizeof(saved_name));
        saved_species = you.species;
        std::strcpy(you.your_name, "Tester");
        you.species = SP_HUMAN;
        databases.open_shipped();
        seed_random(183);
    }
    void TearDown() override
    {
        std::memcpy(you.your_name, saved_name, sizeof(saved_name));
        you.species = saved_species;
    }

    static dbm_handle* store() { return text_databases[TEXT_DB_RANDART].store; }

    static std::vector<std::string> keys() { return find_db_keys(store(), ".", false, nullptr); }

    // The alternatives of an entry as the randomised lookup splits them.
    static std::vector<std::string> alternatives(const std::string& key)
    {
        std::vector<std::string> result;
        std::string current;
        bool first_line = true;
        for (const std::string& line :
             split_string("\n", query_text_db(store(), key, false), false, true))
        {
            if (line.empty())
            {
                if (!current.empty())
                    result.push_back(current);
                current.clear();
                first_line = true;
                continue;
            }
            int weight = 0;
            if (first_line && read_entry_weight(line, weight))
            {
                first_line = false;
                continue;
            }
            first_line = false;
            current += (current.empty() ? "" : "\n") + line;
        }
        if (!current.empty())
            result.push_back(current);
        return result;
    }

    // The names between two '@' in a text.
    static std::vector<std::string> references(const std::string& text)
    {
        std::vector<std::string> refs;
        for (size_t at = text.find('@'); at != std::string::npos;)
        {
            const size_t end = text.find('@', at + 1);
            if (end == std::string::npos)
                break;
            refs.push_back(text.substr(at + 1, end - at - 1));
            at = text.find('@', end + 1);
        }
        return refs;
    }

    text_db_sandbox databases;
    char saved_name[sizeof(you.your_name)];
    species_type saved_species = SP_HUMAN;
};

// A name as the player would see it.
void expect_finished(const std::string& text, const std::string& what)
{
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.find("BUG"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find("TOO MUCH"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find('@'), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find("Bugginess"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find("non-descript"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find("  "), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << what << ": " << text;
}
} // namespace

// Every key is one a namer asks for, or a word list another entry refers
// to; no key could be taken for a monster's own entry by accident.
TEST_F(ShippedRandomNames, EveryKeyIsAskedForOrReferredTo)
{
    std::set<std::string> asked = {"weapon",
                                   "armour",
                                   "jewellery",
                                   "artefact",
                                   "general appearance",
                                   "killer_name",
                                   "death_or_doom",
                                   "divine_esteem",
                                   "book_noun",
                                   "xom_book_title",
                                   "random_book_title",
                                   "book_name",
                                   "book",
                                   "generic_monster_name"};
    for (const char* kind : {"weapon", "armour", "ring", "amulet", "book", "artefact"})
        asked.insert(std::string(kind) + " appearance");
    for (int god = 1; god < NUM_GODS; ++god)
    {
        const std::string name = lower(god_display_name(god, false));
        asked.insert(name);
        for (const char* kind : {"weapon", "armour", "jewellery"})
            asked.insert(name + " " + kind);
    }
    for (const char* word : level_words)
    {
        asked.insert(std::string(word) + " level book");
        asked.insert(std::string(word) + " level book owner");
    }
    for (const char* a : schools)
    {
        const std::string school = lower(a);
        for (const std::string& form :
             {school, school + " adj", school + " owner", "highlevel " + school + " owner"})
            asked.insert(form);
        for (const char* b : schools)
            if (std::string(a) < b && !schools_conflict_by_name(a, b))
            {
                const std::string pair = school + " " + lower(b);
                asked.insert(pair + " owner");
                asked.insert("highlevel " + pair + " owner");
            }
    }
    std::set<std::string> species_names;
    for (const monster_species_def& row : monster_species_table)
        species_names.insert(lower(row.name));
    for (const std::string& name : species_names)
        asked.insert(name + " name");

    std::set<std::string> referred;
    for (const std::string& key : keys())
        for (const std::string& alt : alternatives(key))
            for (const std::string& ref : references(alt))
                referred.insert(lower(ref));

    for (const std::string& key : keys())
    {
        EXPECT_TRUE(asked.count(key) || referred.count(key)) << "nothing asks for " << key;
        // A monster whose species or genus is named like a key would be
        // given that entry as its name.
        EXPECT_EQ(species_names.count(key), 0u) << key;
    }
}

// Every reference names an entry (or, in artefact names, a placeholder the
// namer fills in; in level book titles the spell level), and no entry
// reaches itself through its references.
TEST_F(ShippedRandomNames, ReferencesResolveWithoutLoops)
{
    const std::vector<std::string> all = keys();
    const std::set<std::string> present(all.begin(), all.end());
    std::map<std::string, std::set<std::string>> graph;
    for (const std::string& key : all)
    {
        const std::vector<std::string> alts = alternatives(key);
        EXPECT_FALSE(alts.empty()) << key;
        EXPECT_EQ(std::set<std::string>(alts.begin(), alts.end()).size(), alts.size())
            << key << " repeats an alternative";

        const bool artefact_name_entry = key == "weapon" || key == "armour" || key == "jewellery"
                                         || key == "artefact" || ends_with(key, " weapon")
                                         || ends_with(key, " armour")
                                         || ends_with(key, " jewellery");
        bool god_key = false;
        for (int god = 1; god < NUM_GODS; ++god)
            god_key |= key == lower(god_display_name(god, false));
        const bool level_title = key.find(" level book") != std::string::npos;

        for (const std::string& alt : alts)
            for (const std::string& ref : references(alt))
            {
                if (present.count(lower(ref)))
                    graph[key].insert(lower(ref));
                else if (artefact_placeholders.count(ref))
                    EXPECT_TRUE(artefact_name_entry || god_key) << key << ": @" << ref << "@";
                else
                    EXPECT_TRUE(level_title && ref == "level") << key << ": @" << ref << "@";
            }
    }

    // Depth-first search for a cycle.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::function<void(const std::string&, std::string)> visit =
        [&](const std::string& key, std::string path)
    {
        state[key] = 1;
        for (const std::string& next : graph[key])
        {
            EXPECT_NE(state[next], 1) << "loop: " << path << " -> " << next;
            if (state[next] == 0)
                visit(next, path + " -> " + next);
        }
        state[key] = 2;
    };
    for (const std::string& key : all)
        if (state[key] == 0)
            visit(key, key);
}

// The six sources share one database, where a repeated key silently loses
// its second entry.
TEST_F(ShippedRandomNames, NoKeyIsDefinedTwice)
{
    std::map<std::string, std::string> defined; // key -> source
    for (const std::string& source : text_databases[TEXT_DB_RANDART].source_files)
    {
        std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + source);
        ASSERT_TRUE(in) << source;
        bool want_key = false;
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty() && line[0] == '#')
                continue;
            if (line.compare(0, 4, "%%%%") == 0)
            {
                want_key = true;
                continue;
            }
            const std::string key = lower(trim_string(line));
            if (!want_key || key.empty())
                continue;
            want_key = false;
            const auto [it, fresh] = defined.emplace(key, source);
            EXPECT_TRUE(fresh) << key << " in " << source << " and " << it->second;
        }
    }
    EXPECT_GT(defined.size(), 100u);
}

// Random artefacts of every kind, unasked and given by each god, with their
// looks; the names the database gives nearly all fit 25 characters.
TEST_F(ShippedRandomNames, ArtefactNamesOfEveryKindAndGiver)
{
    const std::pair<item_class_type, int> kinds[] = {
        {OBJ_WEAPONS, WPN_LONG_SWORD}, {OBJ_WEAPONS, WPN_BOW},         {OBJ_ARMOUR, ARM_ROBE},
        {OBJ_ARMOUR, ARM_PLATE_MAIL},  {OBJ_ARMOUR, ARM_BOOTS},        {OBJ_JEWELLERY, RING_ICE},
        {OBJ_JEWELLERY, AMU_RAGE},     {OBJ_BOOKS, BOOK_RANDART_THEME}};
    std::set<std::string> names;
    for (const auto& [cls, sub] : kinds)
        for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
            for (int seed = 1; seed <= 60; ++seed)
            {
                item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT, seed * 7919 + god);
                item.orig_monnum = static_cast<int16_t>(-god);
                const std::string base = item_base_name(item);
                const std::string what = base + " of god " + std::to_string(god);
                const std::string name = artefact_name(item, false);
                const std::string look = artefact_name(item, true);
                expect_finished(name, what);
                expect_finished(look, what);
                ASSERT_EQ(name.compare(0, base.size() + 1, base + " "), 0) << name;
                ASSERT_GT(look.size(), base.size() + 1) << look;
                EXPECT_EQ(
                    look.compare(look.size() - base.size() - 1, std::string::npos, " " + base), 0)
                    << look;
                names.insert(name);
            }

    // The database's own names, drawn and filled in as the namer does: for
    // each kind and giver nearly all fit.
    for (const auto& [cls, sub] : kinds)
        for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
        {
            if (cls == OBJ_BOOKS)
                continue;
            item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT, god + 1);
            item.orig_monnum = static_cast<int16_t>(-god);
            const std::string kind = artefact_kind_word(item, false);
            int short_enough = 0;
            for (int n = 0; n < 100; ++n)
            {
                std::string text;
                if (god != GOD_NO_GOD)
                    text = lookup_random_name(god_display_name(god, false) + " " + kind);
                if (text.empty() && god != GOD_NO_GOD)
                    text = lookup_random_name(god_display_name(god, false));
                if (text.empty())
                    text = lookup_random_name(kind);
                text = replace_artefact_name_placeholders(text, item);
                expect_finished(text, kind + " of god " + std::to_string(god));
                EXPECT_TRUE(text.compare(0, 3, "of ") == 0 || text[0] == '"') << text;
                short_enough += text.size() <= 25;
            }
            EXPECT_GE(short_enough, 90) << kind << " of god " << god;
        }
    EXPECT_GT(names.size(), 3000u);
}

// Artefacts made by the game's own maker store a finished name and look.
TEST_F(ShippedRandomNames, MadeArtefactsStoreFinishedNames)
{
    const struct
    {
        item_class_type cls;
        int sub;
        int god;
    } cases[] = {
        {OBJ_WEAPONS, WPN_MACE, GOD_NO_GOD},          {OBJ_ARMOUR, ARM_CLOAK, GOD_NO_GOD},
        {OBJ_JEWELLERY, RING_PROTECTION, GOD_NO_GOD}, {OBJ_WEAPONS, WPN_SPEAR, GOD_XOM},
        {OBJ_ARMOUR, ARM_SHIELD, GOD_ZADAVIZ},        {OBJ_JEWELLERY, AMU_RAGE, GOD_ZOR_UZOD}};
    for (const auto& c : cases)
        for (int n = 0; n < 30; ++n)
        {
            item_record item = make_item(c.cls, c.sub);
            item.orig_monnum = static_cast<int16_t>(-c.god);
            ASSERT_TRUE(make_item_artefact(item)) << item_base_name(item);
            expect_finished(item.props[RANDART_NAME_KEY].get_string(), item_base_name(item));
            expect_finished(item.props[RANDART_APPEAR_KEY].get_string(), item_base_name(item));
        }
}

// The random book makers' keys, looked up directly: every title key gives a
// title, every school its word, adjective and owners, and owners are names
// or "__NONE".
TEST_F(ShippedRandomNames, BookTitlesAndOwners)
{
    const auto draw = [](const std::string& key, bool may_be_empty = false)
    {
        std::set<std::string> seen;
        for (int n = 0; n < 40; ++n)
        {
            std::string text = lookup_random_name(key);
            if (may_be_empty && text.empty())
                continue;
            if (text == "__NONE" && key.find(" owner") != std::string::npos)
                continue;
            // The level book maker puts the level's word in.
            text = replace_all(text, "@level@", "Five");
            expect_finished(text, key);
            seen.insert(text);
        }
        return seen;
    };
    for (const char* key :
         {"book_noun", "Xom_book_title", "random_book_title", "book_name", "book"})
        EXPECT_GT(draw(key).size(), 2u) << key;
    // The theme book's name continues after "book_name" with the schools.
    for (const std::string& name : draw("book_name"))
        EXPECT_TRUE(ends_with(name, " of") || ends_with(name, " on") || ends_with(name, " to")
                    || ends_with(name, " in"))
            << name;

    for (const char* word : level_words)
    {
        const std::string key = std::string(word) + " level book";
        EXPECT_GT(draw(key).size(), 2u) << key;
        EXPECT_GT(draw(key + " owner").size(), 2u) << key;
    }

    for (const char* school : schools)
    {
        const std::string s = school;
        EXPECT_GT(draw(s).size(), 2u) << s;
        EXPECT_GT(draw(s + " adj").size(), 2u) << s;
        EXPECT_FALSE(draw(s + " owner").empty()) << s;
        EXPECT_FALSE(draw("highlevel " + s + " owner").empty()) << s;
        // The maker moves a "the " to the front of an adjective and word;
        // a second one in the word would be left behind.
        for (const std::string& w : draw(s))
        {
            const size_t at = w.find("the ");
            EXPECT_TRUE(at == std::string::npos
                        || (at == 0 && w.find("the ", 1) == std::string::npos))
                << w;
        }
        for (const char* other : schools)
            if (s < other && !schools_conflict_by_name(s, other))
            {
                draw(s + " " + other + " owner", true);
                draw("highlevel " + s + " " + other + " owner", true);
            }
    }
}

// Every monster kind that can be given a name gets a finished one, never a
// monster kind's own name; a kind's list is long enough that a level of
// them rarely repeats a name.
TEST_F(ShippedRandomNames, MonsterNamesForEveryKind)
{
    std::set<std::string> species_names;
    for (const monster_species_def& row : monster_species_table)
        species_names.insert(lower(row.name));
    for (const std::string& key : keys())
    {
        if (key == "generic_monster_name" || ends_with(key, " name"))
        {
            EXPECT_GE(alternatives(key).size(), 12u) << key;
        }
    }

    for (const monster_species_def& row : monster_species_table)
    {
        if (row.type == MONS_PROGRAM_BUG || (row.flags & MSF_UNIQUE))
            continue;
        for (int n = 0; n < 20; ++n)
        {
            monsters mon;
            mon.type = row.type;
            ASSERT_TRUE(give_monster_random_name(mon, false)) << row.name;
            expect_finished(mon.given_name, row.name);
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(mon.given_name[0])))
                << mon.given_name;
            EXPECT_EQ(species_names.count(lower(mon.given_name)), 0u) << mon.given_name;
        }
    }
}
