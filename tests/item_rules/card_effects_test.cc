// Drawn cards: the power by Evocations, rarity and standing with the god of
// cards, the power levels, and the dispatch with its announcement, the buggy
// card and the chaos god's preface to its own card.
#include "item_rules/card_effects.h"

#include <gtest/gtest.h>

#include "deck_fixture.h"
#include "foundation/state.h"
#include "items/decks.h"
#include "player/skills2.h"

namespace
{
class CardEffectTest : public DeckTest
{
};
} // namespace

TEST_F(CardEffectTest, PowerFollowsEvocationsRarityAndTheGodOfCards)
{
    const struct
    {
        int evocations;
        god_type god;
        int piety, penance, rarity, power;
    } cases[] = {
        {10, GOD_NO_GOD, 0, 0, DECK_RARITY_LEGENDARY, 390},
        {10, GOD_NO_GOD, 0, 0, DECK_RARITY_COMMON, 90},
        {10, GOD_NO_GOD, 0, 0, DECK_RARITY_RARE, 240},
        {10, GOD_NO_GOD, 0, 0, 7, 90},
        {10, GOD_ROVIRAV_EZIDI, 100, 0, DECK_RARITY_LEGENDARY, 90 + 100 * 35 / 27 + 300},
        {10, GOD_XOM, 100, 0, DECK_RARITY_COMMON, 90},
        {2, GOD_ROVIRAV_EZIDI, 100, 40, DECK_RARITY_COMMON, -22},
        {2, GOD_ROVIRAV_EZIDI, 100, 40, DECK_RARITY_RARE, 128},
        // Penance counts whoever the player now worships.
        {2, GOD_ZIN, 100, 40, DECK_RARITY_COMMON, -22},
    };
    for (const auto& c : cases)
    {
        you.skills[SK_EVOCATIONS] = static_cast<unsigned char>(c.evocations);
        you.religion = c.god;
        you.piety = static_cast<uint8_t>(c.piety);
        you.penance[GOD_ROVIRAV_EZIDI] = static_cast<unsigned char>(c.penance);
        EXPECT_EQ(card_power(c.rarity), c.power) << c.evocations << " " << c.god << " " << c.rarity;
    }
}

TEST_F(CardEffectTest, PowerLevelsByRarity)
{
    seed_random(3);
    int rare_ones = 0, legendary[3] = {0, 0, 0};
    for (int i = 0; i < 7000; ++i)
    {
        EXPECT_EQ(card_power_level(100000, DECK_RARITY_COMMON), 0);
        EXPECT_EQ(card_power_level(700, DECK_RARITY_RARE), 1);
        EXPECT_EQ(card_power_level(700, DECK_RARITY_LEGENDARY), 2);
        EXPECT_EQ(card_power_level(-22, DECK_RARITY_RARE), 0);
        EXPECT_EQ(card_power_level(-22, DECK_RARITY_LEGENDARY), 0);
        rare_ones += card_power_level(350, DECK_RARITY_RARE);
        ++legendary[card_power_level(600, DECK_RARITY_LEGENDARY)];
    }
    EXPECT_NEAR(rare_ones, 3500, 250);
    // At 600 the first roll always succeeds and the second six times in seven.
    EXPECT_EQ(legendary[0], 0);
    EXPECT_NEAR(legendary[2], 6000, 200);
}

TEST_F(CardEffectTest, TheDrawIsAnnouncedWhenAsked)
{
    const struct
    {
        int card;
        bool tell;
        const char* first_line;
    } cases[] = {
        {CARD_PORTAL, true, "You have drawn the Portal."},
        {CARD_TORMENT, true, "You have drawn Torment."},
        // The second Portal calls off the first one's delayed teleport.
        {CARD_PORTAL, false, "You feel strangely stable."},
        {CARD_COUNT, true, "You have drawn a buggy card."},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(card_effect(c.card, DECK_RARITY_COMMON, c.tell)) << c.card;
        const std::string said = stored_texts();
        EXPECT_EQ(said.substr(0, said.find('\n')), c.first_line) << c.card;
    }
    EXPECT_TRUE(card_effect(CARD_COUNT, DECK_RARITY_COMMON, false));
    EXPECT_EQ(stored_texts(), "You have drawn a buggy card!\n");
    // A card number past the buggy card does nothing and still counts.
    EXPECT_TRUE(card_effect(CARD_COUNT + 5, DECK_RARITY_COMMON, false));
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(CardEffectTest, TheChaosGodPrefacesItsOwnCardUnlessAGodActs)
{
    you.religion = GOD_XOM;
    you.gift_timeout = 3;
    card_effect(CARD_XOM, DECK_RARITY_COMMON, false);
    EXPECT_EQ(stored_texts().substr(0, 25), "Xom roars with laughter!\n");
    EXPECT_EQ(you.gift_timeout, 255);

    you.religion = GOD_NO_GOD;
    you.penance[GOD_XOM] = 10;
    card_effect(CARD_XOM, DECK_RARITY_COMMON, false);
    EXPECT_EQ(stored_texts().substr(0, 20), "Xom laughs nastily.\n");

    // Dealt by a god's wrath: no preface.
    yorel_state.enter_god_action(GOD_ROVIRAV_EZIDI, true);
    card_effect(CARD_XOM, DECK_RARITY_COMMON, true);
    yorel_state.leave_god_action(GOD_ROVIRAV_EZIDI);
    EXPECT_EQ(stored_texts().substr(0, 20), "You have drawn Xom.\n");
    you.penance[GOD_XOM] = 0;
}
