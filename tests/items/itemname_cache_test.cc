// The item name cache: built from one made item of every kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/state.h"
#include "item_rules/itemname_cache_fill.h"
#include "item_rules/makeitem.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "world/env.h"

namespace
{
class ItemNameCache : public ::testing::Test
{
protected:
    // Errors are cleared just before the fill, so whatever is in startup_errors afterwards came
    // from the fill. The level and the property index are set up first, and all of it runs anew
    // for each test.
    void SetUp() override
    {
        reset_level();
        build_item_prop_index();
        yorel_state.startup_errors.clear();
        init_item_name_cache();
    }
};

// Takes the name by value because item_kind_by_name lower-cases its argument in place; the copy
// lets tests pass literals.
std::pair<item_class_type, int> kind_of(std::string name) { return item_kind_by_name(name); }
} // namespace

TEST_F(ItemNameCache, NamesLeadBackToTheLowestKind)
{
    // Books 0 and 1 share the title Minor Magic, and the lookup has to give 0. An unknown name
    // gives OBJ_UNASSIGNED with 0.
    const struct
    {
        const char* name;
        item_class_type cls;
        int sub;
    } cases[] = {
        {"potion of healing", OBJ_POTIONS, 0},  {"Ziv or Aru", OBJ_ORBS, 0},
        {"book of minor magic", OBJ_BOOKS, 0},  {"book of conjurations", OBJ_BOOKS, 3},
        {"rod of destruction", OBJ_STAVES, 15}, {"no such thing", OBJ_UNASSIGNED, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kind_of(c.name), std::make_pair(c.cls, c.sub)) << c.name;
}

// Every kind the game makes has a proper name: the build reports nothing (the
// gap between rings and amulets is dropped silently) and every deck is there.
TEST_F(ItemNameCache, LeavesTheLevelEmptyAndReportsNothing)
{
    for (int i = 0; i < MAX_ITEMS; ++i)
        EXPECT_FALSE(is_valid_item(mitm[i]));
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    // Prints the text of each error, which the check above does not.
    for (const std::string& err : yorel_state.startup_errors)
        ADD_FAILURE() << err;
    for (const auto& entry : item_names_cache)
        EXPECT_EQ(entry.first.find("buggy"), std::string::npos);
    const char* const decks[] = {
        "deck of escape",     "deck of destruction", "deck of dungeons",
        "deck of summonings", "deck of wonders",     "deck of punishment",
        "deck of war",        "deck of changes",     "deck of defence",
    };
    // The list is in sub type order from 12: entry 0, escape, is 12 and entry 8, defence, is 20.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(kind_of(decks[i]), std::make_pair(OBJ_MISCELLANY, 12 + i)) << decks[i];
}

// What a made deck holds: its cards and their flags, an empty drawn list, the
// counters and a card count of 4..13.
TEST_F(ItemNameCache, MadeDecksHoldTheirCards)
{
    for (int sub = 12; sub <= 20; ++sub)
    {
        const int index = create_item(0, OBJ_MISCELLANY, sub, true, 1, 100);
        // NON_ITEM marks a failed creation; the assertion ends the test before it is used as an
        // index into mitm.
        ASSERT_NE(index, NON_ITEM);
        const item_record& deck = mitm[index];
        EXPECT_FALSE(deck_is_buggy(deck));
        EXPECT_GE(deck.plus, 4);
        EXPECT_LE(deck.plus, 13);
        EXPECT_EQ(deck.plus2, 0);
        EXPECT_EQ(cards_in_deck(deck), deck.plus);
        // plus holds the card count, so the flag list must have one entry per card, for example 7
        // flags for a plus of 7.
        EXPECT_EQ(deck.props["card_flags"].get_vector().size(), deck.plus);
        EXPECT_TRUE(deck.props["drawn_cards"].get_vector().empty());
        EXPECT_EQ(deck.props["num_marked"].get_byte(), 0);
        for (const auto& card : deck.props["cards"].get_vector())
            EXPECT_LT(card.get_byte(), CARD_COUNT);
        EXPECT_LT(top_card(deck), CARD_COUNT);
        // Frees the slot before the next round. The reference deck points into that slot and must
        // not be used after this.
        destroy_item(index, true);
    }
}

TEST_F(ItemNameCache, GlyphListsHoldEveryNameOnce)
{
    size_t listed = 0;
    for (const auto& glyph : item_names_by_glyph_cache)
    {
        EXPECT_NE(glyph.first, 0u);
        for (const std::string& name : glyph.second)
            EXPECT_TRUE(item_names_cache.count(name)) << name;
        listed += glyph.second.size();
    }
    // The total of the list lengths may be smaller, since a name need not be in a glyph list, but
    // a larger total means that some name is listed twice.
    EXPECT_LE(listed, item_names_cache.size());
    EXPECT_TRUE(item_names_for_glyph(0).empty());
}
