// Decks: card names, the choice of cards for a new deck, and filling one.
#include "items/decks.h"

#include <gtest/gtest.h>

#include <set>

#include "items/item_record.h"
#include "items/itemprop.h"
#include "test_items.h"

TEST(Decks, CardNames)
{
    const struct
    {
        int card;
        const char* name;
    } cases[] = {
        {CARD_PORTAL, "the Portal"},
        {CARD_SUMMONING, "Summoning"},
        {CARD_CURSE, "the Curse"},
        {CARD_COUNT, "a buggy card"},
        {CARD_COUNT + 1, "a very buggy card"},
        {-1, "a very buggy card"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(card_name(c.card), c.name) << c.card;
}

// Weights of 0 keep a card out of decks of that rarity; Summoning and the
// Stairs are in no list at all.
TEST(Decks, NewDecksDrawOnlyFromTheirListsAndRarity)
{
    std::set<int> common_wonders, legendary_wonders, any;
    for (int i = 0; i < 3000; ++i)
    {
        bool odd = false;
        common_wonders.insert(random_deck_card(MISC_DECK_OF_WONDERS, DECK_RARITY_COMMON, odd));
        legendary_wonders.insert(
            random_deck_card(MISC_DECK_OF_WONDERS, DECK_RARITY_LEGENDARY, odd));
        for (int sub = MISC_DECK_OF_ESCAPE; sub <= MISC_DECK_OF_DEFENCE; ++sub)
            any.insert(random_deck_card(sub, i % 3, odd));
    }
    EXPECT_FALSE(common_wonders.count(CARD_SHUFFLE));
    EXPECT_TRUE(legendary_wonders.count(CARD_SHUFFLE));
    for (int card : {CARD_SUMMONING, CARD_STAIRS, CARD_COUNT})
        EXPECT_FALSE(any.count(card)) << card;
    EXPECT_GT(any.size(), 40u);
}

TEST(Decks, FillingADeck)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_WAR);
    deck.plus = 7;
    deck.special = DECK_RARITY_RARE;
    init_deck(deck);
    EXPECT_EQ(cards_in_deck(deck), 7);
    EXPECT_EQ(deck.props["card_flags"].get_vector().size(), 7);
    EXPECT_TRUE(deck.props["drawn_cards"].get_vector().empty());
    EXPECT_EQ(deck.props["num_marked"].get_byte(), 0);
    EXPECT_EQ(deck.props["non_brownie_draws"].get_byte(), 0);
    EXPECT_EQ(deck.plus2, 0);
    EXPECT_EQ(deck.colour, deck_rarity_colour(DECK_RARITY_RARE));
    EXPECT_FALSE(deck_is_malformed(deck));
    EXPECT_FALSE(top_card_is_marked(deck));

    // The top card is the last one, and marking shows.
    StoreVector& cards = deck.props["cards"].get_vector();
    StoreVector& flags = deck.props["card_flags"].get_vector();
    cards[6].get_byte() = CARD_FLAME;
    flags[6].get_byte() = CARD_MARKED;
    EXPECT_EQ(top_card(deck), CARD_FLAME);
    EXPECT_TRUE(top_card_is_marked(deck));
    EXPECT_EQ(top_card(make_item(OBJ_MISCELLANY, 1)), CARD_COUNT);
}

TEST(DecksDeathTest, FillingNeedsADeckOfOneTo127Cards)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE);
    deck.plus = 0;
    EXPECT_DEATH(init_deck(deck), "item.plus > 0");
    deck.plus = 128;
    EXPECT_DEATH(init_deck(deck), "item.plus <= 127");
    bool odd = false;
    EXPECT_DEATH(random_deck_card(11, DECK_RARITY_COMMON, odd), "pdeck");
}
