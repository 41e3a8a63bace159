// The shipped item descriptions: every kind the game makes, known or not,
// finds a written entry through the game's own start-up of the databases,
// and the two sources keep to the format the compiler expects (one entry per
// key, short lines, a finished sentence ending in one line end).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "help/describe_item_text.h"
#include "help/describe_print.h"
#include "item_rules/itemname_cache_fill.h"
#include "item_rules/makeitem.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "religion/religion.h"
#include "test_items.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "world/env.h"

namespace
{
struct entry
{
    std::string key, text;
};

// Reads one source the way its compiler splits it: blocks between "%%%%"
// lines, "#" lines dropped, the first line the key, a blank, then the text.
std::vector<entry> read_source(const std::string& name)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + name, std::ios::binary);
    std::vector<entry> entries;
    std::vector<std::string> block;
    std::string line;
    auto finish = [&]
    {
        if (!block.empty())
        {
            entry e{block[0], ""};
            for (size_t i = 2; i < block.size(); ++i)
                e.text += block[i] + "\n";
            entries.push_back(e);
        }
        block.clear();
    };
    while (std::getline(in, line))
    {
        if (line == "%%%%")
            finish();
        else if (!line.empty() && line[0] == '#' && block.empty())
            continue;
        else
            block.push_back(line);
    }
    finish();
    return entries;
}

class ShippedItemDescriptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset_level();
        build_item_prop_index();
        init_monster_table();
        reset_type_id_table();
        empty_player_pack();
        you.species = SP_HUMAN;
        you.religion = GOD_NO_GOD;
        init_item_name_cache();
        databases.open_shipped();
    }
    void TearDown() override
    {
        empty_player_pack();
        reset_type_id_table();
    }
    text_db_sandbox databases;
};

// One item of the kind as the game makes it (a deck with its cards), with
// its identification flags set or cleared.
item_record made_item(item_class_type cls, int sub, bool known)
{
    const int index = create_item(0, cls, sub, true, 1, 100, 0, 0, -1);
    EXPECT_NE(index, NON_ITEM);
    item_record item = mitm[index];
    destroy_item(index, true);
    item.flags &= ~(ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT | ISFLAG_IDENT_MASK);
    if (known)
        item.flags |= ISFLAG_IDENT_MASK;
    if (!is_deck(item))
        item.special = 0;
    return item;
}

std::string database_key(const item_record& item)
{
    std::string key = item_name(item, DESC_DATABASE_NAME, true);
    lowercase(key);
    return key;
}

// The item's verbose text holds a real entry: not the error text, and not
// the bare name an unknown kind without an entry falls back to; with its
// class paragraphs it fits a screen of 80 by 24 characters.
void expect_written(const item_record& item, const std::string& what)
{
    const std::string key = database_key(item);
    EXPECT_FALSE(lookup_long_description(key).empty()) << what << ": no entry for '" << key << "'";
    const std::string text = item_description_text(item, true);
    EXPECT_EQ(text.find("[ERROR"), std::string::npos) << what << ": " << text;
    EXPECT_LE(count_description_lines(text, 79), 23) << what << ": " << text;
}
} // namespace

// One item of every kind the name cache walks, identified and not, plus the
// corpse, the skeleton and the chunk.
TEST_F(ShippedItemDescriptions, EveryKindKnownOrNotHasAnEntry)
{
    ASSERT_FALSE(item_names_cache.empty());
    for (const auto& [name, kind] : item_names_cache)
    {
        expect_written(made_item(kind.first, kind.second, true), name);
        expect_written(made_item(kind.first, kind.second, false), name + " (unknown)");
    }
    const item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY, ISFLAG_IDENT_MASK, 100);
    const item_record skeleton = make_item(OBJ_CORPSES, CORPSE_SKELETON, ISFLAG_IDENT_MASK);
    const item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, ISFLAG_IDENT_MASK, 200);
    for (const item_record* it : {&corpse, &skeleton, &chunk})
    {
        item_record item = *it;
        item.plus = MONS_RAT;
        expect_written(item, database_key(item));
    }
}

// Both sources: keys unique across them (they compile into one database),
// every text one to a few finished sentences closed by a full stop, and no
// line the compiler would refuse.
TEST_F(ShippedItemDescriptions, SourcesKeepTheirFormat)
{
    std::set<std::string> keys;
    for (const char* source : {"descript/items.txt", "descript/unident.txt"})
    {
        const std::vector<entry> entries = read_source(source);
        EXPECT_FALSE(entries.empty()) << source;
        for (const entry& e : entries)
        {
            EXPECT_TRUE(keys.insert(lowercase_string(e.key)).second) << "repeated: " << e.key;
            ASSERT_GE(e.text.size(), 3u) << e.key;
            EXPECT_EQ(e.text.substr(e.text.size() - 2), ".\n") << e.key;
            EXPECT_NE(e.text[e.text.size() - 3], '\n') << e.key;
            std::istringstream lines(e.text);
            for (std::string line; std::getline(lines, line);)
                EXPECT_LT(line.size(), 1000u) << e.key;
        }
    }
}

// Prints the key list from the running code (run with --gtest_also_run_disabled_tests).
TEST_F(ShippedItemDescriptions, DISABLED_PrintKeys)
{
    std::set<std::string> unknown;
    for (const auto& [name, kind] : item_names_cache)
    {
        std::cout << "K " << name << "\n";
        if (getenv("YOREL_PRINT_TEXTS"))
            std::cout << item_description_text(made_item(kind.first, kind.second, true), true)
                      << "\n";
        unknown.insert(database_key(made_item(kind.first, kind.second, false)));
    }
    for (const std::string& u : unknown)
        std::cout << "U " << u << "\n";
    for (int sub : {CORPSE_BODY, CORPSE_SKELETON})
    {
        item_record c = make_item(OBJ_CORPSES, sub, ISFLAG_IDENT_MASK, 100);
        c.plus = MONS_RAT;
        std::cout << "C " << database_key(c) << "\n";
    }
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, ISFLAG_IDENT_MASK, 200);
    chunk.plus = MONS_RAT;
    std::cout << "C " << database_key(chunk) << "\n";
}
