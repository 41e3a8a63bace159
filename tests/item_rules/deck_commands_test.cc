// The deck commands: drawing by evoking with the god of cards' bookkeeping,
// marking, peeking, the triple draw with its card page, stacking with its
// screen, the god's punishment card, and the evoke command's way to a deck.
#include "item_rules/deck_commands.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "combat/ouch.h"
#include "deck_fixture.h"
#include "item_rules/evoke.h"
#include "items/items.h"
#include "chronicle/score_entry.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "xom_probe.h"

namespace
{
void survive_game_over(const score_entry&) {}

class DeckCommandTest : public DeckTest
{
protected:
    // The cards drawn here do their real work: the punishment cards may
    // drain levels or kill, which the tests survive.
    void SetUp() override
    {
        DeckTest::SetUp();
        game_over_handler = survive_game_over;
        you.experience_level = 10;
    }
    void TearDown() override
    {
        game_over_handler = nullptr;
        DeckTest::TearDown();
    }
    static bool all_marked(const item_record& deck)
    {
        for (int i = 0; i < cards_in_deck(deck); ++i)
            if (flags_at(deck, i) != (CARD_SEEN | CARD_MARKED))
                return false;
        return true;
    }
    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};

const std::vector<int> ten = {CARD_MAP,   CARD_WATER,  CARD_SPADE, CARD_TROWEL, CARD_FLAME,
                              CARD_FROST, CARD_POTION, CARD_FOCUS, CARD_ELIXIR, CARD_BATTLELUST};
} // namespace

TEST_F(DeckCommandTest, MarkingBySizeOfDeck)
{
    {
        item_record& deck = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE});
        keys("a");
        EXPECT_TRUE(deck_mark());
        const std::string said = seen();
        EXPECT_TRUE(contains(said, "A card falls out of the deck.\n")) << said;
        EXPECT_TRUE(contains(said, "The deck only has 2 cards.\n")) << said;
        EXPECT_TRUE(contains(said, "You shuffle the deck.\n")) << said;
        std::vector<int> left = cards_of(deck);
        std::sort(left.begin(), left.end());
        ASSERT_EQ(left.size(), 2u);
        EXPECT_TRUE(contains(said, std::string("You draw and mark "))) << said;
        EXPECT_TRUE(all_marked(deck));
        EXPECT_EQ(deck.plus2, -2);
        EXPECT_EQ(byte_of(deck, "num_marked"), 2);
    }
    {
        item_record& deck = give_deck({CARD_MAP, CARD_WATER});
        keys("a");
        EXPECT_TRUE(deck_mark());
        const std::string said = seen();
        EXPECT_FALSE(contains(said, "falls out")) << said;
        EXPECT_TRUE(contains(said, "The deck only has 2 cards.\n"
                                   "You draw and mark the Map, and Water.\n"
                                   "You shuffle the deck.\n"))
            << said;
        EXPECT_TRUE(all_marked(deck));
        EXPECT_EQ(deck.plus2, -2);

        // Marked once, it is refused.
        keys("a");
        EXPECT_FALSE(deck_mark());
        EXPECT_TRUE(contains(seen(), "The deck is already marked.\n"));
    }
    for (int n = 0; n < 10; ++n)
    {
        item_record& deck = give_deck(ten);
        keys("a");
        EXPECT_TRUE(deck_mark());
        const std::string said = seen();
        EXPECT_GE(deck.plus2, 1);
        EXPECT_LE(deck.plus2, 3);
        EXPECT_EQ(cards_in_deck(deck), 10 - deck.plus2);
        EXPECT_TRUE(contains(said, deck.plus2 == 1 ? "A card falls out of the deck.\n"
                                                   : "Some cards fall out of the deck.\n"))
            << said;
        EXPECT_TRUE(contains(said, "You shuffle the cards back into the deck.\n")) << said;
        EXPECT_EQ(byte_of(deck, "num_marked"), 4);
        int marked = 0;
        for (int i = 0; i < cards_in_deck(deck); ++i)
            marked += flags_at(deck, i) == (CARD_SEEN | CARD_MARKED);
        EXPECT_EQ(marked, 4);
    }
}

TEST_F(DeckCommandTest, PeekingShowsTheTwoBottomCards)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER});
    keys("a");
    EXPECT_TRUE(deck_peek());
    std::string said = seen();
    EXPECT_TRUE(contains(said, "You draw two cards from the deck. They are: the Map and Water.\n"
                               "You shuffle the cards back into the deck.\n"))
        << said;
    EXPECT_EQ(flags_at(deck, 0), CARD_SEEN);
    EXPECT_EQ(flags_at(deck, 1), CARD_SEEN);
    EXPECT_EQ(deck.plus2, 0);
    // Both already seen: the next draw earns no bonus.
    keys("a");
    EXPECT_TRUE(deck_peek());
    EXPECT_EQ(byte_of(deck, "non_brownie_draws"), 1);
    seen();

    item_record& three = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE}, 1);
    keys("b");
    EXPECT_TRUE(deck_peek());
    EXPECT_TRUE(contains(seen(), "A card falls out of the deck.\n"));
    EXPECT_EQ(cards_in_deck(three), 2);
    EXPECT_EQ(three.plus2, 1);

    item_record& one = give_deck({CARD_SPADE}, 2);
    keys("c");
    EXPECT_TRUE(deck_peek());
    EXPECT_TRUE(contains(seen(), "There's only one card in the deck!\n"));
    EXPECT_EQ(flags_at(one, 0), CARD_SEEN | CARD_MARKED);
    EXPECT_EQ(byte_of(one, "num_marked"), 1);
    EXPECT_EQ(one.plus2, -1);
}

TEST_F(DeckCommandTest, ATripleDrawFromTwoCardsTakesBoth)
{
    give_deck({CARD_MAP, CARD_WATER});
    keys("axB");
    EXPECT_TRUE(deck_triple_draw());
    const std::string said = seen();
    EXPECT_TRUE(contains(said, "You draw... (choose one card, ? for their descriptions)\n"
                               "a - Water\nb - the Map\n"))
        << said;
    EXPECT_TRUE(contains(said, "Huh?")) << said;
    EXPECT_TRUE(contains(said, "The deck of cards disappears in a puff of smoke.\n")) << said;
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

TEST_F(DeckCommandTest, ATripleDrawKeepsTheRestAndRecordsAllThree)
{
    item_record& deck =
        give_deck({CARD_SPADE, CARD_MAP, CARD_WATER, CARD_TROWEL}, 0, MISC_DECK_OF_DUNGEONS,
                  DECK_RARITY_COMMON, {0, CARD_MARKED | CARD_SEEN, 0, CARD_MARKED | CARD_SEEN});
    you.religion = GOD_ROVIRAV_EZIDI;
    you.piety = 0;
    keys("ac");
    EXPECT_TRUE(deck_triple_draw());
    seen();
    EXPECT_EQ(cards_of(deck), std::vector<int>{CARD_SPADE});
    EXPECT_EQ(deck.plus2, 3);
    EXPECT_EQ(byte_of(deck, "num_marked"), 0);
    EXPECT_EQ(deck_drawn_cards(deck), (std::vector<int>{CARD_TROWEL, CARD_WATER, CARD_MAP}));
    // No brownie points and no conduct for a triple draw.
    EXPECT_EQ(you.piety, 0);
}

TEST_F(DeckCommandTest, TheTripleDrawsCardPageDescribesTheThreeCards)
{
    text_db_sandbox db;
    db.open_shipped();
    give_deck({CARD_SPADE, CARD_MAP, CARD_WATER, CARD_PORTAL});
    screen_keys("a? a");
    EXPECT_TRUE(deck_triple_draw());
    // The page is up while its key is read.
    std::string page;
    for (const std::string& screen : screens)
        if (contains(screen, "The Portal"))
            page = screen;
    ASSERT_FALSE(page.empty());
    const size_t portal = page.find("The Portal\n"), water = page.find("Water\n"),
                 map = page.find("The Map\n");
    ASSERT_NE(portal, std::string::npos) << page;
    EXPECT_LT(portal, water) << page;
    EXPECT_LT(water, map) << page;
    std::string description = lookup_long_description("the Map card");
    description = description.substr(0, description.find(' ', 20));
    EXPECT_TRUE(contains(page, description)) << page;
    EXPECT_FALSE(contains(page, "No description found.")) << page;
    // An empty line follows each description.
    EXPECT_TRUE(contains(page, "\n\nWater\n")) << page;
    EXPECT_TRUE(contains(page, "\n\nThe Map\n")) << page;
}

TEST_F(DeckCommandTest, StackingKeepsFiveCardsInTheChosenOrder)
{
    const std::vector<int> eight(ten.begin(), ten.begin() + 8);
    item_record& deck = give_deck(eight);
    // Select 3 then 1 (swapped), 7 is no card; Enter, change of mind, Enter, yes.
    screen_keys("a317\rn\ry");
    EXPECT_TRUE(deck_stack());
    EXPECT_TRUE(contains(seen(), "You draw the first five cards out of 8 and discard the rest.\n"));
    // Drawn from the top: Focus, Potion, Frost, Flame, Trowel; 3 and 1 swapped.
    EXPECT_EQ(cards_of(deck),
              (std::vector<int>{CARD_TROWEL, CARD_FLAME, CARD_FOCUS, CARD_POTION, CARD_FROST}));
    EXPECT_EQ(top_card(deck), CARD_FROST);
    EXPECT_TRUE(all_marked(deck));
    EXPECT_EQ(deck.plus2, -5);
    EXPECT_EQ(byte_of(deck, "num_marked"), 5);
    EXPECT_EQ(deck.plus, 8);

    ASSERT_GE(screens.size(), 6u);
    // The screen as first shown (read with the key '3').
    EXPECT_EQ(screens[1].substr(0, screens[1].find("\n\n\n")),
              "Press a digit to select a card, then another digit to swap it.\n"
              "1 - Focus\n2 - the Potion\n3 - Frost\n4 - Flame\n5 - the Trowel");
    EXPECT_TRUE(contains(screens[1], "Press ? for the card descriptions, or Enter to accept."));
    // After 3 and 1, while 7 is read: swapped, nothing selected.
    EXPECT_TRUE(contains(screens[3], "1 - Frost\n2 - the Potion\n3 - Focus\n")) << screens[3];
    EXPECT_TRUE(contains(screens[5], "Are you sure? (press y or Y to confirm)")) << screens[5];
    EXPECT_FALSE(contains(screens[6], "Are you sure?")) << screens[6];

    // A marked deck cannot be stacked.
    keys("a");
    EXPECT_FALSE(deck_stack());
    EXPECT_TRUE(contains(seen(), "You can't stack a marked deck.\n"));
}

TEST_F(DeckCommandTest, TheSelectedCardIsWhite)
{
    draw_stack_list({CARD_MAP, CARD_WATER, CARD_SPADE}, 1);
    EXPECT_EQ(screen_line_text(2, TEXT_REGION_CRT), "1 - the Map");
    EXPECT_EQ(screen_line_text(4, TEXT_REGION_CRT), "3 - the Spade");
    EXPECT_EQ(screen_cell_colour(1, 2, TEXT_REGION_CRT) & 15, LIGHTGREY);
    EXPECT_EQ(screen_cell_colour(1, 3, TEXT_REGION_CRT) & 15, WHITE);
}

TEST_F(DeckCommandTest, EvokingTheLastCardRemovesTheDeckBeforeTheEffect)
{
    you.religion = GOD_ROVIRAV_EZIDI;
    you.piety = 0;
    item_record& deck = give_deck({CARD_MAP});
    evoke_deck(deck);
    // The deck is gone before the card takes effect.
    EXPECT_EQ(stored_texts().substr(0, 83), "You draw a card... It is the Map.\n"
                                            "The deck of cards disappears in a puff of smoke.\n");
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    // Rovirav Ezidi takes the draw's 2 or 3 brownie points as piety.
    EXPECT_GE(you.piety, 2);
    EXPECT_LE(you.piety, 3);
}

// The second card drawn names an unknown deck; when it is the last card,
// the deck goes unnamed with it instead of being shown by its emptied list.
TEST_F(DeckCommandTest, TheLastCardOfAnUnknownDeckDoesNotNameItsEmptyList)
{
    item_record& deck = give_deck({CARD_MAP});
    deck.flags &= ~ISFLAG_TYPE_KNOWN;
    deck_record_drawn_card(deck, CARD_WATER, false);
    evoke_deck(deck);
    EXPECT_FALSE(contains(stored_texts(), "BUGGY")) << stored_texts();
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

// With cards left, the same draw names the deck by its kind.
TEST_F(DeckCommandTest, TheSecondCardDrawnNamesAnUnknownDeck)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER});
    deck.flags &= ~ISFLAG_TYPE_KNOWN;
    deck_record_drawn_card(deck, CARD_FOCUS, false);
    evoke_deck(deck);
    EXPECT_TRUE(contains(stored_texts(), "This is a plain deck of war")) << stored_texts();
}

TEST_F(DeckCommandTest, AMarkedCardIsNamedAndEarnsNothing)
{
    item_record& deck =
        give_deck({CARD_MAP, CARD_WATER, CARD_VITRIFICATION}, 0, MISC_DECK_OF_DUNGEONS,
                  DECK_RARITY_COMMON, {0, 0, CARD_MARKED | CARD_SEEN});
    you.religion = GOD_ROVIRAV_EZIDI;
    you.piety = 40;
    const item_record marked = deck;
    evoke_deck(deck);
    EXPECT_TRUE(contains(stored_texts(), "You draw Vitrification.\n"));
    EXPECT_EQ(byte_of(deck, "num_marked"), 0);
    EXPECT_EQ(deck.plus2, 1);
    EXPECT_EQ(you.piety, 40);

    // An unmarked card from an unknown deck amuses the chaos god, and after a
    // draw that earned no bonus the next earns none either.
    deck.props["non_brownie_draws"] = int8_t(1);
    const item_record unmarked = deck;
    evoke_deck(deck);
    EXPECT_TRUE(contains(stored_texts(), "You draw a card... It is Water.\n"));
    EXPECT_EQ(byte_of(deck, "non_brownie_draws"), 0);
    EXPECT_EQ(you.piety, 40);
    EXPECT_EQ(deck_drawn_cards(deck), (std::vector<int>{CARD_VITRIFICATION, CARD_WATER}));
    // The second recorded draw identified the deck.
    EXPECT_TRUE(deck.flags & ISFLAG_TYPE_KNOWN);

    // The same two draws for a worshipper of Xom.
    EXPECT_EQ(0, highest_xom_interest(
                     [&]
                     {
                         deck = marked;
                         evoke_deck(deck);
                     },
                     20));
    EXPECT_XOM_AMOUNT(
        128,
        [&]
        {
            deck = unmarked;
            evoke_deck(deck);
        },
        30);
    stored_texts();
}

// Under penance the god of cards swaps cards three times as often from a
// deck the player has worked on.
TEST_F(DeckCommandTest, PenanceExchangesCardsMoreOftenFromAMarkedDeck)
{
    auto exchanges = [this](int flags)
    {
        int n = 0;
        for (int i = 0; i < 600; ++i)
        {
            you.penance[GOD_ROVIRAV_EZIDI] = 200;
            item_record& deck = give_deck({CARD_MAP, CARD_FEAST}, 0, MISC_DECK_OF_WAR,
                                          DECK_RARITY_COMMON, {0, flags});
            evoke_deck(deck);
            const std::string said = stored_texts();
            if (contains(said,
                         " seems to have exchanged this card behind your back!\nIt's actually "))
                ++n;
        }
        return n;
    };
    seed_random(8);
    // 200 in 3000, and three times that (the Feast is in no punishment row).
    EXPECT_NEAR(exchanges(0), 40, 18);
    EXPECT_NEAR(exchanges(CARD_SEEN), 120, 30);
    you.penance[GOD_ROVIRAV_EZIDI] = 0;
}

TEST_F(DeckCommandTest, TheEvokeCommandDrawsFromAWieldedDeck)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER});
    EXPECT_FALSE(evoke_command(0));
    EXPECT_TRUE(contains(seen(), "That item can only be evoked when wielded."));
    EXPECT_FALSE(evoke_command(-1));
    EXPECT_EQ(cards_in_deck(deck), 2);
    EXPECT_FALSE(you.turn_is_over);

    you.equip[EQ_WEAPON] = 0;
    you.turn_is_over = false;
    keys("a");
    EXPECT_TRUE(evoke_command(-1));
    const std::string said = seen();
    EXPECT_TRUE(contains(said, "Evoke which item? (* to show all)")) << said;
    EXPECT_TRUE(contains(said, "You draw a card... It is Water.")) << said;
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(cards_in_deck(deck), 1);
}

TEST_F(DeckCommandTest, AnEmptyOrCancelledChoiceDoesNothing)
{
    EXPECT_FALSE(deck_mark());
    EXPECT_FALSE(choose_deck_and_draw());
    give_deck({CARD_MAP});
    keys("\x1b");
    EXPECT_FALSE(deck_peek());
    EXPECT_TRUE(contains(seen(), "Okay, then."));
    EXPECT_EQ(cards_in_deck(you.inv[0]), 1);
}

TEST_F(DeckCommandTest, ThePunishmentCardIsAnnounced)
{
    std::set<std::string> named;
    // Off the main dungeon Damnation banishes nobody, so no level changes.
    you.level_type = LEVEL_PORTAL_VAULT;
    for (int i = 0; i < 200; ++i)
    {
        draw_from_punishment_deck();
        const std::string said = stored_texts();
        ASSERT_EQ(said.substr(0, 19), "You draw a card...\n") << said;
        named.insert(said.substr(19, said.find('\n', 19) - 19));
    }
    EXPECT_TRUE(named.count("You have drawn the Wraith."));
    EXPECT_TRUE(named.count("You have drawn Famine."));
    EXPECT_FALSE(named.count("You have drawn the Map."));
    you.level_type = LEVEL_DUNGEON;
}
